// Runs the high-score tests in a QApplication with a German date format, and with TMPDIR at a
// fresh folder, so that no test ever reads or writes the user's own score file.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "platform/desktop.h"

int main(int argc, char** argv) {
    qputenv("LC_TIME", "de_DE");  // QLocale::system() reads it once, when first asked
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir root;
    if (!root.isValid()) return 2;
    qputenv("TMPDIR", QFile::encodeName(root.path()));
    // Also when CTest lists the tests, which it does without the tests' environment.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    brolk::platform::installGermanQtTexts();
    return RUN_ALL_TESTS();
}
