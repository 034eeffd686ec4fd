// Reading input and options for the subcommands of brolk-levels.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "levels/catalogue.h"
#include "levels/tool/commands.h"

namespace brolk::tool {

// Thrown for malformed input or usage; main prints it and exits with kBadInput.
class InputError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The lines of a file, or of `in` for "-". Throws InputError when the file cannot be read.
CatalogueLines readLines(const std::string& path, std::istream& in);

// Walks the arguments: options with a value ("--level 3") and plain arguments.
class ArgReader {
public:
    explicit ArgReader(const Args& args) : args_(args) {}
    bool done() const { return at_ >= args_.size(); }
    std::string next() { return args_[at_++]; }
    std::string valueOf(const std::string& option);  // throws InputError when it is missing

private:
    const Args& args_;
    std::size_t at_ = 0;
};

// A whole number from an option's value; throws InputError naming the option otherwise.
int intOption(const std::string& option, const std::string& value);

}  // namespace brolk::tool
