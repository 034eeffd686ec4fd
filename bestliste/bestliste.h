// The high-score module: the variables it shares with the main window, and opening its window.
#pragma once

#include <QString>

class QWidget;

namespace brolk::bestliste {

// The module's state, shared with the main window for the whole run of the program.
struct ScoreModule {
    QString GameTitle;   // section of the score file and heading of the window
    QString PlayerName;  // put into a new entry
    qint32 Score = 0;    // points of the current run
    int NewEntryIndex = 0;
};

ScoreModule& scores();

// Creates the window "Bestenliste", shows it modally and releases it when it closes.
void openBestenliste(QWidget* parent);

}  // namespace brolk::bestliste
