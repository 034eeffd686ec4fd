#include "platform/inifile.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>

#include <cerrno>

#include "platform/text.h"

namespace brolk::platform {

namespace {

// Another program holds the lock only for the few milliseconds of its own save.
constexpr int kLockWaitMilliseconds = 5000;

// Whether a save may replace what is at the name: nothing yet, or a plain file of this user
// that the user may read and write. A link is refused even when it points to such a file:
// QSaveFile would follow it and replace whatever file it points to.
bool mayReplace(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0) return errno == ENOENT;
    return S_ISREG(status.st_mode) && status.st_uid == ::geteuid() &&
           ::access(name.constData(), R_OK | W_OK) == 0;
}

QByteArray readBytes(const QString& path, bool* ok) {
    QFile file(path);
    *ok = file.open(QIODevice::ReadOnly);
    return *ok ? file.readAll() : QByteArray();
}

}  // namespace

FileWriteError::FileWriteError(const QString& path)
    : std::runtime_error(("Unable to write to " + toAnsi(path)).toStdString()) {}

IniText readIniFile(const QString& path) {
    bool ok = false;
    return IniText(readBytes(path, &ok));
}

void updateIniFile(const QString& path, const std::function<void(IniText&)>& change) {
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMilliseconds) || !mayReplace(path)) throw FileWriteError(path);
    bool read = true;
    IniText text(QFile::exists(path) ? readBytes(path, &read) : QByteArray());
    if (!read) throw FileWriteError(path);
    change(text);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.bytes()) != text.bytes().size() ||
        !file.commit()) {
        throw FileWriteError(path);
    }
}

}  // namespace brolk::platform
