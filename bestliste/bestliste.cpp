#include "bestliste/bestliste.h"

namespace brolk::bestliste {

ScoreModule& scores() {
    static ScoreModule module;
    return module;
}

void openBestenliste(QWidget*) {}

}  // namespace brolk::bestliste
