// The text line of one high-score entry, and moving the list between the score file and memory.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

#include "bestliste/bestliste.h"
#include "platform/convert.h"

namespace brolk::bestliste {

// A blank, the score with "0" filled in on the left to at least 5 characters (after the sign of
// a negative score, so that it reads back), a TAB and the text (the date, a TAB and the name).
QString HighScoreLine(qint32 score, const QString& text);

// The player name as it goes into a line: control characters, TAB included, become blanks, so
// that a name can neither break the score file nor move the columns.
QString lineSafeName(const QString& name);

// A date in the user's short date format, as a new line shows today's.
QString todayText(const QDate& today);

// TempFolderPath followed by "qomrspiele.ini".
QString scoreFilePath();

// The empty rank as the list shows it: a blank, 00000 and a TAB.
QString emptyRankLine();

// The line the list shows for a stored value, and the entry it gives. A value with a TAB holds
// the score before its first TAB and the text after it; any other value is an empty rank. A value
// whose score is not a number is shown as it is stored, so that a save keeps it and the player
// can see and delete it; its entry is an empty rank, and `problem` gets the error message.
QString lineOfValue(const QString& value, HighScoreEntry& entry, QString* problem = nullptr);

// "'<text>' is not a valid integer value", quoting at most the first 60 characters of the text
// (then "…"), with control characters, NUL included, shown as visible symbols.
QString notAnIntegerText(const QString& text);

struct LoadedList {
    QStringList lines;     // always kRanks lines, empty ranks included
    QStringList problems;  // the file that could not be read, or every malformed value
};

// Reads keys "1" to "20" of the section, in one pass over the file, into ranks 1 to 20 of the
// table. A malformed value does not stop the load: every one is reported, and the ranks below
// it still load.
LoadedList loadHighScores(const QString& path, const QString& section, RankTable& table);

// The list to save when another game may have saved since this window loaded `loaded`:
// `shown` (this window's list, with its own deletions, insertion and name) with the lines that
// the file (`now`) holds and `loaded` did not ranked in by score, and the lines that `loaded`
// held and the file no longer does left out. Empty ranks take no part.
QStringList mergedLines(const QStringList& loaded, const QStringList& shown,
                        const QStringList& now);

// Writes line k as key k for k from 1 to 20, an empty value where the list is shorter; a 21st
// line is not written. Throws platform::FileWriteError, with the file unchanged.
void saveHighScores(const QString& path, const QString& section, const QStringList& lines);

// The same for a window that loaded `loaded`: under the lock, what another game saved meanwhile
// is merged in (see mergedLines) before the keys are written.
void saveHighScores(const QString& path, const QString& section, const QStringList& loaded,
                    const QStringList& lines);

}  // namespace brolk::bestliste
