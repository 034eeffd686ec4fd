// Loading the high-score list from an arbitrary score file: every rank loads, as an entry, as an
// empty rank or as a reported malformed value, and each entry's line reads back to its score.
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "bestliste/highscores.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("qomrspiele.ini"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    brolk::bestliste::RankTable table;
    const auto loaded =
        brolk::bestliste::loadHighScores(path, QStringLiteral("Brolk-Puzzle"), table);
    if (loaded.lines.size() != brolk::bestliste::kRanks) std::abort();
    // A malformed value is shown as stored, with an empty rank in the table, and reported.
    qsizetype shownAsStored = 0;
    for (int rank = 1; rank <= brolk::bestliste::kRanks; ++rank) {
        const auto& entry = table[rank];
        if (loaded.lines[rank - 1] == brolk::bestliste::HighScoreLine(entry.score, entry.text)) {
            continue;
        }
        if (entry.score != 0 || !entry.text.isEmpty()) std::abort();
        ++shownAsStored;
    }
    if (shownAsStored > loaded.problems.size()) std::abort();
    // With no other game's save in between, a merge changes nothing.
    if (brolk::bestliste::mergedLines(loaded.lines, loaded.lines, loaded.lines) != loaded.lines) {
        std::abort();
    }
    return 0;
}
