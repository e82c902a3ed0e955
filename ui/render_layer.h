// Recorded drawing and the cached layer. Between ui_layer_begin and ui_layer_end the shape,
// text, icon and image calls store themselves in the layer instead of drawing (text still
// measures). ui_layer_end then draws them: the kept commands from a texture when the same ones
// were drawn before (compared by a hash of every argument, positions and colours to 1/512 of a
// unit, text by its bytes, images by their texture), else one by one; the commands recorded as
// dynamic always one by one, beneath the texture those recorded before every kept one and over
// it the others. The texture is made once the kept commands come out the
// same in two frames in a row, so a page drawn steadily costs one blit while an animated one is
// drawn directly; where no texture can be made (no render targets) every frame is. A texture
// whose pixels change in place under the same pointer is not noticed: images must come as new
// textures.
#pragma once
#include <cstdint>
#include <string>
#include <vector>
#include "ui/render.h"

enum class UiOp : uint8_t { fill_screen, gradient, rect, ring, glow, dots, hline, line, text, icon, image };

// One drawing call and its arguments (v in the order the call takes them).
struct UiCommand {
    UiOp op;
    uint8_t dynamic;              // drawn every frame, over the cached pixels
    int16_t font;
    int32_t code_point;           // an icon's
    float v[6];
    sdl3::SDL_FColor c0, c1;      // colour (top and bottom of a gradient)
    sdl3::SDL_Texture* texture;   // an image's; not owned
    uint32_t text;                // a text's offset in UiLayer::text
};

struct UiLayer {
    std::vector<UiCommand> commands;   // this frame's, in painter's order
    std::string text;                  // the texts, each ended by a NUL
    uint8_t dynamic = 0;               // commands being recorded are dynamic
    uint64_t hash = 0;                 // of this frame's kept commands and the output's shape
    uint64_t last_hash = 0;            // of the last frame's
    uint8_t has_last = 0;
    uint8_t from_texture = 0;          // the last frame's kept commands came from the texture
    uint8_t failed = 0;                // no texture could be made: drawn directly until forgotten
    sdl3::SDL_Texture* texture = nullptr;   // the kept commands' pixels, straight alpha; owned
    uint64_t texture_hash = 0;
    std::vector<sdl3::SDL_FRect> spans;     // its parts holding any coverage
    int width = 0, height = 0;         // the texture's
    int init_count = 0;                // ui_init_count they were made under
};

void ui_layer_begin(UiLayer& layer);
// Marks the commands recorded next as dynamic (true) or kept (false).
void ui_layer_dynamic(bool on);
void ui_layer_end(UiLayer& layer);
// Between begin and end: whether the commands recorded so far are those of the last frame that
// ended, to 1/512 of a unit (a screen that holds still). Dynamic commands are not compared.
bool ui_layer_unchanged(const UiLayer& layer);
// Ends the recording without drawing; the last frame stays the one compared with.
void ui_layer_cancel(UiLayer& layer);
// Drops the textures (the next frame draws directly).
void ui_layer_forget(UiLayer& layer);

// Called by the drawing calls while recording.
void ui_record(UiOp op, std::initializer_list<float> v, const sdl3::SDL_FColor& c0,
               const sdl3::SDL_FColor& c1 = {}, int font = 0, int32_t code_point = 0,
               sdl3::SDL_Texture* texture = nullptr, const char* text = nullptr);
