#include "host/platform/sdl2_numbers.h"

namespace sdl3 {

namespace {

// SDL2's scancodes from 257 on, with SDL3's number for the same key. Below 257 the two agree
// (USB usage page 7); SDL2's 264-267 (browser, mail, calculator, computer), 275-280 (brightness,
// display switch, keyboard lights) and 283-284 (app keys) have no SDL3 key.
constexpr int sdl2_high_scancodes[][2] = {
    {257, 257},   // MODE
    {258, 267},   // AUDIONEXT -> MEDIA_NEXT_TRACK
    {259, 268},   // AUDIOPREV -> MEDIA_PREVIOUS_TRACK
    {260, 269},   // AUDIOSTOP -> MEDIA_STOP
    {261, 262},   // AUDIOPLAY -> MEDIA_PLAY
    {262, 127},   // AUDIOMUTE -> MUTE
    {263, 272},   // MEDIASELECT -> MEDIA_SELECT
    {268, 280},   // AC_SEARCH
    {269, 281},   // AC_HOME
    {270, 282},   // AC_BACK
    {271, 283},   // AC_FORWARD
    {272, 284},   // AC_STOP
    {273, 285},   // AC_REFRESH
    {274, 286},   // AC_BOOKMARKS
    {281, 270},   // EJECT -> MEDIA_EJECT
    {282, 258},   // SLEEP
    {285, 266},   // AUDIOREWIND -> MEDIA_REWIND
    {286, 265},   // AUDIOFASTFORWARD -> MEDIA_FAST_FORWARD
    {287, 287},   // SOFTLEFT
    {288, 288},   // SOFTRIGHT
    {289, 289},   // CALL
    {290, 290},   // ENDCALL
};

}  // namespace

SDL_Scancode scancode_from_sdl2(int code)
{
    if (code >= 0 && code < 257) return SDL_Scancode(code);
    for (const auto& pair : sdl2_high_scancodes)
        if (pair[0] == code) return SDL_Scancode(pair[1]);
    return SDL_SCANCODE_UNKNOWN;
}

int scancode_to_sdl2(SDL_Scancode code)
{
    if (code >= 0 && code < 257) return code;
    for (const auto& pair : sdl2_high_scancodes)
        if (pair[1] == code) return pair[0];
    return 0;
}

SDL_GamepadType gamepad_type_from_sdl2(int type)
{
    // SDL2: 0 unknown, 1 Xbox 360, 2 Xbox One, 3 PS3, 4 PS4, 5 Switch Pro, 6 virtual, 7 PS5,
    // 8 Luna, 9 Stadia, 10 Shield, 11-13 Joy-Con left, right, pair.
    constexpr SDL_GamepadType types[] = {
        SDL_GAMEPAD_TYPE_UNKNOWN,  SDL_GAMEPAD_TYPE_XBOX360,  SDL_GAMEPAD_TYPE_XBOXONE,
        SDL_GAMEPAD_TYPE_PS3,      SDL_GAMEPAD_TYPE_PS4,      SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_PRO,
        SDL_GAMEPAD_TYPE_STANDARD, SDL_GAMEPAD_TYPE_PS5,      SDL_GAMEPAD_TYPE_STANDARD,
        SDL_GAMEPAD_TYPE_STANDARD, SDL_GAMEPAD_TYPE_STANDARD, SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_LEFT,
        SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_RIGHT, SDL_GAMEPAD_TYPE_NINTENDO_SWITCH_JOYCON_PAIR,
    };
    if (type < 0 || type >= int(sizeof(types) / sizeof(types[0]))) return SDL_GAMEPAD_TYPE_STANDARD;
    return types[type];
}

}  // namespace sdl3
