// The integer conversion: any text either converts to a value that prints back to an
// equivalent text, or is rejected with the platform's error.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/convert.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const int value = brolk::StrToInt(text);
        // Decimal text of the value always converts back to it.
        if (brolk::StrToInt(std::to_string(value)) != value) std::abort();
    } catch (const brolk::ConversionError& error) {
        // The message is a C string, so a NUL in the text ends it there.
        const std::string expected = "'" + text + "' is not a valid integer value";
        if (std::strcmp(error.what(), expected.c_str()) != 0) std::abort();
    }
    return 0;
}
