// brolk-levels as a user runs it: output, exit codes and messages for malformed input.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "given_levels.h"
#include "tool_run.h"

namespace brolk {
namespace {

TEST(ReplayTool, PrintsTheBoardAndTheClearedCellsAfterEachMove) {
    const CommandRun run = runCommand(tool::replay, {"--moves", "53r66l"}, kLevel1Rows);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "move 1: 53r\n|xxxxxxxxxx|\n|xxxxxxxxxx|\n|xxxb   xxx|\n|xxxxx  xxx|\n"
              "|xxx    xxx|\n|xxxa abxxx|\n|xxxxabxxxx|\n|xxxxxxxxxx|\ncleared:\n"
              "move 2: 66l\n|xxxxxxxxxx|\n|xxxxxxxxxx|\n|xxxb   xxx|\n|xxxxx  xxx|\n"
              "|xxx    xxx|\n|xxx   bxxx|\n|xxxx bxxxx|\n|xxxxxxxxxx|\n"
              "cleared: 4,6 5,6 5,7\nblocks left: 3\n");
}

TEST(ReplayTool, TracesEveryVisibleStep) {
    const CommandRun run = runCommand(tool::replay, {"--trace"}, kLevel1Rows + "53r\n");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "move 1: 53r\nrepaint\npause 50\npause 50\nrepaint\npause 50\nrepaint\npause 50\n"
              "repaint\nblocks left: 6\n");
}

TEST(ReplayTool, PlaysAStoredSolutionOfTheBuiltInCatalogue) {
    const CommandRun run = runCommand(tool::replay, {"--level", "1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_NE(run.out.find("blocks left: 0\n"), std::string::npos);
}

// The tool as a user runs it: the command's message reaches the terminal and its exit code the
// shell, also for what the tool's main itself rejects.
TEST(ReplayTool, RejectsMalformedInputWithAClearMessage) {
    struct Case {
        const char* args;
        std::string input;
        const char* message;
    };
    const Case cases[] = {
        {"replay", "xxxxxxxxxx\n", "the level needs 8 row lines, found 1"},
        {"replay --moves 53r", "xxx\n" + kLevel1Rows, "line 1: a row must have exactly 10"},
        {"replay --moves 53", kLevel1Rows, "are not three characters each"},
        {"replay --moves Z3r", kLevel1Rows, "move 1 (\"Z3r\") is not column, row, direction"},
        {"replay --level", "", "--level needs a value"},
        {"replay --level two", "", "--level needs a whole number"},
        {"replay --level 999", "", "level 999 not found"},
        {"replay --bogus", "", "unknown option --bogus"},
        {"verify /nonexistent/catalogue.txt", "", "cannot read"},
        {"frobnicate", "", "unknown command"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args, c.input);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_NE(run.output.find(c.message), std::string::npos) << c.args << ": " << run.output;
    }
}

TEST(VerifyTool, ReportsEachFailingLevelAndASummary) {
    std::vector<LevelData> levels = testing::givenLevels();
    levels.resize(3);
    levels[1].solution = "64l54l";
    const TemporaryFile catalogue;
    std::ofstream(catalogue.path()) << formatCatalogue(levels);
    const CommandRun run = runCommand(tool::verify, {catalogue.path()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out,
              "level 2 (line 12): 7 blocks are left after the last move\n"
              "3 levels checked, 1 failed\n");
}

TEST(VerifyTool, PassesTheBuiltInCatalogue) {
    const CommandRun run = runCommand(tool::verify, {});
    EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
}

}  // namespace
}  // namespace brolk
