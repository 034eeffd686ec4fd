// The text of an INI file, read and changed one key at a time by the rules of the Windows profile
// functions, so that a file shared with Windows games keeps its exact form.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace brolk::platform {

// Lines end in CR LF, LF or CR on reading; a new or rewritten line ends in CR LF. A section
// header is a line whose first non-blank character is "["; a line whose first non-blank character
// is ";" is a comment; a key line holds "=". Section and key names match without regard to case,
// and the first match wins. Text is Windows-1252.
class IniText {
public:
    IniText() = default;
    explicit IniText(QByteArray bytes) : bytes_(std::move(bytes)) {}

    // The value of the key, with the blanks around it and one pair of matching quotes removed;
    // `fallback` when the section or the key is missing or the line holds no "=".
    QString readString(const QString& section, const QString& key,
                       const QString& fallback = {}) const;

    // Sets the key's line to "key=value": the first matching key line is replaced; a missing key
    // goes after the last non-blank line of its section, a missing section to the end of the
    // text. Control characters other than TAB become blanks, so that no value, section or key
    // can break a line. Every other byte stays as it was.
    void writeString(const QString& section, const QString& key, const QString& value);

    // The same for several keys of one section at once, in one pass over the text: each value
    // as readString gives it, or nothing for a missing key.
    std::vector<std::optional<QString>> readStrings(const QString& section,
                                                    const QStringList& keys) const;

    // Sets keys[i] to values[i] for every i, in one pass over the text, with the same result as
    // writeString for each key in turn.
    void writeStrings(const QString& section, const QStringList& keys, const QStringList& values);

    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
};

}  // namespace brolk::platform
