// What brolk-levels does with its command line: usage, version, help and the commands.
#include <algorithm>
#include <exception>
#include <iostream>

#include "levels/tool/commands.h"
#include "levels/tool/usage.h"

namespace brolk::tool {

namespace {

// Looks at every word after the command's name, so "solve level.txt --help" prints the command's
// help instead of running it.
bool asksForHelp(const Args& args) {
    return std::ranges::any_of(
        args, [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

}  // namespace

int runCommandLine(const Args& words, std::span<const Command> commands, std::istream& in,
                   std::ostream& out, std::ostream& err) {
    // Only the first word counts here, so "solve --version" is passed on to the command unchanged.
    if (!words.empty() && words[0] == "--version") {
        out << "brolk-levels " BROLK_VERSION "\n";
        return kOk;
    }
    if (words.empty() || words[0] == "--help" || words[0] == "-h") {
        printUsage(words.empty() ? err : out);
        // An empty command line is a usage error: the usage goes to err with kBadInput. An
        // explicit help request goes to out with kOk.
        return words.empty() ? kBadInput : kOk;
    }
    const std::string& name = words[0];
    const Args args(words.begin() + 1, words.end());
    const CommandHelp* help = findCommandHelp(name);
    // Help is checked before the command list, so a command with help text shows it even when this
    // list lacks that command.
    if (help && asksForHelp(args)) {
        printCommandHelp(out, *help);
        return kOk;
    }
    for (const Command& command : commands) {
        if (command.name != name) continue;
        try {
            // The command's own exit code is returned as it stands. Only exceptions derived from
            // std::exception are caught and turned into kBadInput.
            return command.run(args, in, out, err);
        } catch (const std::exception& error) {
            err << "brolk-levels " << command.name << ": " << error.what() << "\n";
            return kBadInput;
        }
    }
    // A known name with no entry in `commands`, such as render in a build whose list leaves it
    // out.
    if (help) {
        err << "brolk-levels: this build has no " << name << " command (built without Qt)\n";
        return kBadInput;
    }
    err << "brolk-levels: unknown command \"" << name << "\"\n\n";
    printUsage(err);
    return kBadInput;
}

}  // namespace brolk::tool
