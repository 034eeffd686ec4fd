#include "bestliste/bestliste.h"

#include "bestliste/tbestenliste.h"

namespace brolk::bestliste {

ScoreModule& scores() {
    static ScoreModule module;
    return module;
}

void openBestenliste(QWidget* parent) {
    auto* window = new TBestenliste(parent);
    window->exec();
    window->deleteLater();
}

}  // namespace brolk::bestliste
