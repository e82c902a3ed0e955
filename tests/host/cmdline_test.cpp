/*
 * Tests the host's option parsing from argv, its helper parsers and the environment reader.
 * host_parse_options runs through the local parse helper, which puts "vq2" in front as argv[0].
 * Most tests are tables: each row holds arguments plus either an error substring or a check to run
 * on the resulting HostOptions. The Environment fixture records each variable before changing it
 * and restores them all in TearDown. host_read_environment fills a HostOptions first, and a later
 * parse on the same object overrides it, which is the order the tests use.
 */
#include <gtest/gtest.h>

#include "host/cmdline.h"
#include "host/save/data_dir.h"

#include <cstdlib>
#include <initializer_list>

namespace {

// Parses "vq2" followed by args.
bool parse(std::initializer_list<const char*> args, HostOptions& o, std::string& error)
{
    // The program name goes in slot 0 so that host_parse_options sees the real arguments from
    // index 1, as it would from main.
    std::vector<const char*> argv{"vq2"};
    argv.insert(argv.end(), args.begin(), args.end());
    return host_parse_options(int(argv.size()), argv.data(), o, error);
}

using Check = void (*)(const HostOptions&);

// The table also pins down lenient cases: a trailing "--adf" with no value leaves adf empty, and
// stray words or unknown single-dash flags are skipped. "--save-at" is checked against
// "--headless" only after every option is read, so their order on the line does not matter.
TEST(CommandLine, EveryOptionWithGoodAndBadValues)
{
    struct {
        std::initializer_list<const char*> args;
        const char* error;   // null: the parse succeeds; else a text the message holds
        // Check is a plain function pointer, so every lambda here must capture nothing. It is only
        // called when error is null.
        Check check;
    } cases[] = {
        {{"--adf", "a.adf"}, nullptr, [](const HostOptions& o) { EXPECT_EQ(o.adf, "a.adf"); }},
        {{"--adf", "a", "--adf", "b"}, nullptr, [](const HostOptions& o) { EXPECT_EQ(o.adf, "b"); }},
        {{"--headless", "5", "--adf"}, nullptr, [](const HostOptions& o) { EXPECT_EQ(o.adf, ""); }},
        {{"stray", "-x", "--headless", "100"}, nullptr, [](const HostOptions& o) { EXPECT_EQ(o.headless, 100); }},
        {{"--headless", "-3"}, nullptr, [](const HostOptions& o) { EXPECT_EQ(o.headless, -3); }},
        {{"--headless", "+7"}, nullptr, [](const HostOptions& o) { EXPECT_EQ(o.headless, 7); }},
        {{"--headless", "2147483647"}, nullptr, [](const HostOptions& o) { EXPECT_EQ(o.headless, INT32_MAX); }},
        {{"--headless", "abc"}, "--headless: \"abc\" is not a decimal number", nullptr},
        {{"--headless", "12x"}, "--headless", nullptr},
        {{"--headless", "+-7"}, "--headless", nullptr},
        {{"--headless", ""}, "--headless", nullptr},
        {{"--headless", "2147483648"}, "--headless: \"2147483648\" is out of range", nullptr},
        {{"--shot", "10:a.png", "--shot", "12:dir:b.png"}, nullptr,
         [](const HostOptions& o) {
             // Repeated --shot options add to the list in order, and --shot always gives wide 0.
             ASSERT_EQ(o.shots.size(), 2u);
             EXPECT_EQ(o.shots[0].frame, 10);
             EXPECT_EQ(o.shots[0].path, "a.png");
             EXPECT_EQ(o.shots[0].wide, 0);
             EXPECT_EQ(o.shots[1].path, "dir:b.png");   // path after the first ":"
         }},
        {{"--shot", "a.png"}, "--shot: \"a.png\" has no \":\"", nullptr},
        {{"--shot", "x1:a.png"}, "--shot", nullptr},
        {{"--wide-shot", "5:w.png"}, nullptr,
         [](const HostOptions& o) { ASSERT_EQ(o.shots.size(), 1u); EXPECT_EQ(o.shots[0].wide, 1); }},
        {{"--input", "1:up", "--input", "2:down"}, nullptr,
         [](const HostOptions& o) { ASSERT_EQ(o.inputs.size(), 1u); EXPECT_EQ(o.inputs[0].joy[1], 1); }},
        {{"--input", "2:jump"}, "--input: unknown action \"jump\"", nullptr},
        {{"--record", "rec"}, nullptr, [](const HostOptions& o) { EXPECT_EQ(o.record_dir, "rec"); }},
        {{"--cheat", "--fullscreen"}, nullptr,
         [](const HostOptions& o) { EXPECT_TRUE(o.cheat); EXPECT_TRUE(o.fullscreen); }},
        {{"--trace", "7:out", "--trace", "9:t"}, nullptr,
         [](const HostOptions& o) { EXPECT_TRUE(o.trace); EXPECT_EQ(o.trace_frame, 9); EXPECT_EQ(o.trace_dir, "t"); }},
        {{"--trace", "out"}, "--trace", nullptr},
        {{"--setup-shot", "1280,800,1,0:s.png", "--adf", "x", "--headless", "bad"}, nullptr,
         [](const HostOptions& o) {
             // "--headless bad" after --setup-shot would fail on its own, yet the parse succeeds
             // because reading stops at the interface shot.
             EXPECT_EQ(o.interface_shot, InterfaceShot::setup);
             EXPECT_EQ(o.interface_shot_arg, "1280,800,1,0:s.png");
             EXPECT_EQ(o.adf, "");   // words after it are not read
         }},
        {{"--menu-shot", "0,1"}, nullptr, [](const HostOptions& o) { EXPECT_EQ(o.interface_shot, InterfaceShot::menu); }},
        {{"--section", "10:1F", "--section", "20:0x3"}, nullptr,
         [](const HostOptions& o) {
             ASSERT_EQ(o.sections.size(), 2u);
             // Both fields are packed into one 64-bit value, the section in the high 32 bits and
             // the frame in the low: 0x1F << 32 | 10 = 0x1F0000000A. frame() and section() unpack
             // them, and a "0x" prefix is accepted.
             EXPECT_EQ(o.sections[0].value, 0x1F0000000Aull);
             EXPECT_EQ(o.sections[1].frame(), 20);
             EXPECT_EQ(o.sections[1].section(), 3u);
         }},
        {{"--section", "10:zz"}, "--section: \"zz\" is not a hexadecimal number", nullptr},
        {{"--section", "10:1FFFFFFFF"}, "--section: \"1FFFFFFFF\" is more than 32 bits", nullptr},
        {{"--poke", "3:2284=0005", "--poke", "4:22C4=00010000"}, nullptr,
         [](const HostOptions& o) {
             ASSERT_EQ(o.pokes.size(), 2u);
             EXPECT_EQ(o.pokes[0].frame, 3);
             EXPECT_EQ(o.pokes[0].address, 0x2284u);
             EXPECT_EQ(o.pokes[0].value, 5u);
             // "0005" has exactly four characters, so it is still a word poke even with its
             // leading zeros.
             EXPECT_EQ(o.pokes[0].is_long, 0);
             EXPECT_EQ(o.pokes[1].value, 0x10000u);
             EXPECT_EQ(o.pokes[1].is_long, 1);   // more than 4 characters
         }},
        {{"--poke", "3:2284"}, "--poke: \"3:2284\" needs FRAME:ADDRESS=VALUE", nullptr},
        {{"--poke", "3:2284=12G4"}, "--poke", nullptr},
        {{"--poke", "3:=5"}, "--poke", nullptr},
        {{"--picture-shot", "3,1,1280,800,1:p.png", "--picture-shot", "nocolon"}, nullptr,
         [](const HostOptions& o) {
             // The text is kept unparsed. "nocolon" is accepted because a picture shot without ":"
             // is valid and simply takes no picture.
             ASSERT_EQ(o.picture_shots.size(), 2u);
             EXPECT_EQ(o.picture_shots[0], "3,1,1280,800,1:p.png");
         }},
        {{"--picture-shot", "0,0,16,16384,0:p.png"}, nullptr,
         [](const HostOptions& o) { EXPECT_EQ(o.picture_shots.size(), 1u); }},
        {{"--picture-shot", "0,0,15,800,0:p.png"}, "--picture-shot: width 15 is outside 16..16384", nullptr},
        {{"--picture-shot", "0,0,1280,16385:p.png"}, "--picture-shot: height 16385 is outside 16..16384", nullptr},
        {{"--picture-shot", "0,0,1280,-800:p.png"}, "--picture-shot: height -800", nullptr},
        {{"--picture-shot", "4:p.png"}, "--picture-shot: style 4 is outside 0..3", nullptr},
        {{"--picture-shot", "0,3:p.png"}, "--picture-shot: scanlines 3", nullptr},
        {{"--picture-shot", "0,0,1280,800,2:p.png"}, "--picture-shot: wide 2", nullptr},
        {{"--picture-shot", "0,x:p.png"}, "--picture-shot: \"x\" is not a decimal number", nullptr},
        {{"--picture-shot", "0,0,1280,800,0,9:p.png"}, "--picture-shot", nullptr},
        {{"--wav", "a.wav", "--wav", "b.wav"}, nullptr, [](const HostOptions& o) { EXPECT_EQ(o.wav_path, "b.wav"); }},
        {{"--audio", "clean,0.25noring"}, nullptr,
         [](const HostOptions& o) {
             // The model name picks 2 for clean. "noring" stuck after the blend number still turns
             // ring_out off, and gain stays at 1 because none is given.
             ASSERT_TRUE(o.audio);
             EXPECT_EQ(o.audio->model, 2);
             EXPECT_FLOAT_EQ(o.audio->stereo_blend, 0.25f);
             EXPECT_EQ(o.audio->ring_out, 0);
             EXPECT_FLOAT_EQ(o.audio->gain, 1.0f);
         }},
        {{"--audio", "a1200"}, nullptr,
         [](const HostOptions& o) {
             // With only a model named, the blend defaults to 0.7 and ring_out stays on.
             EXPECT_EQ(o.audio->model, 1);
             EXPECT_FLOAT_EQ(o.audio->stereo_blend, 0.7f);
             EXPECT_EQ(o.audio->ring_out, 1);
         }},
        {{"--audio", "a500noring,1"}, nullptr,
         [](const HostOptions& o) { EXPECT_EQ(o.audio->model, 0); EXPECT_EQ(o.audio->ring_out, 0); }},
        {{"--audio", "a2000"}, "--audio: unknown sound model \"a2000\"", nullptr},
        {{"--audio", "clean,1.5"}, "--audio: stereo blend \"1.5\"", nullptr},
        {{"--audio", "clean,"}, "--audio", nullptr},
        {{"--load", "s.vq2s"}, nullptr, [](const HostOptions& o) { EXPECT_EQ(o.load_path, "s.vq2s"); }},
        {{"--save-at", "100:s.vq2s"}, nullptr,
         [](const HostOptions& o) { EXPECT_EQ(o.save_at_frame, 100); EXPECT_EQ(o.save_at_path, "s.vq2s"); }},
        {{"--save-at", "s.vq2s"}, "--save-at", nullptr},
        // A save that can't happen is refused before the run: no file, a frame before the first
        // or past the last (the count is known once every option is read).
        {{"--save-at", "100:"}, "--save-at: \"100:\" names no file", nullptr},
        {{"--save-at", "0:"}, "--save-at: frame 0 is before the run (frames count from 1)", nullptr},
        {{"--save-at", "-1:s.vq2s"}, "--save-at: frame -1 is before the run", nullptr},
        {{"--save-at", "21:s.vq2s", "--headless", "20"}, "--save-at: frame 21 is outside the run (frames 1 to 20)", nullptr},
        {{"--headless", "-1", "--save-at", "1:s.vq2s"}, "--save-at: frame 1 is outside the run (it runs no frames)",
         nullptr},
        {{"--headless", "20", "--save-at", "20:s.vq2s"}, nullptr,
         [](const HostOptions& o) { EXPECT_EQ(o.save_at_frame, 20); }},
    };
    // The joined arguments go into the trace so a failing row can be found. Error rows only need
    // the expected text somewhere in the message.
    for (const auto& c : cases) {
        std::string args;
        for (const char* a : c.args) args += std::string(a) + " ";
        SCOPED_TRACE(args);
        HostOptions o;
        std::string error;
        bool ok = parse(c.args, o, error);
        if (c.error) {
            EXPECT_FALSE(ok);
            EXPECT_NE(error.find(c.error), std::string::npos) << error;
        } else {
            ASSERT_TRUE(ok) << error;
            c.check(o);
        }
    }
}

// Missing fields keep their defaults: style 0, scanlines 0, 1280 x 800 and wide 1. The path is
// everything after the first ":". A text with no ":" still parses but leaves taken false.
TEST(CommandLine, PictureShotFieldsKeepTheirDefaultsFromTheEnd)
{
    struct {
        const char* text;
        bool taken;
        int32_t style, scanlines, width, height, wide;
        const char* path;
    } cases[] = {
        {"3,1,1920,1080,0:a:b.png", true, 3, 1, 1920, 1080, 0, "a:b.png"},
        {"2:q.png", true, 2, 0, 1280, 800, 1, "q.png"},
        {":p.png", true, 0, 0, 1280, 800, 1, "p.png"},
        {"1,2,640", false, 0, 0, 1280, 800, 1, ""},   // no ":": no picture
    };
    for (const auto& c : cases) {
        PictureShotRequest shot;
        std::string error;
        ASSERT_TRUE(host_parse_picture_shot(c.text, shot, error)) << c.text << ": " << error;
        EXPECT_EQ(shot.taken, c.taken) << c.text;
        EXPECT_EQ(shot.style, c.style) << c.text;
        EXPECT_EQ(shot.scanlines, c.scanlines) << c.text;
        EXPECT_EQ(shot.width, c.width) << c.text;
        EXPECT_EQ(shot.height, c.height) << c.text;
        EXPECT_EQ(shot.wide, c.wide) << c.text;
        EXPECT_EQ(shot.path, c.path) << c.text;
    }
}

TEST(CommandLine, InputGrammar)
{
    // key -1 means no key. joy is ordered up, down, left, right, fire, fire2, as the cases show:
    // "right+fire" sets entries 3 and 4. poke_size follows the digit count: 2 or 3 digits give 1,
    // 4 give 2 and 6 give 3.
    struct Want {
        int32_t first, last, key;
        uint8_t joy[6];
        uint32_t poke_address, poke_value;
        int32_t poke_size;
        std::vector<uint32_t> peeks;
    };
    // A range with a peek collapses to its first frame: "5-9:peek" gives 5 to 5. Commas split
    // records, and empty pieces between them are ignored.
    struct {
        const char* text;
        std::vector<Want> want;
    } cases[] = {
        // One key every 4 frames, held 2; a character without a key still takes its 4 frames.
        {"10:type=ab", {{10, 12, 0x20, {}, 0, 0, 0, {}}, {14, 16, 0x35, {}, 0, 0, 0, {}}}},
        {"10:type=a.b", {{10, 12, 0x20, {}, 0, 0, 0, {}}, {18, 20, 0x35, {}, 0, 0, 0, {}}}},
        {"5-9:right+fire", {{5, 9, -1, {0, 0, 0, 1, 1, 0}, 0, 0, 0, {}}}},
        {"1:up+down+left+fire2", {{1, 1, -1, {1, 1, 1, 0, 0, 1}, 0, 0, 0, {}}}},
        {"5-9:peek=2284", {{5, 5, -1, {}, 0, 0, 0, {0x2284}}}},
        {"3:peek=AAC+0x22C4", {{3, 3, -1, {}, 0, 0, 0, {0xAAC, 0x22C4}}}},
        {"3:poke=2284=05", {{3, 3, -1, {}, 0x2284, 5, 1, {}}}},
        {"3:poke=2284=123", {{3, 3, -1, {}, 0x2284, 0x123, 1, {}}}},
        {"3:poke=2284=0005", {{3, 3, -1, {}, 0x2284, 5, 2, {}}}},
        {"3:poke=2276=03AD04", {{3, 3, -1, {}, 0x2276, 0x03AD04, 3, {}}}},
        {"7:key=ESC", {{7, 7, 0x45, {}, 0, 0, 0, {}}}},
        {"7-8:key=F10+left", {{7, 8, 0x59, {0, 0, 1, 0, 0, 0}, 0, 0, 0, {}}}},
        // Empty typing and an empty key name are read, holding nothing.
        {"10:type=", {}},
        {"7:key=+up", {{7, 7, -1, {1, 0, 0, 0, 0, 0}, 0, 0, 0, {}}}},
        {"7:key=F1x", {{7, 7, 0x50, {}, 0, 0, 0, {}}}},
        {"4:", {{4, 4, -1, {}, 0, 0, 0, {}}}},   // a record that holds nothing still releases
        {",1:up,,2:down,", {{1, 1, -1, {1, 0, 0, 0, 0, 0}, 0, 0, 0, {}}, {2, 2, -1, {0, 1, 0, 0, 0, 0}, 0, 0, 0, {}}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::vector<HarnessInput> inputs;
        std::string error;
        ASSERT_TRUE(host_parse_input_list(c.text, inputs, error)) << error;
        ASSERT_EQ(inputs.size(), c.want.size());
        // Every field is compared, so a parser that sets an extra joystick bit or peek fails here.
        for (size_t i = 0; i < inputs.size(); i++) {
            const HarnessInput& in = inputs[i];
            const Want& w = c.want[i];
            EXPECT_EQ(in.first_frame, w.first);
            EXPECT_EQ(in.last_frame, w.last);
            EXPECT_EQ(in.key, w.key);
            for (int j = 0; j < 6; j++) EXPECT_EQ(in.joy[j], w.joy[j]) << j;
            EXPECT_EQ(in.poke_address, w.poke_address);
            EXPECT_EQ(in.poke_value, w.poke_value);
            EXPECT_EQ(in.poke_size, w.poke_size);
            EXPECT_EQ(in.peeks, w.peeks);
        }
    }

    // Pieces that would silently do nothing or something else are refused.
    for (const char* bad : {"7:key=esc", "7:jump", "10right", "9-5:up", "x:up", "1:peek=1++2", "3:poke=2284=5",
                            "3:poke=2284", "3:poke=2284=1FFFFFFFF", "2147483646:type=ab"}) {
        // rfind at position 0 is a starts-with test: every refusal's message must begin with the
        // option's name.
        SCOPED_TRACE(bad);
        std::vector<HarnessInput> inputs;
        std::string error;
        EXPECT_FALSE(host_parse_input_list(bad, inputs, error));
        EXPECT_EQ(error.rfind("--input", 0), 0u) << error;
    }
}

// Single letters and digits are case-insensitive ("q" and "Q" both give 0x10). Named keys must be
// upper case ("esc" and "Tab" give -1). A lone "F" is the letter key, and only F1 to F10 are
// function keys.
TEST(CommandLine, KeyNames)
{
    struct { const char* name; int32_t code; } cases[] = {
        {"F10", 0x59}, {"F1", 0x50}, {"F11", -1}, {"F0", -1}, {"esc", -1}, {"ESC", 0x45},
        {"q", 0x10}, {"Q", 0x10}, {"0", 0x0A}, {"1", 0x01}, {"A", 0x20}, {"L", 0x28},
        {"Z", 0x31}, {"m", 0x37}, {" ", 0x40}, {"SPACE", 0x40}, {"RETURN", 0x44}, {"ENTER", 0x44},
        {"KPENTER", 0x43}, {"HELP", 0x5F}, {"DEL", 0x46}, {"BACKSPACE", 0x41}, {"TAB", 0x42},
        {"", -1}, {".", -1}, {"F", 0x23}, {"Tab", -1}, {"F1x", 0x50}, {"F10.", 0x59}, {"Fx", -1}, {"F-1", -1},
        {"F99999999999", -1},
    };
    for (const auto& c : cases) EXPECT_EQ(host_amiga_key_from_name(c.name), c.code) << '"' << c.name << '"';
}

// Unset gives 368. Odd values are rounded down to even (289 to 288), and results are kept within
// 288 to 512 (600 gives 512, -5 gives 288). Only text that is not a number fails.
TEST(CommandLine, ShotWidth)
{
    struct { const char* value; int32_t width; } cases[] = {
        {nullptr, 368}, {"289", 288}, {"291", 290}, {"600", 512}, {"400", 400}, {"-5", 288},
    };
    for (const auto& c : cases) {
        int32_t width = 0;
        std::string error;
        EXPECT_TRUE(host_shot_width(c.value, width, error));
        EXPECT_EQ(width, c.width) << (c.value ? c.value : "unset");
    }
    int32_t width = 0;
    std::string error;
    EXPECT_FALSE(host_shot_width("wide", width, error));
    EXPECT_EQ(error.rfind("VQ2_SHOT_WIDTH", 0), 0u);
}

// Sets environment variables for one test and restores them after.
class Environment : public ::testing::Test {
protected:
    // The old value, or its absence, is saved before each change, so TearDown can restore it. A
    // null value unsets the variable.
    void set(const char* name, const char* value)
    {
        const char* old = std::getenv(name);
        saved.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    void TearDown() override
    {
        // Restoring newest first means a variable set twice, as VQ2_WATCH is in the loop below,
        // ends at the value it had before the test.
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->second) setenv(it->first.c_str(), it->second->c_str(), 1);
            else unsetenv(it->first.c_str());
        }
        // Called after the variables are restored, so later tests don't see a data directory
        // derived from this test's variables.
        host_data_dir_forget();
    }
    std::vector<std::pair<std::string, std::optional<std::string>>> saved;
};

// VQ2_WATCH is read as hex with bit 0 cleared (0x2285 becomes 0x2284). VQ2_SHOT_WIDTH goes through
// the same even rounding as host_shot_width (333 becomes 332).
TEST_F(Environment, VariablesAndTheirBadValues)
{
    set("VQ2_ADF", "env.adf");
    set("VQ2_WATCH", "0x2285");
    set("VQ2_FULLSCREEN", "");   // set, even empty, means full screen
    set("VQ2_WIDE", nullptr);
    set("VQ2_SHOT_WIDTH", "333");
    HostOptions o;
    std::string error;
    ASSERT_TRUE(host_read_environment(o, error)) << error;
    EXPECT_EQ(o.watch_address, 0x2284u);   // bit 0 cleared
    EXPECT_TRUE(o.fullscreen);
    EXPECT_FALSE(o.wide_env);
    EXPECT_EQ(o.shot_width, 332);
    ASSERT_TRUE(parse({"--adf"}, o, error));   // --adf standing last leaves "VQ2_ADF" first
    EXPECT_EQ(o.adf, "env.adf");
    ASSERT_TRUE(parse({"--adf", "arg.adf"}, o, error));
    EXPECT_EQ(o.adf, "arg.adf");

    // Each of these values is refused, and the error names the variable first. A fresh HostOptions
    // keeps earlier results out of the check.
    for (const char* watch : {"1000000", "xyz", ""}) {
        set("VQ2_WATCH", watch);
        HostOptions bad;
        EXPECT_FALSE(host_read_environment(bad, error)) << watch;
        EXPECT_EQ(error.rfind("VQ2_WATCH", 0), 0u) << error;
    }
}

// The order is the --adf path if given, then disk.adf in the data directory, then vq2.adf beside
// the program. An empty adf drops the first entry.
TEST_F(Environment, DiskCandidatesInOrder)
{
    set("VQ2_PREF_DIR", "/tmp/vq2-data");
    // The data directory is forgotten after VQ2_PREF_DIR is set, so the candidates are built from
    // "/tmp/vq2-data".
    host_data_dir_forget();
    HostOptions o;
    o.adf = "mine.adf";
    std::vector<std::string> c = host_disk_candidates(o);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_EQ(c[0], "mine.adf");
    EXPECT_EQ(c[1], "/tmp/vq2-data/disk.adf");
    EXPECT_EQ(c[2], host_base_path() + "vq2.adf");
    EXPECT_EQ(c[2].front(), '/');

    o.adf.clear();
    c = host_disk_candidates(o);
    ASSERT_EQ(c.size(), 2u);
    EXPECT_EQ(c[0], "/tmp/vq2-data/disk.adf");
}

}  // namespace
