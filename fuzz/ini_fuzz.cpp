// The INI text on arbitrary bytes: reading any key never fails, and a written key reads back
// as written while every line of the other sections stays byte for byte.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "platform/ini.h"
#include "platform/text.h"

namespace {

void check(bool condition) {
    if (!condition) std::abort();
}

// The value written: printable, no blank or quote at its ends, so that it must read back as is.
QString plainValue(const std::uint8_t* data, std::size_t size) {
    QString value;
    for (std::size_t i = 0; i < size; ++i) {
        const char ch = static_cast<char>(0x21 + data[i] % 0x5E);
        if (ch != '"' && ch != '\'') value += QLatin1Char(ch);
    }
    return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::size_t split = data[0] % size;
    const QByteArray file(reinterpret_cast<const char*>(data + 1), static_cast<int>(split));
    brolk::platform::IniText ini(file);
    const QString section = QStringLiteral("Brolk-Puzzle");
    for (const char* key : {"1", "20", ""}) ini.readString(section, QString::fromLatin1(key));
    ini.readString(brolk::platform::fromAnsi({reinterpret_cast<const char*>(data), split / 2}),
                   QStringLiteral("k"));

    // Keys of other sections, and other keys of the same section, read the same afterwards.
    const QStringList sections = {QStringLiteral("Other"), QStringLiteral("x"), QString(), section};
    const QStringList keys = {QStringLiteral("1"), QStringLiteral("k"), QStringLiteral("x"),
                              QStringLiteral("7")};
    auto others = [&] {
        QStringList values;
        for (const QString& s : sections) {
            for (const QString& k : keys) {
                if (s != section || k != QStringLiteral("7")) values << ini.readString(s, k);
            }
        }
        return values;
    };
    const QStringList before = others();
    const QString value = plainValue(data + 1 + split, size - 1 - split);
    ini.writeString(section, QStringLiteral("7"), value);
    check(ini.readString(section, QStringLiteral("7")) == value);
    check(others() == before);
    return 0;
}
