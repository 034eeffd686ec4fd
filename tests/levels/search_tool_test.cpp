// brolk-levels solve, rate and generate: their output, exit codes and messages.
#include <gtest/gtest.h>

#include <fstream>

#include "tool_run.h"

namespace brolk {
namespace {

// Shared by the tests below, which check parts of a longer output rather than the whole of it.
bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SolveTool, PrintsAProvenShortestSolution) {
    const CommandRun run = runCommand(tool::solve, {}, kLevel1Rows);
    EXPECT_EQ(run.exitCode, 0);
    // Level 1's rows come in on standard input; its proven shortest solution has four moves,
    // matching the rating of level 1.
    EXPECT_TRUE(contains(run.out, "solution: 53r43r46r53r\nmoves: 4\nproven shortest: yes\n"))
        << run.out;
    EXPECT_TRUE(contains(run.out, "boards examined: ")) << run.out;
}

TEST(SolveTool, SaysBestFoundNotProvenWhenALimitStopsIt) {
    // A limit of 500 boards stops level 3's search before it proves its fourteen-move solution,
    // yet the exit code is still 0.
    const CommandRun run = runCommand(tool::solve, {"--level", "3", "--max-boards", "500"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(contains(run.out, "proven shortest: no (best found, not proven")) << run.out;
}

TEST(SolveTool, ReportsAnUnsolvableLevel) {
    std::string rows = kLevel1Rows;
    // Turning the last 'b' into 'c' leaves a single 'c' that can never be cleared, and an
    // unsolvable level exits with 1.
    rows.replace(rows.find("xxxxabxxxx"), 10, "xxxxacxxxx");
    const CommandRun run = runCommand(tool::solve, {}, rows);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(contains(run.out, "unsolvable")) << run.out;
}

TEST(RateTool, PrintsTheScoreAndItsParts) {
    const CommandRun run = runCommand(tool::rate, {"--level", "2"});
    EXPECT_EQ(run.exitCode, 0);
    for (const char* part : {"score: ", "moves: 3\n", "shortest solutions: 1\n",
                             "most groups cleared by one move: 3\n"}) {
        EXPECT_TRUE(contains(run.out, part)) << part << " in " << run.out;
    }
}

// The generated catalogue must pass verify, each level's stored solution checked by replay, and
// the table must begin with its header line.
TEST(GenerateTool, WritesAVerifiableCatalogueAndItsRatings) {
    const TemporaryFile out, table;
    const CommandRun run = runCommand(
        tool::generate, {"--seed", "3", "--colours", "3", "--count", "2", "--attempts", "40",
                         "--max-boards", "20000", "--out", out.path(), "--table", table.path()});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    const CommandRun verify = runCommand(tool::verify, {out.path()});
    EXPECT_EQ(verify.exitCode, 0) << verify.out;
    EXPECT_TRUE(contains(verify.out, "2 levels checked, 0 failed")) << verify.out;
    std::ifstream tableFile(table.path());
    std::string header;
    std::getline(tableFile, header);
    EXPECT_TRUE(header.starts_with("level\tmoves\tscore")) << header;
}

// Each malformed option exits with 2, prints nothing on standard output and names the command at
// the start of its message.
TEST(SearchTools, RejectMalformedOptions) {
    struct Case {
        tool::Args words;
        const char* message;
    };
    const Case cases[] = {
        {{"solve", "--max-boards", "none"}, "--max-boards needs a whole number"},
        {{"solve", "--max-seconds", "0"}, "--max-seconds needs a number above 0"},
        {{"rate", "--bogus"}, "unknown option --bogus"},
        {{"generate", "--colours", "9"}, "--colours needs a number from 2 to 8"},
        {{"generate", "--colours", "8", "--blocks", "10"}, "--blocks needs 2 blocks per colour"},
        // Blocks that can never fit: the generator would draw outlines forever.
        {{"generate", "--colours", "8", "--blocks", "24-32", "--attempts", "1"},
         "at most 22 blocks fit"},
    };
    for (const Case& c : cases) {
        const std::string name = ::testing::PrintToString(c.words);
        // Level 1's rows are given as standard input, so that input is not the reason a command
        // fails.
        const CommandRun run = runInProcess(c.words, kLevel1Rows);
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_EQ(run.out, "") << name;
        EXPECT_TRUE(run.err.starts_with("brolk-levels " + c.words[0] + ": ")) << name;
        EXPECT_TRUE(contains(run.err, c.message)) << name << ": " << run.err;
    }
}

}  // namespace
}  // namespace brolk
