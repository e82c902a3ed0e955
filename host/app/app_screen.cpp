/*
 * Draws what the program shows besides the game picture: a texture fitted into the output, a
 * caption pill, an FPS box, a PNG screenshot of the render output, and a blocking disk-request
 * screen. Each drawing call reads the renderer's output size first and sets the UI viewport from
 * it, so positions are given in design units whatever the window size. The disk screen runs its
 * own event and drawing loop, and returns only when a dropped file installs or when the program is
 * told to quit.
 */
#include "host/app/app_screen.h"

#include <algorithm>
#include <cstdio>

#include "host/platform/events.h"
#include "host/platform/timer.h"
#include "host/png.h"
#include "ui/render.h"

using namespace sdl3;

namespace {

constexpr SDL_FColor TEXT = {238 / 255.0f, 242 / 255.0f, 248 / 255.0f, 1.0f};
constexpr SDL_FColor BOX = {10 / 255.0f, 16 / 255.0f, 28 / 255.0f, 0.72f};

void output_size(SDL_Renderer* renderer, int& w, int& h)
{
    // Zeroed first, so a failed query leaves 0×0.
    w = h = 0;
    SDL_GetRenderOutputSize(renderer, &w, &h);
}

}  // namespace

AppFit app_fit(int output_w, int output_h, int w, int h)
{
    // Any non-positive size gives an empty rectangle.
    if (output_w <= 0 || output_h <= 0 || w <= 0 || h <= 0) return {0, 0, 0, 0};
    // The largest uniform scale that fits, centred: 320×256 into 1920×1080 gives min(6, 4.22) =
    // 4.22, a 1350×1080 rectangle at x 285, y 0.
    const float scale = std::min(float(output_w) / float(w), float(output_h) / float(h));
    const float fw = float(w) * scale, fh = float(h) * scale;
    return {(float(output_w) - fw) / 2, (float(output_h) - fh) / 2, fw, fh};
}

void app_present(SDL_Renderer* renderer, SDL_Texture* texture, int w, int h)
{
    int ow, oh;
    output_size(renderer, ow, oh);
    const AppFit fit = app_fit(ow, oh, w, h);
    const SDL_FRect src{0, 0, float(w), float(h)}, dst{fit.x, fit.y, fit.w, fit.h};
    // Nearest scaling keeps pixel edges sharp. Blend none ignores the texture's alpha, so the
    // picture wholly replaces what lies under it.
    SDL_SetTextureScaleMode(texture, SDL_SCALEMODE_NEAREST);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_RenderTexture(renderer, texture, &src, &dst);
}

void app_draw_caption(SDL_Renderer* renderer, const std::string& text)
{
    int ow, oh;
    output_size(renderer, ow, oh);
    ui_set_viewport(ow, oh);
    // The text width plus 32 on each side. The 60-high pill sits from y 980 with radius 30, half
    // its height, which rounds its ends fully.
    const float w = ui_text_width(UI_FONT_SEMIBOLD, 30, text.c_str(), 0) + 64;
    const float cx = ui_design_width() / 2;
    ui_rounded_rect(cx - w / 2, 980, w, 60, 30, BOX);
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 30, cx, 1010, text.c_str(), TEXT, 1, 0);
}

void app_draw_fps(SDL_Renderer* renderer, size_t count)
{
    int ow, oh;
    output_size(renderer, ow, oh);
    ui_set_viewport(ow, oh);
    char text[32];
    std::snprintf(text, sizeof text, "%zu FPS", count);
    const float w = ui_text_width(UI_FONT_SEMIBOLD, 20, text, 0) + 32;
    ui_rounded_rect(24, 24, w, 40, 20, BOX);
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 20, 24 + w / 2, 44, text, TEXT, 1, 0);
}

bool app_save_screenshot(SDL_Renderer* renderer, const std::string& path)
{
    SDL_Surface* s = SDL_RenderReadPixels(renderer, nullptr);
    if (!s) {
        std::fprintf(stderr, "shot %s: %s\n", path.c_str(), SDL_GetError());
        return false;
    }
    // pitch / 4 is the row length in 32-bit pixels. The surface is destroyed whether or not the
    // write succeeds.
    bool ok = png_write(path, static_cast<const uint32_t*>(s->pixels), s->w, s->h, s->pitch / 4);
    SDL_DestroySurface(s);
    if (!ok) std::fprintf(stderr, "shot %s: can't write the file\n", path.c_str());
    return ok;
}

std::string app_disk_screen_run(SDL_Window*, SDL_Renderer* renderer, AppDiskInstall install,
                                const std::string& message, const std::string& folder,
                                const std::vector<ScriptEntry>& script)
{
    // Returns the installed path, or an empty string on quit, on window close or on a scripted
    // "quit" whose time has come. A failed install shows the path and its error, and the loop
    // keeps waiting.
    std::string shown = message;
    const uint64_t start = SDL_GetTicksNS();
    for (;;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_EVENT_QUIT || e.type == SDL_EVENT_WINDOW_CLOSE_REQUESTED) return "";
            if (e.type == SDL_EVENT_DROP_FILE && e.drop.data) {
                const std::string path = e.drop.data;
                std::string error;
                if (install(path, error)) return path;
                shown = path + ": " + error;
            }
        }
        const double seconds = double(SDL_GetTicksNS() - start) / 1e9;
        // A script entry's seconds are counted from when this screen opened.
        for (const ScriptEntry& entry : script)
            if (entry.action == "quit" && entry.seconds <= seconds) return "";
        int ow, oh;
        output_size(renderer, ow, oh);
        SDL_SetRenderDrawColor(renderer, 10, 16, 28, 255);
        SDL_RenderClear(renderer);
        ui_set_viewport(ow, oh);
        const float cx = ui_design_width() / 2;
        ui_draw_text_aligned(UI_FONT_SEMIBOLD, 64, cx, 420, "Find your disk", TEXT, 1, 0);
        ui_draw_text_aligned(UI_FONT_REGULAR, 28, cx, 520, "Drop your disk image (.adf) on this window", TEXT, 1, 0);
        if (!folder.empty())
            ui_draw_text_aligned(UI_FONT_REGULAR, 24, cx, 580, ("or put it in " + folder).c_str(), TEXT, 1, 0);
        if (!shown.empty()) ui_draw_text_aligned(UI_FONT_REGULAR, 22, cx, 680, shown.c_str(), TEXT, 1, 0);
        SDL_RenderPresent(renderer);
        // About 60 passes a second, without waiting on vsync.
        SDL_Delay(16);
    }
}
