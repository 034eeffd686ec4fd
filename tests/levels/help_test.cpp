// brolk-levels explains itself: every command answers --help with its own usage, and the usage
// states what the tool really accepts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tool_run.h"

namespace brolk {
namespace {

struct CommandOptions {
    const char* command;
    std::vector<std::string> options;  // every option the command takes
};

const CommandOptions kCommands[] = {
    {"replay", {"--trace", "--level N", "--catalogue FILE", "--moves MOVES"}},
    {"verify", {"FILE"}},
    {"solve",
     {"--level N", "--catalogue FILE", "--max-boards N", "--max-memory MB", "--max-seconds S",
      "--threads N"}},
    {"rate",
     {"--level N", "--catalogue FILE", "--all", "--max-boards N", "--max-memory MB",
      "--max-seconds S", "--threads N"}},
    {"generate",
     {"--seed N", "--colours K", "--blocks MIN-MAX", "--moves MIN-MAX", "--count N", "--attempts N",
      "--climb STEPS", "--max-boards N", "--max-memory MB", "--max-seconds S", "--threads N",
      "--out FILE", "--table FILE", "--quiet"}},
    {"render",
     {"--level N", "--catalogue FILE", "--out PNG", "--strip", "--moves MOVES",
      "--sheet FIRST-LAST", "--columns K", "--scale PERCENT"}},
};

TEST(ToolHelp, EveryCommandPrintsItsOwnUsageAndOptionsAndExitsZero) {
    for (const CommandOptions& c : kCommands) {
        for (const char* flag : {"--help", "-h"}) {
            // Other arguments before it do not matter: help is asked for, nothing is run.
            const CommandRun run = runInProcess({c.command, "--level", "3", flag});
            EXPECT_EQ(run.exitCode, 0) << c.command << " " << flag;
            EXPECT_EQ(run.err, "") << c.command << " " << flag;
            EXPECT_EQ(run.out.rfind("Usage: brolk-levels " + std::string(c.command) + " ", 0), 0u)
                << run.out;
            for (const std::string& option : c.options) {
                EXPECT_NE(run.out.find("\n  " + option + "\n"), std::string::npos)
                    << c.command << " does not explain " << option;
            }
            EXPECT_NE(run.out.find("\nExample:\n  brolk-levels " + std::string(c.command)),
                      std::string::npos)
                << c.command;
        }
    }
}

TEST(ToolHelp, TheOverallUsageListsEveryCommand) {
    const CommandRun run = runInProcess({"--help"});
    EXPECT_EQ(run.exitCode, 0);
    for (const CommandOptions& c : kCommands) {
        EXPECT_NE(run.out.find("\n  " + std::string(c.command) + " "), std::string::npos)
            << c.command;
    }
    // Without a command the usage is an error: it goes to standard error.
    const CommandRun bare = runInProcess({});
    EXPECT_EQ(bare.exitCode, 2);
    EXPECT_EQ(bare.out, "");
    EXPECT_EQ(bare.err, run.out);
}

TEST(ToolHelp, VersionIsTheProjectsVersion) {
    const CommandRun run = runInProcess({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out, "brolk-levels " BROLK_VERSION "\n");
}

// The usage says: "l" moves left and any other letter right; column 0 and rows 0 and 9 name
// the border, which holds no block.
TEST(ToolHelp, MovesAreAcceptedAsTheUsageDescribesThem) {
    const auto boards = [](const std::string& output) { return output.substr(output.find('|')); };
    const CommandRun right = runCommand(tool::replay, {"--moves", "53r"}, kLevel1Rows);
    const CommandRun other = runCommand(tool::replay, {"--moves", "53x"}, kLevel1Rows);
    ASSERT_EQ(other.exitCode, 0) << other.out << other.err;
    EXPECT_EQ(boards(other.out), boards(right.out));
    for (const char* border : {"03r", "30r", "39l"}) {
        const CommandRun run = runCommand(tool::replay, {"--moves", border}, kLevel1Rows);
        EXPECT_EQ(run.exitCode, 0) << border << ": " << run.out << run.err;
        EXPECT_NE(run.out.find("blocks left: 6"), std::string::npos) << run.out;
    }
    EXPECT_NE(runInProcess({"--help"}).out.find("any other character moves"), std::string::npos);
}

}  // namespace
}  // namespace brolk
