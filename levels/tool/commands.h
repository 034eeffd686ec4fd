// The subcommands of brolk-levels. Each takes its arguments (without the subcommand's name),
// writes to the given streams and returns the process exit code.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brolk::tool {

using Args = std::vector<std::string>;

int replay(const Args& args, std::istream& in, std::ostream& out, std::ostream& err);
int verify(const Args& args, std::istream& in, std::ostream& out, std::ostream& err);
int solve(const Args& args, std::istream& in, std::ostream& out, std::ostream& err);
int rate(const Args& args, std::istream& in, std::ostream& out, std::ostream& err);
int generate(const Args& args, std::istream& in, std::ostream& out, std::ostream& err);
// Only in builds with Qt: it paints with the game's own code.
int render(const Args& args, std::istream& in, std::ostream& out, std::ostream& err);

using CommandFunction = int (*)(const Args& args, std::istream& in, std::ostream& out,
                                std::ostream& err);

struct Command {
    std::string_view name;
    CommandFunction run;
};

// The commands of every build, in the order the usage lists them; builds with Qt add render.
inline constexpr Command kCommonCommands[] = {
    {"replay", replay}, {"verify", verify},     {"solve", solve},
    {"rate", rate},     {"generate", generate},
};

// Runs a command line of the tool, the words after the program's name, as the program does:
// "--help" and "--version", a command's "--help" wherever it stands, and otherwise the named
// one of `commands`, whose errors are written to err as "brolk-levels COMMAND: ..." with
// kBadInput. Returns the exit code.
int runCommandLine(const Args& words, std::span<const Command> commands, std::istream& in,
                   std::ostream& out, std::ostream& err);

// Exit codes shared by every subcommand.
constexpr int kOk = 0;
constexpr int kFailed = 1;    // the input was read but a check failed
constexpr int kBadInput = 2;  // malformed input or usage

}  // namespace brolk::tool
