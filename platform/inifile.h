// An INI file on disk, shared with other programs: read whole, and changed under a lock by
// writing the whole new text beside it and renaming it over the old one.
#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

#include "platform/ini.h"

namespace brolk::platform {

// A score file larger than this is not read, and not overwritten: no shared INI file of a
// family of games grows this large, so it is something else or broken.
constexpr qint64 kMaxIniFileBytes = 16 * 1024 * 1024;

// "Unable to write to <path>" (the path in Windows-1252, as the error box expects).
class FileWriteError : public std::runtime_error {
public:
    explicit FileWriteError(const QString& path);
};

enum class IniFileState {
    Read,        // a plain file, read whole
    Missing,     // nothing at the name: an empty text
    NotAFile,    // a folder, a FIFO, a device or anything else but a plain file
    TooLarge,    // larger than kMaxIniFileBytes
    Unreadable,  // a plain file that cannot be opened or read
};

struct IniFileRead {
    IniText text;  // empty unless state is Read
    IniFileState state = IniFileState::Missing;
};

// Reads the file without ever blocking or reading more than kMaxIniFileBytes: the name is opened
// without waiting (a FIFO or a device never holds the reader), and only a plain file is read.
IniFileRead readIniFileChecked(const QString& path);

// The file's text; empty when the file is missing or cannot be read.
IniText readIniFile(const QString& path);

// The message for a file that was there but could not be read ("" for Read and Missing).
QString readProblemText(const QString& path, IniFileState state);

// Reads the file, lets `change` edit its text and writes the result, holding the lock
// "<path>.lock" throughout, so that two programs changing different sections lose nothing of
// each other's. A crash or a full disk leaves the old file whole. Throws FileWriteError, with the
// file unchanged, when the lock cannot be had, when the name is a symbolic link or anything but
// a plain file of this user, when an existing file cannot be read, is larger than
// kMaxIniFileBytes or cannot be written, or when the new text cannot be written. New files that
// earlier saves left behind when they were killed before their rename are removed under the lock.
void updateIniFile(const QString& path, const std::function<void(IniText&)>& change);

}  // namespace brolk::platform
