// Runs brolk-levels as a user would, for the tests of its commands.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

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

// Level 1 as eight row lines, the input most tool tests start from.
inline const std::string kLevel1Rows =
    "xxxxxxxxxx\nxxxxxxxxxx\nxxxba  xxx\nxxxxx  xxx\nxxx    xxx\nxxxa  bxxx\nxxxxabxxxx\n"
    "xxxxxxxxxx\n";

}  // namespace brolk
