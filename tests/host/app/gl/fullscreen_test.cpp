// Full screen on an X server without a window manager (bare Xvfb): nobody acts on SDL2's request,
// so the program's platform layer sizes the window itself, and the picture is laid out for the
// window the server really has, after every toggle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "chipset/audio.h"
#include "host/app/interactive.h"
#include "host/game/boot.h"
#include "host/cmdline.h"
#include "host/harness.h"
#include "host/platform/render.h"
#include "host/platform/timer.h"
#include "tests/host/app/gl/x_server.h"
#include "tests/support/host_run.h"

using namespace sdl3;

namespace {

class FullScreen : public HostRun {
protected:
    void SetUp() override
    {
        HostRun::SetUp();
        ASSERT_FALSE(server.display.empty()) << server.why;
        x_server_keep_mesa_loaded();
        for (const char* name : {"SDL_RENDER_DRIVER", "SDL_RENDER_BATCHING", "SDL_FRAMEBUFFER_ACCELERATION"})
            unsetenv(name);
        setenv("DISPLAY", server.display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
        audio_static_init();
        boot_use_game_images();
        menu_state = MenuState{};
    }
    void TearDown() override
    {
        unsetenv("DISPLAY");
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        menu_state = MenuState{};
        HostRun::TearDown();
    }
    XServer server;
};

TEST_F(FullScreen, TheWindowAndThePictureFollowEveryToggleWithoutAWindowManager)
{
    HostOptions options;
    options.adf = demo;
    options.fullscreen = true;
    harness_wide_columns(options);
    ASSERT_LT(app_start(options), 0);
    uint64_t now = SDL_GetTicksNS();
    // (full screen, the window's expected geometry): the display's 1920 x 1080 at its corner, or
    // the 960 x 768 window where it was.
    struct {
        bool on;
        int w, h;
    } steps[] = {{true, 1920, 1080}, {false, 960, 768}, {true, 1920, 1080}, {false, 960, 768}};
    int windowed_x = -1, windowed_y = -1;
    for (const auto& step : steps) {
        app.settings.fullscreen = step.on ? 1 : 0;
        for (int i = 0; i < 10; i++) app_pass(now += 20'000'000);
        int x = 0, y = 0, w = 0, h = 0;
        ASSERT_TRUE(x_server_window_geometry(server.display, "Velmar Quisk 2 - Tessaran Kelbrix", x, y, w, h));
        EXPECT_EQ(w, step.w) << "full screen " << step.on;
        EXPECT_EQ(h, step.h) << "full screen " << step.on;
        if (step.on) {
            EXPECT_EQ(x, 0);
            EXPECT_EQ(y, 0);
        } else if (windowed_x < 0) {
            windowed_x = x, windowed_y = y;
        } else {
            EXPECT_EQ(x, windowed_x);
            EXPECT_EQ(y, windowed_y);
        }
        int ow = 0, oh = 0;
        ASSERT_TRUE(SDL_GetRenderOutputSize(app.renderer, &ow, &oh));
        EXPECT_EQ(ow, step.w);
        EXPECT_EQ(oh, step.h);
    }
    app_finish();
}

}  // namespace
