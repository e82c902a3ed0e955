// "settings.ini": the player's thirteen choices as key=value lines in a fixed order.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct Settings {
    uint8_t widescreen;        // wide view on
    uint8_t smooth_motion;     // smooth motion between the game's frames
    int32_t picture;           // 0 Crisp, 1 Pixel perfect, 2 Soft, 3 CRT
    int32_t scanlines;         // 0 off, 1 light, 2 strong
    uint8_t fullscreen;        // window in fullscreen
    int32_t volume;            // output volume step 0-10
    int32_t sound_model;       // 0 Amiga 500, 1 Amiga 1200, 2 unfiltered
    int32_t stereo;            // 0 Amiga, 1 Wide, 2 Narrow, 3 Mono
    uint8_t up_jumps;          // pushing up also jumps
    uint8_t ring_out;          // ring-out of stopped sound channels
    uint8_t rumble;            // gamepad rumble on
    int32_t rumble_strength;   // rumble strength step 1-10
    uint8_t show_fps;          // frame-rate counter shown
};

// One row per key, in file order: where the value goes and its limits.
struct SettingsKey {
    const char* key;
    bool flag;                   // uint8_t field 0/1, else int32_t field
    size_t offset;               // field offset in Settings
    int32_t min, max;
};
extern const SettingsKey settings_keys[13];
extern const Settings settings_defaults;

// settings.ini is a few hundred bytes as written; a file beyond this is no settings file.
constexpr size_t SETTINGS_FILE_MAX = 64 * 1024;

// The defaults overridden by the file's lines (file_read.h); never fails. A missing or empty
// file gives the defaults; one that can't be read (a folder, a pipe, larger than
// SETTINGS_FILE_MAX) gives them too, with problem saying why (else problem is empty).
Settings settings_load(const std::string& path, std::string& problem);
// The same for the file's text.
Settings settings_parse(const std::string& text);
// Writes the file atomically (atomic_file.h), making the data folder when path lies in it;
// false leaves the old file in place, error saying why.
bool settings_save(const std::string& path, const Settings& settings, std::string& error);
bool settings_save(const std::string& path, const Settings& settings);
bool settings_equal(const Settings& a, const Settings& b);
