// The INI file on disk: the save replaces the file whole, refuses names it must not write
// through, and keeps the changes of programs that save at the same time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <chrono>
#include <random>
#include <thread>

#include "platform/inifile.h"

namespace brolk::platform {
namespace {

// Each test gets its own fresh QTemporaryDir, which is removed together with the fixture, and
// path() names the INI file inside it.
class IniFileTest : public ::testing::Test {
protected:
    QString path() const { return folder_.filePath("qomrspiele.ini"); }

    // A failing ASSERT_TRUE in this void helper returns from the helper only; the test goes on.
    void writeFile(const QString& name, const QByteArray& bytes) const {
        QFile file(name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // "<missing>" lets a comparison tell a file that is absent from one that is empty.
    static QByteArray fileBytes(const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    // One whole save: updateIniFile hands the text to the lambda to change, and a refusal reaches
    // the caller as FileWriteError, as the tests below expect.
    static void writeKey(const QString& path, const QString& section, const QString& key,
                         const QString& value) {
        updateIniFile(path, [&](IniText& ini) { ini.writeString(section, key, value); });
    }

    // Runs `work` in a child process; returns its id.
    static pid_t runChild(const std::function<void()>& work) {
        // The child leaves through _exit, which skips the atexit handlers and stdio flushing it
        // inherited from the test process. A thrown exception gives status 1, a normal return
        // gives 0.
        const pid_t child = ::fork();
        if (child == 0) {
            int status = 0;
            try {
                work();
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
        return child;
    }

    // Blocks until the child ends and gives -1 when a signal ended it.
    static int exitStatus(pid_t child) {
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Every name the tests use lies in this folder.
    QTemporaryDir folder_;
};

// A successful save also leaves no lock file behind.
TEST_F(IniFileTest, AMissingFileReadsAsEmptyAndTheFirstSaveCreatesIt) {
    EXPECT_EQ(readIniFile(path()).bytes(), QByteArray());
    writeKey(path(), "S", "1", "x");
    EXPECT_EQ(fileBytes(path()), "[S]\r\n1=x\r\n");
    EXPECT_FALSE(QFile::exists(path() + ".lock"));
}

TEST_F(IniFileTest, ASaveKeepsEveryOtherByteOfTheFile) {
    // The length is given explicitly because the literal holds a NUL, which would otherwise end
    // it.
    const QByteArray other = QByteArray("[T]\n; \xFC\r\n1=t\0x\r\r\n\r\n[S]\r\n", 23);
    writeFile(path(), other + "1=old\r\n2=b");
    writeKey(path(), "S", "1", "new");
    EXPECT_EQ(fileBytes(path()), other + "1=new\r\n2=b");
}

// A link to a file, a dangling link and a folder at the INI name must each make the save throw.
// The link's target must be left as it was, and the name must still be the link or folder.
TEST_F(IniFileTest, RefusesNamesItMustNotWriteThrough) {
    const QString target = folder_.filePath("target.ini");
    const struct {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"a link to a file", [&] { QFile::link(target, path()); }},
        {"a link to nothing", [&] { QFile::remove(target), QFile::link(target, path()); }},
        {"a folder", [&] { QDir().mkdir(path()); }},
    };
    // The target is written again each round because the dangling-link case removes it.
    for (const auto& c : cases) {
        writeFile(target, "[S]\r\n1=old\r\n");
        c.plant();
        try {
            writeKey(path(), "S", "1", "new");
            ADD_FAILURE() << c.name << ": saved";
        } catch (const FileWriteError& error) {
            EXPECT_EQ(error.what(), "Unable to write to " + path().toStdString()) << c.name;
        }
        EXPECT_EQ(fileBytes(target), QFile::exists(target) ? "[S]\r\n1=old\r\n" : "<missing>")
            << c.name;
        EXPECT_TRUE(QFileInfo(path()).isSymLink() || QFileInfo(path()).isDir()) << c.name;
        // Removes the planted link or, failing that, the folder.
        QFile::remove(path()) || QDir().rmdir(path());
    }
}

// The save fails rather than creating the folder.
TEST_F(IniFileTest, AMissingFolderIsAFailureToWrite) {
    const QString inMissingFolder = folder_.filePath("missing/qomrspiele.ini");
    EXPECT_THROW(writeKey(inMissingFolder, "S", "1", "x"), FileWriteError);
}

// Runs only as root; after the refusal the file must still hold its old bytes.
TEST_F(IniFileTest, RefusesAFileOfAnotherUser) {
    if (::geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    writeFile(path(), "[S]\r\n1=old\r\n");
    ASSERT_EQ(::chown(QFile::encodeName(path()).constData(), 65534, 65534), 0);
    EXPECT_THROW(writeKey(path(), "S", "1", "new"), FileWriteError);
    EXPECT_EQ(fileBytes(path()), "[S]\r\n1=old\r\n");
}

// The first save meets a read-only file, the second a folder it cannot create files in. The
// folder's write permission is given back before the check, so the fixture can remove the folder
// afterwards.
TEST_F(IniFileTest, ReadOnlyFileOrFolderIsAFailureToWriteAndLeavesTheFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes read-only files and folders";
    writeFile(path(), "[S]\r\n1=old\r\n");
    QFile::setPermissions(path(), QFile::ReadOwner);
    EXPECT_THROW(writeKey(path(), "S", "1", "new"), FileWriteError);
    QFile::setPermissions(path(), QFile::ReadOwner | QFile::WriteOwner);
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::ExeOwner);
    EXPECT_THROW(writeKey(path(), "S", "1", "new"), FileWriteError);
    QFile::setPermissions(folder_.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(fileBytes(path()), "[S]\r\n1=old\r\n");
}

// The child takes the lock and ends without unlocking it, leaving a lock file whose process is
// gone. The save must take that lock over and succeed.
TEST_F(IniFileTest, TakesOverTheLockOfAProcessThatDiedHoldingIt) {
    const pid_t child = runChild([&] {
        QLockFile lock(path() + ".lock");
        if (!lock.tryLock(0)) throw 1;
        ::_exit(0);  // no unlock
    });
    // Both checks make sure the stale lock really exists before the save is tried.
    ASSERT_EQ(exitStatus(child), 0);
    ASSERT_TRUE(QFile::exists(path() + ".lock"));
    writeKey(path(), "S", "1", "x");
    EXPECT_EQ(fileBytes(path()), "[S]\r\n1=x\r\n");
}

// Two children each save 50 keys to their own section on the same file. If a save overwrote a
// change the other made after it read the file, a key would be missing at the end.
TEST_F(IniFileTest, TwoProgramsSavingAtOnceLoseNothingOfEachOther) {
    constexpr int kSaves = 50;
    writeFile(path(), "[Other]\r\n1=o\r\n");
    auto saver = [&](const QString& section) {
        // The child's lambda copies `section` and uses `this` for path().
        return runChild([=, this] {
            for (int i = 1; i <= kSaves; ++i) writeKey(path(), section, QString::number(i), "v");
        });
    };
    const pid_t first = saver("A");
    const pid_t second = saver("B");
    ASSERT_EQ(exitStatus(first), 0);
    ASSERT_EQ(exitStatus(second), 0);
    const IniText text = readIniFile(path());
    // The section that was there before both savers must still be first and unchanged.
    EXPECT_TRUE(text.bytes().startsWith("[Other]\r\n1=o\r\n"));
    for (const char* section : {"A", "B"}) {
        for (int i = 1; i <= kSaves; ++i) {
            EXPECT_EQ(text.readString(section, QString::number(i)), "v") << section << i;
        }
    }
}

// The large section makes each save slow, so a random kill often lands in the middle of a write.
// Since every save writes the same n to all 20 keys, keys that disagree would mean a mixed file.
TEST_F(IniFileTest, ASaveKilledAtAnyMomentLeavesTheOldOrTheNewFile) {
    const QByteArray other = "[Other]\r\n" + QByteArray(200000, 'o') + "\r\n";
    writeFile(path(), other);
    std::mt19937 random(7);
    for (int round = 0; round < 10; ++round) {
        const pid_t child = runChild([&] {
            for (int n = 0;; ++n) {
                updateIniFile(path(), [&](IniText& ini) {
                    for (int k = 1; k <= 20; ++k) {
                        ini.writeString("S", QString::number(k), QString::number(n));
                    }
                });
            }
        });
        // A delay of 0 to 20 ms before the kill, different in each round.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(child, SIGKILL);
        // Reaps the killed child so the next round starts alone.
        exitStatus(child);
        const IniText text = readIniFile(path());
        ASSERT_TRUE(text.bytes().startsWith(other)) << round;
        const QString first = text.readString("S", "1", "<none>");
        for (int k = 2; k <= 20; ++k) {
            ASSERT_EQ(text.readString("S", QString::number(k), "<none>"), first) << round;
        }
    }
    // The next save removes the new files that killed saves left. (A kill while the lock file
    // was being written leaves it empty, and QLockFile takes such a lock over only after 30 s.)
    QFile::remove(path() + ".lock");
    // This save must leave no name of the INI file plus a dot and six letters or digits.
    writeKey(path(), "S", "1", "last");
    const QStringList newFiles =
        QDir(folder_.path()).entryList({"qomrspiele.ini.??????"}, QDir::Files | QDir::Hidden);
    EXPECT_EQ(newFiles.filter(QRegularExpression("^qomrspiele\\.ini\\.[A-Za-z0-9]{6}$")),
              QStringList());
}

// A FIFO, a device or a folder at the file's name is refused without waiting: the read runs in a
// child process, so that a read that blocks fails the test instead of hanging it.
TEST_F(IniFileTest, ReadingRefusesAnythingButAPlainFileWithoutBlocking) {
    // Plants a FIFO, a link to a device, or a folder at the INI name.
    const struct {
        const char* name;
        std::function<void()> plant;
    } cases[] = {
        {"a FIFO", [&] { ::mkfifo(QFile::encodeName(path()).constData(), 0600); }},
        {"a link to /dev/zero", [&] { QFile::link("/dev/zero", path()); }},
        {"a folder", [&] { QDir().mkdir(path()); }},
    };
    for (const auto& c : cases) {
        c.plant();
        const pid_t child = runChild([&] {
            // The child exits with 0 only when the read reports NotAFile and the save throws
            // FileWriteError; anything else throws and gives status 1.
            if (readIniFileChecked(path()).state != IniFileState::NotAFile) throw 1;
            try {
                writeKey(path(), "S", "1", "x");
            } catch (const FileWriteError&) {
                ::_exit(0);
            }
            throw 2;
        });
        // Polls up to 1000 times at 10 ms, about ten seconds. `status` stays -1 as long as the
        // child has not ended.
        int status = -1;
        for (int wait = 0; wait < 1000 && ::waitpid(child, &status, WNOHANG) == 0; ++wait) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (status == -1) {
            ::kill(child, SIGKILL);
            ::waitpid(child, &status, 0);
            ADD_FAILURE() << c.name << ": the read blocked";
        } else {
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << c.name;
        }
        // Whatever was planted must not have been replaced by a plain file.
        EXPECT_FALSE(QFileInfo(path()).isFile() && !QFileInfo(path()).isSymLink()) << c.name;
        // Clears the name for the next case.
        QFile::remove(path()) || QDir().rmdir(path());
    }
}

// A file of exactly kMaxIniFileBytes is read whole and saved. At one byte more the read is
// TooLarge with empty text, the save throws, and the file keeps its size and its first line.
TEST_F(IniFileTest, AFileAboveTheSizeLimitIsNeitherReadNorOverwritten) {
    for (const qint64 size : {kMaxIniFileBytes, kMaxIniFileBytes + 1}) {
        writeFile(path(), "[S]\r\n1=old\r\n");
        // Extends the file to `size`; the key line stays at its start.
        ASSERT_TRUE(QFile::resize(path(), size));
        const IniFileRead read = readIniFileChecked(path());
        if (size <= kMaxIniFileBytes) {
            EXPECT_EQ(read.state, IniFileState::Read);
            EXPECT_EQ(read.text.bytes().size(), size);
            EXPECT_NO_THROW(writeKey(path(), "S", "1", "new"));
            continue;
        }
        EXPECT_EQ(read.state, IniFileState::TooLarge);
        EXPECT_TRUE(read.text.bytes().isEmpty());
        EXPECT_THROW(writeKey(path(), "S", "1", "new"), FileWriteError);
        EXPECT_EQ(QFileInfo(path()).size(), size);
        EXPECT_TRUE(fileBytes(path()).startsWith("[S]\r\n1=old\r\n"));
    }
}

// Only the INI name plus a dot and exactly six letters or digits counts as a leftover. A longer
// suffix, another base name or an extra extension must survive the save.
TEST_F(IniFileTest, ASaveRemovesTheNewFilesOfKilledSavesAndNothingElse) {
    const QStringList leftovers = {"qomrspiele.ini.Ab12Cd", "qomrspiele.ini.xyzXYZ"};
    const QStringList kept = {"qomrspiele.ini.lock2", "qomrspiele.ini.bak", "other.ini.Ab12Cd",
                              "qomrspiele.ini.Ab12Cd.x"};
    for (const QString& name : leftovers + kept) writeFile(folder_.filePath(name), "[S]\r\n");
    writeKey(path(), "S", "1", "x");
    for (const QString& name : leftovers) EXPECT_FALSE(QFile::exists(folder_.filePath(name)));
    for (const QString& name : kept) {
        EXPECT_TRUE(QFile::exists(folder_.filePath(name))) << name.toStdString();
    }
    EXPECT_EQ(fileBytes(path()), "[S]\r\n1=x\r\n");
}

}  // namespace
}  // namespace brolk::platform
