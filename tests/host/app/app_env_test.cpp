#include <gtest/gtest.h>

#include "host/app/app_env.h"

namespace {

TEST(AppEnv, WindowSizeFromTheEnvironment)
{
    struct { const char* value; int w, h; size_t messages; } cases[] = {
        {nullptr, 960, 768, 0},
        {"1280x800", 1280, 800, 0},
        {"1280", 1280, 768, 0},      // a number not given keeps its default
        {"x", 960, 768, 0},
        {"x600", 960, 768, 0},       // "%dx%d" stops at the first number it can't read
        {" 640x 480", 640, 480, 0},
        {"640X480", 640, 768, 0},
        {"0x0", 960, 768, 2},        // out of range: a message each, and the default
        {"-800x600", 960, 600, 1},
        {"99999999999x600", 960, 600, 1},
        {"16384x64", 16384, 64, 0},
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
}

TEST(AppEnv, ScriptEntriesInOrderWithTheirTimes)
{
    std::vector<std::string> messages;
    std::vector<ScriptEntry> s = app_parse_script("1.5:key=Return,3:shot=out.png,noaction,5:quit,:quit,2:xyz,7:shot=a:b", messages);
    ASSERT_EQ(s.size(), 6u);   // the piece without ":" is dropped
    EXPECT_EQ(s[0].seconds, 1.5);
    EXPECT_EQ(s[0].action, "key=Return");
    EXPECT_EQ(s[1].action, "shot=out.png");
    EXPECT_EQ(s[2].seconds, 5.0);
    EXPECT_EQ(s[3].seconds, 0.0);   // no number: 0
    EXPECT_EQ(s[4].action, "xyz");
    EXPECT_EQ(s[5].action, "shot=a:b");   // the action is all after the first ":"
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(app_parse_script(nullptr, messages).empty());
    EXPECT_TRUE(app_parse_script("", messages).empty());

    // Times that are not plain decimals from 0 to 1000000 seconds: a message, and 0.
    const char* bad[] = {"-1:quit", "1e3:quit", "nan:quit", "inf:quit", "0x10:quit", "1.2.3:quit", "1000001:quit", "2s:quit"};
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
}

}  // namespace
