// brolk-levels solve, rate and generate as a user runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "tool_run.h"

namespace brolk {
namespace {

bool contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST(SolveTool, PrintsAProvenShortestSolution) {
    const ToolRun run = runTool("solve", kLevel1Rows);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(contains(run.output, "solution: 53r43r46r53r\nmoves: 4\nproven shortest: yes\n"))
        << run.output;
    EXPECT_TRUE(contains(run.output, "boards examined: ")) << run.output;
}

TEST(SolveTool, SaysBestFoundNotProvenWhenALimitStopsIt) {
    const ToolRun run = runTool("solve --level 3 --max-boards 500");
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(contains(run.output, "proven shortest: no (best found, not proven")) << run.output;
}

TEST(SolveTool, ReportsAnUnsolvableLevel) {
    std::string rows = kLevel1Rows;
    rows.replace(rows.find("xxxxabxxxx"), 10, "xxxxacxxxx");
    const ToolRun run = runTool("solve", rows);
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(contains(run.output, "unsolvable")) << run.output;
}

TEST(RateTool, PrintsTheScoreAndItsParts) {
    const ToolRun run = runTool("rate --level 2");
    EXPECT_EQ(run.exitCode, 0);
    for (const char* part : {"score: ", "moves: 3\n", "shortest solutions: 1\n",
                             "most groups cleared by one move: 3\n"}) {
        EXPECT_TRUE(contains(run.output, part)) << part << " in " << run.output;
    }
}

TEST(GenerateTool, WritesAVerifiableCatalogueAndItsRatings) {
    const auto dir = std::filesystem::temp_directory_path();
    const auto out = dir / ("brolk-generated-" + std::to_string(::getpid()) + ".txt");
    const auto table = dir / ("brolk-generated-" + std::to_string(::getpid()) + ".tsv");
    const ToolRun run = runTool(
        "generate --seed 3 --colours 3 --count 2 --attempts 40 "
        "--max-boards 20000 --out " +
        out.string() + " --table " + table.string());
    EXPECT_EQ(run.exitCode, 0) << run.output;
    const ToolRun verify = runTool("verify " + shellWord(out.string()));
    EXPECT_EQ(verify.exitCode, 0) << verify.output;
    EXPECT_TRUE(contains(verify.output, "2 levels checked, 0 failed")) << verify.output;
    std::ifstream tableFile(table);
    std::string header;
    std::getline(tableFile, header);
    EXPECT_TRUE(header.starts_with("level\tmoves\tscore")) << header;
    std::filesystem::remove(out);
    std::filesystem::remove(table);
}

TEST(SearchTools, RejectMalformedOptions) {
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"solve --max-boards none", "--max-boards needs a whole number"},
        {"solve --max-seconds 0", "--max-seconds needs a number above 0"},
        {"rate --bogus", "unknown option --bogus"},
        {"generate --colours 9", "--colours needs a number from 2 to 8"},
        {"generate --colours 8 --blocks 10", "--blocks needs 2 blocks per colour"},
        // Blocks that can never fit: the generator would draw outlines forever.
        {"generate --colours 8 --blocks 24-32 --attempts 1", "at most 22 blocks fit"},
    };
    for (const Case& c : cases) {
        const ToolRun run = runTool(c.args, kLevel1Rows);
        EXPECT_EQ(run.exitCode, 2) << c.args;
        EXPECT_TRUE(contains(run.output, c.message)) << c.args << ": " << run.output;
    }
}

}  // namespace
}  // namespace brolk
