// SDL3's 2D renderer (see surface.h for the layer's rules): windows and their renderers, software
// renderers on surfaces, textures (static, streaming, render targets), blend and scale modes,
// alpha modulation, rectangles, geometry with per-vertex colours, tiled copies, read-back.
// Where SDL2 differs beneath:
// - Vertex and draw colours are floats here and 8-bit in SDL2: each component is clamped to
//   0..1 and rounded to the nearest of 0..255 once, in this layer; alpha modulation likewise.
// - SDL_GetRenderOutputSize is the window's (or the surface's) size whatever target is set, as in
//   SDL3; SDL_GetCurrentRenderOutputSize is the current target's.
// - Textures start with linear scaling, as in SDL3.
// - SDL_RenderTextureTiled repeats the tile into a scratch target by doubling, then copies once.
#pragma once
#include <cstdint>

#include "host/platform/surface.h"

namespace sdl3 {

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

struct SDL_Rect {
    int x, y;
    int w, h;
};
struct SDL_FPoint {
    float x, y;
};
struct SDL_FRect {
    float x, y;
    float w, h;
};
// Straight (not premultiplied) alpha, each component 0 to 1.
struct SDL_FColor {
    float r, g, b, a;
};
struct SDL_Vertex {
    SDL_FPoint position;    // pixels of the render target
    SDL_FColor color;       // multiplies the texel (or is the colour, without a texture)
    SDL_FPoint tex_coord;   // 0..1 across the texture
};

enum SDL_TextureAccess : int {
    SDL_TEXTUREACCESS_STATIC = 0,      // changes rarely, by SDL_UpdateTexture
    SDL_TEXTUREACCESS_STREAMING = 1,   // changes often
    SDL_TEXTUREACCESS_TARGET = 2,      // can be a render target
};

// How a drawn pixel (src) meets the target (dst); colours 0..1, alpha A.
using SDL_BlendMode = uint32_t;
constexpr SDL_BlendMode SDL_BLENDMODE_NONE = 0x0;   // dst = src
constexpr SDL_BlendMode SDL_BLENDMODE_BLEND = 0x1;  // dst = src A + dst (1 - A)
constexpr SDL_BlendMode SDL_BLENDMODE_ADD = 0x2;    // dst = src A + dst
constexpr SDL_BlendMode SDL_BLENDMODE_MOD = 0x4;    // dst = src dst
constexpr SDL_BlendMode SDL_BLENDMODE_MUL = 0x8;    // dst = src dst + dst (1 - A)

using SDL_WindowFlags = uint64_t;
constexpr SDL_WindowFlags SDL_WINDOW_FULLSCREEN = 0x1;
constexpr SDL_WindowFlags SDL_WINDOW_HIDDEN = 0x8;
constexpr SDL_WindowFlags SDL_WINDOW_RESIZABLE = 0x20;
constexpr SDL_WindowFlags SDL_WINDOW_HIGH_PIXEL_DENSITY = 0x2000;

// Windows and renderers. A renderer owns its textures: destroying it destroys them.
SDL_Window* SDL_CreateWindow(const char* title, int w, int h, SDL_WindowFlags flags);
void SDL_DestroyWindow(SDL_Window* window);
bool SDL_SetWindowSize(SDL_Window* window, int w, int h);
// name: null for the best renderer available, or a driver name ("software", "opengl", ...).
SDL_Renderer* SDL_CreateRenderer(SDL_Window* window, const char* name);
// A renderer drawing into the surface's pixels (kept, not owned).
SDL_Renderer* SDL_CreateSoftwareRenderer(SDL_Surface* surface);
void SDL_DestroyRenderer(SDL_Renderer* renderer);
// The driver drawing for the renderer ("opengl", "opengles2", "software", ...); null on failure.
const char* SDL_GetRendererName(SDL_Renderer* renderer);
bool SDL_SetRenderVSync(SDL_Renderer* renderer, int vsync);
bool SDL_RenderPresent(SDL_Renderer* renderer);

// A point of the window (as mouse events give it) in the renderer's output pixels.
bool SDL_RenderCoordinatesFromWindow(SDL_Renderer* renderer, float window_x, float window_y, float* x, float* y);

// Sizes in pixels: of the window or surface, and of the current target.
bool SDL_GetRenderOutputSize(SDL_Renderer* renderer, int* w, int* h);
bool SDL_GetCurrentRenderOutputSize(SDL_Renderer* renderer, int* w, int* h);

// Render targets: a texture made with SDL_TEXTUREACCESS_TARGET, or null for the window.
bool SDL_SetRenderTarget(SDL_Renderer* renderer, SDL_Texture* texture);
SDL_Texture* SDL_GetRenderTarget(SDL_Renderer* renderer);

// Draw state and untextured drawing.
bool SDL_SetRenderDrawColor(SDL_Renderer* renderer, uint8_t r, uint8_t g, uint8_t b, uint8_t a);
bool SDL_SetRenderDrawColorFloat(SDL_Renderer* renderer, float r, float g, float b, float a);
bool SDL_SetRenderDrawBlendMode(SDL_Renderer* renderer, SDL_BlendMode mode);
bool SDL_RenderClear(SDL_Renderer* renderer);
bool SDL_RenderFillRect(SDL_Renderer* renderer, const SDL_FRect* rect);   // null: the whole target
bool SDL_RenderFillRects(SDL_Renderer* renderer, const SDL_FRect* rects, int count);

// Textures. New ones blend (SDL_BLENDMODE_BLEND for formats with alpha) and scale linearly.
SDL_Texture* SDL_CreateTexture(SDL_Renderer* renderer, SDL_PixelFormat format, SDL_TextureAccess access, int w,
                               int h);
void SDL_DestroyTexture(SDL_Texture* texture);   // null is ignored
bool SDL_GetTextureSize(SDL_Texture* texture, float* w, float* h);
// Pixels into the rectangle (null: all), rows `pitch` bytes apart, in the texture's format.
bool SDL_UpdateTexture(SDL_Texture* texture, const SDL_Rect* rect, const void* pixels, int pitch);
bool SDL_SetTextureBlendMode(SDL_Texture* texture, SDL_BlendMode mode);
bool SDL_SetTextureScaleMode(SDL_Texture* texture, SDL_ScaleMode mode);
bool SDL_SetTextureAlphaMod(SDL_Texture* texture, uint8_t alpha);
bool SDL_SetTextureAlphaModFloat(SDL_Texture* texture, float alpha);
bool SDL_SetTextureColorMod(SDL_Texture* texture, uint8_t r, uint8_t g, uint8_t b);

// Textured drawing. srcrect null: the whole texture; dstrect null: the whole target.
bool SDL_RenderTexture(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect* srcrect,
                       const SDL_FRect* dstrect);
// The source rectangle repeated over dstrect from its top left, each copy `scale` times its size;
// copies at the right and bottom edges are cut.
bool SDL_RenderTextureTiled(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect* srcrect, float scale,
                            const SDL_FRect* dstrect);
// Triangles: three indices each (indices null: the vertices in threes). texture may be null.
bool SDL_RenderGeometry(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_Vertex* vertices, int num_vertices,
                        const int* indices, int num_indices);

// The current target's pixels (rect null: all of it) as a new ARGB8888 surface; null on failure.
SDL_Surface* SDL_RenderReadPixels(SDL_Renderer* renderer, const SDL_Rect* rect);

}  // namespace sdl3
