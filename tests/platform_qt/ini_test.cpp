// Reading and writing one key of an INI text by the rules of the Windows profile functions.
#include <gtest/gtest.h>

#include <random>

#include "platform/ini.h"

namespace brolk::platform {
namespace {

// One readString call on a fresh IniText built from `text`; `name` labels the failure message.
struct ReadCase {
    const char* name;
    QByteArray text;
    QString section;
    QString key;
    QString expected;  // "<default>" when the key is not found
};

// The cases show that only the first section of a name is searched, whatever its case: in "the
// first of two sections", key 1 sits only in the later [s] and reads as the default. A ; line is a
// comment even when indented, and at most one matching pair of quotes is stripped.
TEST(IniRead, FollowsTheProfileRules) {
    const ReadCase cases[] = {
        {"empty text", "", "S", "1", "<default>"},
        {"missing section", "[T]\r\n1=x\r\n", "S", "1", "<default>"},
        {"missing key", "[S]\r\n2=x\r\n", "S", "1", "<default>"},
        {"key of the next section", "[S]\r\n2=x\r\n[T]\r\n1=t\r\n", "S", "1", "<default>"},
        {"names without regard to case", "[sCoRe]\r\nKey=x\r\n", "Score", "kEY", "x"},
        {"blanks around key, = and value", "[S]\r\n \t1 \t= \t x y \t\r\n", "S", "1", "x y"},
        {"blanks around the section name", "  [ S ]  \r\n1=x\r\n", "S", "1", "x"},
        {"a score line loses its leading blank and trailing TAB", "[S]\r\n1= 00250\t01.02.24\t\r\n",
         "S", "1", "00250\t01.02.24"},
        {"double quotes", "[S]\r\n1=\" a \"\r\n", "S", "1", " a "},
        {"single quotes", "[S]\r\n1='a'\r\n", "S", "1", "a"},
        {"only one pair of quotes", "[S]\r\n1=\"\"a\"\"\r\n", "S", "1", "\"a\""},
        {"quotes that do not match", "[S]\r\n1=\"a'\r\n", "S", "1", "\"a'"},
        {"a lone quote", "[S]\r\n1=\"\r\n", "S", "1", "\""},
        {"empty value", "[S]\r\n1=\r\n", "S", "1", ""},
        {"a comment is no key", "[S]\r\n;1=c\r\n1=x\r\n", "S", "1", "x"},
        {"an indented comment is no key", "[S]\r\n  ;1=c\r\n", "S", ";1", "<default>"},
        {"# starts no comment", "[S]\r\n#1=x\r\n", "S", "#1", "x"},
        {"a line without = is no key", "[S]\r\n1\r\n1 x\r\n", "S", "1", "<default>"},
        {"the first of two keys", "[S]\r\n1=a\r\n1=b\r\n", "S", "1", "a"},
        {"the first of two sections", "[S]\r\n2=a\r\n[s]\r\n1=b\r\n", "S", "1", "<default>"},
        {"LF line ends", "[T]\n1=t\n[S]\n1=x\n2=y\n", "S", "1", "x"},
        {"CR line ends", "[T]\r1=t\r[S]\r1=x\r2=y\r", "S", "1", "x"},
        {"last line without a line end", "[S]\r\n1=x", "S", "1", "x"},
        {"Windows-1252 text", "[S]\r\n1=M\xFCller \x80\r\n", "S", "1", "Müller €"},
        {"Windows-1252 names", "[\xC4rger]\r\n\xDF=x\r\n", "ärger", "ß", "x"},
    };
    // The default "<default>" lets a missing key be told apart from a key with an empty value,
    // which reads as "".
    for (const ReadCase& c : cases) {
        EXPECT_EQ(IniText(c.text).readString(c.section, c.key, "<default>"), c.expected) << c.name;
    }
}

// `after` is compared byte for byte with the whole text once `value` has been written to `key` in
// `section`.
struct WriteCase {
    const char* name;
    QByteArray before;
    QString section;
    QString key;
    QString value;
    QByteArray after;
};

// The cases show that the written line loses its blanks and always ends in CR LF, even where it
// replaces a CR line ("1=a\r" becomes "1=z\r\n"), while other lines keep their line ends. A new
// key goes before the section's trailing blank lines. In "S\r\n[X]" the CR and the LF each become
// a blank.
TEST(IniWrite, ChangesOnlyTheKeyLine) {
    const WriteCase cases[] = {
        {"creates the text", "", "S", "1", "x", "[S]\r\n1=x\r\n"},
        {"appends a missing section", "[T]\r\nk=v\r\n", "S", "1", "x",
         "[T]\r\nk=v\r\n[S]\r\n1=x\r\n"},
        {"ends an unterminated last line before a new section", "[T]\r\nk=v", "S", "1", "x",
         "[T]\r\nk=v\r\n[S]\r\n1=x\r\n"},
        {"replaces the first matching key, whatever its case and blanks",
         "[s]\r\n; c\r\n 1 = old \r\n1=second\r\n", "S", "1", "new",
         "[s]\r\n; c\r\n1=new\r\n1=second\r\n"},
        {"a new key goes after the section's last non-blank line",
         "[S]\r\n1=a\r\n; end of S\r\n\r\n\r\n[T]\r\n2=t\r\n", "S", "2", "b",
         "[S]\r\n1=a\r\n; end of S\r\n2=b\r\n\r\n\r\n[T]\r\n2=t\r\n"},
        {"a new key right after a bare header", "[S]\r\n[T]\r\n", "S", "1", "x",
         "[S]\r\n1=x\r\n[T]\r\n"},
        {"a new key after an unterminated last line", "[S]\r\n1=a", "S", "2", "b",
         "[S]\r\n1=a\r\n2=b\r\n"},
        {"other lines keep their LF and CR line ends", "[T]\n1=t\n[S]\r1=a\r2=b\r\nx", "S", "1",
         "z", "[T]\n1=t\n[S]\r1=z\r\n2=b\r\nx"},
        {"unknown lines and the key of another section stay", "[T]\r\n1=t\r\nodd line\r\n", "S",
         "1", "x", "[T]\r\n1=t\r\nodd line\r\n[S]\r\n1=x\r\n"},
        {"an empty value", "[S]\r\n1=a\r\n", "S", "1", "", "[S]\r\n1=\r\n"},
        {"line breaks and control characters become blanks, TAB stays", "", "S\r\n[X]", "1",
         QString("a\r\nb\x01") + QChar(0) + "c\x7F\td", "[S  [X]]\r\n1=a  b  c \td\r\n"},
        {"Windows-1252 text, ? for what it cannot hold", "", "S", "1", "Müller € ł",
         "[S]\r\n1=M\xFCller \x80 ?\r\n"},
    };
    // Each case starts from its own IniText, so no case sees another's writes.
    for (const WriteCase& c : cases) {
        IniText text(c.before);
        text.writeString(c.section, c.key, c.value);
        EXPECT_EQ(text.bytes(), c.after) << c.name;
    }
}

// The value is written as one line, so reading it back drops its leading blank, "\n" gives one
// blank and "\r\n" gives two. Key 2 written after it is still found in S, and "[T]" stays text,
// not a section.
TEST(IniWrite, AValueWithALineBreakReadsBackAsOneLine) {
    IniText text;
    text.writeString("S", "1", " 00250\t01.02.24\tBo\nb\r\n[T]");
    text.writeString("S", "2", "after");
    EXPECT_EQ(text.readString("S", "1"), "00250\t01.02.24\tBo b  [T]");
    EXPECT_EQ(text.readString("S", "2"), "after");
    EXPECT_EQ(text.readString("T", "1", "<none>"), "<none>");
}

// The text with its line ends visible, for failure messages.
std::string escaped(const QByteArray& text) {
    // The copy is needed because replace changes the array it is called on and `text` is const.
    return QByteArray(text).replace("\r", "\\r").replace("\n", "\\n").toStdString();
}

// Several keys at once give what one key at a time gives, on random texts of sections,
// comments, odd lines, duplicate and differently cased keys and every kind of line end.
TEST(IniWrite, AllKeysInOnePassEqualOneKeyAtATime) {
    // A fixed seed makes a failing text come back on every run.
    std::mt19937 random(11);
    // The pieces include a header that matches S only without regard to case and blanks, a broken
    // header "[", a key with no name, lines without =, a comment and an empty line.
    const char* pieces[] = {"[S]", "[s ]",  "[T]",  "1=a", " 2 = 'b' ", "3",  "; c",
                            "",    "1=dup", "20=x", "odd", "[",         "=v", "\t"};
    // The empty end joins two pieces on one line, for example "[S]1=a".
    const char* ends[] = {"\r\n", "\n", "\r", ""};
    QStringList keys;
    QStringList values;
    // Keys 1 to 20 cover the keys 1, 2, 3 and 20 that the pieces hold, as well as keys that are
    // missing in every text.
    for (int k = 1; k <= 20; ++k) {
        keys << QString::number(k);
        values << "v" + QString::number(k);
    }
    for (int round = 0; round < 2000; ++round) {
        QByteArray text;
        // From 0 to 11 pieces, so the empty text is among the rounds.
        for (int n = static_cast<int>(random() % 12); n > 0; --n) {
            text += QByteArray(pieces[random() % std::size(pieces)]) + ends[random() % 4];
        }
        IniText oneByOne(text);
        // Each writeString works on the text that the previous ones left.
        for (int k = 0; k < keys.size(); ++k) oneByOne.writeString("S", keys[k], values[k]);
        IniText together(text);
        // writeStrings takes keys and values as parallel lists and must give the same bytes as the
        // loop above.
        together.writeStrings("S", keys, values);
        ASSERT_EQ(escaped(together.bytes()), escaped(oneByOne.bytes())) << escaped(text);

        const IniText original(text);
        const auto read = original.readStrings("S", keys);
        for (int k = 0; k < keys.size(); ++k) {
            ASSERT_EQ(read[k].value_or("<none>"), original.readString("S", keys[k], "<none>"))
                << escaped(text) << " key " << k + 1;
        }
    }
}

}  // namespace
}  // namespace brolk::platform
