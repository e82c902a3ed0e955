/*
 * Checks that host_printable keeps plain ASCII and well-formed UTF-8 as they are, but turns
 * control bytes, C1 controls and malformed sequences into backslash escapes. It also checks that
 * host_reason_of keeps only the text after the last colon, or the whole text when there is none.
 */
#include <gtest/gtest.h>

#include "host/tools/printable.h"

namespace {

TEST(Printable, ControlCharactersAndBrokenUtf8AreShownAsEscapes)
{
    struct { std::string text, shown; } cases[] = {
        {"/home/p/Quisk 2.adf", "/home/p/Quisk 2.adf"},
        {"a\nb\tc\rd", "a\\nb\\tc\\rd"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {std::string("nul\0x", 5), "nul\\x00x"},
        {"del\x7f", "del\\x7f"},
        {"Kelbrix \xc3\xa9t\xc3\xa9 \xe2\x80\xa6", "Kelbrix \xc3\xa9t\xc3\xa9 \xe2\x80\xa6"},   // é and … kept
        {"csi \xc2\x9b", "csi \\xc2\\x9b"},              // U+009B, a C1 control
        {"lone \x9b and \xff", "lone \\x9b and \\xff"},
        {"cut \xe2\x80", "cut \\xe2\\x80"},               // a character cut short
        {"overlong \xc0\xaf", "overlong \\xc0\\xaf"},
        {"surrogate \xed\xa0\x80", "surrogate \\xed\\xa0\\x80"},
    };
    // Each bad byte becomes a two-digit lowercase hex escape of its own. A cut, overlong or
    // surrogate sequence therefore shows every one of its bytes, and bytes that stand for no
    // character are never replaced.
    for (const auto& c : cases) EXPECT_EQ(host_printable(c.text), c.shown);

    EXPECT_EQ(host_reason_of("can't write /a: b/c.png: no space left on device"), "no space left on device");
    EXPECT_EQ(host_reason_of("no colon"), "no colon");
}

}  // namespace
