/*
 * Opens the high-score window modally on the shared module, then schedules its deletion once the
 * modal run returns.
 */
#include "bestliste/bestliste.h"

#include "bestliste/tbestenliste.h"

namespace brolk::bestliste {

void openBestenliste(QWidget* parent, ScoreModule& module, const platform::Dialogs& dialogs,
                     Clock today) {
    auto* window = new TBestenliste(module, dialogs, std::move(today), parent);
    window->exec();
    window->deleteLater();
}

}  // namespace brolk::bestliste
