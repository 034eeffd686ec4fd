// The level a subcommand works on: eight row lines from a file or standard input (with an
// optional line of moves after them), or level N of a catalogue.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "levels/catalogue.h"
#include "levels/tool/io.h"

namespace brolk::tool {

// A level given as eight row lines; a ninth line, when present, is its solution.
LevelData levelFromRows(const CatalogueLines& lines);

class LevelSource {
public:
    // Takes "--level N", "--catalogue FILE" or a plain file argument; false for anything else.
    bool take(const std::string& arg, ArgReader& reader);
    LevelData read(std::istream& in) const;
    // The catalogue named by --catalogue, or the built-in one.
    CatalogueLines catalogueLines(std::istream& in) const;

private:
    std::optional<int> number_;
    std::string catalogue_;
    std::string file_ = "-";
};

}  // namespace brolk::tool
