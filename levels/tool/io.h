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

// Input larger than this is refused: a catalogue of 100 000 levels takes about 20 MB.
constexpr std::size_t kMaxInputBytes = std::size_t{64} << 20;

// The lines of a file, or of `in` for "-", one at a time (CR LF, LF and CR end a line). A file is
// opened without blocking and read only when it is a plain file; input beyond kMaxInputBytes is
// refused. Throws InputError when the input cannot be read or is too large.
class LineReader {
public:
    LineReader(const std::string& path, std::istream& in);
    ~LineReader();
    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The next line; false at the end of the input.
    bool next(std::string& line);

private:
    bool fill();

    std::string path_;
    std::istream& in_;
    int fd_ = -1;
    std::string buffer_;
    std::size_t at_ = 0;
    std::size_t total_ = 0;
    bool skipLineFeed_ = false;  // the last line ended in CR: a LF right after it belongs to it
    bool ended_ = false;
};

// A catalogue, each line checked as it is read; reading stops at the first problem, which is
// returned with the lines read before it.
struct CatalogueRead {
    CatalogueLines lines;
    std::optional<CatalogueError> problem;
};
CatalogueRead readCatalogue(const std::string& path, std::istream& in);

// A catalogue read as readCatalogue does; throws its first problem.
CatalogueLines readCheckedCatalogue(const std::string& path, std::istream& in);

// A level's eight row lines, each checked as it is read, and the line after them when there is
// one; nothing further is read. Throws InputError at the first problem.
CatalogueLines readLevelLines(const std::string& path, std::istream& in);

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
