#include "host/app/picture_shot.h"

#include "chipset/display.h"
#include "host/app/present.h"
#include "host/png.h"

using namespace sdl3;

namespace {

// Draws the frame into a surface the shot's size; false with a message on failure.
bool draw_shot(const PictureShotRequest& shot, SDL_Renderer* renderer, std::string& error)
{
    SDL_Texture* source = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                            DISPLAY_WINDOW_WIDTH, DISPLAY_WINDOW_HEIGHT);
    if (!source) {
        error = std::string("--picture-shot: cannot make the picture's texture: ") + SDL_GetError();
        return false;
    }
    // The picture is opaque whatever the top bytes of rows the display has not reached hold.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_UpdateTexture(source, nullptr, display_frame + DISPLAY_WINDOW_ROW * DISPLAY_WIDTH + DISPLAY_WINDOW_COLUMN,
                      DISPLAY_WIDTH * 4);
    Presenter presenter;
    presenter.renderer = renderer;
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    bool drawn =
        present_frame(presenter, source, DISPLAY_WINDOW_WIDTH, DISPLAY_WINDOW_HEIGHT, shot.style, shot.scanlines);
    SDL_RenderPresent(renderer);
    if (!drawn) error = std::string("--picture-shot: drawing ") + shot.path + " failed: " + SDL_GetError();
    return drawn;
}

}  // namespace

bool picture_shot_write(const PictureShotRequest& shot, std::string& error)
{
    const std::string size = std::to_string(shot.width) + " x " + std::to_string(shot.height);
    SDL_Surface* surface = SDL_CreateSurface(shot.width, shot.height, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        error = "--picture-shot: cannot make a " + size + " picture: " + SDL_GetError();
        return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    bool written = false;
    if (!renderer) error = "--picture-shot: cannot draw on a " + size + " picture: " + SDL_GetError();
    else if (draw_shot(shot, renderer, error)) {
        written = png_write(shot.path, static_cast<const uint32_t*>(surface->pixels), surface->w, surface->h,
                            surface->pitch / 4);
        if (!written) error = "--picture-shot: cannot write " + shot.path;
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroySurface(surface);
    return written;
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
