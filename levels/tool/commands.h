// The subcommands of brolk-levels. Each takes its arguments (without the subcommand's name),
// writes to the given streams and returns the process exit code.
#pragma once

#include <iosfwd>
#include <string>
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

// Exit codes shared by every subcommand.
constexpr int kOk = 0;
constexpr int kFailed = 1;    // the input was read but a check failed
constexpr int kBadInput = 2;  // malformed input or usage

}  // namespace brolk::tool
