#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "host/app/app_screen.h"
#include "host/app/interactive.h"
#include "tests/support/host_run.h"

namespace {

// Whole runs of the interactive program on SDL's offscreen video (drawn by the software
// renderer) and dummy audio, driven by "VQ2_SCRIPT".
class Interactive : public HostRun {
protected:
    void SetUp() override
    {
        HostRun::SetUp();
        host_app_hooks.run_interactive = host_run_interactive;
        // The software renderer straight into the window's pixels: no GL library is loaded.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    }
    void TearDown() override
    {
        host_app_hooks.run_interactive = nullptr;
        for (const char* name : {"VQ2_SCRIPT", "VQ2_WINDOW", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION"}) unsetenv(name);
        HostRun::TearDown();
    }
    int play(const std::string& script, std::vector<std::string> args)
    {
        setenv("VQ2_SCRIPT", script.c_str(), 1);
        return run(args);
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
};

TEST_F(Interactive, ScriptPressesAKeyTakesAShotAndQuits)
{
    // "3" switches the wide view off (a setting changed, so settings.ini is written); the demo is
    // no level, so the picture is the game's window fitted whole: 320 x 256 three times over in
    // the 960 x 768 window. Its left half is colour 1 (red), its right half blue above window line
    // 128 and green below.
    ASSERT_EQ(play("0.1:key=3,0.5:shot=" + file("s.png") + ",3:quit", {"--adf", demo}), 0) << err;
    Picture shot = read_png(file("s.png"));
    ASSERT_EQ(shot.width, 960u);
    ASSERT_EQ(shot.height, 768u);
    EXPECT_EQ(shot.at(100, 100), 0xFF0000u);
    EXPECT_EQ(shot.at(800, 100), 0x0000FFu);
    EXPECT_EQ(shot.at(800, 600), 0x00FF00u);
    EXPECT_TRUE(exists("settings.ini"));
    EXPECT_NE(err.find("disk: booted from " + demo), std::string::npos) << err;

    // Nothing changed: no settings file, and a window size from VQ2_WINDOW (the height kept).
    std::filesystem::remove(file("settings.ini"));
    setenv("VQ2_WINDOW", "640", 1);
    ASSERT_EQ(play("0.3:shot=" + file("t.png") + ",3:quit", {"--adf", demo}), 0) << err;
    EXPECT_FALSE(exists("settings.ini"));
    shot = read_png(file("t.png"));
    EXPECT_EQ(shot.width, 640u);
    EXPECT_EQ(shot.height, 768u);
}

TEST_F(Interactive, OutsideInputIsCheckedAndTold)
{
    // Bad window sizes and script times: a message each, the defaults, and the run goes on.
    setenv("VQ2_WINDOW", "99999x10", 1);
    ASSERT_EQ(play("zz:quit,0.3:shot=" + file("s.png") + ",0.5:quit", {"--adf", demo}), 0) << err;
    EXPECT_NE(err.find("VQ2_WINDOW \"99999x10\": the width must be 64 to 16384 pixels; using 960"), std::string::npos)
        << err;
    EXPECT_NE(err.find("VQ2_WINDOW \"99999x10\": the height must be 64 to 16384 pixels; using 768"), std::string::npos);
    EXPECT_NE(err.find("VQ2_SCRIPT \"zz:quit\""), std::string::npos);
    // "zz:quit" ran at once (time 0): the later shot never came.
    EXPECT_FALSE(exists("s.png"));
}

TEST_F(Interactive, WithoutADiskTheDiskScreenShowsAndQuitsCleanly)
{
    const std::string missing = file("missing.adf");
    ASSERT_EQ(play("0.3:quit", {"--adf", missing}), 0) << err;
    EXPECT_EQ(err.find("disk: booted"), std::string::npos);
    EXPECT_FALSE(exists("settings.ini"));
}

TEST_F(Interactive, QuitInALevelLeavesAResumeStateThePromptContinuesFromIt)
{
    const std::string level =
        scratch.write("level.adf", kit_game_adf(kit_main_program(load_m68k_program("wide_level"), true)));
    ASSERT_EQ(play("4:quit", {"--adf", level}), 0) << err;
    ASSERT_TRUE(exists("resume.vq2s"));
    EXPECT_TRUE(exists("resume.vq2s.thumb"));

    // Return on the prompt continues: the state loads, and quitting in the level writes it again.
    ASSERT_EQ(play("0.2:key=Return,1:quit", {"--adf", level}), 0) << err;
    EXPECT_TRUE(exists("resume.vq2s"));
}

TEST(AppScreen, PictureFitsWholeAndCentred)
{
    struct { int ow, oh, w, h; AppFit fit; } cases[] = {
        {960, 768, 320, 256, {0, 0, 960, 768}},
        {1920, 1080, 320, 256, {285, 0, 1350, 1080}},
        {1280, 800, 370, 208, {0, 40.2162f, 1280, 719.5676f}},
        {0, 768, 320, 256, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        AppFit f = app_fit(c.ow, c.oh, c.w, c.h);
        EXPECT_NEAR(f.x, c.fit.x, 0.01) << c.ow;
        EXPECT_NEAR(f.y, c.fit.y, 0.01) << c.ow;
        EXPECT_NEAR(f.w, c.fit.w, 0.01) << c.ow;
        EXPECT_NEAR(f.h, c.fit.h, 0.01) << c.ow;
    }
}

}  // namespace
