// The rating of many levels as a table, one tab-separated line per level.
#pragma once

#include <iosfwd>
#include <optional>

#include "levels/rating.h"

namespace brolk::tool {

void printRatingHeader(std::ostream& out);
// A level that could not be rated gets "not proven".
void printRatingRow(std::ostream& out, int number, const std::optional<Rating>& rating,
                    double seconds);

}  // namespace brolk::tool
