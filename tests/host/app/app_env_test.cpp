/*
 * Tests how the host reads its VQ2_WINDOW and VQ2_SCRIPT settings. Each parser takes the raw text,
 * or null when the setting is unset, and fills its outputs. It adds one readable line per problem
 * to a message list and does not fail.
 */
#include <gtest/gtest.h>

#include "host/app/app_env.h"

namespace {

TEST(AppEnv, WindowSizeFromTheEnvironment)
{
    // Values read as with "%dx%d": spaces before a number are skipped, and whatever dimension
    // reads is kept, with one message when the text is not whole WIDTHxHEIGHT. Each dimension must
    // lie in 64 to 16384 inclusive. A dimension out of range, such as -800 or 99999999999, gets
    // its own message and falls back to 960 or 768, so "16385x63" gives two messages.
    struct { const char* value; int w, h; size_t messages; } cases[] = {
        {nullptr, 960, 768, 0},
        {"1280x800", 1280, 800, 0},
        {" 640x 480", 640, 480, 0},
        {"16384x64", 16384, 64, 0},
        // Not whole WIDTHxHEIGHT: what reads is taken ("%dx%d"), with one message.
        {"1280", 1280, 768, 1},
        {"x", 960, 768, 1},
        {"abc", 960, 768, 1},
        {"x600", 960, 768, 1},
        {"800x", 800, 768, 1},
        {"800", 800, 768, 1},
        {"800 x 600", 800, 768, 1},
        {"800x600junk", 800, 600, 1},
        {"640X480", 640, 768, 1},
        // Out of range: a message each, and the default.
        {"0x0", 960, 768, 2},
        {"-800x600", 960, 600, 1},
        {"99999999999x600", 960, 600, 1},
        {"16385x63", 960, 768, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "unset");
        int w = 0, h = 0;
        std::vector<std::string> messages;
        app_window_size(c.value, w, h, messages);
        EXPECT_EQ(w, c.w);
        EXPECT_EQ(h, c.h);
        EXPECT_EQ(messages.size(), c.messages);
    }
    std::vector<std::string> messages;
    int w = 0, h = 0;
    app_window_size("5x600", w, h, messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "VQ2_WINDOW \"5x600\": the width must be 64 to 16384 pixels; using 960");
    messages.clear();
    // The escape byte shows in the message as the four characters \x1b, not as the raw byte, and
    // 800x600 still reads.
    app_window_size("800x600\x1b[2J", w, h, messages);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "VQ2_WINDOW \"800x600\\x1b[2J\" is not WIDTHxHEIGHT (such as 1280x800); the window is 800 x 600");
}

TEST(AppEnv, WindowNoLargerThanTheDisplay)
{
    // Each dimension larger than the display shrinks to it. There is a message only when the size
    // came from the setting, so the default shrinks to a 728-pixel display quietly, and a 0 x 0
    // display leaves the size as asked.
    struct { int w, h, dw, dh; const char* value; int fw, fh; size_t messages; } cases[] = {
        {16384, 16384, 1920, 1040, "16384x16384", 1920, 1040, 1},
        {960, 768, 1366, 728, nullptr, 960, 728, 0},      // the default, quietly
        {1920, 1040, 1920, 1040, "1920x1040", 1920, 1040, 0},
        {4000, 300, 1920, 1040, "4000x300", 1920, 300, 1},
        {4000, 3000, 0, 0, "4000x3000", 4000, 3000, 0},   // no display known: as asked
    };
    for (const auto& c : cases) {
        int w = c.w, h = c.h;
        std::vector<std::string> messages;
        app_window_fit(w, h, c.dw, c.dh, c.value, messages);
        EXPECT_EQ(w, c.fw);
        EXPECT_EQ(h, c.fh);
        EXPECT_EQ(messages.size(), c.messages);
    }
    std::vector<std::string> messages;
    int w = 16384, h = 16384;
    app_window_fit(w, h, 1920, 1040, "16384x16384", messages);
    EXPECT_EQ(messages.at(0), "VQ2_WINDOW \"16384x16384\" is larger than the display; the window is 1920 x 1040");
}

TEST(AppEnv, ScriptEntriesInOrderWithTheirTimes)
{
    std::vector<std::string> messages;
    // Pieces split at commas, and each piece at its first colon, so "7:shot=a:b" keeps "shot=a:b".
    // "noaction" has no colon and is dropped. The unknown "xyz" is still kept, leaving six entries
    // from seven pieces.
    std::vector<ScriptEntry> s = app_parse_script("1.5:key=Return,3:shot=out.png,noaction,5:quit,:quit,2:xyz,7:shot=a:b", messages);
    ASSERT_EQ(s.size(), 6u);   // the piece without ":" is dropped
    EXPECT_EQ(s[0].seconds, 1.5);
    EXPECT_EQ(s[0].action, "key=Return");
    EXPECT_EQ(s[1].action, "shot=out.png");
    EXPECT_EQ(s[2].seconds, 5.0);
    // ":quit" has an empty time, read as 0 with no message.
    EXPECT_EQ(s[3].seconds, 0.0);   // no number: 0
    EXPECT_EQ(s[4].action, "xyz");
    EXPECT_EQ(s[5].action, "shot=a:b");   // the action is all after the first ":"
    // The dropped piece and the action that does nothing are told, once each.
    EXPECT_EQ(messages, (std::vector<std::string>{
                            "VQ2_SCRIPT \"noaction\": no time in front (such as 5:quit); left out",
                            "VQ2_SCRIPT \"2:xyz\": unknown action \"xyz\" (key=NAME, shot=FILE or quit); it does nothing",
                        }));
    messages.clear();
    EXPECT_TRUE(app_parse_script(nullptr, messages).empty());
    EXPECT_TRUE(app_parse_script("", messages).empty());

    // Times that are not plain decimals from 0 to 1000000 seconds: a message, and 0.
    const char* bad[] = {"-1:quit", "1e3:quit", "nan:quit", "inf:quit", "0x10:quit", "1.2.3:quit", "1000001:quit", "2s:quit"};
    // A bad time keeps its action at 0 seconds with exactly one message. The next check shows that
    // 1000000 is accepted and spaces around it are allowed.
    for (const char* b : bad) {
        SCOPED_TRACE(b);
        messages.clear();
        s = app_parse_script(b, messages);
        ASSERT_EQ(s.size(), 1u);
        EXPECT_EQ(s[0].seconds, 0.0);
        EXPECT_EQ(s[0].action, "quit");
        EXPECT_EQ(messages.size(), 1u);
    }
    messages.clear();
    EXPECT_EQ(app_parse_script(" 1000000 :quit", messages)[0].seconds, 1000000.0);
    EXPECT_TRUE(messages.empty());

    // Pieces that do nothing, each with the message that says why; empty pieces say nothing.
    struct { const char* piece; const char* message; } silent[] = {
        {"quit", "VQ2_SCRIPT \"quit\": no time in front (such as 5:quit); left out"},
        {"1:key=Foo", "VQ2_SCRIPT \"1:key=Foo\": no key is named \"Foo\" (SDL's names: Return, Escape, Space, Up, "
                      "F5, 3, ...); it does nothing"},
        {"1:key=", "VQ2_SCRIPT \"1:key=\": no key is named \"\" (SDL's names: Return, Escape, Space, Up, F5, 3, "
                   "...); it does nothing"},
        {"3:shot=", "VQ2_SCRIPT \"3:shot=\": shot= names no file; it does nothing"},
        {"5:Quit", "VQ2_SCRIPT \"5:Quit\": unknown action \"Quit\" (key=NAME, shot=FILE or quit); it does nothing"},
    };
    // Keys must be SDL names, and action names match case exactly, so "Quit" is unknown.
    for (const auto& c : silent) {
        messages.clear();
        app_parse_script(c.piece, messages);
        EXPECT_EQ(messages, std::vector<std::string>{c.message});
    }
    messages.clear();
    // Empty and blank pieces between commas are skipped without a message, leaving three entries.
    EXPECT_EQ(app_parse_script("1:key=Return,,2:key=F5, ,3:key=3", messages).size(), 3u);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
