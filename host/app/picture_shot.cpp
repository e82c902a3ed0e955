#include "host/app/picture_shot.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "chipset/display.h"
#include "host/app/present.h"
#include "host/app/shot_canvas.h"
#include "host/tools/printable.h"
#include "host/wide/wide.h"

using namespace sdl3;

namespace {

// The picture to present: the wide view's w x 208 when it draws one, else the game's 320 x 256
// window (kit disks and screens outside a level have no wide view).
struct ShotPicture {
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    const uint32_t* first = nullptr;
    int stride = 0;   // pixels from row to row
};

void take_picture(const PictureShotRequest& shot, ShotPicture& picture)
{
    const int w = picture_shot_width(shot.width, shot.height, shot.wide);
    wide_set_extra_columns((w - 288) / 2);
    picture.pixels.assign(size_t(w) * WIDE_HEIGHT, 0);
    if (wide_render(picture.pixels.data(), w, 1.0, true)) {
        picture.w = picture.stride = w;
        picture.h = WIDE_HEIGHT;
        picture.first = picture.pixels.data();
    } else {
        picture.w = DISPLAY_WINDOW_WIDTH;
        picture.h = DISPLAY_WINDOW_HEIGHT;
        picture.first = display.frame + DISPLAY_WINDOW_ROW * DISPLAY_WIDTH + DISPLAY_WINDOW_COLUMN;
        picture.stride = DISPLAY_WIDTH;
    }
}

// Draws the frame into a surface the shot's size; false with a message on failure.
bool draw_shot(const PictureShotRequest& shot, SDL_Renderer* renderer, std::string& error)
{
    ShotPicture picture;
    take_picture(shot, picture);
    SDL_Texture* source =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, picture.w, picture.h);
    if (!source) {
        error = std::string("--picture-shot: cannot make the picture's texture: ") + SDL_GetError();
        return false;
    }
    // The picture is opaque whatever the top bytes of rows the display has not reached hold.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_UpdateTexture(source, nullptr, picture.first, picture.stride * 4);
    Presenter presenter;
    presenter.renderer = renderer;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    const bool drawn = present_frame(presenter, source, picture.w, picture.h, shot.style, shot.scanlines);
    if (!drawn) error = std::string("--picture-shot: drawing ") + host_printable(shot.path) + " failed: " + SDL_GetError();
    return drawn;
}

}  // namespace

int picture_shot_width(int width, int height, int wide)
{
    if (!wide) return 288;
    if (width < 1 || height < 1) return 368;
    // The wide picture is 208 rows: as wide as the shot's shape asks, even, 288 to 512.
    int w = int(std::lround(double(width) * WIDE_HEIGHT / height)) & ~1;
    return std::clamp(w, 288, 512);
}

bool picture_shot_write(const PictureShotRequest& shot, std::string& error)
{
    return shot_canvas_write(
        "--picture-shot", shot.width, shot.height, shot.path,
        [&](SDL_Renderer* renderer, std::string& failure) { return draw_shot(shot, renderer, failure); }, error);
}

bool picture_shots_run(const HostOptions& options, std::string& error)
{
    bool all = true;
    for (const std::string& arg : options.picture_shots) {
        PictureShotRequest shot;
        std::string failure;
        bool ok = host_parse_picture_shot(arg, shot, failure) && (!shot.taken || picture_shot_write(shot, failure));
        if (!ok && all) error = failure;
        all = all && ok;
    }
    return all;
}
