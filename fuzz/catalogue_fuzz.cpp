// The catalogue parser on arbitrary text: checking the format, looking levels up and replaying
// whatever solutions a well-formed text holds must never read outside the text.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "levels/catalogue.h"
#include "levels/replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const brolk::CatalogueLines lines = brolk::splitLines(text);
    for (int n = -1; n <= 4; ++n) {
        try {
            brolk::GameState state;
            brolk::placeLevel(state, brolk::findLevel(lines, n));
        } catch (const brolk::CatalogueError&) {
        }
    }
    if (!brolk::checkFormat(lines).empty()) return 0;
    for (const brolk::LevelData& level : brolk::allLevels(lines)) brolk::solutionProblem(level);
    return 0;
}
