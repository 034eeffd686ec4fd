// brolk-levels: the level designer's tool for the catalogue of Brolk-Puzzle.
#include <algorithm>
#include <exception>
#include <iostream>
#include <string_view>

#include "levels/tool/commands.h"
#include "levels/tool/usage.h"

namespace {

using brolk::tool::Args;

struct Command {
    std::string_view name;
    int (*run)(const Args&, std::istream&, std::ostream&, std::ostream&);
};

constexpr Command kCommands[] = {
    {"replay", brolk::tool::replay},     {"verify", brolk::tool::verify},
    {"solve", brolk::tool::solve},       {"rate", brolk::tool::rate},
    {"generate", brolk::tool::generate},
#ifdef BROLK_TOOL_RENDER
    {"render", brolk::tool::render},
#endif
};

bool asksForHelp(const Args& args) {
    return std::ranges::any_of(
        args, [](const std::string& arg) { return arg == "--help" || arg == "-h"; });
}

}  // namespace

int main(int argc, char** argv) {
    using brolk::tool::printUsage;
    if (argc >= 2 && std::string_view(argv[1]) == "--version") {
        std::cout << "brolk-levels " BROLK_VERSION "\n";
        return brolk::tool::kOk;
    }
    if (argc < 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") {
        printUsage(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? brolk::tool::kBadInput : brolk::tool::kOk;
    }
    const Args args(argv + 2, argv + argc);
    const brolk::tool::CommandHelp* help = brolk::tool::findCommandHelp(argv[1]);
    if (help && asksForHelp(args)) {
        brolk::tool::printCommandHelp(std::cout, *help);
        return brolk::tool::kOk;
    }
    for (const Command& command : kCommands) {
        if (command.name != argv[1]) continue;
        try {
            return command.run(args, std::cin, std::cout, std::cerr);
        } catch (const std::exception& error) {
            std::cerr << "brolk-levels " << command.name << ": " << error.what() << "\n";
            return brolk::tool::kBadInput;
        }
    }
    if (help) {
        std::cerr << "brolk-levels: this build has no " << argv[1]
                  << " command (built without Qt)\n";
        return brolk::tool::kBadInput;
    }
    std::cerr << "brolk-levels: unknown command \"" << argv[1] << "\"\n\n";
    printUsage(std::cerr);
    return brolk::tool::kBadInput;
}
