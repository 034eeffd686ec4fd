/*
 * Parses the search-limit options into SolverLimits, each needing a whole number above zero, and
 * returns false for any other argument so that callers can pass it to their other parsers.
 */
#include "levels/tool/search_options.h"

namespace brolk::tool {

bool takeLimit(const std::string& arg, ArgReader& reader, SolverLimits& limits) {
    auto positive = [&](const std::string& option) {
        const int value = intOption(option, reader.valueOf(option));
        if (value <= 0) throw InputError(option + " needs a number above 0");
        return value;
    };
    if (arg == "--max-boards") {
        limits.maxBoards = static_cast<std::uint64_t>(positive(arg));
    } else if (arg == "--max-memory") {
        // The value is widened to 64 bits before the shift, so 1800 MB becomes 1 887 436 800 bytes
        // without int overflow.
        limits.maxBytes = static_cast<std::uint64_t>(positive(arg)) << 20;
    } else if (arg == "--max-seconds") {
        limits.maxSeconds = positive(arg);
    } else if (arg == "--threads") {
        limits.threads = positive(arg);
    } else {
        return false;
    }
    return true;
}

}  // namespace brolk::tool
