/*
 * Picks the folder for temporary files: Qt's temp path on Windows, otherwise TMPDIR or else the
 * generic cache location, which is created.
 */
#include "platform/tempfolder.h"

#include <QDir>
#include <QStandardPaths>

namespace brolk::platform {

QString TempFolderPath() {
#ifdef Q_OS_WIN
    QString folder = QDir::tempPath();  // per user on Windows
#else
    QString folder = qEnvironmentVariable("TMPDIR");
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (!folder.isEmpty()) QDir().mkpath(folder);
    }
#endif
    // The trailing slash lets callers append a file name directly.
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    return folder;
}

}  // namespace brolk::platform
