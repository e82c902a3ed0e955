#include "host/app/setup_shot.h"

#include <cstdint>
#include <cstdio>

#include "host/png.h"
#include "ui/finder.h"
#include "ui/render.h"

using namespace sdl3;

namespace {

constexpr int SHOT_MIN_SIZE = 16, SHOT_MAX_SIZE = 16384;
// The example contents: a disk found in Downloads, a refused DMS image, the data folder as a
// player on Linux would see it, Steam Deck glyphs.
const char* const EXAMPLE_DISK = "/Users/you/Downloads/Velmar Quisk 2 - Tessaran Kelbrix (1991)(Norvisette)[cr ZV].adf";
const char* const EXAMPLE_ERROR = "x.dms: DMS images aren't supported: turn it into an ADF first";
const char* const EXAMPLE_FOLDER = "~/.local/share/tarnwhistle/Velmar Quisk 2";
constexpr uint32_t EXAMPLE_GLYPH_STYLE = 0;

}  // namespace

SetupShotRequest setup_shot_parse(const std::string& arg)
{
    SetupShotRequest r;
    std::sscanf(arg.c_str(), "%d,%d,%d,%d", &r.width, &r.height, &r.has_disk, &r.has_error);
    const size_t colon = arg.find(':');
    r.has_path = colon != std::string::npos;
    if (r.has_path) r.path = arg.substr(colon + 1);
    return r;
}

std::vector<std::string> setup_shot_candidates(const SetupShotRequest& request)
{
    if (request.has_disk == 0) return {};
    return {EXAMPLE_DISK};
}

std::string setup_shot_message(const SetupShotRequest& request) { return request.has_error != 0 ? EXAMPLE_ERROR : ""; }

int setup_shot_run(const std::string& arg)
{
    const SetupShotRequest request = setup_shot_parse(arg);
    if (request.width < SHOT_MIN_SIZE || request.width > SHOT_MAX_SIZE || request.height < SHOT_MIN_SIZE ||
        request.height > SHOT_MAX_SIZE) {
        std::fprintf(stderr, "vq2: --setup-shot: a %d x %d picture is outside 16..16384\n", request.width, request.height);
        return 2;
    }
    SDL_Surface* surface = SDL_CreateSurface(request.width, request.height, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "vq2: --setup-shot: cannot draw a %d x %d picture: %s\n", request.width, request.height,
                     SDL_GetError());
        SDL_DestroySurface(surface);
        return 1;
    }
    if (!ui_init(renderer))
        std::fprintf(stderr, "vq2: --setup-shot: the font %s is damaged; the picture has no text\n", ui_font_error());
    finder_screen_render_once(request.width, request.height, setup_shot_candidates(request), setup_shot_message(request),
                              EXAMPLE_GLYPH_STYLE, EXAMPLE_FOLDER);
    SDL_RenderPresent(renderer);
    bool written = true;
    if (request.has_path)
        written = png_write(request.path, static_cast<const uint32_t*>(surface->pixels), request.width, request.height,
                            surface->pitch / 4);
    SDL_DestroyRenderer(renderer);
    SDL_DestroySurface(surface);
    if (!written) {
        std::fprintf(stderr, "vq2: --setup-shot: cannot write %s\n", request.path.c_str());
        return 1;
    }
    return 0;
}
