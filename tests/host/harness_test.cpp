#include <gtest/gtest.h>

#include <algorithm>

#include "chipset/audio.h"
#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/cia.h"
#include "chipset/custom.h"
#include "host/save/data_dir.h"
#include "host/game/game_drive.h"
#include "host/disk/disk_image.h"
#include "host/harness.h"
#include "host/host_main.h"
#include "host/wide/wide.h"
#include "tests/host/disk_support.h"
#include "tests/support/host_run.h"
#include "tests/support/test_support.h"
#include "tools/diskkit/diskkit.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <cstdlib>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Left-channel samples of a 16-bit stereo WAV file.
std::vector<int16_t> wav_left(const std::vector<uint8_t>& b)
{
    std::vector<int16_t> left;
    for (size_t at = 44; at + 4 <= b.size(); at += 4) left.push_back(int16_t(b[at] | b[at + 1] << 8));
    return left;
}

class Harness : public HostRun {
protected:
    void TearDown() override
    {
        for (const char* name : {"VQ2_SHAKELOG", "VQ2_FRAMETIME", "VQ2_WIDE", "VQ2_SHOT_WIDTH", "VQ2_FULLSHOT", "VQ2_FLICKER",
                                 "VQ2_WIDECHECK", "VQ2_PARVIEW", "VQ2_OBJLOG", "VQ2_PARLOG", "VQ2_RUMBLELOG"})
            unsetenv(name);
        HostRun::TearDown();
    }
};

TEST_F(Harness, DemoDiskShowsItsPictureReactsToTheJoystickAndPlaysItsTone)
{
    const int frames = 30;
    ASSERT_EQ(run({"--headless", std::to_string(frames), "--adf", demo, "--input", "10-30:right", "--shot",
                   "5:" + file("a.png"), "--shot", "30:" + file("b.png"), "--wav", file("w.wav")}),
              0)
        << err;
    EXPECT_NE(out.find("of 30 frames with sound\n"), std::string::npos) << out;
    EXPECT_NE(out.find("wav " + file("w.wav") + ": written\n"), std::string::npos) << out;

    // Colour 1 (left half of each line) red, colour 0 blue above window line 128, green below.
    Picture a = read_png(file("a.png"));
    ASSERT_EQ(a.width, 320u);
    ASSERT_EQ(a.height, 256u);
    EXPECT_EQ(a.at(10, 10), 0xFF0000u);
    EXPECT_EQ(a.at(300, 10), 0x0000FFu);
    EXPECT_EQ(a.at(300, 127), 0x0000FFu);
    EXPECT_EQ(a.at(300, 129), 0x00FF00u);
    EXPECT_EQ(a.at(10, 200), 0xFF0000u);
    EXPECT_EQ(a.at(159, 200), 0xFF0000u);
    EXPECT_EQ(a.at(160, 200), 0x00FF00u);
    // Joystick right from frame 10: colour 1 yellow.
    Picture b = read_png(file("b.png"));
    ASSERT_EQ(b.width, 320u);
    EXPECT_EQ(b.at(10, 10), 0xFFFF00u);
    EXPECT_EQ(b.at(300, 200), 0x00FF00u);

    // 30 frames of 20 ms at 48000 Hz; a square wave of 16 bytes at period 222:
    // 3546895 / (222 x 16) = 998.6 Hz on channel 0 (left).
    std::vector<uint8_t> wav = read_file_bytes(file("w.wav"));
    const size_t sample_frames = frames * 960;
    ASSERT_NEAR(double(wav.size()), double(44 + 4 * sample_frames), 4.0);
    std::vector<int16_t> left = wav_left(wav);
    const size_t from = 5 * 960;   // past the start and the filters' settling
    int rises = 0, first_rise = -1, last_rise = -1;
    for (size_t i = from + 1; i < left.size(); i++) {
        if (left[i - 1] < 0 && left[i] >= 0) {
            rises++;
            if (first_rise < 0) first_rise = int(i);
            last_rise = int(i);
        }
    }
    ASSERT_GT(rises, 100);
    double hz = 48000.0 * (rises - 1) / (last_rise - first_rise);
    EXPECT_NEAR(hz, 3546895.0 / (222 * 16), 5.0);
}

TEST_F(Harness, RunsOfTheProgramAreDeterministic)
{
    // Fresh processes of the program itself: the same disk, options and input.
    const std::string program = std::string(VQ2_M68K_BIN_DIR) + "/../vq2";
    auto capture = [&](const std::string& tag) {
        std::string command = program + " --headless 12 --adf '" + demo + "' --input 4-8:right --shot '12:" +
                              file(tag + ".png") + "' --wav '" + file(tag + ".wav") + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(command.c_str()), 0) << command;
        return std::make_pair(read_file_bytes(file(tag + ".png")), read_file_bytes(file(tag + ".wav")));
    };
    auto first = capture("one"), second = capture("two");
    ASSERT_FALSE(first.first.empty());
    ASSERT_GT(first.second.size(), 44u);
    EXPECT_TRUE(first.first == second.first);
    EXPECT_TRUE(first.second == second.second);
}

TEST_F(Harness, StateSavedAtAFrameResumesTheRun)
{
    // Before the save a poke clears the first 32 pixels of the picture's top line: only the loaded
    // state carries that into the second run.
    ASSERT_EQ(run({"--headless", "20", "--adf", demo, "--input", "5:poke=20000=00000000,15-20:right", "--save-at",
                   "10:" + file("s.vq2s"),
                   "--shot", "20:" + file("a.png"), "--wav", file("a.wav")}),
              0)
        << err;
    EXPECT_NE(out.find("save at frame 10: QUICK SAVED\n"), std::string::npos) << out;
    ASSERT_EQ(run({"--headless", "10", "--adf", demo, "--load", file("s.vq2s"), "--input", "5-10:right", "--shot",
                   "10:" + file("b.png"), "--wav", file("b.wav")}),
              0)
        << err;
    EXPECT_EQ(out.rfind("load " + file("s.vq2s") + ": LOADED\n", 0), 0u) << out;
    std::vector<uint8_t> a = read_file_bytes(file("a.png"));
    ASSERT_FALSE(a.empty());
    EXPECT_TRUE(a == read_file_bytes(file("b.png")));
    Picture b = read_png(file("b.png"));
    ASSERT_EQ(b.width, 320u);
    EXPECT_EQ(b.at(31, 0), 0x0000FFu);
    EXPECT_EQ(b.at(32, 0), 0xFFFF00u);
    // The sound after the save, output filters included, is the uninterrupted run's last stretch.
    std::vector<uint8_t> whole = read_file_bytes(file("a.wav")), resumed = read_file_bytes(file("b.wav"));
    const size_t header = 44;
    ASSERT_GT(resumed.size(), header + 1000);
    ASSERT_GT(whole.size(), resumed.size());
    EXPECT_TRUE(std::equal(resumed.begin() + header, resumed.end(), whole.end() - long(resumed.size() - header)));

    // The same load in a fresh process of the program: nothing of the saving run is left in memory.
    const std::string command = std::string(VQ2_M68K_BIN_DIR) + "/../vq2 --headless 10 --adf '" + demo + "' --load '" +
                                file("s.vq2s") + "' --input 5-10:right --shot '10:" + file("c.png") + "' --wav '" +
                                file("c.wav") + "' >/dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    EXPECT_TRUE(a == read_file_bytes(file("c.png")));
    EXPECT_TRUE(resumed == read_file_bytes(file("c.wav")));
}

// A run asked to load or save that could not has failed: the reason goes to standard error and
// the status is 1. A load failure stops the run before its first frame; a save failure ends the
// whole run with 1.
TEST_F(Harness, LoadAndSaveFailuresEndTheRunWithAReason)
{
    fs::create_directories(file("folder"));
    ASSERT_EQ(mkfifo(file("fifo").c_str(), 0600), 0);
    scratch.write("empty.vq2s", {});
    scratch.write("junk.vq2s", std::vector<uint8_t>(15, 'V'));
    for (const auto& [name, reason] : std::vector<std::pair<std::string, std::string>>{
             {"none.vq2s", "doesn't exist"},
             {"empty.vq2s", "is empty"},
             {"folder", "is a folder"},
             {"fifo", "is not a regular file"},
             {"junk.vq2s", "not a save this version can read"},
         }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(run({"--headless", "2", "--adf", demo, "--load", file(name), "--wav", file("load.wav")}), 1);
        const std::string caption = name == "junk.vq2s" ? "LOAD FAILED" : "NO QUICK SAVE YET";
        EXPECT_EQ(out, "load " + file(name) + ": " + caption + "\n");   // no frame ran
        EXPECT_EQ(err, "vq2: can't load " + file(name) + ": " + reason + "\n");
        EXPECT_FALSE(fs::exists(file("load.wav")));
    }

    // A character device like /dev/full, made here so no system device is at risk (root only).
    const bool have_device = mknod(file("full").c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;
    for (const auto& [target, reason] : std::vector<std::pair<std::string, std::string>>{
             {file("missing/s.vq2s"), "its folder doesn't exist"},
             {file("folder"), "is a folder"},
             {file("fifo"), "is not a regular file"},
             {file("full"), "is not a regular file"},
         }) {
        if (target == file("full") && !have_device) continue;
        SCOPED_TRACE(target);
        EXPECT_EQ(run({"--headless", "2", "--adf", demo, "--save-at", "1:" + target}), 1);
        EXPECT_EQ(out.rfind("save at frame 1: SAVE FAILED\naudio: ", 0), 0u) << out;   // the run went on
        EXPECT_TRUE(err.ends_with("\nvq2: save at frame 1: can't write " + target + ": " + reason + "\n")) << err;
    }
    EXPECT_TRUE(fs::is_fifo(file("fifo")));
    if (have_device) {
        EXPECT_TRUE(fs::is_character_file(file("full")));
    }

    // A record folder that isn't there: nothing runs.
    EXPECT_EQ(run({"--headless", "2", "--adf", demo, "--record", file("absent")}), 1);
    EXPECT_EQ(out, "");
    EXPECT_EQ(err, "vq2: --record: " + file("absent") + " doesn't exist\n");
    EXPECT_FALSE(fs::exists(file("absent")));
}

// Every file a run was asked to write and could not ends it with 1 and a reason, after the whole
// run; nothing is written through a link, nothing waits on a pipe, nothing is left half written.
TEST_F(Harness, FilesThatCannotBeWrittenEndTheRunWithAReason)
{
    fs::create_directories(file("folder"));
    ASSERT_EQ(mkfifo(file("fifo").c_str(), 0600), 0);
    const std::string target = scratch.write("target.png", {'o', 'l', 'd'});
    fs::create_symlink(target, file("link.png"));
    for (const auto& [path, reason] : std::vector<std::pair<std::string, std::string>>{
             {file("fifo"), "is not a regular file"},
             {file("link.png"), "is a link"},
             {file("folder"), "is a folder"},
             {file("missing/s.png"), "its folder doesn't exist"},
         }) {
        SCOPED_TRACE(path);
        EXPECT_EQ(run({"--headless", "3", "--adf", demo, "--shot", "3:" + path, "--shot", "2:" + file("fine.png")}), 1);
        EXPECT_TRUE(err.ends_with("\nvq2: shot at frame 3: can't write " + path + ": " + reason + "\n")) << err;
        EXPECT_TRUE(fs::is_regular_file(file("fine.png")));
    }
    EXPECT_TRUE(fs::is_fifo(file("fifo")));
    EXPECT_EQ(read_file_bytes(target), (std::vector<uint8_t>{'o', 'l', 'd'}));

    // A full disk: no PNG and no piece of one.
    fs::create_directories(file("full"));
    {
        FileSizeLimit full_disk(100000);   // a shot is 246,099 bytes
        EXPECT_EQ(run({"--headless", "2", "--adf", demo, "--shot", "2:" + file("full/s.png")}), 1);
    }
    EXPECT_TRUE(err.ends_with("\nvq2: shot at frame 2: can't write " + file("full/s.png") + ": file too large\n")) << err;
    EXPECT_TRUE(fs::is_empty(file("full")));

    // The WAV file, the trace and the record.
    EXPECT_EQ(run({"--headless", "2", "--adf", demo, "--wav", file("missing/w.wav")}), 1);
    EXPECT_TRUE(out.ends_with("wav " + file("missing/w.wav") + ": FAILED\n")) << out;
    EXPECT_TRUE(err.ends_with("\nvq2: --wav: can't write " + file("missing/w.wav") + ": its folder doesn't exist\n")) << err;
    fs::create_directories(file("trace"));
    ASSERT_EQ(mkfifo(file("trace/frame.txt").c_str(), 0600), 0);
    EXPECT_EQ(run({"--headless", "3", "--adf", demo, "--trace", "2:" + file("trace")}), 1);
    EXPECT_TRUE(err.ends_with("\nvq2: --trace: can't write " + file("trace") + "/frame.txt: is not a regular file\n")) << err;
    EXPECT_EQ(run({"--headless", "3", "--adf", demo, "--trace", "2:" + file("absent")}), 1);
    EXPECT_EQ(err, "vq2: --trace: " + file("absent") + " doesn't exist\n");
    EXPECT_EQ(out, "");   // no frame ran
    fs::create_directories(file("record"));
    ASSERT_EQ(mkfifo(file("record/coverage.bin").c_str(), 0600), 0);
    EXPECT_EQ(run({"--headless", "3", "--adf", demo, "--record", file("record")}), 1);
    EXPECT_TRUE(err.ends_with("\nvq2: --record: can't write " + file("record") + "/coverage.bin: is not a regular file\n")) << err;
    EXPECT_TRUE(fs::is_regular_file(file("record/coverage.txt")));
    EXPECT_TRUE(fs::is_fifo(file("record/coverage.bin")));
}

// Frames asked for outside the run, and files named by nothing, end the program before it runs.
TEST_F(Harness, FramesOutsideTheRunAndEmptyNamesAreRefused)
{
    struct { std::vector<std::string> args; std::string err; } cases[] = {
        {{"--shot", "31:" + file("c.png")}, "--shot: frame 31 is outside the run (frames 1 to 30)"},
        {{"--wide-shot", "0:" + file("c.png")}, "--wide-shot: frame 0 is outside the run (frames 1 to 30)"},
        {{"--trace", "40:" + file("")}, "--trace: frame 40 is outside the run (frames 1 to 30)"},
        {{"--poke", "31:100=FFFF"}, "--poke: frame 31 is outside the run (frames 1 to 30)"},
        {{"--input", "5:up,31-40:fire"}, "--input: frame 31 is outside the run (frames 1 to 30)"},
        {{"--input", "27:type=abc"}, "--input: frame 31 is outside the run (frames 1 to 30)"},
        {{"--section", "31:2"}, "--section: frame 31 is outside the run (frames 1 to 30)"},
        {{"--save-at", "31:" + file("s.vq2s")}, "--save-at: frame 31 is outside the run (frames 1 to 30)"},
        {{"--shot", "5:"}, "--shot: \"5:\" names no file"},
        {{"--trace", "5:"}, "--trace: \"5:\" names no folder"},
        {{"--wav", ""}, "--wav: names no file"},
        {{"--record", ""}, "--record: names no folder"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[1]);
        std::vector<std::string> args = {"--headless", "30", "--adf", demo};
        args.insert(args.end(), c.args.begin(), c.args.end());
        EXPECT_EQ(run(args), 2);
        EXPECT_EQ(err, "vq2: " + c.err + "\n");
        EXPECT_EQ(out, "");
    }
    EXPECT_EQ(run({"--headless", "-1", "--adf", demo, "--shot", "1:" + file("c.png")}), 2);
    EXPECT_EQ(err, "vq2: --shot: frame 1 is outside the run (it runs no frames)\n");
    EXPECT_FALSE(fs::exists(file("c.png")));
}

// The per-user data folder is made only by a run that writes into it.
TEST_F(Harness, DataFolderIsMadeOnlyWhenWrittenTo)
{
    unsetenv("VQ2_PREF_DIR");
    const char* old_xdg = std::getenv("XDG_DATA_HOME");
    const std::string saved_xdg = old_xdg ? old_xdg : "";
    setenv("XDG_DATA_HOME", file("xdg").c_str(), 1);
    host_data_dir_forget();
    const std::string data = file("xdg") + "/tarnwhistle/Velmar Quisk 2/";
    EXPECT_EQ(run({"--headless", "2", "--adf", demo}), 0) << err;
    EXPECT_FALSE(fs::exists(file("xdg")));
    EXPECT_EQ(run({"--headless", "2", "--adf", demo, "--save-at", "2:" + data + "s.vq2s"}), 0) << err;
    EXPECT_TRUE(fs::is_regular_file(data + "s.vq2s"));
    if (old_xdg) setenv("XDG_DATA_HOME", saved_xdg.c_str(), 1);
    else unsetenv("XDG_DATA_HOME");
}

TEST_F(Harness, ShakeAndFrameTimeLogs)
{
    setenv("VQ2_SHAKELOG", "", 1);
    setenv("VQ2_FRAMETIME", "", 1);
    ASSERT_EQ(run({"--headless", "2", "--adf", demo, "--input", "1:poke=AAC=FFFE,1:poke=AB0=FFFF,1:poke=22C4=00012345"}),
              0);
    // Counters unsigned, camera signed.
    EXPECT_NE(out.find("shake 1: counters 65534,0  speed 00012345  cam -1,0\n"), std::string::npos) << out;
    size_t at = out.find("frametime 2:");
    ASSERT_NE(at, std::string::npos) << out;
    int frame = 0;
    double game = -1, bookkeeping = -1, redraw = -1;
    char end = 0;
    EXPECT_EQ(std::sscanf(out.c_str() + at, "frametime %d: game %lf ms  bookkeeping %lf ms  redraw %lf ms%c", &frame,
                          &game, &bookkeeping, &redraw, &end),
              5)
        << out;
    EXPECT_GT(game, 0.0);
    EXPECT_EQ(end, '\n');
}

TEST_F(Harness, BootFailuresAndEmptyRuns)
{
    const KitBytes other_loader = kit_main_program(load_m68k_program("harness_demo"), false, {{0x16E00 + 5, {0xFF}}});
    const std::string bad = scratch.write("other.adf", kit_game_adf(other_loader));
    struct { std::vector<std::string> args; int status; std::string err; } cases[] = {
        {{"--headless", "5"}, 1, "no disk image (use --adf)\n"},
        {{"--headless", "5", "--adf", bad},
         1, "this release of Velmar Quisk 2 has a different loader; it isn't supported yet\n"},
        {{"--headless", "5", "--adf", file("missing.adf")}, 1, "can't read " + file("missing.adf") + ": doesn't exist\n"},
        {{"--headless", "0", "--adf", demo},
         1, "vq2: this build leaves out the application layer and its window: run with --headless N\n"},
        {{"--headless", "5", "--adf", demo, "--picture-shot", "0,0,640,400,1:p.png"}, 1,
         "vq2: --picture-shot needs the application layer, which this build leaves out\n"},
        {{"--headless", "1e3"}, 2, "vq2: --headless: \"1e3\" is not a decimal number\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args[c.args.size() - 1]);
        EXPECT_EQ(run(c.args), c.status);
        EXPECT_EQ(err, c.err);
        EXPECT_EQ(out, "");
    }

    // Negative N boots, runs no frame, prints the closing lines and writes a WAV of no samples.
    ASSERT_EQ(run({"--headless", "-3", "--adf", demo, "--wav", file("none.wav")}), 0) << err;
    EXPECT_EQ(out, "audio: peak 0.000, 0 of 0 frames with sound\nwav " + file("none.wav") + ": written\n");
    EXPECT_EQ(read_file_bytes(file("none.wav")).size(), 44u);
}

TEST_F(Harness, SectionJumpReports150FramesOn)
{
    // A program that ignores keys: the jump runs to its bounds, the report comes 150 frames after
    // the asked frame however many frames the jump ran, and the cheat word is back as it was.
    const std::string counter =
        scratch.write("counter.adf", kit_game_adf(kit_main_program(load_m68k_program("frame_counter"))));
    ASSERT_EQ(run({"--headless", "170", "--adf", counter, "--section", "10:2A", "--input", "5:poke=2552=0077,170:peek=594+2552"}), 0) << err;
    EXPECT_NE(out.find("section 2A asked at frame 10: 150 frames on, section 00, not playing\n"), std::string::npos) << out;
    EXPECT_EQ(out.find("section 2A asked at frame 10"), out.rfind("section 2A asked at frame 10"));
    EXPECT_NE(out.find("peek 170: 594=002A 2552=0077\n"), std::string::npos) << out;
    EXPECT_EQ(host_game.host_level_skip_countdown, 0);
}

TEST_F(Harness, ScriptedInputPerFrame)
{
    chip_reset();
    std::vector<HarnessInput> inputs(4);
    inputs[0] = {3, 3, {}, 0x45, 0, 0, 0, {0x100, 0x102}};                      // key pressed and released at 3
    inputs[1] = {2, 4, {1, 0, 0, 0, 1, 0}, -1, 0x100, 0xA1B2C3D4, 4, {}};       // up, fire; long poke at 2
    inputs[2] = {3, 5, {0, 0, 1, 0, 0, 1}, -1, 0x104, 0xABCD, 1, {}};           // left, fire2; byte poke at 3
    inputs[3] = {3, 3, {}, -1, 0x106, 0x12345, 2, {}};                          // word poke
    struct { int32_t frame; uint8_t joy[6]; } frames[] = {
        {1, {0, 0, 0, 0, 0, 0}}, {2, {1, 0, 0, 0, 1, 0}}, {3, {1, 0, 1, 0, 1, 1}},
        {5, {0, 0, 1, 0, 0, 1}}, {6, {0, 0, 0, 0, 0, 0}},
    };
    testing::internal::CaptureStdout();
    for (const auto& f : frames) {
        harness_scripted_input(inputs, f.frame);
        const uint8_t got[6] = {ports.joy_dirs[0], ports.joy_dirs[1], ports.joy_dirs[2], ports.joy_dirs[3], ports.joy_buttons[0], ports.joy_buttons[1]};
        for (int i = 0; i < 6; i++) EXPECT_EQ(got[i], f.joy[i]) << "frame " << f.frame << " bit " << i;
    }
    // The peek at frame 3 sees the long poked at frame 2, before frame 3's own pokes.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "peek 3: 100=A1B2 102=C3D4\n");
    EXPECT_EQ(bus_read16(0x104), 0xCD00u);
    EXPECT_EQ(bus_read16(0x106), 0x2345u);
    std::lock_guard<std::mutex> lock(cia.key_queue_mutex);
    ASSERT_EQ(cia.key_queue.size(), 2u);
    EXPECT_EQ(cia.key_queue[0].code, 0x45u);
    EXPECT_EQ(cia.key_queue[0].down, 1);
    EXPECT_EQ(cia.key_queue[1].code, 0x45u);
    EXPECT_EQ(cia.key_queue[1].down, 0);
}

// ---- Wide view ---------------------------------------------------------------------------------

// The level-like kit disk (tests/m68k/wide_level.s): its camera moves 2 pixels a frame, the ball
// sits 36 pixels left of the camera at line 60 and the item 300 right of it at line 100. Its
// picture is steady from frame 45 on.
class HarnessWide : public Harness {
protected:
    void SetUp() override
    {
        Harness::SetUp();
        level = scratch.write("level.adf", kit_game_adf(kit_main_program(load_m68k_program("wide_level"), true)));
    }
    std::string level;
};

constexpr uint32_t BALL = 0xEE2222, ITEM = 0xFFDD00;

// Whether a colour shows in columns [from, to) of a picture.
bool shows(const Picture& p, uint32_t colour, uint32_t from, uint32_t to)
{
    for (uint32_t y = 0; y < p.height; y++)
        for (uint32_t x = from; x < to && x < p.width; x++)
            if (p.at(x, y) == colour) return true;
    return false;
}

TEST_F(HarnessWide, WideShotsShowTheGamesWindowBetweenRedrawnSides)
{
    ASSERT_EQ(run({"--headless", "60", "--adf", level, "--wide-shot", "60:" + file("w.png"), "--shot",
                   "60:" + file("s.png")}),
              0)
        << err;
    Picture w = read_png(file("w.png")), s = read_png(file("s.png"));
    ASSERT_EQ(w.width, 368u);
    ASSERT_EQ(w.height, 208u);
    ASSERT_EQ(s.width, 320u);
    // The window (position 0x91, 288 wide) is column 16 of the plain shot and column 40 here.
    for (uint32_t y = 0; y < 208; y += 3)
        for (uint32_t x = 0; x < 288; x += 5) ASSERT_EQ(w.at(40 + x, y), s.at(16 + x, y)) << x << "," << y;
    EXPECT_TRUE(shows(w, BALL, 0, 40));
    EXPECT_TRUE(shows(w, ITEM, 328, 368));
    EXPECT_FALSE(shows(s, BALL, 0, 320)) << "only the wide view draws them";

    // The whole width redrawn matches the game's window too; the width is VQ2_SHOT_WIDTH's.
    setenv("VQ2_FULLSHOT", "1", 1);
    setenv("VQ2_SHOT_WIDTH", "513", 1);
    ASSERT_EQ(run({"--headless", "60", "--adf", level, "--wide-shot", "60:" + file("f.png")}), 0) << err;
    EXPECT_EQ(wide_extra_columns(), 112);
    Picture f = read_png(file("f.png"));
    ASSERT_EQ(f.width, 512u);
    for (uint32_t y = 0; y < 208; y += 3)
        for (uint32_t x = 0; x < 288; x += 5) ASSERT_EQ(f.at(112 + x, y), s.at(16 + x, y)) << x << "," << y;
    EXPECT_TRUE(shows(f, BALL, 112 - 40, 112));
}

TEST_F(HarnessWide, ComparisonImageAndLogsFindTheRedrawFaithful)
{
    setenv("VQ2_FLICKER", "1", 1);
    setenv("VQ2_WIDECHECK", "1", 1);
    setenv("VQ2_FRAMETIME", "1", 1);
    setenv("VQ2_OBJLOG", "1", 1);
    ASSERT_EQ(run({"--headless", "100", "--adf", level, "--shot", "60:" + file("c.diff.png"), "--shot",
                   "60:" + file("s.png")}),
              0)
        << err;
    Picture c = read_png(file("c.diff.png")), s = read_png(file("s.png"));
    ASSERT_EQ(c.width, 288u);
    ASSERT_EQ(c.height, 624u);
    for (uint32_t y = 0; y < 208; y++)
        for (uint32_t x = 0; x < 288; x++) {
            ASSERT_EQ(c.at(x, y), s.at(16 + x, y));
            ASSERT_EQ(c.at(x, 208 + y), s.at(16 + x, y)) << "the redraw";
            ASSERT_EQ(c.at(x, 416 + y), (s.at(16 + x, y) >> 2) & 0x3F3F3F) << "agreement, dimmed";
        }

    EXPECT_NE(out.find("redraw vs game  0.00%  bpl5 087000 blit 1 origin "), std::string::npos) << out;
    EXPECT_NE(out.find("tick joins: 50 checked, worst 0.00% off; whole-frame redraw 0.00% off; wide check (cam "),
              std::string::npos)
        << out;
    EXPECT_NE(out.find(",8): tiles 0.0% off, parallax 0.0% off, 2 objects (1 tile items); "), std::string::npos) << out;
    const size_t at = out.find("frametime 100:");
    ASSERT_NE(at, std::string::npos);
    double game = -1, bookkeeping = -1, redraw = -1;
    ASSERT_EQ(std::sscanf(out.c_str() + at, "frametime 100: game %lf ms  bookkeeping %lf ms  redraw %lf ms", &game,
                          &bookkeeping, &redraw),
              3);
    EXPECT_GT(redraw, 0.0);
    EXPECT_NE(err.find(" 32x16 at "), std::string::npos) << "the ball's capture";
    EXPECT_NE(err.find(",108 layer 0 (camera "), std::string::npos) << "the item's, at line 8 + 100";
}

TEST_F(HarnessWide, ASavedStateGivesTheSameNextWidePicture)
{
    // The next picture of an uninterrupted run; then a run that saves at its last frame and one
    // that loads that state. The wide view's history of cameras and captures is not part of a
    // save, so the loading run starts where the saving run left it.
    ASSERT_EQ(run({"--headless", "51", "--adf", level, "--wide-shot", "51:" + file("a.png")}), 0) << err;
    ASSERT_EQ(run({"--headless", "50", "--adf", level, "--save-at", "50:" + file("s.vq2s")}), 0) << err;
    ASSERT_EQ(run({"--headless", "1", "--adf", level, "--load", file("s.vq2s"), "--wide-shot", "1:" + file("b.png")}),
              0)
        << err;
    Picture a = read_png(file("a.png"));
    ASSERT_EQ(a.width, 368u);
    EXPECT_TRUE(a.pixels == read_png(file("b.png")).pixels);
}

TEST_F(HarnessWide, RumbleLogPrintsEventsAndThePadPairs)
{
    // Lives set to 3 and energy to 4, then, with the level in play, a life lost at frame 60 and a
    // hit at frame 70, which replaces the lost life's rumble. Lines only for pairs sent: a change
    // at once, a running pair again 150 ms after it was sent.
    setenv("VQ2_RUMBLELOG", "1", 1);
    ASSERT_EQ(run({"--headless", "90", "--adf", level, "--input",
                   "5:poke=2284=0003,5:poke=2286=0004,60:poke=2284=0002,70:poke=2286=0003"}),
              0)
        << err;
    std::string log;
    for (size_t at = 0; at < out.size();) {
        size_t end = out.find('\n', at);
        std::string line = out.substr(at, end - at + 1);
        if (line.starts_with("rumble") || line.starts_with("  pad")) log += line;
        at = end + 1;
    }
    EXPECT_EQ(log, "rumble at frame 60: lost a life\n"
                   "  pad at  1.200 s: D000 9000 for 300 ms\n"
                   "  pad at  1.350 s: D000 9000 for 300 ms\n"
                   "rumble at frame 70: hit\n"
                   "  pad at  1.400 s: 7000 B000 for 300 ms\n"
                   "  pad at  1.550 s: 7000 B000 for 300 ms\n"
                   "  pad at  1.570 s: 0000 0000 for 0 ms\n");
}

TEST_F(HarnessWide, WithoutALevelOnScreenTheWideShotsFallBack)
{
    setenv("VQ2_FLICKER", "1", 1);
    setenv("VQ2_WIDE", "1", 1);
    // The comparison image has nothing to compare: said, and the run ends with 1.
    ASSERT_EQ(run({"--headless", "5", "--adf", demo, "--wide-shot", "5:" + file("w.png"), "--shot",
                   "5:" + file("x.diff.png")}),
              1)
        << err;
    EXPECT_TRUE(err.ends_with("\nvq2: shot at frame 5: the wide view is not drawn in this frame\n")) << err;
    EXPECT_EQ(out.find("flicker"), std::string::npos);
    EXPECT_EQ(read_png(file("w.png")).width, 320u);
    EXPECT_TRUE(read_file_bytes(file("x.diff.png")).empty());
    EXPECT_EQ(wide_extra_columns(), 40);
}

}  // namespace
