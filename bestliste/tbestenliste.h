// The window "Bestenliste": shows the 20 best results of the game, ranks the current score into
// them, deletes entries, puts a name on the new entry and saves the list when closed with
// "Schließen", Enter or Esc. Its controls are declared in bestliste.ui.
#pragma once

#include <QDialog>

#include <memory>

#include "bestliste/bestliste.h"

class QMenu;

namespace Ui {
class TBestenliste;
}

namespace brolk::bestliste {

class TBestenliste : public QDialog {
    Q_OBJECT

public:
    // The window works on the module's variables and shows its boxes through `dialogs`; a new
    // line carries the date `today` gives.
    TBestenliste(ScoreModule& module, const platform::Dialogs& dialogs,
                 Clock today = &QDate::currentDate, QWidget* parent = nullptr);
    ~TBestenliste() override;

    void FormCreate();    // Load
    void FormActivate();  // show the name, rank the current score
    void D1Click();       // Save and close
    void D2Click();       // "Löschen"
    void D3Click();       // "Spielername übernehmen"
    void Edit1Change();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void connectHandlers();
    void Load();
    void Save();
    int rankOf(qint32 score) const;
    void insertNewLine(int rank, const QString& line);

    std::unique_ptr<Ui::TBestenliste> ui_;
    ScoreModule& module_;
    const platform::Dialogs& dialogs_;
    Clock today_;
    QStringList loadedLines_;  // the list as loaded, to merge what other games save meanwhile
    QMenu* PM1 = nullptr;
    bool activated_ = false;
};

}  // namespace brolk::bestliste
