// The line of one entry, and loading and saving the list in the score file.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "score_fixture.h"

namespace brolk::bestliste {
namespace {

using testing::ScoreFolderTest;

using testing::kEmptyRank;

// Each expected line is a blank, the score padded with zeros to five characters, a TAB and the
// text: 250 gives " 00250", the minus sign of -5 counts within the five as " -0005", and six or
// more digits are written whole.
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
    // The CR and LF, the TAB, the DEL and U+0085 each become one blank, which yields "Bo  b X  ";
    // the letters ü and € pass unchanged.
    EXPECT_EQ(lineSafeName(QString("Bo\r\nb\tX\x7F") + QChar(0x85) + "ü€"), "Bo  b X  ü€");
}

// One file content and what loading it must give for the first ranks and for the list of problems.
struct LoadCase {
    const char* name;
    QByteArray file;         // null: no file
    QStringList firstLines;  // the ranks below are empty
    QList<int> firstScores;
    QStringList problems = {};       // one per malformed value
    QList<int> malformedRanks = {};  // shown as stored, empty ranks in the table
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
        {"malformed values are each reported and shown as stored, the others still load",
         "[Brolk-Puzzle]\r\n1= 00900\tA\r\n2=y1\tB\r\n3= 00700\tC\r\n4=\t01.02.24\tD\r\n"
         "5= 00500\tE\r\n6= 2147483648\tF\r\n",
         {" 00900\tA", "y1\tB", " 00700\tC", "01.02.24\tD", " 00500\tE", "2147483648\tF"},
         {900, 0, 700, 0, 500, 0},
         {"'y1' is not a valid integer value", "'01.02.24' is not a valid integer value",
          "'2147483648' is not a valid integer value"},
         {2, 4, 6}},
        {"LF line ends",
         "[Other]\n1=o\n[Brolk-Puzzle]\n1= 00900\tA\n2= 00800\tB\n",
         {" 00900\tA", " 00800\tB"},
         {900, 800},
         {}},
    };
    for (const LoadCase& c : cases) {
        // Each case starts without a file; QByteArray() is null while a literal such as "" is not,
        // so only the "no file" case skips the write.
        QFile::remove(path());
        if (!c.file.isNull()) writeFile(c.file);
        RankTable table;
        // Preset so the final check proves that loading fills ranks 1 to kRanks only and never
        // touches kSpillRank.
        table[kSpillRank] = {5, "spill"};
        const LoadedList loaded = loadHighScores(path(), "Brolk-Puzzle", table);

        QStringList lines = c.firstLines;
        while (lines.size() < kRanks) lines << kEmptyRank;
        EXPECT_EQ(loaded.lines, lines) << c.name;
        for (int rank = 1; rank <= kRanks; ++rank) {
            // Ranks after the listed scores must hold 0, as must malformed ones, whose expected
            // score is 0.
            const int score = rank <= c.firstScores.size() ? c.firstScores[rank - 1] : 0;
            EXPECT_EQ(table[rank].score, score) << c.name << " rank " << rank;
            // A malformed value appears in loaded.lines as stored, but its table entry stays
            // empty, so formatting that entry must give kEmptyRank instead of the stored text.
            const QString tableLine =
                c.malformedRanks.contains(rank) ? kEmptyRank : lines[rank - 1];
            EXPECT_EQ(HighScoreLine(table[rank].score, table[rank].text), tableLine)
                << c.name << " rank " << rank;
        }
        EXPECT_EQ(table[kSpillRank].text, "spill") << c.name;
        // Problems come in file order, one text per malformed value; a value without any TAB is no
        // problem, as the "250" case shows.
        EXPECT_EQ(loaded.problems, c.problems) << c.name;
    }
}

class SaveTest : public ScoreFolderTest {};

TEST_F(SaveTest, WritesTwentyKeysAndKeepsEveryOtherByte) {
    // The file mixes CRLF and LF ends, comments, an unkeyed line and a last line without an end,
    // and its game section already holds keys 1 and 7.
    const QByteArray before =
        "; Spielstände\r\n[Other]\n1= 09999\tx\tY\n\r\n[Brolk-Puzzle]\r\n; kept\r\n1=old\r\n"
        "7=old7\r\nodd line\r\n\r\n[Third]\r\n1=z";
    writeFile(before);
    saveHighScores(path(), "Brolk-Puzzle", {" 00500\t01.02.24\tA", " 00400\t01.02.24\t"});

    // Keys already in the section are rewritten where they stand, key 7 with an empty value as
    // only two lines are given; keys 2 to 20 that were missing follow the section's last line,
    // before the blank line that ends it, each with CRLF.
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
    // Twenty-one lines with scores 1 to 21; values are read back trimmed, so " 00001\tR1" returns
    // as "00001\tR1", and key 21 must be missing.
    for (int k = 1; k <= kSpillRank; ++k) lines << HighScoreLine(k, "R" + QString::number(k));
    saveHighScores(path(), "Brolk-Puzzle", lines);
    const QStringList saved = savedValues();
    EXPECT_EQ(saved[0], "00001\tR1");
    EXPECT_EQ(saved[kRanks - 1], "00020\tR20");
    EXPECT_EQ(saved[kSpillRank - 1], "<none>");
}

TEST(NotAnIntegerText, QuotesAtMostSixtyCharactersAndShowsControlCharacters) {
    // Up to 60 characters are quoted whole; longer text, even a megabyte, is cut to 60 and ends in
    // the ellipsis U+2026, and NUL, U+0001 and DEL show as the Unicode control pictures U+2400,
    // U+2401 and U+2421.
    const std::pair<QString, QString> cases[] = {
        {"y1", "'y1'"},
        {QString(60, 'x'), "'" + QString(60, 'x') + "'"},
        {QString(61, 'x'), "'" + QString(60, 'x') + QChar(0x2026) + "'"},
        {QString(1 << 20, '7'), "'" + QString(60, '7') + QChar(0x2026) + "'"},
        {QString("1") + QChar(0) + "2\x01\x7F",
         QString("'1") + QChar(0x2400) + "2" + QChar(0x2401) + QChar(0x2421) + "'"},
    };
    for (const auto& [text, quoted] : cases) {
        EXPECT_EQ(notAnIntegerText(text), quoted + " is not a valid integer value");
    }
}

// Lines as the list shows them: "<score>\t<name>".
QStringList linesOf(const QList<std::pair<int, QString>>& entries) {
    QStringList lines;
    // Every line gets the date text "d", so the merge cases differ only in score and name.
    for (const auto& [score, name] : entries) lines << HighScoreLine(score, "d\t" + name);
    return lines;
}

TEST(MergedLines, KeepsWhatAnotherGameSavedMeanwhile) {
    // base is the list both sides loaded, shown what this window holds when it saves and now what
    // the file holds at that moment; the merge must keep the changes of both sides against base.
    const QStringList base = linesOf({{900, "A"}, {700, "B"}, {500, "C"}}) << kEmptyRank;
    const struct {
        const char* name;
        QStringList shown;  // this window's list
        QStringList now;    // the file's list when this window saves
        QStringList merged;
    } cases[] = {
        {"nobody changed anything", base, base, base},
        {"another game added a line, this one too",
         linesOf({{900, "A"}, {800, "mine"}, {700, "B"}, {500, "C"}}),
         linesOf({{900, "A"}, {700, "B"}, {600, "other"}, {500, "C"}}),
         linesOf({{900, "A"}, {800, "mine"}, {700, "B"}, {600, "other"}, {500, "C"}})},
        {"another game added a line with a tie: below the older", base,
         linesOf({{900, "A"}, {700, "other"}, {700, "B"}, {500, "C"}}),
         linesOf({{900, "A"}, {700, "B"}, {700, "other"}, {500, "C"}}) << kEmptyRank},
        {"another game deleted lines, this one added one",
         linesOf({{900, "A"}, {700, "B"}, {600, "mine"}, {500, "C"}}), linesOf({{900, "A"}}),
         linesOf({{900, "A"}, {600, "mine"}})},
        {"this game deleted all, another added one",
         {},
         linesOf({{900, "A"}, {700, "B"}, {600, "other"}, {500, "C"}}),
         linesOf({{600, "other"}})},
        {"a malformed line another game added keeps its rank", base,
         QStringList{linesOf({{900, "A"}, {700, "B"}}) << "x\tbad" << linesOf({{500, "C"}})},
         QStringList{linesOf({{900, "A"}, {700, "B"}}) << "x\tbad" << linesOf({{500, "C"}})}
             << kEmptyRank},
    };
    // A line another game added with a score equal to one in base goes below it; lines another
    // game deleted stay deleted while this window's additions survive; this window deleting all
    // still keeps what another added; a malformed line keeps its position.
    for (const auto& c : cases) {
        EXPECT_EQ(mergedLines(base, c.shown, c.now), c.merged) << c.name;
    }
}

// Two processes load the list, each waits until the other has loaded too, and each saves its
// new entry: whatever the order of their saves, both entries are in the file.
TEST_F(LoadTest, TwoProcessesSavingAfterLoadingBothKeepTheirEntries) {
    // Ten rounds, since which child saves first depends on scheduling.
    for (int round = 0; round < 10; ++round) {
        writeFile(testing::sectionOf("Brolk-Puzzle", {{900, "A"}, {500, "C"}}));
        auto game = [&](int score, const QString& name) {
            // The parent gets the child's pid back at once; the child runs the rest of the lambda
            // and leaves through _exit, which skips the test framework's and Qt's cleanup in the
            // copied process.
            const pid_t child = ::fork();
            if (child != 0) return child;
            RankTable table;
            const LoadedList loaded = loadHighScores(path(), "Brolk-Puzzle", table);
            // Opening for writing creates an empty marker file that tells the other child this one
            // has loaded.
            QFile(path() + "." + name + "-loaded").open(QIODevice::WriteOnly);
            const QString other = path() + "." + (name == "X" ? "Y" : "X") + "-loaded";
            while (!QFile::exists(other)) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            QStringList lines = loaded.lines;
            // Row 1 lies below A's 900 and above C's 500, so X with 800 and Y with 700 both go
            // there, each in its own copy.
            lines.insert(1, HighScoreLine(score, testing::kToday + '\t' + name));
            try {
                // The list as loaded is passed as the base of the merge, so the later saver must
                // keep the earlier one's entry; any exception becomes exit status 1.
                saveHighScores(path(), "Brolk-Puzzle", loaded.lines, lines);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        };
        const pid_t first = game(800, "X");
        const pid_t second = game(700, "Y");
        int status[2] = {};
        ::waitpid(first, &status[0], 0);
        ::waitpid(second, &status[1], 0);
        // A child that threw or died fails the round here.
        ASSERT_TRUE(WIFEXITED(status[0]) && WEXITSTATUS(status[0]) == 0);
        ASSERT_TRUE(WIFEXITED(status[1]) && WEXITSTATUS(status[1]) == 0);
        QFile::remove(path() + ".X-loaded");
        QFile::remove(path() + ".Y-loaded");
        const QStringList saved = savedValues();
        // The fifth value is the first padding rank, " 00000\t" read back trimmed.
        ASSERT_EQ(saved.mid(0, 5),
                  (QStringList{"00900\t01.02.24\tA", "00800\t01.02.24\tX", "00700\t01.02.24\tY",
                               "00500\t01.02.24\tC", "00000"}))
            << round;
    }
}

}  // namespace
}  // namespace brolk::bestliste
