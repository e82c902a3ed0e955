#include "host/app/interface_shot.h"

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
