// brolk-levels generate: draws, solves and rates candidates and writes the kept levels as a
// catalogue, numbered from 1.
#include <fstream>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "levels/generator.h"
#include "levels/tool/rating_table.h"
#include "levels/tool/search_options.h"

namespace brolk::tool {

namespace {

// "MIN-MAX" or a single number for both.
std::pair<int, int> rangeOption(const std::string& option, const std::string& value) {
    // Splits at the first dash: "3-7" gives {3, 7}, and "5" gives {5, 5}.
    const auto dash = value.find('-');
    if (dash == std::string::npos) {
        const int n = intOption(option, value);
        return {n, n};
    }
    return {intOption(option, value.substr(0, dash)), intOption(option, value.substr(dash + 1))};
}

// Opens the file for appending, which creates it when missing and changes nothing in it, so
// that an output that cannot be written is reported before the generation starts.
void checkWritable(const std::string& path) {
    // An empty path means the option was not given, so there is nothing to check.
    if (path.empty()) return;
    std::ofstream file(path, std::ios::binary | std::ios::app);
    if (!file) throw InputError("cannot write \"" + path + "\"");
}

void writeFile(const std::string& path, const std::string& text) {
    // Replaces any earlier content of the file. A failed write shows up as the stream's failure
    // after the insertion.
    std::ofstream file(path, std::ios::binary);
    if (!(file << text)) throw InputError("cannot write \"" + path + "\"");
}

struct GenerateOptions {
    GeneratorSettings settings;
    std::string outPath;
    std::string tablePath;
    bool quiet = false;
};

// Options may come in any order, and a repeated option keeps its last value. Anything not named
// here is offered to takeLimit as a search limit before it is refused as unknown.
GenerateOptions readOptions(const Args& args) {
    ArgReader reader(args);
    GenerateOptions o;
    GeneratorSettings& settings = o.settings;
    while (!reader.done()) {
        const std::string arg = reader.next();
        if (arg == "--seed") {
            settings.seed = static_cast<std::uint64_t>(intOption(arg, reader.valueOf(arg)));
        } else if (arg == "--colours") {
            settings.colours = intOption(arg, reader.valueOf(arg));
        } else if (arg == "--blocks") {
            std::tie(settings.minBlocks, settings.maxBlocks) =
                rangeOption(arg, reader.valueOf(arg));
        } else if (arg == "--moves") {
            std::tie(settings.minMoves, settings.maxMoves) = rangeOption(arg, reader.valueOf(arg));
        } else if (arg == "--count") {
            settings.count = intOption(arg, reader.valueOf(arg));
        } else if (arg == "--attempts") {
            settings.attempts = intOption(arg, reader.valueOf(arg));
        } else if (arg == "--climb") {
            settings.climbSteps = intOption(arg, reader.valueOf(arg));
        } else if (arg == "--out") {
            o.outPath = reader.valueOf(arg);
        } else if (arg == "--table") {
            o.tablePath = reader.valueOf(arg);
        } else if (arg == "--quiet") {
            // Only silences the per-level progress lines on err; the catalogue is written either
            // way.
            o.quiet = true;
        } else if (!takeLimit(arg, reader, settings.limits)) {
            throw InputError("unknown option " + arg);
        }
    }
    return o;
}

// Everything that would make the generation fail or run in vain is refused before it starts,
// the outputs included.
void checkOptions(const GenerateOptions& o) {
    const GeneratorSettings& settings = o.settings;
    if (settings.colours < 2 || settings.colours > 8) {
        throw InputError("--colours needs a number from 2 to 8");
    }
    if (settings.minBlocks > 32 || settings.maxBlocks > 32 ||
        (settings.minBlocks > 0 && settings.minBlocks < 2 * settings.colours)) {
        throw InputError("--blocks needs 2 blocks per colour at least and 32 at the most");
    }
    if (settings.count < 1) throw InputError("--count needs a number above 0");
    if (settings.attempts < 1) throw InputError("--attempts needs a number above 0");
    // settingsProblem gives a message for any further combination of settings the generator would
    // refuse.
    if (const auto problem = settingsProblem(settings)) throw InputError(*problem);
    // Both outputs are checked last, after the cheap checks on numbers, so an unwritable path
    // fails before any candidate is drawn.
    checkWritable(o.outPath);
    checkWritable(o.tablePath);
}

void writeResults(const GenerateOptions& o, const std::vector<GeneratedLevel>& levels,
                  std::ostream& out) {
    // The catalogue keeps only rows and solution; each level's rating and time go to the optional
    // table instead.
    std::vector<LevelData> catalogue;
    for (const GeneratedLevel& level : levels) {
        LevelData data;
        data.rows = level.rows;
        data.solution = level.solution;
        catalogue.push_back(data);
    }
    const std::string text = formatCatalogue(catalogue);
    if (o.outPath.empty()) {
        out << text;
    } else {
        writeFile(o.outPath, text);
    }
    if (!o.tablePath.empty()) {
        std::ostringstream table;
        printRatingHeader(table);
        for (std::size_t i = 0; i < levels.size(); ++i) {
            // Rows are numbered from 1 in the order of `levels`, matching the catalogue's
            // numbering.
            printRatingRow(table, static_cast<int>(i) + 1, levels[i].rating, levels[i].seconds);
        }
        writeFile(o.tablePath, table.str());
    }
}

}  // namespace

int generate(const Args& args, std::istream&, std::ostream& out, std::ostream& err) {
    const GenerateOptions o = readOptions(args);
    checkOptions(o);
    // The callback prints one progress line on err for each level it is handed, with the score
    // shown to two decimals.
    const auto levels = generateLevels(o.settings, [&](const GeneratedLevel& level) {
        if (o.quiet) return;
        err << "attempt " << level.attempt << ": " << level.rating.moves << " moves, score "
            << std::fixed << std::setprecision(2) << level.rating.score << "\n";
    });
    writeResults(o, levels, out);
    // When fewer levels than --count were kept, for example 7 of 10, those 7 are still written,
    // but the exit code is kFailed.
    return static_cast<int>(levels.size()) == o.settings.count ? kOk : kFailed;
}

}  // namespace brolk::tool
