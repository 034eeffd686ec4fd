/*
 * Gives windowed test programs a shared main. The gtest flags are parsed first, and TMPDIR and the
 * platform are set before the caller's hook and the QApplication so that both see them. Tests run
 * only after the font check passes.
 */
#include "support/application.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QTemporaryDir>

#include <iostream>

#include "platform/desktop.h"

namespace brolk::testing {

int runTestsInApplication(int argc, char** argv, const std::function<void()>& beforeApplication) {
    ::testing::InitGoogleTest(&argc, argv);
    // root is removed only when this function returns, so TMPDIR names an existing folder
    // throughout RUN_ALL_TESTS.
    QTemporaryDir root;
    if (!root.isValid()) return 2;
    qputenv("TMPDIR", QFile::encodeName(root.path()));
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (beforeApplication) beforeApplication();
    QApplication application(argc, argv);
    platform::installGermanQtTexts();
    if (!QFontDatabase::families().contains(QStringLiteral("DejaVu Sans"))) {
        // Offscreen Qt would silently draw no text at all.
        std::cerr << "The font DejaVu Sans is missing (Debian package fonts-dejavu-core).\n";
        return 2;
    }
    return RUN_ALL_TESTS();
}

}  // namespace brolk::testing
