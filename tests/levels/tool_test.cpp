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

// What the tool's command line rejects, its commands' errors and its own, reaches standard error
// as one message with exit code 2.
TEST(ReplayTool, RejectsMalformedInputWithAClearMessage) {
    struct Case {
        tool::Args words;
        std::string input;
        const char* message;
    };
    const Case cases[] = {
        {{"replay"}, "xxxxxxxxxx\n", "brolk-levels replay: the level needs 8 row lines, found 1"},
        {{"replay", "--moves", "53r"}, "xxx\n" + kLevel1Rows, "line 1: a row must have exactly 10"},
        {{"replay", "--moves", "53"}, kLevel1Rows, "are not three characters each"},
        {{"replay", "--moves", "Z3r"},
         kLevel1Rows,
         "move 1 (\"Z3r\") is not column, row, direction"},
        {{"replay", "--level"}, "", "--level needs a value"},
        {{"replay", "--level", "two"}, "", "--level needs a whole number"},
        {{"replay", "--level", "999"}, "", "level 999 not found"},
        {{"replay", "--bogus"}, "", "unknown option --bogus"},
        {{"verify", "/nonexistent/catalogue.txt"}, "", "brolk-levels verify: cannot read"},
        {{"frobnicate"}, "", "brolk-levels: unknown command \"frobnicate\""},
        // A command of the usage that this set of commands lacks, as render in a build without Qt.
        {{"render", "--level", "1"}, "", "brolk-levels: this build has no render command"},
    };
    for (const Case& c : cases) {
        const std::string name = ::testing::PrintToString(c.words);
        const CommandRun run = runInProcess(c.words, c.input);
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << name << ": " << run.err;
    }
}

// The program hands its arguments and standard input to the command line and the exit code to
// the shell; the command's output and messages reach the terminal.
TEST(ToolProgram, RunsItsCommandLineAsAUserTypesIt) {
    const struct {
        std::string args;
        std::string input;
        int exitCode;
        const char* output;
    } cases[] = {
        {"solve", kLevel1Rows, 0, "solution: 53r43r46r53r\n"},
        {"replay --moves 53", kLevel1Rows, 2, "brolk-levels replay: "},
        {"--version", "", 0, "brolk-levels " BROLK_VERSION "\n"},
    };
    for (const auto& c : cases) {
        const ToolRun run = runTool(c.args, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args << ": " << run.output;
        EXPECT_NE(run.output.find(c.output), std::string::npos) << c.args << ": " << run.output;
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
