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
    {"solve", brolk::tool::solve,
     "solve [--level N] [--catalogue FILE] [LIMITS] [FILE]\n"
     "      Finds a shortest solution by breadth-first search over every move the\n"
     "      demonstration can play, dropping boards seen before and dead ends. Prints the\n"
     "      solution, its number of moves, whether it is proven shortest, and the boards\n"
     "      examined (moves tried from), stored and dropped. The level is eight row lines\n"
     "      from FILE or standard input, or level N of the catalogue. When a limit stops the\n"
     "      search, a beam search looks for some solution: \"best found, not proven\".\n"
     "      --max-boards N (default 100000000), --max-memory MB (default 1800) and\n"
     "      --max-seconds S (default none) bound the search. --threads N (default: one per\n"
     "      core) expands the boards of each depth in parallel, with the same results.\n"
     "      Exit code 1 when the level is unsolvable or no solution was found."},
    {"rate", brolk::tool::rate,
     "rate [--level N] [--catalogue FILE] [--all] [LIMITS] [FILE]\n"
     "      Rates a level's difficulty from a complete search to its shortest solution:\n"
     "      score = moves * (0.5 + traps) + 2 * breadth - log10(shortest solutions), where\n"
     "      breadth is log10 of the boards reachable in fewer moves and traps the share of\n"
     "      moves from a board on a shortest path that leave every shortest path, averaged\n"
     "      over the depths. Also prints the share of the first moves that are traps and of\n"
     "      the boards reached that are dead ends. The level is read as for solve; with\n"
     "      --all, every level of the catalogue is rated, one tab-separated line each.\n"
     "      Takes the limits of solve. Exit code 1 when a level could not be rated."},
    {"generate", brolk::tool::generate,
     "generate [--seed N] [--colours K] [--blocks MIN-MAX] [--moves MIN-MAX] [--count N]\n"
     "         [--attempts N] [--climb STEPS] [LIMITS] [--out FILE] [--table FILE] [--quiet]\n"
     "      Draws candidate levels (a cavity with ledges, pillars and shafts, or storeys\n"
     "      with holes at alternating ends, some symmetric; K colours, 2 to 8, each at least\n"
     "      twice; blocks resting, none beside one of its colour), solves and rates each, and\n"
     "      keeps those whose proven shortest solution has MIN to MAX moves, until N are\n"
     "      kept or the attempts (default 1000) run out. --climb lengthens candidates up to\n"
     "      12 moves short of MIN: up to STEPS times two blocks swap colours, kept when the\n"
     "      shortest solution gets no shorter. Writes the kept levels as a catalogue\n"
     "      numbered from 1 to FILE or standard output, and each one's candidate number,\n"
     "      moves and score to standard error; --table writes their ratings as rate --all\n"
     "      does. The same seed and options give the same levels. LIMITS bound each\n"
     "      candidate's search (default --max-boards 2000000 --max-memory 400).\n"
     "      Exit code 1 when fewer than N were kept."},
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
