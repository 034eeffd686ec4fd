#include "levels/catalogue.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "board/move.h"

namespace brolk {

CatalogueError::CatalogueError(int line, const std::string& message)
    : std::runtime_error(line > 0 ? "line " + std::to_string(line) + ": " + message : message),
      line_(line) {}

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

LevelData findLevel(const CatalogueLines& lines, int number) {
    const std::string header = "[" + std::to_string(number);
    const auto found = std::find(lines.begin(), lines.end(), header);
    if (found == lines.end()) {
        throw CatalogueError(
            0, "level " + std::to_string(number) + " not found (no line \"" + header + "\")");
    }
    const auto at = static_cast<std::size_t>(found - lines.begin());
    LevelData level;
    level.number = number;
    level.headerLine = static_cast<int>(at) + 1;
    if (at + 9 >= lines.size()) {
        throw CatalogueError(level.headerLine, "level " + std::to_string(number) +
                                                   " ends before its eight rows and solution");
    }
    for (int r = 1; r <= kRows; ++r) {
        const std::string& row = lines[at + r];
        if (row.size() < static_cast<std::size_t>(kColumns)) {
            throw CatalogueError(static_cast<int>(at) + r + 1,
                                 "row " + std::to_string(r) + " of level " +
                                     std::to_string(number) + " has fewer than 10 characters");
        }
        level.rows[r - 1] = row.substr(0, kColumns);
    }
    level.solution = lines[at + 9];
    return level;
}

void placeLevel(GameState& state, const LevelData& level) {
    clearBoard(state);
    for (int r = 1; r <= kRows; ++r) {
        for (int c = 1; c <= kColumns; ++c) state.at(c, r) = level.rows[r - 1][c - 1];
    }
}

namespace {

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

std::vector<CatalogueError> checkFormat(const CatalogueLines& lines) {
    std::vector<CatalogueError> problems;
    if (lines.empty()) {
        problems.emplace_back(0, "the catalogue is empty");
        return problems;
    }
    const auto count = parseCount(lines[0]);
    if (!count) {
        problems.emplace_back(1, "the first line must hold the number of levels");
        return problems;
    }
    const std::size_t expected = static_cast<std::size_t>(*count) * 10 + 2;
    if (lines.size() != expected) {
        problems.emplace_back(0, "expected " + std::to_string(expected) + " lines for " +
                                     std::to_string(*count) + " levels, found " +
                                     std::to_string(lines.size()));
    }
    for (int n = 1; n <= *count; ++n) {
        const std::size_t at = static_cast<std::size_t>(n - 1) * 10 + 1;
        if (at >= lines.size()) break;
        const int lineNo = static_cast<int>(at) + 1;
        if (lines[at] != "[" + std::to_string(n)) {
            problems.emplace_back(lineNo, "expected the header \"[" + std::to_string(n) + "\"");
            continue;
        }
        for (int r = 1; r <= kRows && at + r < lines.size(); ++r) {
            if (const auto problem = rowProblem(lines[at + r])) {
                problems.emplace_back(lineNo + r, *problem);
            }
        }
        if (at + 9 >= lines.size()) continue;
        if (!isCatalogueSolution(lines[at + 9])) {
            problems.emplace_back(lineNo + 9,
                                  "the solution must be moves of column, row and \"l\" or \"r\"");
        }
    }
    if (lines.size() == expected && lines.back() != "[#") {
        problems.emplace_back(static_cast<int>(lines.size()), "the last line must be \"[#\"");
    }
    return problems;
}

std::vector<LevelData> allLevels(const CatalogueLines& lines) {
    const auto problems = checkFormat(lines);
    if (!problems.empty()) throw problems.front();
    const int count = *parseCount(lines[0]);
    std::vector<LevelData> levels;
    levels.reserve(count);
    for (int n = 1; n <= count; ++n) levels.push_back(findLevel(lines, n));
    return levels;
}

std::string formatCatalogue(const std::vector<LevelData>& levels) {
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
