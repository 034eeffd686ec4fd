// Runs the high-score tests with a German date format.
#include <QByteArray>
#include <QtGlobal>

#include "support/application.h"

int main(int argc, char** argv) {
    qputenv("LC_TIME", "de_DE");  // QLocale::system() reads it once, when first asked
    return brolk::testing::runTestsInApplication(argc, argv);
}
