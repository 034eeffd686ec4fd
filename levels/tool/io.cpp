#include "levels/tool/io.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <sstream>

namespace brolk::tool {

CatalogueLines readLines(const std::string& path, std::istream& in) {
    std::ostringstream text;
    if (path == "-") {
        text << in.rdbuf();
    } else {
        std::ifstream file(path, std::ios::binary);
        if (!file) throw InputError("cannot read \"" + path + "\"");
        text << file.rdbuf();
    }
    return splitLines(text.str());
}

std::string ArgReader::valueOf(const std::string& option) {
    if (done()) throw InputError(option + " needs a value");
    return next();
}

int intOption(const std::string& option, const std::string& value) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    if (error != std::errc() || end != value.data() + value.size()) {
        throw InputError(option + " needs a whole number, not \"" + value + "\"");
    }
    return number;
}

}  // namespace brolk::tool
