// The catalogue's line format: looking levels up, loading them, and rejecting broken text.
#include <gtest/gtest.h>

#include "given_levels.h"
#include "levels/catalogue.h"

namespace brolk {
namespace {

// Three levels formatted and split give 32 lines: the count line, ten lines for each level, and a
// closing line.
CatalogueLines smallCatalogue() {
    std::vector<LevelData> levels = testing::givenLevels();
    levels.resize(3);
    return splitLines(formatCatalogue(levels));
}

TEST(SplitLines, AcceptsEveryLineEnd) {
    EXPECT_EQ(splitLines("a\r\nb\nc\rd"), (CatalogueLines{"a", "b", "c", "d"}));
    // An empty line between two line ends is kept, while a final line end adds no empty line.
    EXPECT_EQ(splitLines("a\n\nb\n"), (CatalogueLines{"a", "", "b"}));
}

TEST(FindLevel, TakesTheRowsAndTheSolutionAfterTheHeader) {
    const CatalogueLines lines = smallCatalogue();
    const LevelData level = findLevel(lines, 2);
    EXPECT_EQ(level.headerLine, 12);
    EXPECT_EQ(level.rows[2], "xxx  a  xx");
    EXPECT_EQ(level.solution, "64l54l65r");
}

TEST(PlaceLevel, FillsThePlayfieldAndBlanksTheBorder) {
    GameState state;
    // The 'q' filling shows that placeLevel overwrites the whole board, border included.
    state.Board.fill('q');
    placeLevel(state, findLevel(smallCatalogue(), 1));
    // The board runs over columns 0 to 11 and rows 0 to 9, and only the 10 by 8 playfield takes
    // the level's codes.
    for (int c = 0; c <= 11; ++c) {
        for (int r = 0; r <= 9; ++r) {
            const char expected =
                onPlayfield(c, r) ? testing::givenLevels()[0].rows[r - 1][c - 1] : ' ';
            EXPECT_EQ(state.at(c, r), expected) << c << "," << r;
        }
    }
}

TEST(FindLevel, ReportsBrokenLevelsWithoutReadingOutsideTheText) {
    CatalogueLines lines = smallCatalogue();
    EXPECT_THROW(findLevel(lines, 4), CatalogueError);  // "[4" does not exist
    EXPECT_THROW(findLevel(lines, 0), CatalogueError);

    CatalogueLines shortRow = lines;
    shortRow[14] = "xxx";  // row 3 of level 2
    try {
        findLevel(shortRow, 2);
        ADD_FAILURE();
    } catch (const CatalogueError& error) {
        EXPECT_EQ(error.line(), 15);
    }

    CatalogueLines cut(lines.begin(), lines.begin() + 26);  // level 3 ends after 4 rows
    EXPECT_THROW(findLevel(cut, 3), CatalogueError);
    EXPECT_NO_THROW(findLevel(cut, 2));
}

TEST(CheckFormat, AcceptsAWellFormedCatalogue) {
    EXPECT_TRUE(checkFormat(smallCatalogue()).empty());
    EXPECT_EQ(allLevels(smallCatalogue()).size(), 3u);
}

TEST(CheckFormat, NamesTheLineOfEachProblem) {
    struct Case {
        const char* name;
        int line;
        std::string text;
        int problemLine;
    };
    // Each case replaces one line, counted from 1, and the first problem reported must name that
    // line.
    const Case cases[] = {
        {"count", 1, "three", 1},
        {"header", 12, "[7", 12},
        {"short row", 3, "xxxxxxxxx", 3},
        {"long row", 3, "xxxxxxxxxxx", 3},
        {"strange cell", 4, "xxx?a  xxx", 4},
        {"empty solution", 11, "", 11},
        {"solution of two characters", 11, "53", 11},
        {"move with row 9", 11, "59r", 11},
        {"move with direction u", 11, "53u", 11},
        {"closing line", 32, "[4", 32},
    };
    for (const Case& c : cases) {
        CatalogueLines lines = smallCatalogue();
        lines[c.line - 1] = c.text;
        const auto problems = checkFormat(lines);
        ASSERT_FALSE(problems.empty()) << c.name;
        EXPECT_EQ(problems.front().line(), c.problemLine) << c.name;
    }
    // An empty catalogue and one without its closing line must both be reported.
    EXPECT_FALSE(checkFormat({}).empty());
    CatalogueLines missing = smallCatalogue();
    missing.pop_back();
    EXPECT_FALSE(checkFormat(missing).empty());
}

TEST(BuiltInCatalogue, StartsWithTheFixedFirstLevel) {
    const LevelData level1 = findLevel(builtInCatalogue(), 1);
    EXPECT_EQ(level1.rows, testing::givenLevels()[0].rows);
    // The built-in level 1 has the same solution that play_test.cpp plays move by move.
    EXPECT_EQ(level1.solution, "53r66l43r53r");
    EXPECT_TRUE(checkFormat(builtInCatalogue()).empty());
}

}  // namespace
}  // namespace brolk
