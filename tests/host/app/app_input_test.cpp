#include <gtest/gtest.h>

#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#include "chipset/cia.h"
#include "chipset/custom.h"
#include "host/app/interactive.h"
#include "host/save/data_dir.h"
#include "host/platform/events.h"
#include "host/platform/gamepad.h"
#include "host/platform/init.h"
#include "host/wide/wide.h"
#include "tests/support/test_support.h"

using namespace sdl3;

namespace {

// A virtual gamepad's real SDL events through the program's event step and joystick step, with
// no window: the pad is read whatever has the focus.
class PadInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        setenv("VQ2_PREF_DIR", scratch.path.c_str(), 1);   // the menu reads the slots from here
        host_data_dir_forget();
        wide_reset();
        ASSERT_TRUE(SDL_Init(SDL_INIT_GAMEPAD)) << SDL_GetError();
        app = AppState{};
        app.context.settings = &app.settings;
        menu_state = MenuState{};
        first = attach("first pad");
        step(0);   // announced, opened, made the active pad
        ASSERT_NE(app.pad, nullptr);
        first_stick = SDL_GetGamepadJoystick(app.pad);
    }
    void TearDown() override
    {
        menu_state = MenuState{};
        for (SDL_JoystickID id : {first, second})
            if (id) SDL_DetachVirtualJoystick(id);
        step(0);   // the removals close the pads
        app = AppState{};
        SDL_Quit();
        unsetenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS");
        unsetenv("VQ2_PREF_DIR");
        host_data_dir_forget();
        ports = Ports{};
    }
    SDL_JoystickID attach(const char* name)
    {
        SDL_VirtualJoystickDesc desc{};
        desc.type = SDL_JOYSTICK_TYPE_GAMEPAD;
        desc.naxes = SDL_GAMEPAD_AXIS_COUNT;
        desc.nbuttons = SDL_GAMEPAD_BUTTON_COUNT;
        desc.name = name;
        const SDL_JoystickID id = SDL_AttachVirtualJoystick(&desc);
        EXPECT_NE(id, 0u) << SDL_GetError();
        return id;
    }
    static void step(uint64_t now)
    {
        app_handle_events(now);
        app_joystick_step(now);
    }
    void press(int button, bool down, uint64_t now = 0)
    {
        ASSERT_TRUE(SDL_SetJoystickVirtualButton(first_stick, button, down));
        step(now);
    }
    void stick_y(int16_t value, uint64_t now = 0)
    {
        ASSERT_TRUE(SDL_SetJoystickVirtualAxis(first_stick, SDL_GAMEPAD_AXIS_LEFTY, value));
        step(now);
    }

    ScratchFolder scratch;
    SDL_JoystickID first = 0, second = 0;
    SDL_Joystick* first_stick = nullptr;
};

constexpr uint64_t MS = 1'000'000;

TEST_F(PadInput, StickAndButtonsDriveTheGameOutsideALevel)
{
    // The stick counts beyond 12000 either way.
    struct {
        int16_t y;
        uint8_t up, down;
    } steps[] = {{-12000, 0, 0}, {-12001, 1, 0}, {-32768, 1, 0}, {12000, 0, 0}, {12001, 0, 1}, {0, 0, 0}};
    for (const auto& s : steps) {
        stick_y(s.y);
        EXPECT_EQ(ports.joy_dirs[0], s.up) << s.y;
        EXPECT_EQ(ports.joy_dirs[1], s.down) << s.y;
    }
    // Outside a level South fires; the shoulders ask for a quick save and a quick load; North
    // toggles smooth motion with its caption.
    press(SDL_GAMEPAD_BUTTON_SOUTH, true);
    EXPECT_EQ(ports.joy_buttons[0], 1);
    press(SDL_GAMEPAD_BUTTON_SOUTH, false);
    EXPECT_EQ(ports.joy_buttons[0], 0);
    press(SDL_GAMEPAD_BUTTON_LEFT_SHOULDER, true);
    EXPECT_EQ(app.save_requested, 1);
    press(SDL_GAMEPAD_BUTTON_RIGHT_SHOULDER, true);
    EXPECT_EQ(app.load_requested, 1);
    const int32_t smooth = app.settings.smooth_motion;
    press(SDL_GAMEPAD_BUTTON_NORTH, true);
    EXPECT_NE(app.settings.smooth_motion, smooth);
    EXPECT_EQ(app.caption.rfind("SMOOTH MOTION", 0), 0u) << app.caption;
    EXPECT_FALSE(menu_is_open());
}

TEST_F(PadInput, MenuRepeatsAndTheReleaseAfterLeavingIt)
{
    // Up held while Start opens the menu: the game's joystick lets go and the held direction
    // does nothing in the menu until it is released.
    stick_y(-30000);
    ASSERT_EQ(ports.joy_dirs[0], 1);
    press(SDL_GAMEPAD_BUTTON_START, true, 1000 * MS);
    ASSERT_TRUE(menu_is_open());
    EXPECT_EQ(ports.joy_dirs[0], 0);
    const int32_t page = menu_state.page;
    step(3000 * MS);
    EXPECT_EQ(menu_state.page, page);
    press(SDL_GAMEPAD_BUTTON_START, false, 3000 * MS);
    stick_y(0, 3000 * MS);

    // Down beyond 20000 on the page tabs: a page at once, again after 350 ms, then every 80 ms.
    stick_y(20000, 4000 * MS);
    EXPECT_EQ(menu_state.page, page);
    struct {
        uint64_t at_ms;
        int32_t pages;
    } repeats[] = {{4000, 1}, {4349, 1}, {4350, 2}, {4429, 2}, {4430, 3}};
    for (const auto& r : repeats) {
        stick_y(20001, r.at_ms * MS);
        EXPECT_EQ(menu_state.page, page + r.pages) << r.at_ms;
    }

    // East on the tabs goes back to the game; with the stick still down the pad counts for
    // nothing until all of it has been let go.
    press(SDL_GAMEPAD_BUTTON_EAST, true, 5000 * MS);
    ASSERT_FALSE(menu_is_open());
    press(SDL_GAMEPAD_BUTTON_EAST, false, 5000 * MS);
    EXPECT_EQ(ports.joy_dirs[1], 0);
    stick_y(0, 5100 * MS);
    EXPECT_EQ(ports.joy_dirs[1], 0);
    stick_y(30000, 5200 * MS);
    EXPECT_EQ(ports.joy_dirs[1], 1);
}

TEST_F(PadInput, TheLastPadUsedIsActiveAndARemovedOneIsReplaced)
{
    SDL_Gamepad* const first_pad = app.pad;
    second = attach("second pad");
    step(0);
    EXPECT_EQ(app.pad, first_pad);   // a pad added while one is active waits its turn

    int count = 0;
    SDL_JoystickID* ids = SDL_GetGamepads(&count);
    ASSERT_EQ(count, 2);
    SDL_free(ids);
    SDL_Gamepad* const second_pad = SDL_GetGamepadFromID(second);
    ASSERT_NE(second_pad, nullptr);
    ASSERT_TRUE(SDL_SetJoystickVirtualButton(SDL_GetGamepadJoystick(second_pad), SDL_GAMEPAD_BUTTON_WEST, true));
    step(0);
    EXPECT_EQ(app.pad, second_pad);

    SDL_DetachVirtualJoystick(second);
    second = 0;
    step(0);
    EXPECT_EQ(app.pad, first_pad);
    SDL_DetachVirtualJoystick(first);
    first = 0;
    step(0);
    EXPECT_EQ(app.pad, nullptr);
    EXPECT_EQ(app.context.pad_glyph_style, host_is_steam_deck() ? 0u : 1u);
}

TEST_F(PadInput, APadAdoptedAtStartIsOpenedOnceAndClosedOnItsRemoval)
{
    SDL_DetachVirtualJoystick(first);
    first = 0;
    step(0);
    ASSERT_EQ(app.pad, nullptr);

    // Start-up adopts a pad whose "added" event is still queued; the event finds it open. One
    // reference, so the removal's one close frees it: SDL no longer knows the pad by its id.
    second = attach("pad at start");
    app_adopt_first_pad();
    SDL_Gamepad* const pad = app.pad;
    ASSERT_NE(pad, nullptr);
    step(0);
    EXPECT_EQ(app.pad, pad);
    SDL_DetachVirtualJoystick(second);
    const SDL_JoystickID removed = second;
    second = 0;
    step(0);
    EXPECT_EQ(app.pad, nullptr);
    EXPECT_EQ(SDL_GetGamepadFromID(removed), nullptr);
}

// Real SDL key events through the program's event step, to the Amiga keyboard queue.
class KeyInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("VQ2_PREF_DIR", scratch.path.c_str(), 1);   // the menu reads the slots from here
        host_data_dir_forget();
        ASSERT_TRUE(SDL_Init(SDL_INIT_EVENTS)) << SDL_GetError();
        fresh();
    }
    void TearDown() override
    {
        fresh();
        SDL_Quit();
        unsetenv("VQ2_PREF_DIR");
        host_data_dir_forget();
    }
    static void fresh()
    {
        app = AppState{};
        app.context.settings = &app.settings;
        menu_state = MenuState{};
        std::lock_guard<std::mutex> lock(cia.key_queue_mutex);
        cia.key_queue.clear();
    }
    ScratchFolder scratch;
};

struct Key {
    SDL_Scancode scancode;
    bool down;
};

TEST_F(KeyInput, EveryKeyTheGameSawGoDownGoesUp)
{
    struct Case {
        const char* what;
        std::vector<Key> keys;
        std::vector<std::pair<uint32_t, uint8_t>> amiga;   // raw key, down
    } cases[] = {
        // At the level prompt the digit goes to the game; released after Return, whose press
        // gives the hotkeys back, it still goes up.
        {"M, 1, Return, then 1 let go",
         {{SDL_SCANCODE_M, true}, {SDL_SCANCODE_M, false}, {SDL_SCANCODE_1, true}, {SDL_SCANCODE_RETURN, true},
          {SDL_SCANCODE_RETURN, false}, {SDL_SCANCODE_1, false}},
         {{0x37, 1}, {0x37, 0}, {0x01, 1}, {0x44, 1}, {0x44, 0}, {0x01, 0}}},
        // 1 pressed as the quick-save key never reached the game: its release does not either.
        {"1 as quick save, then M, then 1 let go",
         {{SDL_SCANCODE_1, true}, {SDL_SCANCODE_M, true}, {SDL_SCANCODE_M, false}, {SDL_SCANCODE_1, false}},
         {{0x37, 1}, {0x37, 0}}},
        // A key held while Escape opens the menu goes up when let go in the menu.
        {"A held into the menu",
         {{SDL_SCANCODE_A, true}, {SDL_SCANCODE_ESCAPE, true}, {SDL_SCANCODE_ESCAPE, false}, {SDL_SCANCODE_A, false}},
         {{0x20, 1}, {0x20, 0}}},
    };
    for (const Case& c : cases) {
        fresh();
        for (const Key& k : c.keys) {
            SDL_Event e{};
            e.type = k.down ? SDL_EVENT_KEY_DOWN : SDL_EVENT_KEY_UP;
            e.key.scancode = k.scancode;
            e.key.down = k.down;
            ASSERT_TRUE(SDL_PushEvent(&e)) << SDL_GetError();
            app_handle_events(0);
        }
        std::vector<std::pair<uint32_t, uint8_t>> seen;
        for (const KeyEvent& k : cia.key_queue) seen.emplace_back(k.code, k.down);
        EXPECT_EQ(seen, c.amiga) << c.what;
    }
    EXPECT_TRUE(menu_is_open());
}

}  // namespace
