// The high-score module: the variables it shares with the main window, the ranked table, and
// opening its window "Bestenliste".
#pragma once

#include <QDate>
#include <QString>

#include <array>
#include <functional>

class QWidget;

namespace brolk::platform {
class Dialogs;
}

namespace brolk::bestliste {

constexpr int kRanks = 20;      // ranks shown and saved
constexpr int kSpillRank = 21;  // takes the entry pushed off rank 20, never shown or saved

struct HighScoreEntry {
    qint32 score = 0;  // 0 for an empty rank
    QString text;      // the date, a TAB and the player name; empty for an empty rank
};

// Entries indexed by rank, 1 to kSpillRank.
class RankTable {
public:
    HighScoreEntry& operator[](int rank) { return entries_.at(rank - 1); }
    const HighScoreEntry& operator[](int rank) const { return entries_.at(rank - 1); }

private:
    std::array<HighScoreEntry, kSpillRank> entries_;
};

// The module's variables, shared with the main window for the whole run of the program. The
// program owns one and hands it to both windows; tests make their own.
struct ScoreModule {
    QString GameTitle;      // section of the score file and heading of the window
    QString PlayerName;     // put into a new entry
    qint32 Score = 0;       // points of the current run
    int NewEntryIndex = 0;  // list position of the line ranked in this opening, -1 when none
    RankTable HighScoreTable;
};

// Where the window takes today's date from: the system clock, or a fixed date in tests.
using Clock = std::function<QDate()>;

// Creates the window "Bestenliste" on the module's variables, shows it modally and releases it
// when it closes.
void openBestenliste(QWidget* parent, ScoreModule& module, const platform::Dialogs& dialogs,
                     Clock today = &QDate::currentDate);

}  // namespace brolk::bestliste
