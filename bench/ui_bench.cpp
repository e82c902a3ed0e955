// The interface's text on the software renderer at 1920 x 1080: building the glyph atlases a
// menu needs when it first opens, and drawing a full menu frame's worth of text from them.
#include <benchmark/benchmark.h>

#include "ui/glyphs.h"
#include "ui/render.h"

using namespace sdl3;

namespace {

// Owns a 1920 x 1080 ARGB surface and a software renderer that draws into it. The members are
// initialised in declaration order, so the surface exists before the renderer is made from it. The
// destructor releases them in reverse order.
struct Target {
    SDL_Surface* surface = SDL_CreateSurface(1920, 1080, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    Target() { ui_init(renderer); ui_set_viewport(1920, 1080); }
    ~Target() { SDL_DestroyRenderer(renderer); SDL_DestroySurface(surface); }
};

// The (font, pixel size) pairs of a menu frame at 1080 lines: titles, tabs, rows, help, hints,
// side panel, glyph labels, icons.
const int menu_atlases[][2] = {
    {1, 16}, {1, 64}, {1, 34}, {1, 25}, {1, 20}, {1, 19}, {1, 18}, {1, 14}, {1, 17},
    {0, 25}, {0, 21}, {0, 19},
    {2, 34}, {2, 28}, {2, 26}, {2, 24},
};

// Only the atlas builds are timed. Making a new Target and tearing it down both happen while
// timing is paused.
void BM_MenuAtlases(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        {
            Target fresh;   // a new renderer starts with no atlases
            state.ResumeTiming();
            for (const auto& a : menu_atlases) benchmark::DoNotOptimize(ui_glyph_atlas(a[0], a[1]));
            // Timing is paused before the closing brace, so the renderer and surface are destroyed
            // outside the measurement. Timing resumes only after they are gone.
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    // A fixed count per iteration, the 16 table entries, not a rate.
    state.counters["atlases"] = (double)std::size(menu_atlases);
}
BENCHMARK(BM_MenuAtlases)->Unit(benchmark::kMillisecond);

// Draws one menu frame's text at fixed coordinates: title, heading, eight tabs, six setting rows,
// wrapped help, hints, chips and a panel label.
void draw_menu_text() {
    const SDL_FColor text{0.93f, 0.95f, 0.97f, 1}, secondary{0.6f, 0.64f, 0.73f, 1}, accent{1, 0.71f, 0.28f, 1};
    const float W = ui_design_width();
    ui_draw_text_aligned(1, 16, 96, 108, "VELMAR QUISK 2  \xC2\xB7  TESSARAN: KELBRIX", accent, 0, 3);
    ui_draw_text_aligned(1, 64, 93, 166, "Paused", text, 0, 0);
    const char* tabs[] = {"Game", "Save", "Load", "Levels", "Display", "Sound", "Cheats", "Controls"};
    const int32_t icons[] = {0xEA28, 0xE161, 0xE28E, 0xE838, 0xE333, 0xE050, 0xE65F, 0xF135};
    for (int i = 0; i < 8; i++) {
        // Tab row centres step by 76: tab 0 is at 269 and tab 7 at 801. Tab 4 is the open page,
        // drawn in font 1 with the accent icon.
        float y = 236 + 76.0f * i + 33;
        ui_draw_icon(icons[i], 28, 142, y, i == 4 ? accent : secondary);
        ui_draw_text_aligned(i == 4 ? 1 : 0, 25, 174, y, tabs[i], i == 4 ? text : secondary, 0, 0);
    }
    ui_draw_icon(0xE333, 34, 566, 294, accent);
    ui_draw_text_aligned(1, 34, 598, 294, "Display", text, 0, 0);
    const char* rows[][2] = {{"Wide view", "On"}, {"Smooth motion", "On"}, {"Picture", "Crisp"},
                             {"Scanlines", "Off"}, {"Full screen", "Off"}, {"Frame rate", "Off"}};
    for (int i = 0; i < 6; i++) {
        // Row centres step by 80 from 376, so row 5 is at 776.
        float c = 340 + 80.0f * i + 36;
        ui_draw_icon(0xE88E, 26, 572, c, secondary);
        ui_draw_text_aligned(0, 25, 602, c, rows[i][0], text, 0, 0);
        ui_draw_text_aligned(1, 20, W - 148, c, rows[i][1], text, 2, 0);
    }
    std::string word, line;
    // The help text is wrapped to W - 728, and at most its first two lines are drawn.
    std::vector<std::string> lines = ui_word_wrap(
        "Shows more of each level at the sides of the screen, redrawn from the game's own map, "
        "so the picture fills a wide window.", 21, W - 728);
    ui_draw_icon(0xE88E, 24, 560, 871, secondary);
    for (size_t n = 0; n < lines.size() && n < 2; n++)
        ui_draw_text_aligned(0, 21, 584, 871 + 30.0f * n, lines[n].c_str(), secondary, 0, 0);
    MenuContext ctx{};
    ctx.pad_input = 1;
    ctx.pad_glyph_style = 1;
    menu_draw_hints(ctx, {{{pad_south}, {"Enter"}, "Change"}, {{pad_east}, {"Esc"}, "Back"},
                          {{pad_left_shoulder, pad_right_shoulder}, {"Tab"}, "Page"},
                          {{pad_start}, {}, "Resume"}});
    // All three chips are drawn at the same point, so they cost three draws but overlap on screen.
    for (const char* chip : {"Invincible", "Infinite lives", "Wings"})
        ui_draw_text_aligned(1, 16, 600, 765, chip, accent, 1, 0);
    ui_draw_text_aligned(1, 19, W - 200, 86, "Live preview", text, 0, 0);
}

void BM_MenuTextFrame(benchmark::State& state) {
    Target target;
    // This first draw builds every atlas the frame uses, so the loop times drawing from warm
    // caches only.
    draw_menu_text();   // atlases built before timing
    for (auto _ : state) {
        ui_set_viewport(1920, 1080);
        draw_menu_text();
    }
}
BENCHMARK(BM_MenuTextFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
