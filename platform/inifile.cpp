#include "platform/inifile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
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

// Closes the descriptor when it goes out of scope.
struct Descriptor {
    int fd = -1;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

IniFileState readBounded(int fd, QByteArray& bytes) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return IniFileState::Unreadable;
    if (!S_ISREG(status.st_mode)) return IniFileState::NotAFile;
    if (status.st_size > kMaxIniFileBytes) return IniFileState::TooLarge;
    // A plain file never blocks; read until its end, but never past the limit even when it
    // grows meanwhile.
    bytes.resize(static_cast<qsizetype>(status.st_size) + 1);
    qsizetype got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (got > kMaxIniFileBytes) return IniFileState::TooLarge;
            bytes.resize(std::min<qsizetype>(got * 2 + 4096, kMaxIniFileBytes + 1));
        }
        const ssize_t n = ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return IniFileState::Unreadable;
        if (n == 0) break;
        got += n;
    }
    if (got > kMaxIniFileBytes) return IniFileState::TooLarge;
    bytes.truncate(got);
    return IniFileState::Read;
}

// Removes the new files of saves that were killed between creating and renaming them:
// "<name>.XXXXXX" beside the file, plain files of this user. Only called under the lock, when
// no save of the family is under way.
void removeLeftovers(const QString& path) {
    const QFileInfo info(path);
    const QRegularExpression leftover(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    const QDir folder = info.dir();
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!leftover.match(name).hasMatch()) continue;
        const QByteArray native = QFile::encodeName(folder.filePath(name));
        struct stat status {};
        if (::lstat(native.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
            status.st_uid == ::geteuid()) {
            ::unlink(native.constData());
        }
    }
}

}  // namespace

FileWriteError::FileWriteError(const QString& path)
    : std::runtime_error(("Unable to write to " + toAnsi(path)).toStdString()) {}

IniFileRead readIniFileChecked(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    Descriptor file{::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        return {
            {},
            errno == ENOENT || errno == ENOTDIR ? IniFileState::Missing : IniFileState::Unreadable};
    }
    QByteArray bytes;
    const IniFileState state = readBounded(file.fd, bytes);
    if (state != IniFileState::Read) return {{}, state};
    return {IniText(std::move(bytes)), state};
}

IniText readIniFile(const QString& path) {
    return readIniFileChecked(path).text;
}

QString readProblemText(const QString& path, IniFileState state) {
    switch (state) {
        case IniFileState::Read:
        case IniFileState::Missing:
            return {};
        case IniFileState::NotAFile:
            return QStringLiteral("Unable to read ") + path + QStringLiteral(": not a file");
        case IniFileState::TooLarge:
            return QStringLiteral("Unable to read ") + path +
                   QStringLiteral(": larger than %1 MB").arg(kMaxIniFileBytes / (1024 * 1024));
        case IniFileState::Unreadable:
            return QStringLiteral("Unable to read ") + path;
    }
    return {};
}

void updateIniFile(const QString& path, const std::function<void(IniText&)>& change) {
    QLockFile lock(path + QStringLiteral(".lock"));
    if (!lock.tryLock(kLockWaitMilliseconds) || !mayReplace(path)) throw FileWriteError(path);
    removeLeftovers(path);
    IniFileRead read = readIniFileChecked(path);
    if (read.state != IniFileState::Read && read.state != IniFileState::Missing) {
        throw FileWriteError(path);
    }
    change(read.text);
    QSaveFile file(path);
    const QByteArray& bytes = read.text.bytes();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        throw FileWriteError(path);
    }
}

}  // namespace brolk::platform
