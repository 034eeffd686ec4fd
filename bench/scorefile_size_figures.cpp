// Figures for large score files, run on demand: how long opening and closing the list take, as
// the window loads and saves it, for a file of a given size. Each step runs in a process of its
// own, so that `/usr/bin/time -v` gives the peak memory of opening and closing alone.
//   scorefile_size_figures make keys|blank-lines MEGABYTES FILE
//       writes a file of another game's keys (or of empty lines) with this game's section last
//   scorefile_size_figures open FILE
//       loads the list from FILE and saves it back, printing the seconds of each
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "bestliste/highscores.h"
#include "platform/inifile.h"

namespace {

const QString kSection = QStringLiteral("Brolk-Puzzle");

int make(const char* kind, double megabytes, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 1;
    const qint64 size = static_cast<qint64>(megabytes * 1024 * 1024);
    const bool keys = std::strcmp(kind, "keys") == 0;
    QByteArray chunk;
    if (keys) chunk = "[Anderes Spiel]\r\n";
    for (int n = 0; chunk.size() < (1 << 20); ++n) {
        chunk += keys ? "k" + QByteArray::number(n) + "= 01234\tx\r\n" : QByteArray("\r\n");
    }
    for (qint64 written = 0; written < size; written += chunk.size()) file.write(chunk);
    file.write("[" + kSection.toLatin1() + "]\r\n");
    for (int k = 1; k <= brolk::bestliste::kRanks; ++k) {
        file.write(QByteArray::number(k) + "= " + QByteArray::number(5000 - k) +
                   "\t01.02.24\tName\r\n");
    }
    return 0;
}

int open(const QString& path) {
    brolk::bestliste::RankTable table;
    QElapsedTimer timer;
    timer.start();
    const auto loaded = brolk::bestliste::loadHighScores(path, kSection, table);
    const double loadSeconds = timer.nsecsElapsed() / 1e9;
    timer.restart();
    const char* saved = "saved";
    try {
        brolk::bestliste::saveHighScores(path, kSection, loaded.lines, loaded.lines);
    } catch (const brolk::platform::FileWriteError&) {
        saved = "save refused";
    }
    const double saveSeconds = timer.nsecsElapsed() / 1e9;
    std::printf("load %.3f s (rank 1: %s), %s %.3f s\n", loadSeconds,
                qPrintable(loaded.lines.first().simplified()), saved, saveSeconds);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "make") == 0) {
        return make(argv[2], std::atof(argv[3]), QString::fromLocal8Bit(argv[4]));
    }
    if (argc == 3 && std::strcmp(argv[1], "open") == 0)
        return open(QString::fromLocal8Bit(argv[2]));
    std::fprintf(stderr, "usage: %s make keys|blank-lines MEGABYTES FILE | open FILE\n", argv[0]);
    return 2;
}
