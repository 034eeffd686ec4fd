#include "platform/ini.h"

#include <optional>
#include <vector>

#include "platform/text.h"

namespace brolk::platform {

namespace {

bool isBlank(char ch) {
    return ch == ' ' || ch == '\t' || ch == '\v' || ch == '\f';
}

QByteArrayView trimmed(QByteArrayView text) {
    while (!text.isEmpty() && isBlank(text.front())) text = text.sliced(1);
    while (!text.isEmpty() && isBlank(text.back())) text.chop(1);
    return text;
}

// One line of the text: its content [begin, end) and where the next line starts.
struct Line {
    qsizetype begin = 0;
    qsizetype end = 0;
    qsizetype next = 0;
};

std::vector<Line> linesOf(const QByteArray& bytes) {
    std::vector<Line> lines;
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    while (pos < size) {
        Line line{pos, pos, pos};
        while (line.end < size && bytes[line.end] != '\r' && bytes[line.end] != '\n') ++line.end;
        line.next = line.end;
        if (line.next < size && bytes[line.next] == '\r') ++line.next;
        if (line.next < size && bytes[line.next] == '\n' &&
            (line.next == line.end || bytes[line.end] == '\r')) {
            ++line.next;
        }
        lines.push_back(line);
        pos = line.next;
    }
    return lines;
}

enum class LineKind { Blank, Comment, Section, Key, Other };

struct ParsedLine {
    LineKind kind = LineKind::Other;
    QByteArrayView name;   // section or key
    QByteArrayView value;  // of a key, trimmed
};

ParsedLine parse(QByteArrayView content) {
    const QByteArrayView text = trimmed(content);
    if (text.isEmpty()) return {LineKind::Blank, {}, {}};
    if (text.front() == ';') return {LineKind::Comment, {}, {}};
    if (text.front() == '[') {
        const QByteArrayView inside = text.sliced(1);
        const qsizetype close = inside.indexOf(']');
        return {LineKind::Section, trimmed(close < 0 ? inside : inside.first(close)), {}};
    }
    const qsizetype equals = text.indexOf('=');
    if (equals < 0) return {LineKind::Other, {}, {}};
    return {LineKind::Key, trimmed(text.first(equals)), trimmed(text.sliced(equals + 1))};
}

bool sameName(QByteArrayView stored, const QString& wanted) {
    return fromAnsi(std::string_view(stored.data(), stored.size()))
               .compare(wanted, Qt::CaseInsensitive) == 0;
}

// Where a key is, or would go, in the text.
struct Location {
    std::optional<std::size_t> header;  // the section's header line
    std::optional<std::size_t> key;     // the key's line
    std::size_t lastNonBlank = 0;       // the section's last non-blank line
    QByteArrayView value;
};

Location locate(const QByteArray& bytes, const std::vector<Line>& lines, const QString& section,
                const QString& key) {
    Location at;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const ParsedLine line =
            parse(QByteArrayView(bytes).sliced(lines[i].begin, lines[i].end - lines[i].begin));
        if (line.kind == LineKind::Section) {
            if (at.header) break;
            if (sameName(line.name, section)) at.header = at.lastNonBlank = i;
            continue;
        }
        if (!at.header) continue;
        if (line.kind != LineKind::Blank) at.lastNonBlank = i;
        if (line.kind == LineKind::Key && sameName(line.name, key)) {
            at.key = i;
            at.value = line.value;
            break;
        }
    }
    return at;
}

QByteArrayView withoutQuotes(QByteArrayView value) {
    if (value.size() >= 2 && value.front() == value.back() &&
        (value.front() == '"' || value.front() == '\'')) {
        return value.sliced(1, value.size() - 2);
    }
    return value;
}

// Windows-1252 bytes in which no control character but TAB is left.
QByteArray lineSafe(const QString& text) {
    QByteArray bytes = toAnsi(text);
    for (char& ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        if ((byte < 0x20 && ch != '\t') || byte == 0x7F) ch = ' ';
    }
    return bytes;
}

bool endsWithLineBreak(const QByteArray& bytes) {
    return bytes.endsWith('\n') || bytes.endsWith('\r');
}

}  // namespace

QString IniText::readString(const QString& section, const QString& key,
                            const QString& fallback) const {
    const Location at = locate(bytes_, linesOf(bytes_), section, key);
    if (!at.key) return fallback;
    const QByteArrayView value = withoutQuotes(at.value);
    return fromAnsi(std::string_view(value.data(), value.size()));
}

void IniText::writeString(const QString& section, const QString& key, const QString& value) {
    const QByteArray keyLine = lineSafe(key) + '=' + lineSafe(value) + "\r\n";
    const std::vector<Line> lines = linesOf(bytes_);
    const Location at = locate(bytes_, lines, section, key);
    if (!at.header) {
        if (!bytes_.isEmpty() && !endsWithLineBreak(bytes_)) bytes_ += "\r\n";
        bytes_ += '[' + lineSafe(section) + "]\r\n" + keyLine;
    } else if (at.key) {
        const Line& line = lines[*at.key];
        bytes_.replace(line.begin, line.next - line.begin, keyLine);
    } else {
        const Line& last = lines[at.lastNonBlank];
        // The section's last line may be the text's last line, without a line end.
        bytes_.insert(last.next, last.next == last.end ? "\r\n" + keyLine : keyLine);
    }
}

}  // namespace brolk::platform
