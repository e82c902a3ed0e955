/*
 * Table tests of input_map.h's pure mappings: SDL scancodes to Amiga raw keys, keys and gamepad
 * buttons to menu inputs, stick and button snapshots to directions and joystick bits, the timing
 * of held menu navigation, and the choice of button glyph style and Steam Deck detection. Each
 * test walks a table of inputs through one function and compares it with the expected result, so
 * no SDL device or window is needed.
 */
#include <gtest/gtest.h>

#include <set>

#include "host/app/input_map.h"

namespace {

TEST(InputMap, ScancodesToAmigaRawKeys)
{
    // Scancodes are SDL's, which follow USB HID usage numbers, so 30 to 39 run from 1 to 0. A raw
    // value of -1 means no Amiga key, and 0, -1, 82, 88 and 282 show that codes outside the table
    // give -1 as well.
    struct { int scancode, raw; } keys[] = {
        {58, 0x50}, {67, 0x59}, {68, -1},      // F1, F10; F11 has no Amiga key
        {30, 0x01}, {38, 0x09}, {39, 0x0A},    // 1, 9, 0
        {41, 0x45}, {44, 0x40}, {40, 0x44}, {42, 0x41}, {43, 0x42}, {76, 0x46},
        {225, 0x60}, {229, 0x61}, {224, 0x63}, {226, 0x64}, {230, 0x65},
        {228, -1},                             // Right Ctrl: fire only
        {29, 0x31}, {16, 0x37}, {20, 0x10}, {19, 0x19}, {4, 0x20}, {15, 0x28},
        {82, -1}, {88, -1}, {282, -1}, {0, -1}, {-1, -1},
    };
    for (const auto& k : keys) EXPECT_EQ(app_amiga_key(k.scancode), k.raw) << k.scancode;
    // Each row of the table its own key and its own code.
    std::set<int> scancodes, raws;
    // The sets count distinct values, so a scancode or raw code repeated anywhere in the table
    // lowers one of the two counts below 38.
    for (const ScancodeAmigaKey& k : host_scancode_to_amiga) {
        scancodes.insert(k.scancode);
        raws.insert(k.raw);
    }
    EXPECT_EQ(scancodes.size(), 38u);
    EXPECT_EQ(raws.size(), 38u);
}

TEST(InputMap, MenuInputsFromKeysAndButtons)
{
    // With repeat set, only the arrow scancodes 79 to 82 still map; Return and Tab repeats give
    // -1. Shift turns Tab (43) from the next page into the previous one.
    struct { int scancode; bool repeat, shift; int input; } keys[] = {
        {40, false, false, MENU_IN_CONFIRM}, {44, false, false, MENU_IN_CONFIRM}, {88, false, false, MENU_IN_CONFIRM},
        {40, true, false, -1},                                  // repeats of everything but arrows ignored
        {41, false, false, MENU_IN_BACK}, {42, false, false, MENU_IN_BACK}, {282, false, false, MENU_IN_BACK},
        {43, false, false, MENU_IN_PAGE_NEXT}, {43, false, true, MENU_IN_PAGE_PREVIOUS}, {43, true, false, -1},
        {82, true, false, MENU_IN_UP}, {81, false, false, MENU_IN_DOWN}, {80, true, true, MENU_IN_LEFT},
        {79, false, false, MENU_IN_RIGHT}, {4, false, false, -1},
    };
    for (const auto& k : keys)
        EXPECT_EQ(app_menu_input_for_key(k.scancode, k.repeat, k.shift), k.input) << k.scancode << " " << k.repeat;
    // Indexed in SDL's gamepad button order: South and East confirm and go back, Back (4) and
    // Start (6) both open the menu, the shoulders (9, 10) turn pages, and the d-pad (11 to 14) has
    // no menu input here.
    const int buttons[15] = {MENU_IN_CONFIRM, MENU_IN_BACK, -1, -1, MENU_IN_MENU_BUTTON, -1, MENU_IN_MENU_BUTTON, -1, -1,
                             MENU_IN_PAGE_PREVIOUS, MENU_IN_PAGE_NEXT, -1, -1, -1, -1};
    for (int b = 0; b < 15; b++) EXPECT_EQ(app_menu_input_for_button(b), buttons[b]) << b;
}

// Buttons not listed stay released, and the stick is centred unless x and y are given.
PadSnapshot pad(std::initializer_list<int> held = {}, int16_t x = 0, int16_t y = 0)
{
    PadSnapshot p{};
    for (int b : held) p.button[b] = true;
    p.x = x;
    p.y = y;
    return p;
}

TEST(InputMap, PadDirectionsDeadZonesAndButtons)
{
    // The dead zone is strict: with zone 12000, -12000 gives nothing and -12001 gives up. Negative
    // y is up and negative x is left, and full deflection, -32768 included, counts too.
    struct { int16_t x, y; int zone; bool up, down, left, right; } sticks[] = {
        {0, -12000, 12000, false, false, false, false}, {0, -12001, 12000, true, false, false, false},
        {12001, 12001, 12000, false, true, false, true}, {-32768, 32767, 12000, false, true, true, false},
        {-20000, 20000, 20000, false, false, false, false}, {-20001, -20001, 20000, true, false, true, false},
    };
    for (const auto& s : sticks) {
        SCOPED_TRACE(std::to_string(s.x) + "," + std::to_string(s.y));
        PadDirections d = app_pad_directions(pad({}, s.x, s.y), s.zone);
        EXPECT_EQ(d.up, s.up);
        EXPECT_EQ(d.down, s.down);
        EXPECT_EQ(d.left, s.left);
        EXPECT_EQ(d.right, s.right);
    }
    // D-pad up (11) and right (14) give directions with the stick centred.
    PadDirections d = app_pad_directions(pad({11, 14}), 20000);
    EXPECT_TRUE(d.up && d.right && !d.down && !d.left);

    // In a level South jumps and the stick's up jumps only with up_jumps; outside, South fires.
    struct { PadSnapshot p; bool in_level, up_jumps, up, fire, any; } joy[] = {
        {pad({0}), true, false, true, false, true},
        {pad({}, 0, -20000), true, false, false, false, false},   // not up, so it holds nothing either
        {pad({}, 0, -20000), true, true, true, false, true},
        {pad({}, 0, -20000), false, false, true, false, true},
        {pad({0}), false, false, false, true, true},
        {pad({1}), true, false, false, true, true},
        {pad({2}), false, false, false, true, true},
        {pad({3, 4, 9}), true, true, false, false, false},   // North, Back, shoulders: not the joystick
    };
    for (size_t i = 0; i < std::size(joy); i++) {
        SCOPED_TRACE(i);
        // South (0) means up inside a level and fire outside it, while East and West fire
        // anywhere. Stick up in a level counts only with up_jumps; without it, any stays false
        // too.
        PadJoystick j = app_pad_joystick(joy[i].p, joy[i].in_level, joy[i].up_jumps);
        EXPECT_EQ(j.up, joy[i].up);
        EXPECT_EQ(j.fire, joy[i].fire);
        EXPECT_EQ(j.any, joy[i].any);
    }
}

TEST(InputMap, MenuNavigationRepeats)
{
    constexpr uint64_t ms = 1000000;
    // Held from 0: acts at once, again after 350 ms, then every 80 ms; released, it starts over.
    NavRepeat nav{0, 0};
    // Traced: held from 0 it acts at once, at 350 after the 350 ms delay, and at 430 and 510 every
    // 80 ms after that. The release at 520 starts over, so 521 acts at once and 600, 79 ms later,
    // does not.
    struct { uint64_t t; bool held, acts; } steps[] = {
        {0, true, true}, {349 * ms, true, false}, {350 * ms, true, true}, {429 * ms, true, false},
        {430 * ms, true, true}, {510 * ms, true, true}, {520 * ms, false, false}, {521 * ms, true, true},
        {600 * ms, true, false},
    };
    for (const auto& s : steps) EXPECT_EQ(app_nav_step(nav, s.held, s.t), s.acts) << s.t / ms;
    // Held when the menu opened: nothing until it is let go.
    NavRepeat opened{1, UINT64_MAX};
    EXPECT_FALSE(app_nav_step(opened, true, 5000 * ms));
    EXPECT_FALSE(app_nav_step(opened, false, 5001 * ms));
    EXPECT_TRUE(app_nav_step(opened, true, 5002 * ms));
}

TEST(InputMap, GlyphStyleAndSteamDeck)
{
    // Without a pad the type is ignored. Types 4 to 6 give 2 and 7 to 10 give 3 whether or not on
    // a deck; other types give 1, which a deck turns into 0.
    struct { bool has_pad; int type; bool deck; uint32_t style; } styles[] = {
        {false, 0, false, 1}, {false, 5, true, 0}, {true, 1, false, 1}, {true, 3, true, 0}, {true, 4, false, 2},
        {true, 6, true, 2}, {true, 7, false, 3}, {true, 10, true, 3}, {true, 11, false, 1},
    };
    for (const auto& s : styles) EXPECT_EQ(app_pad_glyph_style(s.has_pad, s.type, s.deck), s.style) << s.type;

    // Any environment value that reads as a nonzero number counts, while "yes" and empty do not.
    // Otherwise the product must be exactly Jupiter or Galileo, a trailing newline allowed: case
    // matters, a prefix fails, and a null product is handled.
    struct { const char* env; const char* product; bool deck; } decks[] = {
        {nullptr, "", false}, {"1", "", true}, {"10", nullptr, true}, {"0", "Jupiter\n", true},
        {"0", "Galileo", true}, {nullptr, "jupiter", false}, {"", "ThinkPad", false}, {"yes", "Jupite", false},
    };
    for (const auto& d : decks) EXPECT_EQ(app_steam_deck_from(d.env, d.product), d.deck);
}

}  // namespace
