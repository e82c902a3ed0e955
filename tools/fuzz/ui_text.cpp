// The interface's text as it may come from outside (file names, disk messages): any bytes. The
// first byte picks a size and a width limit, the rest is the text up to its first NUL. Decoding
// never reads past the NUL, measuring equals drawing, and wrapping loses no word.
// fuzz-options: -max_len=4096
#include "ui/glyphs.h"
#include "ui/render.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace sdl3;

// One renderer for the whole run, kept (with its surface) until the process ends.
static SDL_Surface* surface;
static SDL_Renderer* renderer() {
    static SDL_Renderer* r = [] {
        surface = SDL_CreateSurface(640, 360, SDL_PIXELFORMAT_ARGB8888);
        SDL_Renderer* created = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
        if (!created || !ui_init(created)) std::abort();
        ui_set_viewport(640, 360);
        return created;
    }();
    return r;
}

static void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    renderer();
    // A few sizes only: each new one rasterises an atlas.
    static const float sizes[] = {13.6f, 21, 25, 34};
    const float text_size = sizes[data[0] & 3];
    const float max_width = 40.0f * (float)((data[0] >> 2) & 15);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    const char* c = text.c_str();

    for (const char* p = c; *p;) {
        const char* before = p;
        ui_utf8_next(p);
        if (p <= before || p > c + text.size()) fail("decoding went past the text's end");
    }
    for (int font : {UI_FONT_REGULAR, UI_FONT_SEMIBOLD, UI_FONT_ICONS}) {
        float w = ui_text_width(font, text_size, c, 2.2f);
        float drawn = ui_draw_text_aligned(font, text_size, 320, 180, c, SDL_FColor{1, 1, 1, 1}, 1, 2.2f);
        if (w != drawn) fail("a text draws wider or narrower than it measures");
    }
    float key = ui_key_glyph_width(c, 34);
    if (key != ui_draw_key_glyph(c, 10, 300, 34, 1)) fail("a key cap draws wider than it measures");

    std::vector<std::string> lines = ui_word_wrap(text.substr(0, text.find('\0')), text_size, max_width);
    std::string joined, words;
    for (const std::string& line : lines) {
        if (line.empty() || line.front() == ' ' || line.back() == ' ') fail("a wrapped line starts or ends with a space");
        joined += (joined.empty() ? "" : " ") + line;
    }
    std::string word;
    for (char ch : text.substr(0, text.find('\0')) + " ") {
        if (ch != ' ') { word += ch; continue; }
        if (!word.empty()) words += (words.empty() ? "" : " ") + word;
        word.clear();
    }
    if (joined != words) fail("wrapping lost or changed a word");
    return 0;
}
