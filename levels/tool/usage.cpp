/*
 * Holds the help of every brolk-levels command as constant tables and renders it two ways: plain
 * text wrapped at 79 columns, and man page markup. Each kCommands entry joins a command's
 * synopsis, summary, full text, option table and example. printUsage lists all commands;
 * printCommandHelp expands one and adds the shared level-input and moves texts when the command's
 * options name them. writeManCommands emits the same tables as roff, escaped by manEscaped.
 */
#include "levels/tool/usage.h"

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>

namespace brolk::tool {

namespace {

// printUsage prints this text, and printCommandHelp prints it for any command whose options
// include exactly "--moves MOVES".
constexpr std::string_view kMoves =
    "Moves are written as in the catalogue, three characters each with nothing between them "
    "(\"53r66l\"): the column, \"1\" to \"9\" or \"A\" for column 10; the row, a digit; and "
    "the direction, \"l\" for left, where any other character moves right, as in the game. "
    "Column \"0\" and rows \"0\" and \"9\" are accepted too: they name the border around the "
    "playfield, which holds no block, so such a move moves nothing and only lets loose blocks "
    "settle.";

// This text is shown only for commands whose option table contains exactly "--level N".
constexpr std::string_view kLevelInput =
    "A level is read from FILE, or from standard input when FILE is missing or \"-\": eight row "
    "lines of ten characters, top row first, each character a cell (\" \" empty, \"x\" wall, "
    "\"a\" to \"m\" a block); a ninth line, when present, holds its solution. With --level N "
    "the level is level N of the catalogue instead: the built-in one, or the catalogue FILE "
    "given with --catalogue.";

// The "64 MB" here repeats kMaxInputBytes in io.h; the two must change together.
constexpr std::string_view kExitCodes =
    "0 when the command did what was asked; 1 when the input was read but a check failed (a "
    "catalogue with faults, an unsolvable level, fewer levels kept than asked for); 2 for "
    "malformed input or usage, or a file that cannot be read or written. Input files must be "
    "plain files (or standard input) of at most 64 MB; they are checked line by line as they "
    "are read, and reading stops at the first malformed line.";

// Other tables copy these entries by index, so [0] must stay --level and [1] --catalogue; the name
// "--level N" is also what printCommandHelp matches.
constexpr OptionHelp kLevelOptions[] = {
    {"--level N", "Level N of the catalogue instead of a level read from FILE."},
    {"--catalogue FILE",
     "The catalogue for --level: a file in the catalogue's line format "
     "(\"-\" for standard input) instead of the built-in one."},
};

// Because this table contains "--moves MOVES", replay's help also shows the moves text.
constexpr OptionHelp kReplayOptions[] = {
    kLevelOptions[0],
    kLevelOptions[1],
    {"--moves MOVES", "The moves to play, instead of the level's stored solution."},
    {"--trace",
     "Prints every visible step instead of the boards: \"pause 50\", \"repaint\" and "
     "\"clear COL ROW\", in the order the game shows them."},
};

// verify takes no --level, so its help leaves out the level-input text.
constexpr OptionHelp kVerifyOptions[] = {
    {"FILE",
     "The catalogue to check (\"-\" for standard input); the built-in one when it is "
     "missing."},
};

// Expands to four OptionHelp initialisers. The defaults are spliced in by joining adjacent string
// literals, so both arguments must be string literals.
#define BROLK_LIMIT_OPTIONS(boards, memory)                                                    \
    {"--max-boards N", "Stops the search after N boards (default " boards ")."},               \
        {"--max-memory MB",                                                                    \
         "Stops the search when its tables would need more than MB megabytes (default " memory \
         ")."},                                                                                \
        {"--max-seconds S", "Stops the search after S seconds (default: no time limit)."}, {   \
        "--threads N",                                                                         \
            "Expands the boards of each depth on N threads (default: one per core), with the " \
            "same results whatever N is."                                                      \
    }

// solve and rate share the same defaults; generate passes smaller ones for each candidate's
// search.
constexpr OptionHelp kSolveOptions[] = {
    kLevelOptions[0],
    kLevelOptions[1],
    BROLK_LIMIT_OPTIONS("100000000", "1800"),
};

constexpr OptionHelp kRateOptions[] = {
    kLevelOptions[0],
    kLevelOptions[1],
    {"--all", "Rates every level of the catalogue, one tab-separated line each."},
    BROLK_LIMIT_OPTIONS("100000000", "1800"),
};

// generate's "--moves MIN-MAX" does not match "--moves MOVES", so its help gets no moves text.
constexpr OptionHelp kGenerateOptions[] = {
    {"--seed N",
     "The seed of the run (default 1). The same seed and options give the same "
     "levels."},
    {"--colours K", "Colours per level, 2 to 8 (default 4), each at least twice."},
    {"--blocks MIN-MAX",
     "Blocks per level (default twice to three times the colours, at "
     "least 6 and at most 32)."},
    {"--moves MIN-MAX",
     "Keeps levels whose proven shortest solution has MIN to MAX moves "
     "(default 4-40)."},
    {"--count N", "Levels to keep (default 1)."},
    {"--attempts N", "Candidates to draw at the most (default 1000)."},
    {"--climb STEPS",
     "Lengthens candidates that are up to 12 moves short of MIN: up to STEPS "
     "times two blocks swap colours, kept when the shortest solution gets no "
     "shorter (default 0)."},
    BROLK_LIMIT_OPTIONS("2000000", "400"),
    {"--out FILE", "Writes the kept levels to FILE instead of standard output."},
    {"--table FILE", "Writes the kept levels' ratings to FILE, as rate --all prints them."},
    {"--quiet", "Leaves out the line per kept level on standard error."},
};

#undef BROLK_LIMIT_OPTIONS

// render names both "--level N" and "--moves MOVES", so its help shows both shared texts.
constexpr OptionHelp kRenderOptions[] = {
    kLevelOptions[0],
    kLevelOptions[1],
    {"--out PNG", "The picture file to write (PNG); required."},
    {"--strip",
     "Draws the board at the start and after each move of the solution, with the "
     "move above each board, in rows."},
    {"--moves MOVES", "The moves for --strip, instead of the level's stored solution."},
    {"--sheet FIRST-LAST",
     "A contact sheet of the catalogue's levels FIRST to LAST, each with "
     "its number and the steps of its stored solution."},
    {"--columns K",
     "Boards per row of a strip or sheet (default 6 for a strip, 8 for a "
     "sheet)."},
    {"--scale PERCENT",
     "Scales the pictures down to PERCENT of the game's size, 10 to 100 "
     "(default 100; 25 for a sheet)."},
};

// This order is the order of the usage list and the man page. render is always listed here, even
// when main is built without it.
constexpr CommandHelp kCommands[] = {
    {"replay",
     "[--trace] [--level N] [--catalogue FILE] [--moves MOVES] [FILE]",
     "play moves and print the board after each",
     "Plays moves as the game's demonstration does and prints the board after each move and "
     "the cells that vanished, in the order they were animated, then the blocks left. The moves "
     "are the level's solution line unless --moves gives others.",
     kReplayOptions,
     {"replay --level 2", "Plays the stored solution of level 2 and shows every board."}},
    {"verify",
     "[FILE]",
     "check a catalogue and its solutions",
     "Checks a catalogue: the line format, and that every stored solution applies every move "
     "and clears the board with its last move and not before. Prints one line per failing "
     "level, then a summary. Exit code 1 when anything fails.",
     kVerifyOptions,
     {"verify my-levels.txt", "Checks the catalogue in my-levels.txt."}},
    {"solve",
     "[--level N] [--catalogue FILE] [LIMITS] [FILE]",
     "find a shortest solution",
     "Finds a shortest solution by breadth-first search over every move the demonstration can "
     "play, dropping boards seen before and dead ends. Prints the solution, its number of "
     "moves, whether it is proven shortest, and the boards examined (moves tried from), stored "
     "and dropped. When a limit stops the search, a beam search looks for some solution: "
     "\"best found, not proven\". Exit code 1 when the level is unsolvable or no solution was "
     "found.",
     kSolveOptions,
     {"solve --level 59 --max-seconds 60", "Solves level 59, giving the search a minute."}},
    {"rate",
     "[--level N] [--catalogue FILE] [--all] [LIMITS] [FILE]",
     "rate a level's difficulty",
     "Rates a level's difficulty from a complete search to its shortest solution: score = "
     "moves * (0.5 + traps) + 2 * breadth - log10(shortest solutions), where breadth is log10 "
     "of the boards reachable in fewer moves and traps the share of moves from a board on a "
     "shortest path that leave every shortest path, averaged over the depths. Also prints the "
     "share of the first moves that are traps and of the boards reached that are dead ends. "
     "Exit code 1 when a level could not be rated.",
     kRateOptions,
     {"rate --all > ratings.tsv", "Rates every built-in level into a table."}},
    {"generate",
     "[--seed N] [--colours K] [--blocks MIN-MAX] [--moves MIN-MAX] [--count N] [--attempts N] "
     "[--climb STEPS] [LIMITS] [--out FILE] [--table FILE] [--quiet]",
     "draw, solve and rate new levels",
     "Draws candidate levels (a cavity with ledges, pillars and shafts, or storeys with holes "
     "at alternating ends, some symmetric; blocks resting, none beside one of its colour), "
     "solves and rates each, and keeps those whose proven shortest solution has MIN to MAX "
     "moves, until N are kept or the attempts run out. Writes the kept levels as a catalogue "
     "numbered from 1, and each one's candidate number, moves and score to standard error. "
     "LIMITS bound each candidate's search. Exit code 1 when fewer than N were kept.",
     kGenerateOptions,
     {"generate --seed 7 --colours 5 --moves 10-20 --count 3 --out new.txt",
      "Keeps three levels of five colours with 10 to 20 moves each."}},
    {"render",
     "[--level N] [--catalogue FILE] [--strip] [--moves MOVES] [--sheet FIRST-LAST] "
     "[--columns K] [--scale PERCENT] --out PNG [FILE]",
     "draw a level, its solution or a catalogue as a picture",
     "Draws a level as the game paints it, 641 x 513 pixels at full size, into a PNG file; with "
     "--strip the board after each move of its solution as well; with --sheet a contact sheet "
     "of many levels of a catalogue.",
     kRenderOptions,
     {"render --level 10 --strip --scale 50 --out level10.png",
      "Draws level 10 and each step of its solution at half size."}},
};

// Prints `text` wrapped to 79 columns, the first line indented by `first` blanks and every
// further line by `indent`.
void printWrapped(std::ostream& out, std::string_view text, std::size_t indent,
                  std::optional<std::size_t> first = std::nullopt) {
    // Lines stay within 79 columns unless a single word is longer.
    constexpr std::size_t width = 79;
    std::size_t column = 0;
    bool firstLine = true;
    while (!text.empty()) {
        // A blank inside "[...]" keeps an option and its value on one line.
        std::size_t blank = 0;
        // Brackets are counted so that a blank inside them does not split: "[--level N] [FILE]"
        // gives the words "[--level N]" and "[FILE]". A stray ']' drives the depth below zero, and
        // blanks still split there.
        for (int depth = 0; blank < text.size(); ++blank) {
            if (text[blank] == '[') ++depth;
            if (text[blank] == ']') --depth;
            if (text[blank] == ' ' && depth <= 0) break;
        }
        // With no splitting blank left, the rest of the text is the last word.
        if (blank == text.size()) blank = std::string_view::npos;
        const std::string_view word = text.substr(0, blank);
        // Only one blank is consumed, so two blanks in a row produce an empty word.
        text = blank == std::string_view::npos ? std::string_view() : text.substr(blank + 1);
        // The check for column > 0 keeps a word from starting on an empty line. A word longer than
        // the width goes on its own line and runs past it.
        if (column > 0 && column + 1 + word.size() > width) {
            out << "\n";
            column = 0;
            firstLine = false;
        }
        if (column == 0) {
            // first applies only to the first line. For example, printUsage passes 2 and 6, so
            // "replay ..." starts at two blanks and its continuation lines at six.
            const std::size_t blanks = firstLine ? first.value_or(indent) : indent;
            out << std::string(blanks, ' ') << word;
            column = blanks + word.size();
        } else {
            out << " " << word;
            column += 1 + word.size();
        }
    }
    // The output always ends with a newline; empty text prints just "\n".
    out << "\n";
}

// In roff, "\e" prints a backslash and "\-" a minus sign, so options copied from the man page keep
// a real hyphen-minus.
std::string manEscaped(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '\\') {
            escaped += "\\e";
        } else if (c == '-') {
            escaped += "\\-";
        } else {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace

// The span refers to the static array and stays valid for the whole run.
std::span<const CommandHelp> commandHelps() {
    return kCommands;
}

const CommandHelp* findCommandHelp(std::string_view name) {
    // Compares each entry's name with the given name and returns the first match, or nullptr for
    // an unknown command.
    const auto found = std::ranges::find(kCommands, name, &CommandHelp::name);
    return found == std::end(kCommands) ? nullptr : &*found;
}

std::string_view movesHelp() {
    return kMoves;
}
std::string_view levelInputHelp() {
    return kLevelInput;
}
std::string_view exitCodesHelp() {
    return kExitCodes;
}

void printUsage(std::ostream& out) {
    out << "Usage: brolk-levels COMMAND [OPTIONS]\n"
           "       brolk-levels COMMAND --help\n"
           "       brolk-levels --help | --version\n\nCommands:\n";
    for (const CommandHelp& command : kCommands) {
        // The command line starts at two blanks and continues at six, with its summary indented by
        // six below it.
        printWrapped(out, std::string(command.name) + " " + std::string(command.synopsis), 6, 2);
        printWrapped(out, command.summary, 6);
    }
    out << "\n";
    printWrapped(out, kMoves, 0);
    out << "\n";
    printWrapped(out,
                 "LIMITS are --max-boards N, --max-memory MB, --max-seconds S and --threads N. "
                 "\"brolk-levels "
                 "COMMAND --help\" explains a command and its options; \"man brolk-levels\" "
                 "tells all.",
                 0);
}

void printCommandHelp(std::ostream& out, const CommandHelp& command) {
    // The first line starts at column 0, and a long synopsis continues eight blanks in, under the
    // text that follows "Usage: ".
    printWrapped(
        out,
        "Usage: brolk-levels " + std::string(command.name) + " " + std::string(command.synopsis), 8,
        0);
    out << "\n";
    printWrapped(out, command.text, 0);
    // A command's options are detected by their exact name strings in its option table.
    const auto takes = [&](std::string_view name) {
        return std::ranges::any_of(command.options,
                                   [&](const OptionHelp& option) { return option.name == name; });
    };
    if (takes("--level N")) {
        out << "\n";
        printWrapped(out, kLevelInput, 0);
    }
    if (takes("--moves MOVES")) {
        out << "\n";
        printWrapped(out, kMoves, 0);
    }
    out << "\nOptions:\n";
    for (const OptionHelp& option : command.options) {
        out << "  " << option.name << "\n";
        printWrapped(out, option.text, 6);
    }
    // --help is added for every command here rather than listed in the option tables.
    out << "  --help\n      Shows this text.\n\nExample:\n  brolk-levels "
        << command.example.command << "\n";
    printWrapped(out, command.example.text, 6);
}

void writeManText(std::ostream& out, std::string_view text) {
    // A line that starts with "." or "'" would be read as a request.
    const std::string escaped = manEscaped(text);
    // Prefixing "\&", a zero-width character, keeps the line from being read as a request. Only
    // the start of the text is checked, so the text must not contain line breaks.
    if (escaped.starts_with('.') || escaped.starts_with('\'')) out << "\\&";
    out << escaped << "\n";
}

void writeManCommands(std::ostream& out) {
    for (const CommandHelp& command : kCommands) {
        // .SS starts a subsection and .B sets bold text; the hyphen in "brolk\-levels" is escaped
        // by hand.
        out << ".SS " << command.name << "\n.B brolk\\-levels " << command.name << "\n";
        writeManText(out, command.synopsis);
        out << ".PP\n";
        writeManText(out, command.text);
        for (const OptionHelp& option : command.options) {
            // .TP starts a tagged paragraph: the next line is the tag and the text follows it.
            out << ".TP\n.B " << manEscaped(option.name) << "\n";
            writeManText(out, option.text);
        }
        // .RS/.RE indent the example, and .EX/.EE set it as a literal block.
        out << ".TP\n.B \\-\\-help\nShows the command's usage.\n"
            << ".PP\nExample:\n.PP\n.RS\n.EX\nbrolk\\-levels "
            << manEscaped(command.example.command) << "\n.EE\n.RE\n.PP\n";
        writeManText(out, command.example.text);
    }
}

}  // namespace brolk::tool
