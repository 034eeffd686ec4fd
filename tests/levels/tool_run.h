// Runs brolk-levels as a user would, and its commands in-process, for the tests of the tool.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

#include "levels/tool/commands.h"

namespace brolk {

struct ToolRun {
    int exitCode;
    std::string output;
};

// `text` as one word of a shell command, whatever characters it holds.
inline std::string shellWord(const std::string& text) {
    std::string word = "'";
    for (const char ch : text) word += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
    return word + "'";
}

// Runs the tool with the arguments `args` (a shell word list) and `input` on standard input;
// output is stdout and stderr together. The exit code is 124 when the tool ran for ten minutes,
// and -1 with the reason as output when the tool could not be started.
inline ToolRun runTool(const std::string& args, const std::string& input = "") {
    std::string inputPath =
        (std::filesystem::temp_directory_path() / "brolk-levels-input-XXXXXX").string();
    const int file = ::mkstemp(inputPath.data());  // a new file of a name no one else holds
    if (file < 0) return {-1, "cannot create a file like " + inputPath};
    const bool written =
        ::write(file, input.data(), input.size()) == static_cast<ssize_t>(input.size());
    ::close(file);
    // The timeout is the watchdog: a tool that blocks fails its test instead of hanging it.
    const std::string command = "timeout 600 " + shellWord(BROLK_LEVELS_TOOL) + " " + args + " < " +
                                shellWord(inputPath) + " 2>&1";
    FILE* pipe = written ? ::popen(command.c_str(), "r") : nullptr;
    if (!pipe) {
        std::filesystem::remove(inputPath);
        return {-1, "cannot run " + command};
    }
    std::string output;
    char buffer[4096];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    const int status = ::pclose(pipe);
    std::filesystem::remove(inputPath);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// A new file of a name no one else holds, removed again with this object.
class TemporaryFile {
public:
    TemporaryFile() {
        path_ = (std::filesystem::temp_directory_path() / "brolk-levels-test-XXXXXX").string();
        const int file = ::mkstemp(path_.data());
        if (file >= 0) ::close(file);
    }
    ~TemporaryFile() { std::filesystem::remove(path_); }
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// What one of the tool's commands gave when called in-process, as the tool's main calls it.
struct CommandRun {
    int exitCode;
    std::string out;
    std::string err;
};

// Runs `run(in, out, err)` with `input` in `in`.
template <typename Run>
CommandRun runOnStreams(const std::string& input, Run run) {
    std::istringstream in(input);
    std::ostringstream out, err;
    const int exitCode = run(in, out, err);
    return {exitCode, out.str(), err.str()};
}

inline CommandRun runCommand(tool::CommandFunction command, const tool::Args& args,
                             const std::string& input = "") {
    return runOnStreams(
        input, [&](auto& in, auto& out, auto& err) { return command(args, in, out, err); });
}

// The tool's command line (the words after "brolk-levels") run in-process as the tool's main
// runs it, with the commands of every build.
inline CommandRun runInProcess(const tool::Args& words, const std::string& input = "") {
    return runOnStreams(input, [&](auto& in, auto& out, auto& err) {
        return tool::runCommandLine(words, tool::kCommonCommands, in, out, err);
    });
}

// Level 1 as eight row lines, the input most tool tests start from.
inline const std::string kLevel1Rows =
    "xxxxxxxxxx\nxxxxxxxxxx\nxxxba  xxx\nxxxxx  xxx\nxxx    xxx\nxxxa  bxxx\nxxxxabxxxx\n"
    "xxxxxxxxxx\n";

}  // namespace brolk
