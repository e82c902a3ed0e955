// The disk screen's rows, layout and hit test, and its loop on SDL's offscreen video driver with
// pushed events.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <sstream>
#include <thread>

#include "host/game/boot.h"
#include "host/save/data_dir.h"
#include "host/disk/disk_image.h"
#include "host/platform/gamepad.h"
#include "host/platform/timer.h"
#include "tests/support/test_support.h"
#include "tests/ui/finder_support.h"
#include "tools/diskkit/diskkit.h"
#include "ui/finder.h"
#include "ui/finder_search.h"
#include "ui/render.h"

using namespace sdl3;

namespace {

using Paths = std::vector<std::string>;

std::vector<float> tops(const Paths& candidates)
{
    FinderScreen screen;
    finder_build_items(screen, candidates);
    std::vector<float> out;
    for (const FinderRowBox& b : finder_row_layout(screen)) out.push_back(b.top);
    return out;
}

TEST(FinderLayout, RowTops)
{
    EXPECT_EQ(tops({}), (std::vector<float>{414, 494, 574}));
    EXPECT_EQ(tops({"a.adf"}), (std::vector<float>{454, 568, 648, 728}));
    // Two found rows: as they come Quit would end at 894, past the list's foot at 832; the fixed
    // rows stand compact from there up.
    EXPECT_EQ(tops({"a.adf", "b.adf"}), (std::vector<float>{454, 548, 656, 716, 776}));
    FinderScreen screen;
    finder_build_items(screen, {"a.adf"});
    const std::vector<FinderRowBox> boxes = finder_row_layout(screen);
    EXPECT_EQ(boxes[0].height, 86);
    EXPECT_EQ(boxes[1].height, 72);
}

TEST(FinderLayout, HitTest)
{
    FinderScreen screen;
    finder_build_items(screen, {});
    const float W = 1920;
    struct {
        float x, y;
        int row;
    } cases[] = {
        {96, 420, -1},   {96.5f, 420, 0}, {1823.5f, 420, 0}, {1824, 420, -1},   // x strictly inside 96 .. W - 96
        {500, 414, 0},   {500, 485.9f, 0}, {500, 486, -1}, {500, 493.9f, -1},   // the gap between rows
        {500, 494, 1},   {500, 645.9f, 2}, {500, 646, -1},  {500, 413.9f, -1},
    };
    for (const auto& c : cases) EXPECT_EQ(finder_hit_row(screen, c.x, c.y, W), c.row) << c.x << "," << c.y;
}

Paths disks(int n)
{
    Paths out;
    for (int i = 0; i < n; i++) out.push_back("/d/disk" + std::to_string(i) + ".adf");
    return out;
}

// Any number of found disks, any row selected, any design width: the rows shown lie in the card
// between the found heading (428) or the explanation and the separator (844), apart from each
// other; the selected row and the fixed rows are always among them, and only they are hit.
TEST(FinderLayout, ListKeepsToItsAreaAndShowsTheSelection)
{
    for (int n = 0; n <= 12; n++) {
        FinderScreen screen;
        finder_build_items(screen, disks(n));
        const int rows = int(screen.items.size());
        for (int selected = 0; selected < rows; selected++) {
            screen.selected = selected;
            finder_keep_in_view(screen);
            const std::vector<FinderRowBox> boxes = finder_row_layout(screen);
            ASSERT_EQ(int(boxes.size()), rows);
            SCOPED_TRACE(testing::Message() << n << " found, row " << selected << " selected");
            EXPECT_TRUE(boxes[size_t(selected)].shown);
            float last_bottom = n > 0 ? 428 + 15 : 372 + 23;   // the heading, else the explanation
            int found_shown = 0;
            for (int i = 0; i < rows; i++) {
                const FinderRowBox& b = boxes[size_t(i)];
                if (i >= n) {
                    EXPECT_TRUE(b.shown) << "fixed row " << i;
                }
                if (!b.shown) continue;
                if (i < n) found_shown++;
                EXPECT_GT(b.top, last_bottom) << "row " << i;   // apart, in order
                last_bottom = b.top + b.height;
            }
            EXPECT_LT(last_bottom, 844);
            EXPECT_EQ(found_shown, std::min(n, finder_found_shown(screen.items)));
            for (float W : {1500.0f, 1920.0f, 2560.0f}) {
                for (int i = 0; i < rows; i++) {
                    const FinderRowBox& b = boxes[size_t(i)];
                    const float mid = b.top + b.height / 2;
                    // The hit band lies inside the card (96 .. W - 96); hidden rows are never hit.
                    EXPECT_EQ(finder_hit_row(screen, W - 96.5f, mid, W) == i, b.shown);
                    EXPECT_EQ(finder_hit_row(screen, W - 96, mid, W), -1);
                }
            }
        }
    }
}

// Keys move the list by the least that shows the selection; the wheel scrolls it and drags a
// found selection along; a fixed row selected leaves the list where it is.
TEST(FinderLayout, ScrollFollowsTheSelection)
{
    FinderScreen screen;
    finder_build_items(screen, disks(6));
    ASSERT_EQ(finder_found_shown(screen.items), 2);
    const int scroll_after_down[] = {0, 0, 1, 2, 3, 4, 4, 4, 4};   // selecting rows 0 .. 8
    for (int row = 0; row < 9; row++) {
        screen.selected = row;
        finder_keep_in_view(screen);
        EXPECT_EQ(screen.scroll, scroll_after_down[row]) << row;
    }
    screen.selected = 5;
    finder_keep_in_view(screen);
    screen.selected = 4;   // up within the rows shown: no scroll
    finder_keep_in_view(screen);
    EXPECT_EQ(screen.scroll, 4);
    screen.selected = 3;
    finder_keep_in_view(screen);
    EXPECT_EQ(screen.scroll, 3);

    finder_scroll_by(screen, -2);   // rows 1 and 2 shown: the selection (3) comes along to 2
    EXPECT_EQ(screen.scroll, 1);
    EXPECT_EQ(screen.selected, 2);
    finder_scroll_by(screen, -5);
    EXPECT_EQ(screen.scroll, 0);
    EXPECT_EQ(screen.selected, 1);
    screen.selected = 7;            // "Choose a WHDLoad folder…"
    finder_scroll_by(screen, 9);
    EXPECT_EQ(screen.scroll, 4);
    EXPECT_EQ(screen.selected, 7);

    // The bar beside the list: track over the two rows shown, thumb a third of it, at the end.
    const FinderScrollBar bar = finder_scroll_bar(screen);
    EXPECT_FLOAT_EQ(bar.top, 454);
    EXPECT_FLOAT_EQ(bar.height, 94 + 86);
    EXPECT_FLOAT_EQ(bar.thumb_height, 180.0f / 3);
    EXPECT_FLOAT_EQ(bar.thumb_top + bar.thumb_height, 454 + 180);
    finder_build_items(screen, disks(1));
    EXPECT_EQ(finder_scroll_bar(screen).height, 0);
}

TEST(FinderLayout, DesignPoint)
{
    struct {
        float x, y, scale;
        int height;
        float dx, dy;
    } cases[] = {
        {960, 540, 1, 1080, 960, 540},
        {480, 207, 0.5f, 540, 960, 414},
        // 1000 x 1000: the width sets the scale (1500 units across), the design space is centred.
        {100, 140 + 414 * (1000 / 1500.0f), 1000 / 1500.0f, 1000, 150, 414},
    };
    for (const auto& c : cases) {
        const SDL_FPoint p = finder_design_point(c.x, c.y, c.scale, c.height);
        EXPECT_NEAR(p.x, c.dx, 1e-3);
        EXPECT_NEAR(p.y, c.dy, 1e-3);
    }
}

TEST(FinderRows, TitlesSubtitlesAndFixedRows)
{
    ScopedEnv home("HOME", "/home/player/");
    struct {
        const char* path;
        const char* title;
        const char* subtitle;
    } cases[] = {
        {"/home/player/Downloads/x.adf", "x.adf", "~/Downloads"},
        {"/home/player/x.adf", "x.adf", "~"},
        {"/home/players/x.adf", "x.adf", "/home/players"},   // only begins with the home folder's name
        {"/media/usb/Quisk", "Quisk", "/media/usb"},
        {"C:\\games\\disk.adz", "disk.adz", "C:\\games"},
        {"disk.adf", "disk.adf", ""},
    };
    for (const auto& c : cases) {
        FinderScreen screen;
        finder_build_items(screen, {c.path});
        ASSERT_EQ(screen.items.size(), 4u);
        EXPECT_EQ(screen.items[0].title, c.title);
        EXPECT_EQ(screen.items[0].subtitle, c.subtitle) << c.path;
        EXPECT_EQ(screen.items[0].path, c.path);
        EXPECT_EQ(screen.items[0].type, found_disk);
        EXPECT_EQ(screen.items[0].icon, 0xE161);
    }
    FinderScreen screen;
    finder_build_items(screen, {});
    ASSERT_EQ(screen.items.size(), 3u);
    EXPECT_EQ(screen.items[0].title, "Choose a disk image\u2026");
    EXPECT_EQ(screen.items[1].title, "Choose a WHDLoad folder\u2026");
    EXPECT_EQ(screen.items[2].title, "Quit");
    EXPECT_EQ(screen.items[0].type, choose_image);
    EXPECT_EQ(screen.items[1].type, choose_folder);
    EXPECT_EQ(screen.items[2].type, quit_program);
    EXPECT_EQ(screen.items[1].icon, 0xE2C8);
    EXPECT_EQ(screen.items[2].subtitle, "");
}

TEST(FinderAttempts, RefusalSetsTheMessage)
{
    FinderScreen screen;
    screen.message = "first";
    const FinderInstall refuse = [](const std::string&, std::string& error) {
        error = "that isn't an Amiga disk image";
        return false;
    };
    EXPECT_FALSE(finder_try_install(refuse, screen, "/x/y/junk.adf"));
    EXPECT_EQ(screen.message, "junk.adf: that isn't an Amiga disk image");
    EXPECT_TRUE(finder_try_install([](const std::string&, std::string&) { return true; }, screen, "/x/ok.adf"));
    EXPECT_EQ(screen.message, "junk.adf: that isn't an Amiga disk image");
}

TEST(FinderPacing, FallbackDelay)
{
    EXPECT_EQ(finder_pacing_delay_ns(0, 0), FINDER_MIN_FRAME_NS);
    EXPECT_EQ(finder_pacing_delay_ns(1000, 1000 + 2'000'000), FINDER_MIN_FRAME_NS - 2'000'000);
    EXPECT_EQ(finder_pacing_delay_ns(0, FINDER_MIN_FRAME_NS), 0u);
    EXPECT_EQ(finder_pacing_delay_ns(0, 16'666'667), 0u);   // vertical sync at 60 Hz
}

// The loop on a 960 x 540 window: design units are two pixels.
class FinderLoopTest : public ::testing::Test {
protected:
    FinderWindow win;
    FinderLoop loop;
    Paths tried;
    std::vector<std::string> accepted;
    TempTree tree;
    ScopedEnv home{"HOME", tree.at("home")};
    ScopedEnv no_portal{"DBUS_SESSION_BUS_ADDRESS", std::nullopt};   // dialogs run the stand-in zenity

    void start(const Paths& candidates, const std::string& message = "")
    {
        finder_loop_start(loop, win.window, win.renderer, [this](const std::string& path, std::string& error) {
            tried.push_back(path);
            if (std::find(accepted.begin(), accepted.end(), path) != accepted.end()) return true;
            error = "refused";
            return false;
        }, candidates, message, 1, "/data");
    }
    void TearDown() override { finder_loop_end(loop); }

    static void key(SDL_Scancode code, bool repeat = false)
    {
        SDL_Event e{};
        e.key.type = SDL_EVENT_KEY_DOWN;
        e.key.scancode = code;
        e.key.down = true;
        e.key.repeat = repeat;
        ASSERT_TRUE(SDL_PushEvent(&e));
    }
    static void mouse(SDL_EventType type, float design_x, float design_y, uint8_t button = 1)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_EVENT_MOUSE_MOTION) {
            e.motion.x = design_x / 2;
            e.motion.y = design_y / 2;
        } else {
            e.button.x = design_x / 2;
            e.button.y = design_y / 2;
            e.button.button = button;
            e.button.down = true;
        }
        ASSERT_TRUE(SDL_PushEvent(&e));
    }
    static void drop(const char* path)
    {
        SDL_Event e{};
        e.drop.type = SDL_EVENT_DROP_FILE;
        e.drop.data = path;
        ASSERT_TRUE(SDL_PushEvent(&e));
    }
    bool frame() { return finder_loop_frame(loop); }
};

TEST_F(FinderLoopTest, KeysRepeatsAndEnds)
{
    start({});
    EXPECT_EQ(loop.screen.selected, 0);
    EXPECT_TRUE(loop.screen.pad_input);
    struct {
        std::vector<std::pair<SDL_Scancode, bool>> keys;   // (key, repeat) pushed before the frame
        int selected;
    } steps[] = {
        {{{SDL_SCANCODE_UP, false}}, 0},                              // up on the first row
        {{{SDL_SCANCODE_DOWN, false}}, 1},
        {{{SDL_SCANCODE_DOWN, true}}, 2},                             // repeats move too
        {{{SDL_SCANCODE_DOWN, true}}, 2},                             // down on the last row
        {{{SDL_SCANCODE_UP, false}, {SDL_SCANCODE_UP, true}}, 1},     // one move per frame
        {{{SDL_SCANCODE_RETURN, true}, {SDL_SCANCODE_SPACE, true}, {SDL_SCANCODE_ESCAPE, true}}, 1},   // held: once
    };
    for (const auto& s : steps) {
        for (const auto& k : s.keys) key(k.first, k.second);
        ASSERT_TRUE(frame());
        EXPECT_EQ(loop.screen.selected, s.selected);
    }
    EXPECT_FALSE(loop.screen.pad_input);
    key(SDL_SCANCODE_AC_BACK);
    EXPECT_FALSE(frame());
    EXPECT_TRUE(loop.ended);
    EXPECT_EQ(loop.result, "");
}

TEST_F(FinderLoopTest, DownAndReturnInOneFrameConfirmTheRowBelow)
{
    accepted = {"/b/second.adf"};
    start({"/a/first.adf", "/b/second.adf"});
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(frame());
    EXPECT_EQ(tried, Paths{"/b/second.adf"});
    EXPECT_EQ(loop.result, "/b/second.adf");
}

TEST_F(FinderLoopTest, RefusedRowKeepsRunningAndTriesAgain)
{
    start({"/a/first.adf"}, "disk.adf: can't read it");
    EXPECT_EQ(loop.screen.message, "disk.adf: can't read it");
    key(SDL_SCANCODE_SPACE);
    EXPECT_TRUE(frame());
    EXPECT_EQ(loop.screen.message, "first.adf: refused");
    key(SDL_SCANCODE_RETURN);
    EXPECT_TRUE(frame());
    EXPECT_EQ(tried.size(), 2u);
    EXPECT_EQ(loop.screen.selected, 0);
}

TEST_F(FinderLoopTest, MouseSelectsAndClicks)
{
    start({});
    ASSERT_TRUE(frame());
    mouse(SDL_EVENT_MOUSE_MOTION, 600, 500);   // row 1
    ASSERT_TRUE(frame());
    EXPECT_EQ(loop.screen.selected, 1);
    // On the margins and between rows nothing happens.
    mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, 96, 600);
    mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, 1824, 600);
    mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, 600, 488);
    ASSERT_TRUE(frame());
    EXPECT_EQ(loop.screen.selected, 1);
    EXPECT_TRUE(loop.screen.pad_input);   // the mouse leaves the hint row as it was
    mouse(SDL_EVENT_MOUSE_BUTTON_DOWN, 600, 600, 3);   // Quit, right button
    EXPECT_FALSE(frame());
    EXPECT_EQ(loop.screen.selected, 2);
    EXPECT_EQ(loop.result, "");
}

// The wheel scrolls the found list a notch at a time, fractions added up, "natural" scrolling
// reversed, and selects the row then under the pointer.
TEST_F(FinderLoopTest, WheelScrollsTheFoundList)
{
    start(disks(6));
    ASSERT_TRUE(frame());
    auto wheel = [](float y, bool flipped, float design_x, float design_y) {
        SDL_Event e{};
        e.wheel.type = SDL_EVENT_MOUSE_WHEEL;
        e.wheel.y = y;
        e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
        e.wheel.mouse_x = design_x / 2;
        e.wheel.mouse_y = design_y / 2;
        ASSERT_TRUE(SDL_PushEvent(&e));
    };
    struct {
        float y;
        bool flipped;
        float pointer_y;   // design units
        int scroll, selected;
    } steps[] = {
        {-1, false, 500, 1, 1},    // down a notch: rows 1 and 2 shown, the pointer on the first
        {-2, false, 600, 3, 4},    // two more, the pointer on the second shown
        {1, true, 400, 4, 4},      // flipped: down again; the pointer above the list keeps the selection
        {0.5f, false, 400, 4, 4},  // half a notch up: nothing yet
        {0.5f, false, 400, 3, 4},  // the other half
        {-9, false, 760, 4, 7},    // past the end; the pointer on the compact "Choose a WHDLoad folder…"
    };
    for (const auto& s : steps) {
        wheel(s.y, s.flipped, 600, s.pointer_y);
        ASSERT_TRUE(frame());
        EXPECT_EQ(loop.screen.scroll, s.scroll) << s.y;
        EXPECT_EQ(loop.screen.selected, s.selected) << s.y;
    }
}

TEST_F(FinderLoopTest, StickMovesOnceUntilReleased)
{
    start({});
    SDL_VirtualJoystickDesc desc{};
    desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
    desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
    desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
    desc.name = "test pad";
    const SDL_JoystickID id = SDL_AttachVirtualJoystick(&desc);
    ASSERT_NE(id, 0u) << SDL_GetError();
    ASSERT_TRUE(frame());   // the pad is announced, opened and made the active one
    ASSERT_NE(loop.gamepad, nullptr);
    SDL_Joystick* stick = SDL_GetGamepadJoystick(loop.gamepad);
    struct {
        int16_t value;
        int selected;
    } steps[] = {{30000, 1}, {32767, 1}, {20000, 1}, {20001, 2}, {0, 2}, {-20001, 1}, {-32768, 1}, {0, 1}, {-30000, 0}};
    for (const auto& s : steps) {
        ASSERT_TRUE(SDL_SetJoystickVirtualAxis(stick, SDL_GAMEPAD_AXIS_LEFTY, s.value));
        ASSERT_TRUE(frame());
        EXPECT_EQ(loop.screen.selected, s.selected) << s.value;
    }
    // A face button confirms and brings the pad glyphs back.
    key(SDL_SCANCODE_DOWN);
    ASSERT_TRUE(frame());
    EXPECT_FALSE(loop.screen.pad_input);
    ASSERT_TRUE(SDL_SetJoystickVirtualButton(stick, SDL_GAMEPAD_BUTTON_EAST, true));
    EXPECT_FALSE(frame());
    EXPECT_TRUE(loop.screen.pad_input);
    EXPECT_EQ(loop.result, "");
    SDL_DetachVirtualJoystick(id);
}

TEST_F(FinderLoopTest, DroppedFiles)
{
    accepted = {"/good/disk.adz"};
    start({});
    drop(nullptr);
    drop("/bad/junk.adf");
    ASSERT_TRUE(frame());
    EXPECT_EQ(tried, Paths{"/bad/junk.adf"});
    EXPECT_EQ(loop.screen.message, "junk.adf: refused");
    drop("/good/disk.adz");
    EXPECT_FALSE(frame());
    EXPECT_EQ(loop.result, "/good/disk.adz");
}

#ifdef VQ2_TEST_HOOKS
// The test path waits 800 ms, then is tried once.
TEST_F(FinderLoopTest, TestDropPath)
{
    for (bool good : {false, true}) {
        ScopedEnv env("VQ2_TEST_DROP", "/t/test.adf");
        tried.clear();
        accepted = good ? Paths{"/t/test.adf"} : Paths{};
        finder_loop_end(loop);
        start({});
        ASSERT_TRUE(frame());
        EXPECT_TRUE(tried.empty());
        while (SDL_GetTicksNS() - loop.start_ns <= 800'000'000) SDL_Delay(20);
        EXPECT_EQ(frame(), !good);
        EXPECT_EQ(tried, Paths{"/t/test.adf"});
        if (good) {
            EXPECT_EQ(loop.result, "/t/test.adf");
        } else {
            EXPECT_EQ(loop.screen.message, "test.adf: refused");
            ASSERT_TRUE(frame());
            EXPECT_EQ(tried.size(), 1u);
        }
    }
}
#endif

// A stand-in for zenity on PATH: writes its arguments, one a line, and answers with a path.
struct FakeDialog {
    TempTree bin;
    ScopedEnv path;
    explicit FakeDialog(const std::string& answer, int status = 0) : path("PATH", bin.root)
    {
        const std::string script = bin.at("zenity");
        std::ofstream(script) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << bin.at("args") << "\necho '" << answer
                              << "'\nexit " << status << "\n";
        chmod(script.c_str(), 0755);
    }
    std::string args() const
    {
        std::stringstream s;
        s << std::ifstream(bin.at("args")).rdbuf();
        return s.str();
    }
};

TEST_F(FinderLoopTest, FileDialogChoiceIsTried)
{
    accepted = {"/chosen/my disk.adf"};
    start({});
    FakeDialog dialog("/chosen/my disk.adf");
    key(SDL_SCANCODE_RETURN);   // "Choose a disk image…"
    for (int i = 0; i < 500 && frame(); i++) SDL_Delay(10);
    EXPECT_EQ(loop.result, "/chosen/my disk.adf");
    EXPECT_EQ(dialog.args(), "--file-selection\n--filename=" + tree.at("home/Downloads/") +
                                 "\n--file-filter=Amiga disk images | *.adf *.ADF *.adz *.ADZ *.zip *.ZIP\n"
                                 "--file-filter=All files | *\n");
}

TEST_F(FinderLoopTest, NoDialogProgramSaysSo)
{
    start({});
    TempTree empty;
    ScopedEnv path("PATH", empty.root);
    key(SDL_SCANCODE_DOWN);
    key(SDL_SCANCODE_RETURN);   // "Choose a WHDLoad folder…"
    ASSERT_TRUE(frame());
    EXPECT_NE(loop.screen.message.find("zenity"), std::string::npos) << loop.screen.message;
    EXPECT_NE(loop.screen.message.find("drop the disk image on this window"), std::string::npos);
}

// A choice that arrives after its showing ended, or for an earlier showing, is never installed.
TEST_F(FinderLoopTest, StaleDialogChoiceIsDropped)
{
    start({});
    void* first = reinterpret_cast<void*>(loop.showing);
    finder_loop_end(loop);
    const char* late[] = {"/late/disk.adf", nullptr};
    finder_dialog_callback(first, late, -1);
    start({});
    finder_dialog_callback(first, late, -1);
    const char* cancelled[] = {nullptr};
    finder_dialog_callback(reinterpret_cast<void*>(loop.showing), cancelled, -1);
    ASSERT_TRUE(frame());
    EXPECT_TRUE(tried.empty());
    EXPECT_EQ(loop.screen.message, "");
    const char* chosen[] = {"/now/disk.adf", "/now/other.adf", nullptr};
    finder_dialog_callback(reinterpret_cast<void*>(loop.showing), chosen, 0);
    ASSERT_TRUE(frame());
    EXPECT_EQ(tried, Paths{"/now/disk.adf"});
}

// The whole screen: the search finds a kit disk in Downloads, Return boots it and the kept copy
// is written; a dropped disk boots the same way; closing the window leaves.
TEST_F(FinderLoopTest, ScreenRunEndToEnd)
{
    ScopedEnv pref("VQ2_PREF_DIR", tree.folder("data"));
    host_data_dir_forget();
    const std::vector<uint8_t> adf = kit_game_adf(kit_main_program({0x70, 0x01, 0x60, 0xFE}));
    const std::string found = tree.file("home/Downloads/Velmar Quisk 2.adf", adf);
    tree.file("home/Downloads/quisk-junk.adf", 100);
    const std::string dropped = tree.file("elsewhere/disk.adz", kit_gzip(adf));

    key(SDL_SCANCODE_RETURN);
    EXPECT_EQ(finder_screen_run(win.window, win.renderer, boot_and_keep_disk, "", 1, "/data"), found);
    EXPECT_EQ(read_file_bytes(tree.at("data/disk.adf")), adf);

    std::remove(found.c_str());
    drop(dropped.c_str());
    EXPECT_EQ(finder_screen_run(win.window, win.renderer, boot_and_keep_disk, "", 1, "/data"), dropped);

    SDL_Event quit{};
    quit.type = SDL_EVENT_QUIT;
    SDL_PushEvent(&quit);
    EXPECT_EQ(finder_screen_run(win.window, win.renderer, boot_and_keep_disk, "", 1, "/data"), "");
    host_data_dir_forget();
    disk_image.clear();
}

}  // namespace
