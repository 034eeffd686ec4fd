// Text to integer conversion with the platform's rules and its exact error text.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace brolk {

// "'<text>' is not a valid integer value": raised for any text that is not an integer.
class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(std::string_view text);
};

// Optional leading blanks, then either an optional sign and decimal digits, or a hexadecimal
// number after "$", "x" or "0x" (no sign). Nothing may follow, not even a blank, and the value
// must fit a signed 32-bit integer. Throws ConversionError otherwise.
int StrToInt(std::string_view text);

}  // namespace brolk
