// The line of one entry, and loading and saving the list in the score file.
#include <gtest/gtest.h>

#include "score_fixture.h"

namespace brolk::bestliste {
namespace {

using testing::ScoreFolderTest;

const QString kEmptyRank = " 00000\t";

TEST(HighScoreLine, FillsTheScoreToFiveCharactersAndNeverCutsIt) {
    const std::pair<qint32, QString> cases[] = {
        {250, " 00250\t01.02.24\tBob"},   {0, " 00000\t01.02.24\tBob"},
        {99999, " 99999\t01.02.24\tBob"}, {123456, " 123456\t01.02.24\tBob"},
        {-5, " -0005\t01.02.24\tBob"},    {2147483647, " 2147483647\t01.02.24\tBob"},
    };
    for (const auto& [score, line] : cases) {
        EXPECT_EQ(HighScoreLine(score, "01.02.24\tBob"), line) << score;
    }
}

TEST(HighScoreLine, TheNameLosesControlCharactersButNothingElse) {
    EXPECT_EQ(lineSafeName(QString("Bo\r\nb\tX\x7F") + QChar(0x85) + "ü€"), "Bo  b X  ü€");
}

struct LoadCase {
    const char* name;
    QByteArray file;         // null: no file
    QStringList firstLines;  // the ranks below are empty
    QList<int> firstScores;
    QString error;  // of the first malformed value
};

class LoadTest : public ScoreFolderTest {};

TEST_F(LoadTest, ReadsTwentyRanksInKeyOrder) {
    const LoadCase cases[] = {
        {"no file", QByteArray(), {}, {}, {}},
        {"no section of this game", "[Other]\r\n1= 00900\t01.02.24\tY\r\n", {}, {}, {}},
        {"a value without a TAB is an empty rank",
         "[Brolk-Puzzle]\r\n1=250\r\n2= 00300\t01.02.24\tB\r\n",
         {kEmptyRank, " 00300\t01.02.24\tB"},
         {0, 300},
         {}},
        {"leading blank and trailing TAB lost or trimmed",
         "[Brolk-Puzzle]\r\n1=00250\t01.02.24\r\n2= 00200\t01.02.24\t\r\n",
         {" 00250\t01.02.24", " 00200\t01.02.24"},
         {250, 200},
         {}},
        {"six digits",
         "[Brolk-Puzzle]\r\n1= 123456\t01.02.24\tBob\r\n",
         {" 123456\t01.02.24\tBob"},
         {123456},
         {}},
        {"the text after the first TAB is kept whole",
         "[brolk-puzzle]\r\n1=7\ta\tb\tc\r\n",
         {" 00007\ta\tb\tc"},
         {7},
         {}},
        {"malformed values load as empty ranks, the others still load",
         "[Brolk-Puzzle]\r\n1= 00900\tA\r\n2=y1\tB\r\n3= 00700\tC\r\n4=\t01.02.24\tD\r\n"
         "5= 00500\tE\r\n",
         {" 00900\tA", kEmptyRank, " 00700\tC", kEmptyRank, " 00500\tE"},
         {900, 0, 700, 0, 500},
         "'y1' is not a valid integer value"},
        {"LF line ends",
         "[Other]\n1=o\n[Brolk-Puzzle]\n1= 00900\tA\n2= 00800\tB\n",
         {" 00900\tA", " 00800\tB"},
         {900, 800},
         {}},
    };
    for (const LoadCase& c : cases) {
        QFile::remove(path());
        if (!c.file.isNull()) writeFile(c.file);
        RankTable table;
        table[kSpillRank] = {5, "spill"};
        const LoadedList loaded = loadHighScores(path(), "Brolk-Puzzle", table);

        QStringList lines = c.firstLines;
        while (lines.size() < kRanks) lines << kEmptyRank;
        EXPECT_EQ(loaded.lines, lines) << c.name;
        for (int rank = 1; rank <= kRanks; ++rank) {
            const int score = rank <= c.firstScores.size() ? c.firstScores[rank - 1] : 0;
            EXPECT_EQ(table[rank].score, score) << c.name << " rank " << rank;
            EXPECT_EQ(HighScoreLine(table[rank].score, table[rank].text), lines[rank - 1])
                << c.name << " rank " << rank;
        }
        EXPECT_EQ(table[kSpillRank].text, "spill") << c.name;
        EXPECT_EQ(loaded.firstError ? QString(loaded.firstError->what()) : QString(), c.error)
            << c.name;
    }
}

class SaveTest : public ScoreFolderTest {};

TEST_F(SaveTest, WritesTwentyKeysAndKeepsEveryOtherByte) {
    const QByteArray before =
        "; Spielstände\r\n[Other]\n1= 09999\tx\tY\n\r\n[Brolk-Puzzle]\r\n; kept\r\n1=old\r\n"
        "7=old7\r\nodd line\r\n\r\n[Third]\r\n1=z";
    writeFile(before);
    saveHighScores(path(), "Brolk-Puzzle", {" 00500\t01.02.24\tA", " 00400\t01.02.24\t"});

    QByteArray newKeys = "2= 00400\t01.02.24\t\r\n";
    for (int k = 3; k <= kRanks; ++k) {
        if (k != 7) newKeys += QByteArray::number(k) + "=\r\n";
    }
    EXPECT_EQ(fileBytes(),
              "; Spielstände\r\n[Other]\n1= 09999\tx\tY\n\r\n[Brolk-Puzzle]\r\n; kept\r\n"
              "1= 00500\t01.02.24\tA\r\n7=\r\nodd line\r\n" +
                  newKeys + "\r\n[Third]\r\n1=z");
}

TEST_F(SaveTest, ATwentyFirstLineIsNotWritten) {
    QStringList lines;
    for (int k = 1; k <= kSpillRank; ++k) lines << HighScoreLine(k, "R" + QString::number(k));
    saveHighScores(path(), "Brolk-Puzzle", lines);
    const QStringList saved = savedValues();
    EXPECT_EQ(saved[0], "00001\tR1");
    EXPECT_EQ(saved[kRanks - 1], "00020\tR20");
    EXPECT_EQ(saved[kSpillRank - 1], "<none>");
}

}  // namespace
}  // namespace brolk::bestliste
