/*
 * Turns a --menu-shot argument into a request, builds a sample menu context, and hands a drawing
 * callback to interface_shot_picture, which owns the canvas and the PNG.
 */
#include "host/app/menu_shot.h"

#include <algorithm>
#include <cstdio>

#include "host/app/interface_shot.h"
#include "host/tools/printable.h"
#include "ui/render.h"

using namespace sdl3;

MenuShotRequest menu_shot_parse(const std::string& arg) {
    MenuShotRequest r;
    int* const fields[] = {&r.page, &r.entry, &r.focus, &r.confirm, &r.width, &r.height, &r.style};
    std::string bad;
    // Example: "1,2:out.png" sets page 1 and entry 2, the colon ending the numbers; the others
    // keep their defaults. An out-of-range number still lets the path be read.
    if (!interface_shot_numbers(arg, fields, 7, bad)) r.error = "--menu-shot: " + host_printable(bad) + " is out of range";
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
    // Style 4 turns pad input off; clamping then keeps the glyph style at 3.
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
    // A bad number ends with 2 before the path is looked at; with no path nothing is drawn and the
    // status is 0.
    if (!request.error.empty()) {
        std::fprintf(stderr, "vq2: %s\n", request.error.c_str());
        return 2;
    }
    if (!request.has_path) return 0;
    Settings settings;
    MenuContext ctx = menu_shot_context(request.style, settings);
    return interface_shot_picture("--menu-shot", request.width, request.height, request.path,
                                  [&] { menu_shot_draw(request, ctx); });
}
