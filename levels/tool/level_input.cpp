/*
 * Builds a LevelData from row lines and records, through LevelSource, where a subcommand's level
 * comes from. take() collects the level options while the caller walks the arguments with an
 * ArgReader; read() then reads either a level file or an entry of a catalogue.
 */
#include "levels/tool/level_input.h"

namespace brolk::tool {

LevelData levelFromRows(const CatalogueLines& lines) {
    // Lines from readLevelLines are already checked, but every row is checked again here because
    // the lines may come from other callers.
    if (lines.size() < static_cast<std::size_t>(kRows)) {
        throw InputError("the level needs 8 row lines, found " + std::to_string(lines.size()));
    }
    LevelData level;
    for (int r = 0; r < kRows; ++r) {
        const std::string& row = lines[r];
        if (const auto problem = rowProblem(row)) {
            throw InputError("line " + std::to_string(r + 1) + ": " + *problem);
        }
        level.rows[r] = row;
    }
    // The ninth line, when present, becomes the solution without any check; any lines after it are
    // ignored.
    if (lines.size() > static_cast<std::size_t>(kRows)) level.solution = lines[kRows];
    return level;
}

bool LevelSource::take(const std::string& arg, ArgReader& reader) {
    if (arg == "--level") {
        number_ = intOption(arg, reader.valueOf(arg));
    } else if (arg == "--catalogue") {
        catalogue_ = reader.valueOf(arg);
    } else if (!arg.starts_with("--")) {
        file_ = arg;
    } else {
        return false;
    }
    return true;
}

LevelData LevelSource::read(std::istream& in) const {
    // --level takes precedence: when it is given, any FILE argument is ignored.
    if (!number_) return levelFromRows(readLevelLines(file_, in));
    return findLevel(catalogueLines(in), *number_);
}

CatalogueLines LevelSource::catalogueLines(std::istream& in) const {
    return catalogue_.empty() ? builtInCatalogue() : readCheckedCatalogue(catalogue_, in);
}

}  // namespace brolk::tool
