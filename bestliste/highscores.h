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

// Today's date in the user's short date format.
QString todayText();

// TempFolderPath followed by "qomrspiele.ini".
QString scoreFilePath();

struct LoadedList {
    QStringList lines;  // always kRanks lines, empty ranks included
    std::optional<ConversionError> firstError;
};

// Reads keys "1" to "20" of the section into ranks 1 to 20 of the table. A value with a TAB holds
// the score before its first TAB and the text after it; any other value is an empty rank. A score
// that is not a number makes that rank empty too, and the first such error is returned, so that
// the ranks below it still load and are not wiped by the next save.
LoadedList loadHighScores(const QString& path, const QString& section, RankTable& table);

// Writes line k as key k for k from 1 to 20, an empty value where the list is shorter; a 21st
// line is not written. Throws platform::FileWriteError, with the file unchanged.
void saveHighScores(const QString& path, const QString& section, const QStringList& lines);

}  // namespace brolk::bestliste
