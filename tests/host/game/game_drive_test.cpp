#include <gtest/gtest.h>

#include "chipset/audio_output.h"
#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/custom.h"
#include "game/game_addresses.h"
#include "host/game/boot.h"
#include "host/disk/disk_image.h"
#include "host/game/game_drive.h"
#include "host/wide/wide.h"
#include "tests/host/disk_support.h"
#include "tests/support/test_support.h"
#include "tools/diskkit/diskkit.h"

namespace {

// The frame counter program (tests/m68k/frame_counter.s): frames at 0x7000, frames with fire
// down at 0x7002, the first of them at 0x7004. It never looks at a key.
constexpr uint32_t frames_seen = 0x7000, fire_frames = 0x7002, first_fire = 0x7004;

class GameDrive : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string error;
        std::string disk = scratch.write("counter.adf", kit_game_adf(kit_main_program(load_m68k_program("frame_counter"))));
        ASSERT_TRUE(boot_from_disk(disk, error)) << error;
        host_drive_frame();   // the program sets up its interrupt
        put_chip_word(frames_seen, 0);
    }
    void TearDown() override
    {
        host_game.host_level_skip_countdown = 0;
        host_game.host_saved_cheat_word = 0;
        audio_ring_clear();
        wide_reset();
        disk_image.clear();
        chip_reset();
    }
    ScratchFolder scratch;
};

TEST_F(GameDrive, ReturnToTitlePressesFireInFrames196To199)
{
    host_return_to_title();
    // Escape for 3 frames, 1 after the release, then 212 with fire in the 192nd to 195th.
    EXPECT_EQ(bus_read16(frames_seen), 216);
    EXPECT_EQ(bus_read16(fire_frames), 4);
    EXPECT_EQ(bus_read16(first_fire), 196);
    EXPECT_EQ(ports.joy_buttons[0], 0);
}

TEST_F(GameDrive, SectionJumpStopsAtItsBoundsAndPutsTheCheatWordBack)
{
    bus_write16(game_cheat_mode, 0x1234);
    bus_write16(game_invincible, 0xFFFF);
    bus_write16(game_invincible_timer, 0x7FFF);
    bus_write8(game_lives_hold, 0xFF);
    host_jump_to_section(0x2A);
    // No level ever plays: the title sequence (216), 40 frames, 8 with fire then without, 600
    // waiting for a level, then 40 Return presses of 10 frames.
    EXPECT_EQ(bus_read16(frames_seen), 216 + 40 + 8 + 600 + 400);
    EXPECT_EQ(bus_read16(fire_frames), 4 + 4);
    EXPECT_EQ(bus_read16(game_cheat_mode), 0x1234);
    EXPECT_EQ(bus_read16(game_chosen_section), 0x2A);
    EXPECT_EQ(bus_read8(game_key), game_rawkey_level_prompt);   // never taken
    EXPECT_EQ(bus_read16(game_invincible), 0);
    EXPECT_EQ(bus_read16(game_invincible_timer), 0);
    EXPECT_EQ(bus_read8(game_lives_hold), 0);
}

TEST_F(GameDrive, LevelSkipKeepsTheCheatModeUntilTheKeyIsTakenOrTenFrames)
{
    // Never taken: cheat mode for 9 frames, the word back after the 10th.
    bus_write16(game_cheat_mode, 0);
    host_level_skip_start();
    EXPECT_EQ(bus_read16(game_cheat_mode), 1);
    EXPECT_EQ(bus_read8(game_key), game_rawkey_skip_to_exit);
    for (int i = 1; i <= 9; i++) host_drive_frame();
    EXPECT_EQ(bus_read16(game_cheat_mode), 1);
    EXPECT_EQ(host_game.host_level_skip_countdown, 1);
    host_drive_frame();
    EXPECT_EQ(bus_read16(game_cheat_mode), 0);
    EXPECT_EQ(host_game.host_level_skip_countdown, 0);

    // Taken after 2 frames: back at the next step. A second skip keeps the first saved word.
    bus_write16(game_cheat_mode, 0x55);
    host_level_skip_start();
    host_drive_frame();
    host_level_skip_start();
    EXPECT_EQ(host_game.host_saved_cheat_word, 0x55);
    host_drive_frame();
    bus_write8(game_key, 0);
    host_drive_frame();
    EXPECT_EQ(bus_read16(game_cheat_mode), 0x55);
    EXPECT_EQ(host_game.host_level_skip_countdown, 0);
}

}  // namespace
