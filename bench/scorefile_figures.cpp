// Figures for the score file, run on demand: what a save does to the rest of a shared file, what
// a save killed at a random moment leaves, and what two programs saving at once lose.
//   scorefile_figures [saves] [kills] [concurrent saves per process] [same-game rounds]
//   (1000 200 500 200 by default)
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <thread>

#include "bestliste/highscores.h"
#include "platform/inifile.h"
#include "platform/text.h"

namespace {

using brolk::bestliste::HighScoreLine;
using brolk::bestliste::kRanks;
using brolk::bestliste::saveHighScores;

const QString kSection = QStringLiteral("Brolk-Puzzle");

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) std::abort();
}

// Text of random characters: letters, blanks, TABs, quotes, "=", "[", "]", ";", line breaks,
// other control characters, Windows-1252 letters and characters it cannot hold.
QString randomText(std::mt19937& random, int maxLength) {
    static const QString pool = QStringLiteral(
        " \t\"'=[];\r\n\x01\x7F"
        "abcXYZ019äöüßÉ€łЖ");
    QString text;
    for (int n = static_cast<int>(random() % (maxLength + 1)); n > 0; --n) {
        text += pool[static_cast<qsizetype>(random() % pool.size())];
    }
    return text;
}

// Other games' sections, comments, blank and odd lines, with mixed line ends; the game's own
// section goes in between when `withOwn` is set.
QByteArray randomFile(std::mt19937& random, bool withOwn) {
    const char* ends[] = {"\r\n", "\n", "\r\n"};
    QByteArray file;
    const int sections = static_cast<int>(random() % 5);
    const int ownAt = withOwn ? static_cast<int>(random() % (sections + 1)) : -1;
    for (int s = 0; s <= sections; ++s) {
        const char* end = ends[random() % 3];
        if (s == ownAt) {
            file += "[" + kSection.toLatin1() + "]" + end + "3= 00042\tx\told" + end;
        }
        if (s == sections) break;
        file += "[Spiel " + QByteArray::number(s) + "]" + end;
        for (int k = static_cast<int>(random() % 25); k > 0; --k) {
            const QByteArray value = brolk::platform::toAnsi(randomText(random, 30))
                                         .replace('\r', ' ')
                                         .replace('\n', ' ')
                                         .replace('[', '(');
            switch (random() % 4) {
                case 0:
                    file += "; " + value + end;
                    break;
                case 1:
                    file += end;
                    break;
                default:
                    file += QByteArray::number(k) + " = " + value + end;
            }
        }
    }
    if (random() % 2) file.chop(1);
    return file;
}

// The file without the game's section: the bytes before its header and from the next header on.
QByteArray withoutOwnSection(const QByteArray& file) {
    const QByteArray header = "[" + kSection.toLatin1() + "]";
    const qsizetype begin = file.indexOf(header);
    if (begin < 0) return file;
    const qsizetype next = file.indexOf("\n[", begin);
    return file.left(begin) + (next < 0 ? QByteArray() : file.mid(next + 1));
}

qsizetype changedBytes(const QByteArray& before, const QByteArray& after) {
    qsizetype changed = std::abs(before.size() - after.size());
    for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i) {
        changed += before[i] != after[i];
    }
    return changed;
}

void randomSaves(const QString& folder, int saves) {
    const QString path = folder + "/random.ini";
    std::mt19937 random(1);
    qsizetype changed = 0;
    int wrongLines = 0;
    QElapsedTimer clock;
    qint64 saving = 0;
    for (int i = 0; i < saves; ++i) {
        const QByteArray before = randomFile(random, random() % 2);
        writeBytes(path, before);
        QStringList lines;
        for (int k = static_cast<int>(random() % (kRanks + 2)); k > 0; --k) {
            lines << HighScoreLine(
                static_cast<qint32>(random() % 200000),
                "01.02.24\t" + brolk::bestliste::lineSafeName(randomText(random, 20)));
        }
        clock.start();
        saveHighScores(path, kSection, lines);
        saving += clock.nsecsElapsed();

        const QByteArray after = fileBytes(path);
        QByteArray expected = withoutOwnSection(before);
        if (!before.contains("[" + kSection.toLatin1() + "]") && !expected.isEmpty() &&
            !expected.endsWith('\n') && !expected.endsWith('\r')) {
            expected += "\r\n";  // the line end that a new section at the end needs
        }
        changed += changedBytes(expected, withoutOwnSection(after));
        const brolk::platform::IniText ini(after);
        for (int k = 1; k <= kRanks; ++k) {
            const QString line = k <= lines.size() ? lines[k - 1] : QString();
            // The profile rules trim the blanks around a value on reading.
            const QString stored =
                brolk::platform::fromAnsi(brolk::platform::toAnsi(line).trimmed().toStdString());
            wrongLines += ini.readString(kSection, QString::number(k), "<none>") != stored;
        }
    }
    std::printf(
        "%d saves into random files: %lld bytes of other sections changed, "
        "%d lines read back differently; %.3f ms per save\n",
        saves, static_cast<long long>(changed), wrongLines, saving / 1e6 / std::max(saves, 1));
}

pid_t child(const std::function<void()>& work) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        work();
        ::_exit(0);
    }
    return pid;
}

// The 20 lines of save number n.
QStringList linesOfSave(int n) {
    QStringList lines;
    for (int k = 1; k <= kRanks; ++k)
        lines << HighScoreLine(n, "01.02.24\tsave " + QString::number(n));
    return lines;
}

// The number of the save that the section holds, -1 when its keys come from different saves.
int saveInFile(const brolk::platform::IniText& ini, const QString& section) {
    const QString first = ini.readString(section, "1");
    for (int k = 2; k <= kRanks; ++k) {
        if (ini.readString(section, QString::number(k)) != first) return -1;
    }
    return first.section('\t', 0, 0).toInt();
}

void killedSaves(const QString& folder, int kills) {
    const QString path = folder + "/killed.ini";
    const QByteArray other = "[Other]\r\n" + QByteArray(1 << 20, 'o') + "\r\n";
    writeBytes(path, other);
    std::mt19937 random(2);
    int broken = 0;
    int lastSave = 0;
    int backwards = 0;
    int insideSave = 0;
    int leftBehind = 0;
    QSet<QString> seen;
    // QSaveFile's new files, named between their write and their rename.
    const auto leftovers = [&] {
        QStringList names = QDir(folder).entryList({"killed.ini.*"}, QDir::Files);
        names.removeAll(QStringLiteral("killed.ini.lock"));
        return names;
    };
    for (int round = 0; round < kills; ++round) {
        const int start = lastSave + 1;
        const pid_t pid = child([&] {
            for (int n = start;; ++n) saveHighScores(path, kSection, linesOfSave(n));
        });
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 50000));
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        const QByteArray after = fileBytes(path);
        const int save = saveInFile(brolk::platform::IniText(after), kSection);
        broken += !after.startsWith(other) || save < 0;
        if (save > 0) backwards += save < lastSave;
        lastSave = std::max(lastSave, save);
        // The lock is held from before the read to after the rename: a lock file left behind
        // means the kill came in the middle of a save.
        insideSave += QFile::exists(path + ".lock");
        for (const QString& name : leftovers()) {
            if (!seen.contains(name)) leftBehind += 1;
            seen.insert(name);
        }
    }
    // The next save removes them. A lock file that a kill left empty is taken over only when it
    // is 30 seconds old.
    for (int attempt = 0; attempt < 40; ++attempt) {
        try {
            saveHighScores(path, kSection, linesOfSave(lastSave + 1));
            break;
        } catch (const brolk::platform::FileWriteError&) {
            std::this_thread::sleep_for(std::chrono::seconds(1));
        }
    }
    std::printf(
        "%d saves killed at random moments (%d kills inside a save, %d saves done): "
        "%d files partial or mixed, %d went back to an older save, %d new files left "
        "behind, %lld of them still there after the next save\n",
        kills, insideSave, lastSave, broken, backwards, leftBehind,
        static_cast<long long>(leftovers().size()));
}

void concurrentSaves(const QString& folder, int saves) {
    const QString path = folder + "/shared.ini";
    writeBytes(path, "[Other]\r\n1=kept\r\n");
    QElapsedTimer clock;
    clock.start();
    std::vector<pid_t> pids;
    for (const char* section : {"Spiel A", "Spiel B"}) {
        pids.push_back(child([=] {
            int lost = 0;
            for (int n = 1; n <= saves; ++n) {
                saveHighScores(path, section, linesOfSave(n));
                lost += saveInFile(brolk::platform::readIniFile(path), section) < n;
            }
            ::_exit(std::min(lost, 255));
        }));
    }
    int lostWhileRunning = 0;
    for (const pid_t pid : pids) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        lostWhileRunning += WIFEXITED(status) ? WEXITSTATUS(status) : 255;
    }
    const double seconds = clock.nsecsElapsed() / 1e9;
    const brolk::platform::IniText ini(fileBytes(path));
    std::printf(
        "2 processes saving %d times each at once (%.2f s): %d saves found overwritten "
        "right after, final saves %d and %d of %d, other section %s\n",
        saves, seconds, lostWhileRunning, saveInFile(ini, "Spiel A"), saveInFile(ini, "Spiel B"),
        saves, ini.readString("Other", "1") == "kept" ? "kept" : "CHANGED");
}

// Two games of the same title open the list, each ranks a new entry into it after both have
// loaded, and both save at once: how many entries the file has lost after the round.
void sameSectionSaves(const QString& folder, int rounds) {
    const QString path = folder + "/same.ini";
    int lost = 0;
    for (int round = 0; round < rounds; ++round) {
        writeBytes(path, "[" + kSection.toLatin1() + "]\r\n1= 00900\t01.02.24\tA\r\n" +
                             "2= 00500\t01.02.24\tC\r\n");
        std::vector<pid_t> pids;
        for (const char* name : {"X", "Y"}) {
            pids.push_back(child([=] {
                brolk::bestliste::RankTable table;
                const auto loaded = brolk::bestliste::loadHighScores(path, kSection, table);
                writeBytes(path + "." + name + "-loaded", "");
                const QString other = path + "." + (name[0] == 'X' ? "Y" : "X") + "-loaded";
                while (!QFile::exists(other)) std::this_thread::yield();
                QStringList lines = loaded.lines;
                lines.insert(1, HighScoreLine(name[0] == 'X' ? 800 : 700,
                                              QStringLiteral("01.02.24\t") + name));
                saveHighScores(path, kSection, loaded.lines, lines);
                ::_exit(0);
            }));
        }
        for (const pid_t pid : pids) ::waitpid(pid, nullptr, 0);
        QFile::remove(path + ".X-loaded");
        QFile::remove(path + ".Y-loaded");
        const brolk::platform::IniText ini(fileBytes(path));
        for (const char* entry : {"00900\t01.02.24\tA", "00800\t01.02.24\tX", "00700\t01.02.24\tY",
                                  "00500\t01.02.24\tC"}) {
            bool found = false;
            for (int k = 1; k <= kRanks; ++k)
                found |= ini.readString(kSection, QString::number(k)) == entry;
            lost += !found;
        }
    }
    std::printf(
        "2 processes of the same game, each saving a new entry after both loaded, %d rounds: "
        "%d entries lost\n",
        rounds, lost);
}

}  // namespace

int main(int argc, char** argv) {
    const auto count = [&](int index, int fallback) {
        return argc > index ? std::atoi(argv[index]) : fallback;
    };
    QTemporaryDir folder;
    if (!folder.isValid()) return 1;
    randomSaves(folder.path(), count(1, 1000));
    killedSaves(folder.path(), count(2, 200));
    concurrentSaves(folder.path(), count(3, 500));
    sameSectionSaves(folder.path(), count(4, 200));
    return 0;
}
