/*
 * Converts between Windows-1252 bytes and QString through one 32-entry table for bytes 0x80 to
 * 0x9F; every other byte maps to the same code point both ways.
 */
#include "platform/text.h"

#include <array>

namespace brolk::platform {

namespace {

// 0x80..0x9F differ from Latin-1; every other byte is its own code point.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

QString fromAnsi(std::string_view bytes) {
    QString text;
    // One byte always gives one character, so the byte count is the exact length.
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char ch : bytes) {
        const auto byte = static_cast<unsigned char>(ch);
        // For example, byte 0x85 reads entry 5 of the table, while 0xE9 stays U+00E9.
        text.append(byte >= 0x80 && byte <= 0x9F ? QChar(kHighControls[byte - 0x80]) : QChar(byte));
    }
    return text;
}

QByteArray toAnsi(const QString& text) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code < 0x80 || (code >= 0xA0 && code <= 0xFF)) {
            bytes.append(static_cast<char>(code));
            continue;
        }
        char out = '?';
        // A linear search of the 32 entries; a character found nowhere, such as U+4E2D, stays '?'.
        for (std::size_t i = 0; i < kHighControls.size(); ++i) {
            if (kHighControls[i] == code) out = static_cast<char>(0x80 + i);
        }
        bytes.append(out);
    }
    return bytes;
}

}  // namespace brolk::platform
