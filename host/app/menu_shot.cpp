#include "host/app/menu_shot.h"

#include <algorithm>
#include <cstdio>

#include "host/png.h"
#include "ui/render.h"

using namespace sdl3;

MenuShotRequest menu_shot_parse(const std::string& arg) {
    MenuShotRequest r;
    std::sscanf(arg.c_str(), "%d,%d,%d,%d,%d,%d,%d", &r.page, &r.entry, &r.focus, &r.confirm, &r.width, &r.height,
                &r.style);
    size_t colon = arg.find(':');
    r.has_path = colon != std::string::npos;
    if (r.has_path) r.path = arg.substr(colon + 1);
    return r;
}

MenuContext menu_shot_context(int style, Settings& settings) {
    settings = settings_defaults;
    MenuContext ctx{};
    ctx.settings = &settings;
    ctx.slots[0] = {1, "Today 16:42", nullptr};
    ctx.slots[2] = {1, "Yesterday 21:05", nullptr};
    ctx.in_level = 1;
    ctx.invincible = 1;
    ctx.score = 240900;
    ctx.lives = 3;
    ctx.energy = 4;
    ctx.level = 5;
    ctx.meter_left = 0.62f;
    ctx.meter_right = 0.48f;
    ctx.pad_input = style != 4 ? 1 : 0;
    ctx.pad_glyph_style = (uint32_t)std::clamp(style, 0, 3);
    ctx.fullscreen_selectable = 1;
    return ctx;
}

void menu_shot_draw(const MenuShotRequest& request, MenuContext& ctx) {
    menu_open_at(request.page, request.entry, request.focus != 0, request.confirm != 0);
    for (int i = 0; i < 3; i++) {
        ui_set_viewport(request.width, request.height);
        ui_fill_screen(SDL_FColor{10 / 255.0f, 16 / 255.0f, 28 / 255.0f, 1});
        menu_draw(ctx, 1.0f);
    }
}

int menu_shot_run(const std::string& arg) {
    MenuShotRequest request = menu_shot_parse(arg);
    if (!request.has_path) return 0;
    if (request.width < 16 || request.width > 16384 || request.height < 16 || request.height > 16384) {
        std::fprintf(stderr, "vq2: --menu-shot: a %d x %d picture is outside 16..16384\n", request.width,
                     request.height);
        return 2;
    }
    SDL_Surface* surface = SDL_CreateSurface(request.width, request.height, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "vq2: --menu-shot: cannot draw a %d x %d picture: %s\n", request.width, request.height,
                     SDL_GetError());
        if (surface) SDL_DestroySurface(surface);
        return 1;
    }
    if (!ui_init(renderer))
        std::fprintf(stderr, "vq2: --menu-shot: the font %s is damaged; the picture has no text\n", ui_font_error());
    Settings settings;
    MenuContext ctx = menu_shot_context(request.style, settings);
    menu_shot_draw(request, ctx);
    SDL_RenderPresent(renderer);
    bool written = png_write(request.path, (const uint32_t*)surface->pixels, request.width, request.height,
                             surface->pitch / 4);
    SDL_DestroyRenderer(renderer);
    SDL_DestroySurface(surface);
    if (!written) {
        std::fprintf(stderr, "vq2: --menu-shot: cannot write %s\n", request.path.c_str());
        return 1;
    }
    return 0;
}
