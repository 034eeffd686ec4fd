/*
 * Reads, checks and writes the level catalogue, a text of lines: the level count, then for each
 * level a header "[n", its board rows and a solution line, and a closing "[#". splitLines turns
 * text into lines; CatalogueChecker takes them one at a time and collects format errors, which
 * checkFormat gathers for a whole catalogue. allLevels trusts the positions only after that check
 * passes, while findLevel searches for a header and checks just that level. formatCatalogue writes
 * the same layout back.
 */
#include "levels/catalogue.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "board/move.h"

namespace brolk {

// A line of 0 marks an error about the catalogue as a whole, so no "line N: " prefix is added.
CatalogueError::CatalogueError(int line, const std::string& message)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + message : message),
      line_(line) {}

// "\r", "\n" and "\r\n" each end a line, and empty lines are kept. A final terminator adds no
// empty line, so "a\r\nb\n" gives ["a", "b"] and "a\n\nb" gives ["a", "", "b"].
CatalogueLines splitLines(std::string_view text) {
    CatalogueLines lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r' && text[i] != '\n') continue;
        lines.emplace_back(text.substr(start, i - start));
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
        start = i + 1;
    }
    if (start < text.size()) lines.emplace_back(text.substr(start));
    return lines;
}

namespace {

// The level whose header is line `at` (0-based); throws CatalogueError for a level that ends
// early or a row that is not ten cell codes.
LevelData levelAt(const CatalogueLines& lines, std::size_t at, int number) {
    LevelData level;
    level.number = number;
    level.headerLine = static_cast<int>(at) + 1;
    // The header is followed by the rows and then the solution nine lines below the header, so
    // index at + 9 must exist.
    if (at + 9 >= lines.size()) {
        throw CatalogueError(level.headerLine, "level " + std::to_string(number) +
                                                   " ends before its eight rows and solution");
    }
    for (int r = 1; r <= kRows; ++r) {
        const std::string& row = lines[at + r];
        if (const auto problem = rowProblem(row)) {
            throw CatalogueError(static_cast<int>(at) + r + 1,
                                 "row " + std::to_string(r) + " of level " +
                                     std::to_string(number) + ": " + *problem);
        }
        level.rows[r - 1] = row;
    }
    level.solution = lines[at + 9];
    return level;
}

}  // namespace

LevelData findLevel(const CatalogueLines& lines, int number) {
    // Only an exact line matches, so "[12" is not found by "[1" and a header with trailing spaces
    // is missed. The first match wins.
    const std::string header = "[" + std::to_string(number);
    const auto found = std::find(lines.begin(), lines.end(), header);
    if (found == lines.end()) {
        throw CatalogueError(
            0, "level " + std::to_string(number) + " not found (no line \"" + header + "\")");
    }
    return levelAt(lines, static_cast<std::size_t>(found - lines.begin()), number);
}

void placeLevel(GameState& state, const LevelData& level) {
    placeRows(state, level.rows);
}

namespace {

// The whole text must be a decimal count of at least 1. A sign, surrounding spaces or a value too
// large for int give nullopt.
std::optional<int> parseCount(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::string> rowProblem(const std::string& row) {
    if (row.size() != static_cast<std::size_t>(kColumns)) {
        return "a row must have exactly 10 characters";
    }
    const auto isCellCode = [](char ch) { return isFree(ch) || isWall(ch) || isBlock(ch); };
    if (!std::all_of(row.begin(), row.end(), isCellCode)) {
        return "a row may hold only \" \", \"x\" and \"a\"-\"m\"";
    }
    return std::nullopt;
}

std::optional<CatalogueError> CatalogueChecker::add(const std::string& line) {
    // Once a count or length error has been reported, later lines are ignored, so one bad count
    // does not flood the list with errors.
    if (stopped_) return std::nullopt;
    const std::size_t at = lines_++;
    const int lineNo = static_cast<int>(lines_);
    auto stop = [&](int where, const std::string& message) {
        stopped_ = true;
        return CatalogueError(where, message);
    };
    // The first line's count fixes the layout. With 2 levels, expectedLines is 22: index 0 holds
    // the count, 1 to 10 level 1, 11 to 20 level 2, and 21 "[#".
    if (at == 0) {
        count_ = parseCount(line);
        if (!count_) return stop(1, "the first line must hold the number of levels");
        return std::nullopt;
    }
    const std::size_t expected = expectedLines();
    if (at >= expected) {
        return stop(0, "expected " + std::to_string(expected) + " lines for " +
                           std::to_string(*count_) + " levels, found more");
    }
    if (at == expected - 1) {
        // Errors on single lines do not stop the checker, so every wrong line of an otherwise
        // well-shaped catalogue is reported.
        if (line != "[#") return CatalogueError(lineNo, "the last line must be \"[#\"");
        return std::nullopt;
    }
    // Each level takes ten lines starting at index 1. Index 11 gives n = 2 and part = 0, which is
    // level 2's header.
    const std::size_t n = (at - 1) / 10 + 1;
    const std::size_t part = (at - 1) % 10;
    if (part == 0) {
        if (line != "[" + std::to_string(n)) {
            return CatalogueError(lineNo, "expected the header \"[" + std::to_string(n) + "\"");
        }
    } else if (part <= static_cast<std::size_t>(kRows)) {
        if (const auto problem = rowProblem(line)) return CatalogueError(lineNo, *problem);
    } else {
        if (!isCatalogueSolution(line)) {
            return CatalogueError(lineNo,
                                  "the solution must be moves of column, row and \"l\" or \"r\"");
        }
    }
    return std::nullopt;
}

std::optional<CatalogueError> CatalogueChecker::finish() const {
    if (lines_ == 0) return CatalogueError(0, "the catalogue is empty");
    // A stopped checker has already reported why, so a short count is not reported a second time.
    if (stopped_ || lines_ == expectedLines()) return std::nullopt;
    return CatalogueError(0, "expected " + std::to_string(expectedLines()) + " lines for " +
                                 std::to_string(*count_) + " levels, found " +
                                 std::to_string(lines_));
}

std::size_t CatalogueChecker::expectedLines() const {
    return count_ ? static_cast<std::size_t>(*count_) * 10 + 2 : 0;
}

std::vector<CatalogueError> checkFormat(const CatalogueLines& lines) {
    std::vector<CatalogueError> problems;
    CatalogueChecker checker;
    for (const std::string& line : lines) {
        if (auto problem = checker.add(line)) problems.push_back(*problem);
    }
    if (auto problem = checker.finish()) problems.push_back(*problem);
    return problems;
}

std::vector<LevelData> allLevels(const CatalogueLines& lines) {
    const auto problems = checkFormat(lines);
    if (!problems.empty()) throw problems.front();
    // checkFormat passed, so the first line is a valid count.
    const int count = *parseCount(lines[0]);
    std::vector<LevelData> levels;
    levels.reserve(count);
    // The format is checked: level n's header is line (n - 1) * 10 + 2.
    for (int n = 1; n <= count; ++n) {
        levels.push_back(levelAt(lines, static_cast<std::size_t>(n - 1) * 10 + 1, n));
    }
    return levels;
}

std::string formatCatalogue(const std::vector<LevelData>& levels) {
    // Levels are numbered by their position, not by their number field. Every line ends in "\n",
    // which splitLines reads back without a trailing empty line.
    std::string text = std::to_string(levels.size()) + "\n";
    for (std::size_t i = 0; i < levels.size(); ++i) {
        text += "[" + std::to_string(i + 1) + "\n";
        for (const std::string& row : levels[i].rows) text += row + "\n";
        text += levels[i].solution + "\n";
    }
    text += "[#\n";
    return text;
}

}  // namespace brolk
