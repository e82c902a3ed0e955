// The interactive program on the renderer SDL picks for a player (OpenGL with batched drawing,
// here Mesa's llvmpipe on an X server of the test's own), against the software renderer: every
// picture style over seconds of play on the scrolling level, then the paused menu with its
// blurred backdrop and the live preview. The passes are given their clock, one emulated frame
// each, so that both renderers show the same frames.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "chipset/audio.h"
#include "host/app/interactive.h"
#include "host/game/boot.h"
#include "host/cmdline.h"
#include "host/harness.h"
#include "host/platform/init.h"
#include "host/platform/timer.h"
#include "tests/host/app/gl/x_server.h"
#include "tests/support/host_run.h"
#include "ui/shots.h"

using namespace sdl3;

namespace {

// Mean and standard deviation of the red, green and blue values inside a rectangle.
struct Stats {
    double mean = 0, spread = 0;
};
Stats stats_of(const Picture& p, uint32_t x0, uint32_t y0, uint32_t x1, uint32_t y1)
{
    double sum = 0, squares = 0, n = 0;
    for (uint32_t y = y0; y < y1; y++)
        for (uint32_t x = x0; x < x1; x++) {
            const uint32_t c = p.at(x, y);
            for (int shift : {16, 8, 0}) {
                const double v = double((c >> shift) & 0xFF);
                sum += v;
                squares += v * v;
                n += 1;
            }
        }
    Stats s;
    s.mean = sum / n;
    s.spread = std::sqrt(std::max(0.0, squares / n - s.mean * s.mean));
    return s;
}

constexpr uint64_t FRAME_NS = 20'000'000;
constexpr int SHOT_PASSES[] = {50, 100};   // 1 and 2 s of play
constexpr int MENU_PASSES = 25;

class PresentGl : public HostRun, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        HostRun::SetUp();
        ASSERT_FALSE(server.display.empty()) << server.why;
        for (const char* name : {"SDL_RENDER_DRIVER", "SDL_RENDER_BATCHING", "SDL_FRAMEBUFFER_ACCELERATION"})
            unsetenv(name);
        setenv("DISPLAY", server.display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("VQ2_WINDOW", "960x768", 1);
        x_server_keep_mesa_loaded();
        level = scratch.write("level.adf", kit_game_adf(kit_main_program(load_m68k_program("wide_level"), true)));
        audio_static_init();
        boot_use_game_images();
        menu_state = MenuState{};
    }
    void TearDown() override
    {
        for (const char* name : {"SDL_RENDER_DRIVER", "VQ2_WINDOW", "DISPLAY"}) unsetenv(name);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        menu_state = MenuState{};
        HostRun::TearDown();
    }

    // Plays the level in the style on the renderer SDL picks (driver empty) or the one named;
    // shots after SHOT_PASSES, then after MENU_PASSES more with the menu open on its Display
    // page (the picture behind blurred), then with the live preview (Right: the focus on its
    // first row, which shows the picture clear). Returns the renderer's name.
    std::string play(int style, const char* driver, const std::string& prefix)
    {
        if (driver) setenv("SDL_RENDER_DRIVER", driver, 1);
        else unsetenv("SDL_RENDER_DRIVER");
        std::remove(file("resume.vq2s").c_str());
        // Each run as a fresh program: the menu closed, the wide view's capture empty.
        menu_state = MenuState{};
        wide_reset();
        HostOptions options;
        options.adf = level;
        harness_wide_columns(options);
        EXPECT_LT(app_start(options), 0) << "the program did not start";
        const char* renderer = app.renderer ? SDL_GetRendererName(app.renderer) : nullptr;
        const std::string name = renderer ? renderer : "";
        app.settings.picture = style;
        app.settings.scanlines = 1;
        uint64_t now = SDL_GetTicksNS();
        int pass = 0;
        auto passes_to = [&](int last, const std::string& shot) {
            while (pass < last) {
                if (++pass == last && !shot.empty()) app.shot_path = shot;
                app_pass(now += FRAME_NS);
            }
        };
        for (int at : SHOT_PASSES) passes_to(at, file(prefix + "_" + std::to_string(at) + ".png"));
        const char* keys[] = {"Escape", "Tab", "Tab", "Tab", "Tab"};
        for (const char* key : keys) {
            app.script.push_back({0, std::string("key=") + key});
            passes_to(pass + 1, "");
        }
        passes_to(pass + MENU_PASSES, file(prefix + "_menu.png"));
        app.script.push_back({0, "key=Right"});
        passes_to(pass + MENU_PASSES, file(prefix + "_preview.png"));
        app_finish();
        return name;
    }

    XServer server;
    std::string level;
};

TEST_P(PresentGl, TheDefaultRendererShowsWhatTheSoftwareRendererShows)
{
    const int style = GetParam();
    const std::string gl = play(style, nullptr, "gl");
    ASSERT_EQ(gl, "opengl");
    play(style, "software", "sw");
    std::vector<std::string> names;
    for (int at : SHOT_PASSES) names.push_back(std::to_string(at));
    names.insert(names.end(), {"menu", "preview"});
    for (const std::string& name : names) {
        const Picture a = read_png(file("gl_" + name + ".png")), b = read_png(file("sw_" + name + ".png"));
        ASSERT_EQ(a.width, 960u) << name;
        ASSERT_EQ(b.width, 960u) << name;
        // The game area: the picture fills the window's width (the wide view is as wide as the
        // window's shape), its height less the CRT's bent edges.
        const Stats g = stats_of(a, 40, 60, 920, 708), s = stats_of(b, 40, 60, 920, 708);
        EXPECT_NEAR(g.mean, s.mean, 4.0) << name << ": mean on OpenGL " << g.mean << ", software " << s.mean;
        EXPECT_NEAR(g.spread, s.spread, 0.05 * s.spread + 1.0)
            << name << ": spread on OpenGL " << g.spread << ", software " << s.spread;
    }
}

std::string style_name(const ::testing::TestParamInfo<int>& info)
{
    const char* const styles[] = {"Crisp", "PixelPerfect", "Soft", "Crt"};
    return styles[info.param];
}

INSTANTIATE_TEST_SUITE_P(Styles, PresentGl, ::testing::Values(0, 1, 2, 3), style_name);

}  // namespace
