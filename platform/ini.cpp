#include "platform/ini.h"

#include <QHash>

#include <algorithm>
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

// The line that starts at `pos`.
Line lineAt(const QByteArray& bytes, qsizetype pos) {
    const qsizetype size = bytes.size();
    Line line{pos, pos, pos};
    while (line.end < size && bytes[line.end] != '\r' && bytes[line.end] != '\n') ++line.end;
    line.next = line.end;
    if (line.next < size && bytes[line.next] == '\r') ++line.next;
    if (line.next < size && bytes[line.next] == '\n' &&
        (line.next == line.end || bytes[line.end] == '\r')) {
        ++line.next;
    }
    return line;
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

// Where the keys of one section are, or would go, in the text: found in one pass over it.
struct Location {
    std::optional<Line> header;             // the section's header line
    std::vector<std::optional<Line>> keys;  // each wanted key's first line
    std::vector<QByteArrayView> values;     // and its value, trimmed
    Line lastNonBlank;                      // the section's last non-blank line
};

Location locate(const QByteArray& bytes, const QString& section, const QStringList& keys) {
    Location at;
    at.keys.resize(keys.size());
    at.values.resize(keys.size());
    QHash<QString, qsizetype> wanted;
    for (qsizetype i = keys.size() - 1; i >= 0; --i) wanted.insert(keys[i].toCaseFolded(), i);
    qsizetype missing = wanted.size();
    for (qsizetype pos = 0; pos < bytes.size() && missing > 0;) {
        const Line current = lineAt(bytes, pos);
        pos = current.next;
        const ParsedLine line =
            parse(QByteArrayView(bytes).sliced(current.begin, current.end - current.begin));
        if (line.kind == LineKind::Section) {
            if (at.header) break;
            if (sameName(line.name, section)) at.header = at.lastNonBlank = current;
            continue;
        }
        if (!at.header) continue;
        if (line.kind != LineKind::Blank) at.lastNonBlank = current;
        if (line.kind != LineKind::Key) continue;
        const auto found = wanted.constFind(
            fromAnsi(std::string_view(line.name.data(), line.name.size())).toCaseFolded());
        if (found == wanted.constEnd() || at.keys[*found]) continue;
        at.keys[*found] = current;
        at.values[*found] = line.value;
        --missing;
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
    return readStrings(section, {key}).front().value_or(fallback);
}

std::vector<std::optional<QString>> IniText::readStrings(const QString& section,
                                                         const QStringList& keys) const {
    const Location at = locate(bytes_, section, keys);
    std::vector<std::optional<QString>> values(keys.size());
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (!at.keys[i]) continue;
        const QByteArrayView value = withoutQuotes(at.values[i]);
        values[i] = fromAnsi(std::string_view(value.data(), value.size()));
    }
    return values;
}

void IniText::writeString(const QString& section, const QString& key, const QString& value) {
    writeStrings(section, {key}, {value});
}

void IniText::writeStrings(const QString& section, const QStringList& keys,
                           const QStringList& values) {
    auto keyLine = [&](qsizetype i) {
        return lineSafe(keys[i]) + '=' + lineSafe(values[i]) + "\r\n";
    };
    const Location at = locate(bytes_, section, keys);
    // Keys that are missing go, in their order, after the section's last non-blank line; when
    // that is the text's last line, without a line end, it gets one first.
    QByteArray added;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (!at.keys[i]) added += keyLine(i);
    }
    if (!at.header) {
        QByteArray text = bytes_;
        if (!text.isEmpty() && !endsWithLineBreak(text)) text += "\r\n";
        bytes_ = text + '[' + lineSafe(section) + "]\r\n" + added;
        return;
    }
    struct Replacement {
        qsizetype begin;
        qsizetype end;
        QByteArray text;
    };
    std::vector<Replacement> replacements;
    for (qsizetype i = 0; i < keys.size(); ++i) {
        if (at.keys[i]) replacements.push_back({at.keys[i]->begin, at.keys[i]->next, keyLine(i)});
    }
    if (!added.isEmpty()) {
        // A key line that is replaced gets its line end with its new text.
        const Line& last = at.lastNonBlank;
        const bool replaced = std::any_of(at.keys.begin(), at.keys.end(), [&](const auto& key) {
            return key && key->begin == last.begin;
        });
        const bool needsEnd = last.next == last.end && !replaced;
        replacements.push_back({last.next, last.next, needsEnd ? "\r\n" + added : added});
    }
    std::stable_sort(replacements.begin(), replacements.end(),
                     [](const Replacement& a, const Replacement& b) { return a.begin < b.begin; });
    QByteArray text;
    text.reserve(bytes_.size() + added.size() + 64 * keys.size());
    qsizetype copied = 0;
    for (const Replacement& r : replacements) {
        text.append(QByteArrayView(bytes_).sliced(copied, r.begin - copied));
        text.append(r.text);
        copied = r.end;
    }
    text.append(QByteArrayView(bytes_).sliced(copied));
    bytes_ = std::move(text);
}

}  // namespace brolk::platform
