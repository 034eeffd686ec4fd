// What brolk-levels reads: only plain files or standard input, line by line with every line
// checked as it comes, within a size limit; and the options it refuses before any work.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "levels/catalogue.h"
#include "tool_run.h"

namespace brolk {
namespace {

namespace fs = std::filesystem;

class ToolInputTest : public ::testing::Test {
protected:
    // The folder is named after the process id, so separate runs of the test program do not share
    // files.
    void SetUp() override {
        folder_ = fs::temp_directory_path() / ("brolk-tool-input-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // Binary mode writes the text byte for byte, with no newline translation, so each test
    // controls exactly what the tool reads.
    std::string write(const std::string& name, const std::string& text) const {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // The built-in catalogue's text with line `lineNo` (1-based) replaced.
    static std::string catalogueWith(int lineNo, const std::string& line) {
        CatalogueLines lines = builtInCatalogue();
        // at() throws for a line number past the catalogue's end instead of writing beyond it.
        lines.at(lineNo - 1) = line;
        std::string text;
        // Every line, the last one included, ends in a newline.
        for (const std::string& each : lines) text += each + "\n";
        return text;
    }

    fs::path folder_;
};

TEST_F(ToolInputTest, EveryWayOfReadingALevelChecksItsRows) {
    // Line 5 is row 3 of level 1, "xxxba  xxx".
    const struct {
        const char* name;
        std::string row;
        const char* problem;
    } rows[] = {
        {"a byte that is no cell code", "xxxb?  xxx", "line 5: a row may hold only"},
        {"eleven characters", "xxxba  xxxx", "line 5: a row must have exactly 10"},
    };
    // Each bad row is read through the --catalogue option of replay and solve, which refuse it as
    // malformed input with exit code 2, and through verify, which reports it as a failed check
    // with exit code 1 on standard output.
    for (const auto& row : rows) {
        const std::string catalogue = write("catalogue.txt", catalogueWith(5, row.row));
        for (const std::string command : {"replay", "solve"}) {
            const CommandRun run =
                runInProcess({command, "--level", "1", "--catalogue", catalogue});
            EXPECT_EQ(run.exitCode, 2) << command << ", " << row.name << ": " << run.err;
            EXPECT_NE(run.err.find(row.problem), std::string::npos)
                << command << ", " << row.name << ": " << run.err;
        }
        const CommandRun verify = runCommand(tool::verify, {catalogue});
        EXPECT_EQ(verify.exitCode, 1) << row.name;
        EXPECT_NE(verify.out.find(row.problem), std::string::npos) << verify.out;
    }
}

TEST_F(ToolInputTest, StopsAtTheFirstProblemOfALongInput) {
    // 4 << 20 is 4,194,304 newlines, about 4 MB, well under the 64 MB size limit, so only
    // line-by-line checking can stop the tool early, at the first bad line.
    const std::string emptyLines(4 << 20, '\n');
    const struct {
        tool::Args words;
        std::string input;
        int exitCode;
        const char* output;
    } cases[] = {
        {{"verify", "-"},
         emptyLines,
         1,
         "line 1: the first line must hold the number of levels\n"
         "1 format problem(s); solutions not checked\n"},
        {{"verify", "-"},
         "2000000\n" + emptyLines,
         1,
         "line 2: expected the header \"[1\"\n1 format problem(s); solutions not checked\n"},
        {{"replay"}, emptyLines, 2, "brolk-levels replay: line 1: a row must have exactly 10"},
        {{"solve", "--level", "1", "--catalogue", "-"},
         "3\n" + emptyLines,
         2,
         "brolk-levels solve: line 2: expected the header \"[1\""},
    };
    for (const auto& c : cases) {
        const std::string name = ::testing::PrintToString(c.words);
        const CommandRun run = runInProcess(c.words, c.input);
        EXPECT_EQ(run.exitCode, c.exitCode) << name;
        // A failed check is the command's output; malformed input an error message.
        const std::string& shown = c.exitCode == 2 ? run.err : run.out;
        // Only the start of the output is compared, since a tool may add more after its first
        // message.
        EXPECT_EQ(shown.substr(0, std::string(c.output).size()), c.output) << name;
    }
}

TEST_F(ToolInputTest, RefusesWhatIsNotAPlainFileOrTooLarge) {
    const std::string large = write("large.txt", "1\n");
    // 64 MB plus one byte is 67,108,865 bytes, the smallest size over the limit; resize_file pads
    // the file with zero bytes.
    fs::resize_file(large, (std::uintmax_t{64} << 20) + 1);
    const struct {
        tool::Args words;
        const char* message;
    } cases[] = {
        {{"verify", folder_.string()}, "not a file"},
        {{"verify", large}, "larger than 64 MB"},
        {{"replay", "--level", "1", "--catalogue", large}, "larger than 64 MB"},
    };
    for (const auto& c : cases) {
        const std::string name = ::testing::PrintToString(c.words);
        // No input is given, since every case names its file as an argument.
        const CommandRun run = runInProcess(c.words);
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << name << ": " << run.err;
    }
}

// Run by the program itself, under the watchdog of runTool: a regression that opened the FIFO
// blocking would wait for a writer forever, which in-process would hang the test program.
TEST_F(ToolInputTest, RefusesAFifoWithoutWaitingForAWriter) {
    const std::string fifo = (folder_ / "fifo").string();
    // Mode 0600 lets only the owner read and write the FIFO, and creating it must succeed or the
    // test has nothing to check.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const std::string command : {"verify", "replay"}) {
        // shellWord quotes the path for the command line that runTool runs.
        const ToolRun run = runTool(command + " " + shellWord(fifo));
        EXPECT_EQ(run.exitCode, 2) << command;
        EXPECT_NE(run.output.find("not a file"), std::string::npos)
            << command << ": " << run.output;
    }
}

TEST_F(ToolInputTest, GenerateRefusesBadOptionsBeforeGenerating) {
    const struct {
        tool::Args options;
        const char* message;
    } cases[] = {
        {{"--count", "0"}, "--count needs a number above 0"},
        {{"--count", "-1"}, "--count needs a number above 0"},
        {{"--attempts", "-5"}, "--attempts needs a number above 0"},
        {{"--out", "/nonexistent/x.txt"}, "cannot write \"/nonexistent/x.txt\""},
        {{"--table", "/nonexistent/t.txt"}, "cannot write \"/nonexistent/t.txt\""},
    };
    for (const auto& c : cases) {
        // The case's options come after the base "--count 1", so a later "--count 0" replaces it
        // and must still be refused.
        tool::Args words{"generate", "--seed", "3", "--count", "1"};
        words.insert(words.end(), c.options.begin(), c.options.end());
        // Without the early check the generation would run first and say "attempt ...".
        const CommandRun run = runInProcess(words);
        const std::string name = ::testing::PrintToString(c.options);
        EXPECT_EQ(run.exitCode, 2) << name;
        EXPECT_EQ(run.out, "") << name;
        // The whole standard error must be this one line, so nothing else was printed before the
        // refusal.
        EXPECT_EQ(run.err, "brolk-levels generate: " + std::string(c.message) + "\n") << name;
    }
}

}  // namespace
}  // namespace brolk
