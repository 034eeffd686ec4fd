/*
 * Checks StrToInt against a table of accepted texts with their values and a table of rejected
 * texts, each of which must throw ConversionError with a message that quotes the text. Between
 * them the two tables fix the accepted forms: leading blanks, one sign, the hex prefixes $, x and
 * 0x, and the full 32-bit range.
 */
#include <gtest/gtest.h>

#include "platform/convert.h"

namespace brolk {
namespace {

// The lowest value is written as -2147483647 - 1 because 2147483648 does not fit an int before it
// is negated.
TEST(StrToInt, AcceptsTheFormsOfThePlatform) {
    const std::pair<const char*, int> cases[] = {
        {"1", 1},
        {" 7", 7},
        {"   7", 7},
        {"+7", 7},
        {"$A", 10},
        {"0xA", 10},
        {"xA", 10},
        {"0XA", 10},
        {"$a", 10},
        {"0", 0},
        {"-0", 0},
        {"-5", -5},
        {"999", 999},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"$7FFFFFFF", 2147483647},
    };
    for (const auto& [text, value] : cases) EXPECT_EQ(StrToInt(text), value) << text;
}

// Leading blanks are accepted but trailing blanks and TABs are not. A sign cannot be combined with
// a hex prefix, and one past either end of the int range fails.
TEST(StrToInt, RejectsEverythingElseWithTheExactMessage) {
    const char* cases[] = {"7 ",         "abc",         "",          " ",    "+",   "-",
                           "$",          "0x",          "-$A",       "+0xA", "1.5", "1e3",
                           "2147483648", "-2147483649", "$80000000", "7\t",  "\t7"};
    for (const char* text : cases) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted \"" << text << "\"";
        } catch (const ConversionError& error) {
            EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

}  // namespace
}  // namespace brolk
