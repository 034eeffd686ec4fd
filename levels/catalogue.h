// The level catalogue: its line format, looking a level up and putting it onto the board.
//
// Line 1 holds the number of levels; then ten lines per level: the header "[n", eight rows of
// ten cell codes (top row first) and the solution line; the last line is "[#".
#pragma once

#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "board/board.h"
#include "board/rows.h"

namespace brolk {

using CatalogueLines = std::vector<std::string>;

// A lookup or format problem, with the 1-based line it concerns (0 when none applies).
class CatalogueError : public std::runtime_error {
public:
    CatalogueError(int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

struct LevelData {
    int number = 0;
    Rows rows;  // rows 1..8, ten cell codes each
    std::string solution;
    int headerLine = 0;  // 1-based line of the header in its catalogue
};

// Splits text into lines; CR LF, LF and CR all end a line.
CatalogueLines splitLines(std::string_view text);

// The catalogue compiled into the program.
const CatalogueLines& builtInCatalogue();

// The level whose header "[n" is the first line equal to it. Throws CatalogueError when the
// header is missing, a row or the solution line lies beyond the end, or a row is not ten cell
// codes (rowProblem); it never reads outside the catalogue or a line.
LevelData findLevel(const CatalogueLines& lines, int number);

// Blanks the whole grid and copies the 80 playfield cells of the level.
void placeLevel(GameState& state, const LevelData& level);

// What is wrong with a row line: not exactly ten characters, or a character that is no cell code.
std::optional<std::string> rowProblem(const std::string& row);

// Checks a catalogue's line format one line at a time, in order, as the lines are read: the one
// check of the format, for a catalogue in memory and one read from a file alike.
class CatalogueChecker {
public:
    // The problem of the next line, if any. After a problem that makes the rest meaningless (no
    // level count on line 1, more lines than the count gives) it stops and finds nothing more.
    std::optional<CatalogueError> add(const std::string& line);
    // At the end of the text: the problem of lines missing, if any.
    std::optional<CatalogueError> finish() const;
    bool stopped() const { return stopped_; }

private:
    std::size_t expectedLines() const;

    std::size_t lines_ = 0;
    std::optional<int> count_;
    bool stopped_ = false;
};

// Checks the whole line format; returns every problem found, in line order.
std::vector<CatalogueError> checkFormat(const CatalogueLines& lines);

// Every level of a well-formed catalogue, in order (throws CatalogueError on the first problem).
std::vector<LevelData> allLevels(const CatalogueLines& lines);

// The catalogue text of a list of levels: count, ten lines per level, "[#", LF line ends.
std::string formatCatalogue(const std::vector<LevelData>& levels);

}  // namespace brolk
