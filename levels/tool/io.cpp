/*
 * Reads input text one line at a time with a size cap, and turns those lines into checked
 * catalogues or level rows; it also parses option values. A LineReader either owns a file
 * descriptor that its constructor opens or, for "-", reads from the stream it is given. next()
 * pulls 64 KiB chunks into buffer_ through fill() and hands out lines from offset at_. When a line
 * ends in CR, next() remembers it so that a following LF is dropped, even if that LF arrives in
 * the next chunk. readCatalogue, readCheckedCatalogue and readLevelLines each drive one reader
 * until the input ends or the first problem appears.
 */
#include "levels/tool/io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdint>
#include <iostream>

namespace brolk::tool {

namespace {

// Each fill() grows the buffer by this many bytes (65 536) and reads at most that much.
constexpr std::size_t kChunkBytes = 1 << 16;

std::string megabytes(std::size_t bytes) {
    // Rounds down to whole MiB: kMaxInputBytes (64 << 20) prints as "64 MB", and anything under 1
    // MiB would print as "0 MB".
    return std::to_string(bytes >> 20) + " MB";
}

}  // namespace

LineReader::LineReader(const std::string& path, std::istream& in) : path_(path), in_(in) {
    // For "-", fd_ stays at -1, and that is how fill() knows to read from in_ instead.
    if (path == "-") return;
    // O_NONBLOCK keeps the open of a FIFO from waiting for a writer before the S_ISREG check below
    // rejects it.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) throw InputError("cannot read \"" + path + "\"");
    struct stat status {};
    // A constructor that throws never runs its destructor, so each failure path closes the
    // descriptor here and resets fd_ itself.
    if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
        ::close(fd_);
        fd_ = -1;
        throw InputError("cannot read \"" + path + "\": not a file");
    }
    // This only checks the file's size at open; fill() counts the bytes actually read, which also
    // covers standard input and a file that grows.
    if (static_cast<std::uint64_t>(status.st_size) > kMaxInputBytes) {
        ::close(fd_);
        fd_ = -1;
        throw InputError("cannot read \"" + path + "\": larger than " + megabytes(kMaxInputBytes));
    }
}

LineReader::~LineReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool LineReader::fill() {
    // Drops the bytes already handed out, so the buffer holds only the unfinished tail plus the
    // new chunk and no longer than one line plus 64 KiB.
    buffer_.erase(0, at_);
    at_ = 0;
    const std::size_t kept = buffer_.size();
    buffer_.resize(kept + kChunkBytes);
    std::size_t got = 0;
    if (fd_ >= 0) {
        ssize_t n = 0;
        do {
            // Reads into the space after the kept tail and retries when a signal interrupts the
            // call; any other error throws.
            n = ::read(fd_, buffer_.data() + kept, kChunkBytes);
        } while (n < 0 && errno == EINTR);
        if (n < 0) throw InputError("cannot read \"" + path_ + "\"");
        got = static_cast<std::size_t>(n);
    } else {
        // A short read sets eofbit on the stream, and gcount() still reports the bytes read; later
        // calls then get 0, so fill() returns false.
        in_.read(buffer_.data() + kept, kChunkBytes);
        got = static_cast<std::size_t>(in_.gcount());
    }
    // Shrinks the buffer back to the bytes that really arrived; if none arrived, the input has
    // ended.
    buffer_.resize(kept + got);
    total_ += got;
    // This is a running total: one byte past 64 MiB throws, even after earlier lines have already
    // been returned.
    if (total_ > kMaxInputBytes) {
        throw InputError("cannot read \"" + path_ + "\": larger than " + megabytes(kMaxInputBytes));
    }
    return got > 0;
}

bool LineReader::next(std::string& line) {
    for (;;) {
        // The LF that follows a CR may be the first byte of the next chunk, so the flag waits
        // until data is present before it is consumed.
        if (skipLineFeed_ && at_ < buffer_.size()) {
            skipLineFeed_ = false;
            if (buffer_[at_] == '\n') ++at_;
        }
        // For example, "ab\r\ncd" first yields "ab" and sets skipLineFeed_; the next call drops
        // the LF, finds no line end and returns "cd" once the input ends.
        const std::size_t end = buffer_.find_first_of("\r\n", at_);
        if (end != std::string::npos) {
            line.assign(buffer_, at_, end - at_);
            skipLineFeed_ = buffer_[end] == '\r';
            at_ = end + 1;
            return true;
        }
        // Once ended_ is set, no more reads happen. A last fragment with no line end still comes
        // back as a line; empty input, or input that ends in a newline, gives false with no extra
        // empty line.
        if (ended_ || !fill()) {
            ended_ = true;
            if (at_ >= buffer_.size()) return false;
            line.assign(buffer_, at_);
            at_ = buffer_.size();
            return true;
        }
    }
}

CatalogueRead readCatalogue(const std::string& path, std::istream& in) {
    LineReader reader(path, in);
    CatalogueRead read;
    CatalogueChecker checker;
    std::string line;
    while (reader.next(line)) {
        // The faulty line is not added to read.lines, so the lines returned are exactly those
        // accepted before it.
        if ((read.problem = checker.add(line))) return read;
        read.lines.push_back(line);
    }
    // Problems that only show once the whole catalogue is known come from finish(); the lines are
    // kept with them.
    read.problem = checker.finish();
    return read;
}

CatalogueLines readCheckedCatalogue(const std::string& path, std::istream& in) {
    CatalogueRead read = readCatalogue(path, in);
    // Only the message is kept; the CatalogueError is rethrown as an InputError.
    if (read.problem) throw InputError(read.problem->what());
    return std::move(read.lines);
}

CatalogueLines readLevelLines(const std::string& path, std::istream& in) {
    LineReader reader(path, in);
    CatalogueLines lines;
    std::string line;
    // Reads at most kRows + 1 lines. The eight rows are checked, the following line (the solution)
    // is kept unchecked, and the rest of the input is never read; the problem's line number is
    // 1-based.
    while (lines.size() <= static_cast<std::size_t>(kRows) && reader.next(line)) {
        if (lines.size() < static_cast<std::size_t>(kRows)) {
            if (const auto problem = rowProblem(line)) {
                throw InputError("line " + std::to_string(lines.size() + 1) + ": " + *problem);
            }
        }
        lines.push_back(line);
    }
    return lines;
}

std::string ArgReader::valueOf(const std::string& option) {
    // The option must not be the last argument; next() on its own does not check done().
    if (done()) throw InputError(option + " needs a value");
    return next();
}

int intOption(const std::string& option, const std::string& value) {
    int number = 0;
    const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
    // from_chars takes a leading '-' but not '+' or a blank. Trailing characters such as "3x" and
    // values outside int (result_out_of_range) are both rejected.
    if (error != std::errc() || end != value.data() + value.size()) {
        throw InputError(option + " needs a whole number, not \"" + value + "\"");
    }
    return number;
}

}  // namespace brolk::tool
