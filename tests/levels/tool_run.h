// Runs brolk-levels as a user would, for the tests of its commands.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace brolk {

struct ToolRun {
    int exitCode;
    std::string output;
};

// Runs the tool with `input` on standard input; output is stdout and stderr together. The exit
// code is 124 when the tool ran for ten minutes.
inline ToolRun runTool(const std::string& args, const std::string& input = "") {
    const auto inputPath = std::filesystem::temp_directory_path() /
                           ("brolk-levels-input-" + std::to_string(::getpid()));
    std::ofstream(inputPath, std::ios::binary) << input;
    // The timeout is the watchdog: a tool that blocks fails its test instead of hanging it.
    const std::string command = "timeout 600 " + std::string(BROLK_LEVELS_TOOL) + " " + args +
                                " < " + inputPath.string() + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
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
