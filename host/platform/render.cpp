#include "host/platform/render.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "host/platform/surface_internal.h"
#include "host/platform/platform_state.h"
#include "host/platform/window_x11.h"

namespace sdl3 {

static_assert(sizeof(SDL_Rect) == sizeof(::SDL_Rect) && sizeof(SDL_FRect) == sizeof(::SDL_FRect));
static_assert(SDL_BLENDMODE_BLEND == ::SDL_BLENDMODE_BLEND && SDL_BLENDMODE_ADD == ::SDL_BLENDMODE_ADD &&
              SDL_BLENDMODE_MOD == ::SDL_BLENDMODE_MOD && SDL_BLENDMODE_MUL == ::SDL_BLENDMODE_MUL);
static_assert(int(SDL_TEXTUREACCESS_TARGET) == int(::SDL_TEXTUREACCESS_TARGET));
static_assert(SDL_WINDOW_RESIZABLE == ::SDL_WINDOW_RESIZABLE && SDL_WINDOW_HIDDEN == ::SDL_WINDOW_HIDDEN &&
              SDL_WINDOW_HIGH_PIXEL_DENSITY == ::SDL_WINDOW_ALLOW_HIGHDPI);

namespace {

// The layer's handles are SDL2's objects under another name.
::SDL_Renderer* inner(SDL_Renderer* r) { return reinterpret_cast<::SDL_Renderer*>(r); }
::SDL_Texture* inner(SDL_Texture* t) { return reinterpret_cast<::SDL_Texture*>(t); }
::SDL_Window* inner(SDL_Window* w) { return reinterpret_cast<::SDL_Window*>(w); }
SDL_Texture* outer(::SDL_Texture* t) { return reinterpret_cast<SDL_Texture*>(t); }

const ::SDL_FRect* inner(const SDL_FRect* r) { return reinterpret_cast<const ::SDL_FRect*>(r); }
const ::SDL_Rect* inner(const SDL_Rect* r) { return reinterpret_cast<const ::SDL_Rect*>(r); }

// SDL2 answers 0 for success.
bool ok(int status) { return status == 0; }

// A float colour component as SDL2's byte: clamped to 0..1, rounded to the nearest step.
uint8_t colour_byte(float c)
{
    if (!(c > 0.0f)) return 0;   // also NaN
    if (c >= 1.0f) return 255;
    return uint8_t(std::lround(c * 255.0f));
}

bool invalid(const char* what)
{
    ::SDL_SetError("invalid %s", what);
    return false;
}

// SDL2 takes whole-pixel source rectangles: a fractional one is rounded.
::SDL_Rect whole(const SDL_FRect& r)
{
    return {int(std::lround(r.x)), int(std::lround(r.y)), int(std::lround(r.w)), int(std::lround(r.h))};
}

// SDL2 applies a texture's scale mode at once (the GL and GLES2 renderers bind the texture and
// set its filter there and then) while batched draws that use the texture may still wait in the
// queue: they would run with the new mode. And those two renderers leave their record of the
// bound texture as it was, so the next queued draw of the texture they believe bound samples
// the one bound here instead (with render targets: last frame's picture fed back into this
// one). So the queues run first, the change is made only when it is one, and the renderer is
// told which texture it has bound.
void set_scale_mode(::SDL_Texture* t, ::SDL_ScaleMode mode)
{
    ::SDL_ScaleMode now;
    if (::SDL_GetTextureScaleMode(t, &now) == 0 && now == mode) return;
    // SDL_GL_BindTexture flushes the texture's renderer and records the binding; other
    // renderers (software) refuse it, and theirs are flushed here. The refusal's error text is
    // not the caller's.
    const std::string error = ::SDL_GetError();
    if (::SDL_GL_BindTexture(t, nullptr, nullptr) != 0) {
        for (::SDL_Renderer* r : platform_state.live_renderers) ::SDL_RenderFlush(r);
        ::SDL_SetError("%s", error.c_str());
    }
    ::SDL_SetTextureScaleMode(t, mode);
}

TileScratch* scratch_for(::SDL_Renderer* r, int w, int h)
{
    std::vector<TileScratch>& list = platform_state.tile_scratch;
    auto it = std::find_if(list.begin(), list.end(), [r](const TileScratch& s) { return s.renderer == r; });
    if (it == list.end()) it = list.insert(list.end(), TileScratch{r, {}, 0, 0});
    if (it->pages[0] && it->w >= w && it->h >= h) return &*it;
    int nw = std::max(w, it->w), nh = std::max(h, it->h);
    for (::SDL_Texture*& page : it->pages) {
        if (page) ::SDL_DestroyTexture(page);
        page = ::SDL_CreateTexture(r, ::SDL_PIXELFORMAT_ARGB8888, ::SDL_TEXTUREACCESS_TARGET, nw, nh);
        if (page) ::SDL_SetTextureBlendMode(page, ::SDL_BLENDMODE_NONE);
    }
    it->w = nw;
    it->h = nh;
    if (!it->pages[0] || !it->pages[1]) return nullptr;
    return &*it;
}

void forget_scratch(::SDL_Renderer* r)
{
    std::erase_if(platform_state.tile_scratch, [r](const TileScratch& s) { return s.renderer == r; });
}

// The texture's draw settings, to put on the scratch page that stands in for it.
struct TextureLook {
    ::SDL_BlendMode blend = ::SDL_BLENDMODE_NONE;
    ::SDL_ScaleMode scale = ::SDL_ScaleModeNearest;
    Uint8 alpha = 255, r = 255, g = 255, b = 255;
};

TextureLook look_of(::SDL_Texture* t)
{
    TextureLook l;
    ::SDL_GetTextureBlendMode(t, &l.blend);
    ::SDL_GetTextureScaleMode(t, &l.scale);
    ::SDL_GetTextureAlphaMod(t, &l.alpha);
    ::SDL_GetTextureColorMod(t, &l.r, &l.g, &l.b);
    return l;
}

void put_look(::SDL_Texture* t, const TextureLook& l)
{
    ::SDL_SetTextureBlendMode(t, l.blend);
    set_scale_mode(t, l.scale);
    ::SDL_SetTextureAlphaMod(t, l.alpha);
    ::SDL_SetTextureColorMod(t, l.r, l.g, l.b);
}

// Tiles one by one; those at the right and bottom edges cut, source and destination alike.
bool tile_by_copies(::SDL_Renderer* r, ::SDL_Texture* t, const SDL_FRect& src, float tw, float th,
                    const SDL_FRect& dst)
{
    for (float y = 0; y < dst.h; y += th) {
        float h = std::min(th, dst.h - y);
        for (float x = 0; x < dst.w; x += tw) {
            float w = std::min(tw, dst.w - x);
            ::SDL_Rect s = whole({src.x, src.y, src.w * w / tw, src.h * h / th});
            ::SDL_FRect d{dst.x + x, dst.y + y, w, h};
            if (s.w > 0 && s.h > 0 && !ok(::SDL_RenderCopyF(r, t, &s, &d))) return false;
        }
    }
    return true;
}

}  // namespace

// Windows and renderers.

SDL_Window* SDL_CreateWindow(const char* title, int w, int h, SDL_WindowFlags flags)
{
    // SDL3's full screen is the desktop-sized kind.
    Uint32 f = Uint32(flags & ~SDL_WINDOW_FULLSCREEN);
    if (flags & SDL_WINDOW_FULLSCREEN) f |= ::SDL_WINDOW_FULLSCREEN_DESKTOP;
    return reinterpret_cast<SDL_Window*>(
        ::SDL_CreateWindow(title, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h, f));
}

void SDL_DestroyWindow(SDL_Window* window)
{
    if (!window) return;
    window_x11_forget(inner(window));
    ::SDL_DestroyWindow(inner(window));
}

bool SDL_SetWindowSize(SDL_Window* window, int w, int h)
{
    if (!window) return invalid("window");
    ::SDL_SetWindowSize(inner(window), w, h);
    return true;
}

SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, const char* name)
{
    int index = -1;
    // Video drivers that show nothing draw best in software: nothing is seen of the picture, and
    // the offscreen driver's GL surfaces never swap, so Mesa's queued frames would pile up without
    // end (tens of megabytes a second). A renderer named by SDL_RENDER_DRIVER is kept.
    const char* video = ::SDL_GetCurrentVideoDriver();
    if (!name && video && (std::strcmp(video, "offscreen") == 0 || std::strcmp(video, "dummy") == 0) &&
        !::SDL_GetHint(SDL_HINT_RENDER_DRIVER))
        name = "software";
    // SDL2 shows a software renderer's window surface through a texture of a GL renderer when it
    // can; without a GPU (Mesa's llvmpipe) that costs more CPU than drawing the picture did. The
    // window system's own image transfer (MIT-SHM on X11) is the cheaper path for a surface the CPU
    // drew. A choice made through SDL_FRAMEBUFFER_ACCELERATION is kept.
    const char* asked = name ? name : ::SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (asked && std::strcmp(asked, "software") == 0 && !::SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
        ::SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (name) {
        for (int i = 0; i < ::SDL_GetNumRenderDrivers(); i++) {
            ::SDL_RendererInfo info;
            if (ok(::SDL_GetRenderDriverInfo(i, &info)) && std::strcmp(info.name, name) == 0) index = i;
        }
        if (index < 0) {
            ::SDL_SetError("no renderer named %s", name);
            return nullptr;
        }
    }
    ::SDL_Renderer* r = ::SDL_CreateRenderer(inner(window), index, 0);
    if (r) platform_state.live_renderers.push_back(r);
    // A GL renderer makes the window again, which forgets where full screen had put it.
    if (r && (::SDL_GetWindowFlags(inner(window)) & ::SDL_WINDOW_FULLSCREEN))
        window_x11_follow_fullscreen(inner(window), true);
    return reinterpret_cast<SDL_Renderer*>(r);
}

bool SDL_RenderCoordinatesFromWindow(SDL_Renderer* renderer, float window_x, float window_y, float* x, float* y)
{
    // SDL2 takes whole window points; its answer removes the window's pixel density.
    float px = 0, py = 0;
    ::SDL_RenderWindowToLogical(inner(renderer), int(std::lround(window_x)), int(std::lround(window_y)), &px, &py);
    if (x) *x = px;
    if (y) *y = py;
    return true;
}

SDL_Renderer* SDL_CreateSoftwareRenderer(SDL_Surface* surface)
{
    if (!surface) {
        ::SDL_SetError("no surface for the software renderer");
        return nullptr;
    }
    ::SDL_Renderer* r = ::SDL_CreateSoftwareRenderer(surface_inner(surface));
    if (r) platform_state.live_renderers.push_back(r);
    return reinterpret_cast<SDL_Renderer*>(r);
}

void SDL_DestroyRenderer(SDL_Renderer* renderer)
{
    if (!renderer) return;
    forget_scratch(inner(renderer));
    std::erase(platform_state.live_renderers, inner(renderer));
    ::SDL_DestroyRenderer(inner(renderer));
}

const char* SDL_GetRendererName(SDL_Renderer* renderer)
{
    ::SDL_RendererInfo info;
    if (!renderer || !ok(::SDL_GetRendererInfo(inner(renderer), &info))) return nullptr;
    return info.name;
}

bool SDL_SetRenderVSync(SDL_Renderer* renderer, int vsync) { return ok(::SDL_RenderSetVSync(inner(renderer), vsync)); }

bool SDL_RenderPresent(SDL_Renderer* renderer)
{
    ::SDL_RenderPresent(inner(renderer));
    return true;
}

// Sizes.

bool SDL_GetCurrentRenderOutputSize(SDL_Renderer* renderer, int* w, int* h)
{
    // SDL2 answers with the current target's size.
    return ok(::SDL_GetRendererOutputSize(inner(renderer), w, h));
}

bool SDL_GetRenderOutputSize(SDL_Renderer* renderer, int* w, int* h)
{
    ::SDL_Texture* target = ::SDL_GetRenderTarget(inner(renderer));
    if (!target) return SDL_GetCurrentRenderOutputSize(renderer, w, h);
    ::SDL_SetRenderTarget(inner(renderer), nullptr);
    bool done = SDL_GetCurrentRenderOutputSize(renderer, w, h);
    ::SDL_SetRenderTarget(inner(renderer), target);
    return done;
}

// Targets.

bool SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture)
{
    return ok(::SDL_SetRenderTarget(inner(renderer), inner(texture)));
}

SDL_Texture* SDL_GetRenderTarget(SDL_Renderer* renderer) { return outer(::SDL_GetRenderTarget(inner(renderer))); }

// Draw state and untextured drawing.

bool SDL_SetRenderDrawColor(SDL_Renderer* renderer, uint8_t r, uint8_t g, uint8_t b, uint8_t a)
{
    return ok(::SDL_SetRenderDrawColor(inner(renderer), r, g, b, a));
}

bool SDL_SetRenderDrawColorFloat(SDL_Renderer* renderer, float r, float g, float b, float a)
{
    return SDL_SetRenderDrawColor(renderer, colour_byte(r), colour_byte(g), colour_byte(b), colour_byte(a));
}

bool SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode)
{
    return ok(::SDL_SetRenderDrawBlendMode(inner(renderer), ::SDL_BlendMode(mode)));
}

bool SDL_RenderClear(SDL_Renderer* renderer) { return ok(::SDL_RenderClear(inner(renderer))); }

bool SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_FRect* rect)
{
    return ok(::SDL_RenderFillRectF(inner(renderer), inner(rect)));
}

bool SDL_RenderFillRects(SDL_Renderer* renderer, const SDL_FRect* rects, int count)
{
    if (count == 0) return true;
    return ok(::SDL_RenderFillRectsF(inner(renderer), inner(rects), count));
}

// Textures.

SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, SDL_PixelFormat format, SDL_TextureAccess access, int w,
                               int h)
{
    ::SDL_Texture* t = ::SDL_CreateTexture(inner(renderer), uint32_t(format), int(access), w, h);
    if (t) set_scale_mode(t, ::SDL_ScaleModeLinear);
    return outer(t);
}

void SDL_DestroyTexture(SDL_Texture* texture)
{
    if (texture) ::SDL_DestroyTexture(inner(texture));
}

bool SDL_GetTextureSize(SDL_Texture* texture, float* w, float* h)
{
    int iw = 0, ih = 0;
    if (!ok(::SDL_QueryTexture(inner(texture), nullptr, nullptr, &iw, &ih))) return false;
    if (w) *w = float(iw);
    if (h) *h = float(ih);
    return true;
}

bool SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch)
{
    return ok(::SDL_UpdateTexture(inner(texture), inner(rect), pixels, pitch));
}

bool SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode)
{
    return ok(::SDL_SetTextureBlendMode(inner(texture), ::SDL_BlendMode(mode)));
}

bool SDL_SetTextureScaleMode(SDL_Texture* texture, SDL_ScaleMode mode)
{
    if (!texture) return invalid("texture");
    set_scale_mode(inner(texture), mode == SDL_SCALEMODE_LINEAR ? ::SDL_ScaleModeLinear : ::SDL_ScaleModeNearest);
    return true;
}

bool SDL_SetTextureAlphaMod(SDL_Texture* texture, uint8_t alpha)
{
    return ok(::SDL_SetTextureAlphaMod(inner(texture), alpha));
}

bool SDL_SetTextureAlphaModFloat(SDL_Texture* texture, float alpha)
{
    return SDL_SetTextureAlphaMod(texture, colour_byte(alpha));
}

bool SDL_SetTextureColorMod(SDL_Texture* texture, uint8_t r, uint8_t g, uint8_t b)
{
    return ok(::SDL_SetTextureColorMod(inner(texture), r, g, b));
}

// Textured drawing.

bool SDL_RenderTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect* srcrect,
                       const SDL_FRect* dstrect)
{
    ::SDL_Rect src{};
    if (srcrect) src = whole(*srcrect);
    return ok(::SDL_RenderCopyF(inner(renderer), inner(texture), srcrect ? &src : nullptr, inner(dstrect)));
}

bool SDL_RenderTextureTiled(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect* srcrect, float scale,
                            const SDL_FRect* dstrect)
{
    ::SDL_Renderer* r = inner(renderer);
    ::SDL_Texture* t = inner(texture);
    if (!r || !t) return invalid("renderer or texture");
    if (!(scale > 0.0f)) return invalid("tile scale");
    float tex_w = 0, tex_h = 0;
    if (!SDL_GetTextureSize(texture, &tex_w, &tex_h)) return false;
    SDL_FRect src = srcrect ? *srcrect : SDL_FRect{0, 0, tex_w, tex_h};
    SDL_FRect dst = dstrect ? *dstrect : SDL_FRect{};
    if (!dstrect) {
        int w = 0, h = 0;
        if (!SDL_GetCurrentRenderOutputSize(renderer, &w, &h)) return false;
        dst.w = float(w);
        dst.h = float(h);
    }
    if (src.w <= 0 || src.h <= 0 || dst.w <= 0 || dst.h <= 0) return true;
    const float tw = src.w * scale, th = src.h * scale;
    const int cols = int(std::ceil(dst.w / tw)), rows = int(std::ceil(dst.h / th));
    if (cols * rows <= 16) return tile_by_copies(r, t, src, tw, th, dst);

    // Many small tiles: the tile is doubled across and then down between two scratch pages until
    // they cover dstrect (in source pixels), then one copy puts them on the target with the
    // texture's own blend, scale and modulation.
    ::SDL_Rect tile = whole(src);
    const int need_w = cols * tile.w, need_h = rows * tile.h;
    if (need_w > 16384 || need_h > 16384) return tile_by_copies(r, t, src, tw, th, dst);
    TileScratch* scratch = scratch_for(r, need_w, need_h);
    if (!scratch) return tile_by_copies(r, t, src, tw, th, dst);

    ::SDL_Texture* target = ::SDL_GetRenderTarget(r);
    const TextureLook look = look_of(t);
    put_look(t, TextureLook{});
    int page = 0;
    ::SDL_SetRenderTarget(r, scratch->pages[page]);
    ::SDL_Rect first{0, 0, tile.w, tile.h};
    bool done = ok(::SDL_RenderCopy(r, t, &tile, &first));
    put_look(t, look);
    int have_w = tile.w, have_h = tile.h;
    while (done && (have_w < need_w || have_h < need_h)) {
        // Copy what the page holds, and beside (or below) it as much again, onto the other page.
        bool across = have_w < need_w;
        ::SDL_Rect held{0, 0, have_w, have_h};
        ::SDL_Rect again = across ? ::SDL_Rect{have_w, 0, std::min(have_w, need_w - have_w), have_h}
                                  : ::SDL_Rect{0, have_h, have_w, std::min(have_h, need_h - have_h)};
        ::SDL_Rect part{0, 0, again.w, again.h};
        ::SDL_SetRenderTarget(r, scratch->pages[page ^ 1]);
        done = ok(::SDL_RenderCopy(r, scratch->pages[page], &held, &held)) &&
               ok(::SDL_RenderCopy(r, scratch->pages[page], &part, &again));
        page ^= 1;
        if (across) have_w += again.w;
        else have_h += again.h;
    }
    ::SDL_SetRenderTarget(r, target);
    if (!done) return false;
    ::SDL_Texture* tiles = scratch->pages[page];
    put_look(tiles, look);
    // Whole tiles onto the target, clipped to dstrect, so that every tile keeps its scale.
    ::SDL_Rect from{0, 0, need_w, need_h};
    ::SDL_FRect to{dst.x, dst.y, float(cols) * tw, float(rows) * th};
    const bool clipping = ::SDL_RenderIsClipEnabled(r);
    ::SDL_Rect old_clip{};
    ::SDL_RenderGetClipRect(r, &old_clip);
    ::SDL_Rect clip = whole(dst);
    if (clipping) ::SDL_IntersectRect(&clip, &old_clip, &clip);
    ::SDL_RenderSetClipRect(r, &clip);
    done = ok(::SDL_RenderCopyF(r, tiles, &from, &to));
    ::SDL_RenderSetClipRect(r, clipping ? &old_clip : nullptr);
    put_look(tiles, TextureLook{});
    return done;
}

bool SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices,
                        const int* indices, int num_indices)
{
    if (!vertices || num_vertices < 0 || num_indices < 0) return invalid("vertex list");
    // Positions and texture coordinates are read in place; the colours become bytes in a list
    // kept from call to call.
    std::vector<::SDL_Color>& colours = platform_state.geometry_colours;
    colours.resize(size_t(num_vertices));
    for (int i = 0; i < num_vertices; i++) {
        const SDL_FColor& c = vertices[i].color;
        colours[size_t(i)] = {colour_byte(c.r), colour_byte(c.g), colour_byte(c.b), colour_byte(c.a)};
    }
    const int stride = int(sizeof(SDL_Vertex));
    return ok(::SDL_RenderGeometryRaw(inner(renderer), inner(texture), &vertices->position.x, stride, colours.data(),
                                      int(sizeof(::SDL_Color)), texture ? &vertices->tex_coord.x : nullptr,
                                      texture ? stride : 0, num_vertices, indices, indices ? num_indices : 0,
                                      indices ? int(sizeof(int)) : 0));
}

// Read-back.

SDL_Surface* SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect)
{
    ::SDL_Rect area{};
    if (rect) area = *inner(rect);
    else if (!SDL_GetCurrentRenderOutputSize(renderer, &area.w, &area.h)) return nullptr;
    SDL_Surface* surface = SDL_CreateSurface(area.w, area.h, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return nullptr;
    if (!ok(::SDL_RenderReadPixels(inner(renderer), &area, ::SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                   surface->pitch))) {
        SDL_DestroySurface(surface);
        return nullptr;
    }
    return surface;
}

}  // namespace sdl3
