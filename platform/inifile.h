// An INI file on disk, shared with other programs: read whole, and changed under a lock by
// writing the whole new text beside it and renaming it over the old one.
#pragma once

#include <QString>

#include <functional>
#include <stdexcept>

#include "platform/ini.h"

namespace brolk::platform {

// "Unable to write to <path>" (the path in Windows-1252, as the error box expects).
class FileWriteError : public std::runtime_error {
public:
    explicit FileWriteError(const QString& path);
};

// The file's text; empty when the file is missing or cannot be read.
IniText readIniFile(const QString& path);

// Reads the file, lets `change` edit its text and writes the result, holding the lock
// "<path>.lock" throughout, so that two programs changing different sections lose nothing of
// each other's. A crash or a full disk leaves the old file whole. Throws FileWriteError, with the
// file unchanged, when the lock cannot be had, when the name is a symbolic link or anything but
// a plain file of this user, when an existing file cannot be read or written, or when the new
// text cannot be written.
void updateIniFile(const QString& path, const std::function<void(IniText&)>& change);

}  // namespace brolk::platform
