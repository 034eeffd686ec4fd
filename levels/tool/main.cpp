// brolk-levels: the level designer's tool for the catalogue of Brolk-Puzzle.
#include <exception>
#include <iostream>
#include <string_view>

#include "levels/tool/commands.h"

namespace {

using brolk::tool::Args;

struct Command {
    std::string_view name;
    int (*run)(const Args&, std::istream&, std::ostream&, std::ostream&);
    std::string_view help;
};

constexpr Command kCommands[] = {
    {"replay", brolk::tool::replay,
     "replay [--trace] [--level N] [--catalogue FILE] [--moves MOVES] [FILE]\n"
     "      Plays moves as the demonstration does and prints the board after each move and\n"
     "      the cells that vanished, in the order they were animated. The level is eight row\n"
     "      lines read from FILE or standard input, followed by a line of moves unless\n"
     "      --moves gives them; or level N of the catalogue (built in, or FILE given with\n"
     "      --catalogue), whose stored solution is played unless --moves gives others.\n"
     "      --trace prints every visible step instead: pause, repaint, clear COL ROW."},
    {"verify", brolk::tool::verify,
     "verify [FILE]\n"
     "      Checks a catalogue (the built-in one without FILE): the line format, and that\n"
     "      every stored solution applies every move and clears the board with its last\n"
     "      move and not before. One line per failing level, then a summary; exit code 1\n"
     "      when anything fails, 2 when the file cannot be read."},
};

void printUsage(std::ostream& out) {
    out << "Usage: brolk-levels COMMAND [OPTIONS]\n\n"
           "Moves are written as in the catalogue: column \"1\"-\"9\" or \"A\", row digit, and\n"
           "\"l\" or \"r\", three characters each (\"53r66l\").\n\nCommands:\n";
    for (const Command& command : kCommands) out << "  " << command.help << "\n\n";
    out << "  --help\n      Shows this text.\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") {
        printUsage(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? brolk::tool::kBadInput : brolk::tool::kOk;
    }
    const Args args(argv + 2, argv + argc);
    for (const Command& command : kCommands) {
        if (command.name != argv[1]) continue;
        try {
            return command.run(args, std::cin, std::cout, std::cerr);
        } catch (const std::exception& error) {
            std::cerr << "brolk-levels " << command.name << ": " << error.what() << "\n";
            return brolk::tool::kBadInput;
        }
    }
    std::cerr << "brolk-levels: unknown command \"" << argv[1] << "\"\n\n";
    printUsage(std::cerr);
    return brolk::tool::kBadInput;
}
