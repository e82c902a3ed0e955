#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "chipset/bus.h"
#include "host/app/interactive.h"
#include "host/platform/events.h"
#include "host/platform/init.h"
#include "host/platform/timer.h"
#include "tests/support/host_run.h"
#include "ui/shots.h"

using namespace sdl3;

namespace {

// Whole runs of the interactive program on SDL's offscreen video (drawn by the software
// renderer) and dummy audio, driven by "VQ2_SCRIPT".
class Interactive : public HostRun {
protected:
    void SetUp() override
    {
        HostRun::SetUp();
        host_app_hooks.run_interactive = host_run_interactive;
        // The disk search walks the home folder: the scratch folder stands in for it.
        const char* home = std::getenv("HOME");
        saved_home = home ? std::optional<std::string>(home) : std::nullopt;
        setenv("HOME", scratch.path.c_str(), 1);
        // Each run starts with the menu as a fresh program has it.
        menu_state = MenuState{};
        // The software renderer straight into the window's pixels: no GL library is loaded.
        setenv("SDL_RENDER_DRIVER", "software", 1);
        setenv("SDL_FRAMEBUFFER_ACCELERATION", "0", 1);
    }
    void TearDown() override
    {
        host_app_hooks.run_interactive = nullptr;
        for (const char* name : {"VQ2_SCRIPT", "VQ2_WINDOW", "VQ2_TEST_DROP", "SDL_RENDER_DRIVER",
                                 "SDL_FRAMEBUFFER_ACCELERATION"})
            unsetenv(name);
        if (saved_home) setenv("HOME", saved_home->c_str(), 1);
        else unsetenv("HOME");
        menu_state = MenuState{};
        HostRun::TearDown();
    }
    int play(const std::string& script, std::vector<std::string> args)
    {
        setenv("VQ2_SCRIPT", script.c_str(), 1);
        return run(args);
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(file(name)); }
    std::optional<std::string> saved_home;
};

// Pushes a quit event once SDL's video is up and delay_ms more have passed (a run that never
// starts SDL is given up after 20 s).
std::thread quit_after(uint32_t delay_ms)
{
    return std::thread([delay_ms] {
        for (int i = 0; i < 2000 && !SDL_WasInit(SDL_INIT_VIDEO); i++) SDL_Delay(10);
        SDL_Delay(delay_ms);
        SDL_Event e{};
        e.type = SDL_EVENT_QUIT;
        SDL_PushEvent(&e);
    });
}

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
    // The caption "WIDESCREEN OFF" is written into the picture's bottom rows: a box of the
    // picture at a quarter brightness from column 4, white letters from column 7, row 242.
    EXPECT_EQ(shot.at(5 * 3 + 1, 240 * 3 + 1), 0x3F0000u);
    EXPECT_EQ(shot.at(7 * 3 + 1, 242 * 3 + 1), 0xFFFFFFu);
    EXPECT_EQ(shot.at(8 * 3 + 1, 242 * 3 + 1), 0x3F0000u);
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

TEST_F(Interactive, WithoutADisplayTheProgramSaysSoAndStops)
{
    // No X server or compositor named: SDL falls back to its offscreen driver, which the program
    // refuses unless SDL_VIDEODRIVER asks for it.
    std::optional<std::string> saved[3];
    const char* names[3] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    for (int i = 0; i < 3; i++) {
        if (const char* v = std::getenv(names[i])) saved[i] = v;
        unsetenv(names[i]);
    }
    const int status = play("1:quit", {"--adf", demo});
    for (int i = 0; i < 3; i++)
        if (saved[i]) setenv(names[i], saved[i]->c_str(), 1);
    EXPECT_EQ(status, 1);
    EXPECT_NE(err.find("no display: "), std::string::npos) << err;
    EXPECT_EQ(err.find("disk: booted"), std::string::npos) << err;
}

TEST_F(Interactive, WithoutADiskFindYourDiskShowsAndQuitsCleanly)
{
    // The player leaves the screen: exit 0, nothing booted, nothing written.
    std::thread quitter = quit_after(500);
    const int status = play("", {"--adf", file("missing.adf")});
    quitter.join();
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(err.find("disk: booted"), std::string::npos);
    EXPECT_FALSE(exists("settings.ini"));
    EXPECT_FALSE(exists("resume.vq2s"));
}

TEST_F(Interactive, ADiskDroppedOnFindYourDiskIsKeptAndPlayed)
{
    // The screen takes the dropped disk (800 ms after it appears), keeps a copy in the data
    // folder and the game starts: the shot shows the demo picture. The script's clock runs from
    // the screen's start.
    setenv("VQ2_TEST_DROP", demo.c_str(), 1);
    ASSERT_EQ(play("2.5:shot=" + file("s.png") + ",3.5:quit", {"--adf", file("missing.adf")}), 0) << err;
    EXPECT_FALSE(disk_kept_path().empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(disk_kept_path()));
    const Picture shot = read_png(file("s.png"));
    ASSERT_EQ(shot.width, 960u);
    EXPECT_EQ(shot.at(100, 100), 0xFF0000u);
}

TEST_F(Interactive, TheScriptRunsOnFindYourDisk)
{
    // A shot of the screen, then a quit that leaves it: nothing booted, the program ends with 0.
    ASSERT_EQ(play("0.3:shot=" + file("finder.png") + ",1:quit", {"--adf", file("missing.adf")}), 0) << err;
    EXPECT_EQ(err.find("disk: booted"), std::string::npos) << err;
    ui_screenshot_wait(5000);
    const Picture shot = read_png(file("finder.png"));
    ASSERT_EQ(shot.width, 960u);
    ASSERT_EQ(shot.height, 768u);
    // The screen's dark backdrop, not the game's red and blue.
    const uint32_t corner = shot.at(5, 5);
    EXPECT_LT((corner >> 16) & 0xFF, 0x40u);
    EXPECT_LT(corner & 0xFF, 0x60u);
}

TEST_F(Interactive, SettingsThatCannotBeReadAreKeptUntilASettingChanges)
{
    // A folder in its place once stopped the program at its start.
    std::filesystem::create_directory(file("settings.ini"));
    ASSERT_EQ(play("0.3:quit", {"--adf", demo}), 0) << err;
    EXPECT_NE(err.find("settings: can't read " + file("settings.ini") +
                       ": is a folder; starting from the default settings\n"),
              std::string::npos)
        << err;
    EXPECT_TRUE(std::filesystem::is_directory(file("settings.ini")));

    // 100 MB: refused at once, and left as it is by a run that changes nothing.
    std::filesystem::remove(file("settings.ini"));
    { std::ofstream(file("settings.ini")) << "volume=3\n"; }
    std::filesystem::resize_file(file("settings.ini"), 100 * 1024 * 1024);
    ASSERT_EQ(play("0.3:quit", {"--adf", demo}), 0) << err;
    EXPECT_NE(err.find("is larger than any settings file"), std::string::npos) << err;
    EXPECT_EQ(std::filesystem::file_size(file("settings.ini")), 100u * 1024 * 1024);
    // A change replaces it with the settings in force.
    ASSERT_EQ(play("0.2:key=3,0.6:quit", {"--adf", demo}), 0) << err;
    const std::vector<uint8_t> written = read_file_bytes(file("settings.ini"));
    EXPECT_NE(std::string(written.begin(), written.end()).find("widescreen=0\nsmooth_motion=1\n"), std::string::npos);
}

TEST_F(Interactive, AFailedQuickSaveSaysWhyAndKeepsTheOldPicture)
{
    std::filesystem::create_directory(file("quicksave.vq2s"));
    ASSERT_EQ(play("0.3:key=F5,0.6:key=F8,1.2:quit", {"--adf", demo}), 0) << err;
    EXPECT_NE(err.find("quick save: can't write " + file("quicksave.vq2s") + ": is a folder\n"), std::string::npos)
        << err;
    EXPECT_FALSE(exists("quicksave.vq2s.thumb"));
    // The quick load of the same: said too, where a slot never saved into is not.
    EXPECT_NE(err.find("load " + file("quicksave.vq2s") + ": is a folder\n"), std::string::npos) << err;
}

TEST_F(Interactive, AWindowLargerThanTheDisplayIsCapped)
{
    setenv("VQ2_WINDOW", "16384x16384", 1);
    ASSERT_EQ(play("0.3:shot=" + file("s.png") + ",1:quit", {"--adf", demo}), 0) << err;
    EXPECT_NE(err.find("VQ2_WINDOW \"16384x16384\" is larger than the display; the window is "), std::string::npos)
        << err;
    ui_screenshot_wait(5000);
    const Picture shot = read_png(file("s.png"));
    EXPECT_GT(shot.width, 0u);
    EXPECT_LE(shot.width, 4096u);
    EXPECT_LE(shot.height, 4096u);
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

TEST_F(Interactive, TermAndInterruptSignalsEndTheProgramAsAQuitDoes)
{
    // The signal comes 3 s into the level; the run ends long before the script's own quit, with
    // the resume state written.
    const std::string level =
        scratch.write("level.adf", kit_game_adf(kit_main_program(load_m68k_program("wide_level"), true)));
    for (int sig : {SIGTERM, SIGINT}) {
        std::filesystem::remove(file("resume.vq2s"));
        std::atomic<uint64_t> sent{0};
        std::thread signaller([&] {
            for (int i = 0; i < 2000 && !SDL_WasInit(SDL_INIT_VIDEO); i++) SDL_Delay(10);
            SDL_Delay(3000);
            sent = SDL_GetTicksNS();
            kill(getpid(), sig);
        });
        const int status = play("30:quit", {"--adf", level});
        const uint64_t ended = SDL_GetTicksNS();
        signaller.join();
        EXPECT_EQ(status, 0) << err;
        EXPECT_TRUE(exists("resume.vq2s")) << sig;
        ASSERT_NE(sent.load(), 0u);
        EXPECT_LT(ended - sent.load(), 10'000'000'000ull) << sig;
    }
}

TEST_F(Interactive, ASaveFromTheMenuAndTheResumeRestoreTheSameFrame)
{
    // A state in the scrolling level, saved by a headless run (counted in frames, so a busy
    // machine reaches the level as well). From it, play a second, open the menu (the game stops),
    // go to the Save page and save into the empty slot 1, then quit with the menu still open.
    // Keys pushed by the script are handled in the pass that pushed them, before that pass would
    // run frames.
    const std::string level =
        scratch.write("level.adf", kit_game_adf(kit_main_program(load_m68k_program("wide_level"), true)));
    ASSERT_EQ(run({"--adf", level, "--headless", "100", "--save-at", "100:" + file("start.vq2s")}), 0) << err;
    ASSERT_EQ(play("1:key=Escape,1.3:key=Down,1.6:key=Return,1.9:key=Down,2.2:key=Return,2.5:quit",
                   {"--adf", level, "--load", file("start.vq2s")}),
              0)
        << err;
    ASSERT_TRUE(exists("slot1.vq2s"));
    EXPECT_TRUE(exists("slot1.vq2s.thumb"));
    ASSERT_TRUE(exists("resume.vq2s"));
    std::vector<uint8_t> saved(chip_ram, chip_ram + CHIP_RAM_SIZE);

    // Next start: the resume prompt; Return continues, and the quit in the same pass comes before
    // any frame runs. The machine holds the saved frame again.
    std::memset(chip_ram, 0, CHIP_RAM_SIZE);
    ASSERT_EQ(play("1:key=Return,1:quit", {"--adf", level}), 0) << err;
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), chip_ram));

    // The slot itself loads the same frame.
    std::memset(chip_ram, 0, CHIP_RAM_SIZE);
    ASSERT_EQ(play("0:quit", {"--adf", level, "--load", file("slot1.vq2s")}), 0) << err;
    EXPECT_TRUE(std::equal(saved.begin(), saved.end(), chip_ram));
}

}  // namespace
