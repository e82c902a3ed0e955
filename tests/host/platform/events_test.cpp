/*
 * Checks how the platform layer turns SDL2 scancodes and pad types into SDL3 numbers, then checks
 * its event queue and gamepad calls. Events pushed in SDL3 form come back in the order and form
 * they went in, and key names and scancodes map both ways. With no pad attached, the gamepad calls
 * answer empty, null, false or zero. The queue test starts with SDL_Init and drains leftover
 * events so it sees only its own, and each SDL test ends with SDL_Quit.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host/platform/events.h"
#include "host/platform/gamepad.h"
#include "host/platform/init.h"
#include "host/platform/sdl2_numbers.h"

using namespace sdl3;

namespace {

TEST(PlatformEvents, Sdl2ScancodesAndPadTypesTakeSdl3Numbers)
{
    // SDL2 270 is AC Back (282 in SDL3); SDL2 282 is Sleep (258); keys below 257 agree; SDL2's
    // browser key has no SDL3 counterpart.
    struct { int sdl2; int sdl3; } keys[] = {
        {4, 4}, {40, 40}, {127, 127}, {230, 230}, {257, 257}, {262, 127}, {264, 0}, {268, 280}, {270, 282},
        {274, 286}, {275, 0}, {281, 270}, {282, 258}, {290, 290}, {291, 0}, {-1, 0},
    };
    // Each row is checked forward. The reverse is checked only where an SDL3 key exists and is not
    // shared: 262 and 127 both map to 127, and 127 maps back to 127, so the reverse can never
    // yield 262.
    for (const auto& k : keys) {
        SCOPED_TRACE(k.sdl2);
        EXPECT_EQ(int(scancode_from_sdl2(k.sdl2)), k.sdl3);
        if (k.sdl3 != 0 && k.sdl2 != 262) {
            EXPECT_EQ(scancode_to_sdl2(SDL_Scancode(k.sdl3)), k.sdl2);
        }
    }
    // An SDL3 key that SDL2 lacks answers 0 in the reverse direction, just as an SDL2 key that
    // SDL3 lacks does in the forward one.
    EXPECT_EQ(scancode_to_sdl2(SDL_Scancode(271)), 0);   // SDL3's play/pause: no SDL2 key

    // SDL2 orders its pad types otherwise; its Luna, Stadia, Shield and virtual pads are standard.
    struct { int sdl2; SDL_GamepadType sdl3; } pads[] = {
        {0, SDL_GAMEPAD_TYPE_UNKNOWN},  {1, SDL_GAMEPAD_TYPE_XBOX360},
        {2, SDL_GAMEPAD_TYPE_XBOXONE},  {3, SDL_GAMEPAD_TYPE_PS3},
        {4, SDL_GAMEPAD_TYPE_PS4},      {5, SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_PRO},
        {6, SDL_GAMEPAD_TYPE_STANDARD}, {7, SDL_GAMEPAD_TYPE_PS5},
        {8, SDL_GAMEPAD_TYPE_STANDARD}, {10, SDL_GAMEPAD_TYPE_STANDARD},
        {11, SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_LEFT}, {13, SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_PAIR},
        {14, SDL_GAMEPAD_TYPE_STANDARD}, {-1, SDL_GAMEPAD_TYPE_STANDARD},
    };
    // Code -1 and the unlisted ones such as 14 fall back to STANDARD; the trailing << names the
    // failing SDL2 code.
    for (const auto& p : pads) EXPECT_EQ(gamepad_type_from_sdl2(p.sdl2), p.sdl3) << p.sdl2;
}

TEST(PlatformEvents, PushedEventsComeBackInSdl3Form)
{
    ASSERT_TRUE(SDL_Init(SDL_INIT_EVENTS)) << SDL_GetError();
    SDL_Event e;
    // Empties the queue so that only the events pushed below can come back.
    while (SDL_PollEvent(&e)) {
    }
    EXPECT_EQ(SDL_GetScancodeFromName("Return"), SDL_SCANCODE_RETURN);
    EXPECT_EQ(SDL_GetScancodeFromName("AC Back"), SDL_SCANCODE_AC_BACK);
    EXPECT_EQ(SDL_GetScancodeFromName("no such key"), SDL_SCANCODE_UNKNOWN);
    // A null name answers UNKNOWN like any unknown name.
    EXPECT_EQ(SDL_GetScancodeFromName(nullptr), SDL_SCANCODE_UNKNOWN);
    EXPECT_STREQ(SDL_GetScancodeName(SDL_SCANCODE_AC_BACK), "AC Back");

    SDL_Event key{};
    key.type = SDL_EVENT_KEY_DOWN;
    key.key.scancode = SDL_SCANCODE_AC_BACK;
    key.key.mod = SDL_KMOD_LSHIFT;
    key.key.repeat = true;
    ASSERT_TRUE(SDL_PushEvent(&key)) << SDL_GetError();
    // The same struct is reused, so mod stays LSHIFT and only type, scancode and repeat change for
    // the key-up.
    key.type = SDL_EVENT_KEY_UP;
    key.key.scancode = SDL_SCANCODE_3;
    key.key.repeat = false;
    ASSERT_TRUE(SDL_PushEvent(&key));
    SDL_Event button{};
    button.type = SDL_EVENT_GAMEPAD_BUTTON_DOWN;
    button.gbutton.which = 7;
    button.gbutton.button = SDL_GAMEPAD_BUTTON_START;
    button.gbutton.down = true;
    ASSERT_TRUE(SDL_PushEvent(&button));
    SDL_Event drop{};
    drop.type = SDL_EVENT_DROP_FILE;
    drop.drop.data = "/tmp/disk.adf";
    ASSERT_TRUE(SDL_PushEvent(&drop));
    SDL_Event other{};
    other.type = SDL_EVENT_WINDOW_SHOWN;
    // A window event is refused; the final poll, which finds the queue empty, shows that nothing
    // was queued for it.
    EXPECT_FALSE(SDL_PushEvent(&other));

    ASSERT_TRUE(SDL_PollEvent(&e));
    EXPECT_EQ(e.type, uint32_t(SDL_EVENT_KEY_DOWN));
    EXPECT_EQ(e.key.scancode, SDL_SCANCODE_AC_BACK);
    // down was never set on push; it follows from the event type.
    EXPECT_TRUE(e.key.down);
    EXPECT_TRUE(e.key.repeat);
    // Masking with both shift bits shows that only the left one is set.
    EXPECT_EQ(e.key.mod & SDL_KMOD_SHIFT, SDL_KMOD_LSHIFT);
    ASSERT_TRUE(SDL_PollEvent(&e));
    EXPECT_EQ(e.type, uint32_t(SDL_EVENT_KEY_UP));
    EXPECT_EQ(e.key.scancode, SDL_SCANCODE_3);
    EXPECT_FALSE(e.key.down);
    ASSERT_TRUE(SDL_PollEvent(&e));
    EXPECT_EQ(e.type, uint32_t(SDL_EVENT_GAMEPAD_BUTTON_DOWN));
    EXPECT_EQ(e.gbutton.which, 7u);
    EXPECT_EQ(e.gbutton.button, SDL_GAMEPAD_BUTTON_START);
    EXPECT_TRUE(e.gbutton.down);
    ASSERT_TRUE(SDL_PollEvent(&e));
    EXPECT_EQ(e.type, uint32_t(SDL_EVENT_DROP_FILE));
    ASSERT_NE(e.drop.data, nullptr);
    EXPECT_STREQ(e.drop.data, "/tmp/disk.adf");
    EXPECT_FALSE(SDL_PollEvent(&e));
    SDL_Quit();
}

TEST(PlatformEvents, NoGamepadIsNoCrash)
{
    ASSERT_TRUE(SDL_Init(SDL_INIT_GAMEPAD)) << SDL_GetError();
    // Starts at -1 so the test can see that SDL_GetGamepads wrote the count.
    int count = -1;
    SDL_JoystickID* ids = SDL_GetGamepads(&count);
    // With no pad, the list is an empty array rather than null, and it still has to be freed with
    // SDL_free.
    ASSERT_NE(ids, nullptr);
    EXPECT_EQ(count, 0);
    SDL_free(ids);
    EXPECT_EQ(SDL_OpenGamepad(12345), nullptr);
    EXPECT_EQ(SDL_GetGamepadFromID(12345), nullptr);
    EXPECT_EQ(SDL_GetGamepadType(nullptr), SDL_GAMEPAD_TYPE_UNKNOWN);
    EXPECT_FALSE(SDL_GetGamepadButton(nullptr, SDL_GAMEPAD_BUTTON_SOUTH));
    EXPECT_EQ(SDL_GetGamepadAxis(nullptr, SDL_GAMEPAD_AXIS_LEFTX), 0);
    EXPECT_FALSE(SDL_RumbleGamepad(nullptr, 1, 1, 10));
    SDL_Quit();
}

}  // namespace
