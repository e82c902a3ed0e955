/*
 * Parses comma-separated integer arguments, sends an interface shot option to its menu or setup
 * runner, and draws a picture of a checked size into a file. interface_shot_picture hands
 * shot_canvas_write a callback that loads the interface font on the canvas's renderer and then
 * runs the caller's draw. Its return values are exit statuses: 0 when written, 1 when the write
 * fails, 2 for a size outside the range.
 */
#include "host/app/interface_shot.h"

#include <cctype>
#include <cstdint>
#include <cstdio>

#include "host/app/menu_shot.h"
#include "host/app/setup_shot.h"
#include "host/app/shot_canvas.h"
#include "host/cmdline.h"
#include "ui/render.h"

using namespace sdl3;

namespace {

constexpr int SHOT_MIN_SIZE = 16, SHOT_MAX_SIZE = 16384;

}  // namespace

// Fills fields in order and returns true at the first missing comma or digitless field, leaving
// later fields unchanged. For "10, x" the first field gets 10, the second keeps its value, and the
// result is true. It returns false only for a value outside int32, copied into bad.
bool interface_shot_numbers(const std::string& arg, int* const* fields, size_t count, std::string& bad) {
    size_t at = 0;
    for (size_t i = 0; i < count; i++) {
        if (i > 0) {
            if (at >= arg.size() || arg[at] != ',') return true;
            at++;
        }
        while (at < arg.size() && std::isspace(static_cast<unsigned char>(arg[at]))) at++;
        const size_t start = at;
        if (at < arg.size() && (arg[at] == '+' || arg[at] == '-')) at++;
        const size_t digits = at;
        int64_t value = 0;
        bool fits = true;
        for (; at < arg.size() && std::isdigit(static_cast<unsigned char>(arg[at])); at++) {
            value = value * 10 + (arg[at] - '0');
            // The cap at INT32_MAX + 1 keeps int64 from overflowing, and lets "-2147483648"
            // through once negated.
            if (value > int64_t(INT32_MAX) + 1) fits = false, value = int64_t(INT32_MAX) + 1;
        }
        if (at == digits) return true;
        if (arg[start] == '-') value = -value;
        if (!fits || value > INT32_MAX || value < INT32_MIN) {
            bad = arg.substr(start, at - start);
            return false;
        }
        *fields[i] = int(value);
    }
    return true;
}

int interface_shot_run(const HostOptions& options) {
    switch (options.interface_shot) {
    case InterfaceShot::menu: return menu_shot_run(options.interface_shot_arg);
    case InterfaceShot::setup: return setup_shot_run(options.interface_shot_arg);
    case InterfaceShot::none: break;
    }
    return 0;
}

int interface_shot_picture(const char* option, int width, int height, const std::string& path,
                           const std::function<void()>& draw) {
    if (width < SHOT_MIN_SIZE || width > SHOT_MAX_SIZE || height < SHOT_MIN_SIZE || height > SHOT_MAX_SIZE) {
        std::fprintf(stderr, "vq2: %s: a %d x %d picture is outside 16..16384\n", option, width, height);
        return 2;
    }
    std::string error;
    const bool written = shot_canvas_write(
        option, width, height, path,
        [&](SDL_Renderer* renderer, std::string&) {
            // A font that fails to load does not stop the picture; it is drawn without text.
            if (!ui_init(renderer))
                std::fprintf(stderr, "vq2: %s: the font %s is damaged; the picture has no text\n", option,
                             ui_font_error());
            draw();
            return true;
        },
        error);
    if (!written) std::fprintf(stderr, "vq2: %s\n", error.c_str());
    return written ? 0 : 1;
}
