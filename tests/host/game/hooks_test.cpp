#include <gtest/gtest.h>

#include "chipset/audio.h"
#include "chipset/bus.h"
#include "chipset/chip.h"
#include "cpu/cpu_state.h"
#include "game/game_addresses.h"
#include "base/checksum.h"
#include "host/disk/disk_image.h"
#include "host/game/game_drive.h"
#include "host/game/hooks.h"
#include "host/tools/record.h"
#include "tools/diskkit/diskkit.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr uint32_t STACK = 0x7FF00;          // A7 on entry: the caller's return address
constexpr uint32_t RETURN_ADDRESS = 0x1234A;

// A disk whose byte at image offset o is (o * 7 + o / 512) & 0xFF, so every sector differs.
std::vector<uint8_t> patterned_image()
{
    std::vector<uint8_t> image(901120);
    for (size_t o = 0; o < image.size(); o++) image[o] = uint8_t(o * 7 + o / 512);
    return image;
}

class Hooks : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(chip_ram, 0, CHIP_RAM_SIZE);
        std::memset(code_byte_map, 0, sizeof code_byte_map);
        std::memset(code_page_dirty, 0, sizeof code_page_dirty);
        cpu_state = CpuState{};
        cpu_state.s = 1;
        for (int r = 0; r < 15; r++) cpu_set_reg(r, 0x11110000u * uint32_t(r + 1) + 0x0101u * uint32_t(r));
        cpu_set_reg(15, STACK);
        cpu_set_reg(CPU_REG_PC, game_loader_read_sectors);
        game_write32(STACK, RETURN_ADDRESS);
    }
    void TearDown() override
    {
        disk_image.clear();
        std::memset(chip_ram, 0, CHIP_RAM_SIZE);
    }
    static void expect_returned()
    {
        EXPECT_EQ(cpu_get_reg(CPU_REG_PC), RETURN_ADDRESS);
        EXPECT_EQ(cpu_get_reg(15), STACK + 4);
    }
};

// ---- Sector reader ---------------------------------------------------------------------------

TEST_F(Hooks, SectorReaderCopiesTheImageWithZerosOutsideIt)
{
    const std::vector<uint8_t> image = patterned_image();
    struct {
        uint32_t d0, count, dest;
        int64_t image_offset;   // disk byte that lands at dest
    } cases[] = {
        {24, 1000, 0x60000, 24 * 512},
        {0xABCD0018, 700, 0x60001, 24 * 512},   // only D0's low word counts
        {1759, 1024, 0x40000, 1759 * 512},      // last sector, then past the end of the image
        {0xFFFF, 1024, 0x40000, -512},          // sector -1: before the image
        {0x8000, 64, 0x40000, -32768 * 512},    // most negative sector
        {100, 0x200, 0xFFF00, 100 * 512},       // destination wraps to 0 after 0xFFFFF
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "D0 " << std::hex << c.d0 << " count " << c.count);
        SetUp();
        disk_image = image;
        cpu_set_reg(0, c.d0);
        cpu_set_reg(1, c.count);
        cpu_set_reg(8, c.dest);
        uint32_t d2 = cpu_get_reg(2), a0 = cpu_get_reg(8);
        host_hook_callback(game_loader_read_sectors);
        int wrong = 0;
        for (uint32_t i = 0; i < c.count; i++) {
            int64_t o = c.image_offset + i;
            uint8_t expected = (o >= 0 && o < int64_t(image.size())) ? image[size_t(o)] : 0;
            if (chip_ram[(c.dest + i) & 0xFFFFF] != expected) wrong++;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(chip_ram[(c.dest + c.count) & 0xFFFFF], 0);   // nothing past the count
        EXPECT_EQ(cpu_get_reg(14), 0xDFF000u);   // A6: custom chips
        EXPECT_EQ(cpu_get_reg(12), 0xBFD000u);   // A4: CIA-B
        EXPECT_EQ(cpu_get_reg(4), 0u);
        EXPECT_EQ(cpu_get_reg(2), d2);
        EXPECT_EQ(cpu_get_reg(8), a0);
        expect_returned();
    }
}

TEST_F(Hooks, SectorReaderWithCountZeroCopiesAndMarksNothingButReturns)
{
    disk_image = patterned_image();
    code_byte_map[0x40000 >> 3] = 0xFF;
    cpu_set_reg(0, 24);
    cpu_set_reg(1, 0);
    cpu_set_reg(8, 0x40000);
    host_hook_callback(game_loader_read_sectors);
    EXPECT_EQ(chip_ram[0x40000], 0);
    EXPECT_EQ(code_page_dirty[0x400], 0);
    EXPECT_EQ(cpu_get_reg(14), 0xDFF000u);
    EXPECT_EQ(cpu_get_reg(12), 0xBFD000u);
    EXPECT_EQ(cpu_get_reg(4), 0u);
    expect_returned();
}

TEST_F(Hooks, SectorCopyOverTranslatedCodeMarksItsPages)
{
    disk_image = patterned_image();
    // Translated instructions at 0x20100 (copied over) and 0x30000 (left alone).
    code_byte_map[0x20100 >> 3] = 0x01;
    code_byte_map[0x30000 >> 3] = 0x01;
    cpu_set_reg(0, 30);
    cpu_set_reg(1, 0x400);
    cpu_set_reg(8, 0x20000);
    host_hook_callback(game_loader_read_sectors);
    EXPECT_EQ(code_page_dirty[0x201], 1);
    EXPECT_EQ(code_page_dirty[0x300], 0);
}

TEST_F(Hooks, SectorCopyLongerThanChipRamKeepsTheLastWritesAndEnds)
{
    // 0x100010 bytes from sector 0 to address 0: the wrap writes addresses 0-0xF twice, last
    // with disk bytes 0x100000-0x10000F, which lie past the image and read 0.
    const std::vector<uint8_t> image = patterned_image();
    disk_image = image;
    cpu_set_reg(15, 0x100);   // a stack the copy does not reach last
    game_write32(0x100, RETURN_ADDRESS);
    cpu_set_reg(0, 0);
    cpu_set_reg(1, CHIP_RAM_SIZE + 0x10);
    cpu_set_reg(8, 0);
    host_hook_callback(game_loader_read_sectors);
    for (uint32_t a : {0u, 0xFu}) EXPECT_EQ(chip_ram[a], 0) << a;
    for (uint32_t a : {0x10u, 0x103u, 0x5000u, 901119u}) EXPECT_EQ(chip_ram[a], image[a]) << a;
    EXPECT_EQ(chip_ram[901120], 0);
    EXPECT_EQ(chip_ram[0xFFFFF], 0);

    // A count of 0xFFFFFFFF ends with all of chip RAM written from beyond the image.
    std::memset(chip_ram, 0x55, CHIP_RAM_SIZE);
    cpu_set_reg(15, STACK);
    cpu_set_reg(1, 0xFFFFFFFF);
    host_hook_callback(game_loader_read_sectors);
    size_t nonzero = 0;
    for (uint32_t a = 0; a < CHIP_RAM_SIZE; a++) nonzero += chip_ram[a] != 0;
    EXPECT_EQ(nonzero, 0u);
    EXPECT_EQ(cpu_get_reg(CPU_REG_PC), 0u);   // the stacked return address was overwritten too
}

// ---- File-load observers ---------------------------------------------------------------------

TEST_F(Hooks, FileLoadsAreRecordedWithTheirSizesAndTheRoutineRuns)
{
    // File 1 is game-packed: first long e = 16, unpacked size 0x012345 in the 24 bits at e - 4.
    std::vector<uint8_t> packed = {0, 0, 0, 16, 1, 2, 3, 4, 5, 6, 7, 8, 0x01, 0x23, 0x45, 0, 9, 9};
    std::vector<uint8_t> raw(3000, 0xEE);
    disk_image = kit_game_adf(kit_main_program({0x4E, 0x71}), {packed, raw});
    record_tool.record_loads.clear();
    record_tool.record_on = 1;
    record_tool.record_frame = 4;
    struct { uint32_t pc, d0, a0; LoadRecord expected; } cases[] = {
        {game_loader_load_packed, 0xFFFF0001, 0x40000, {4, 1, 0x40000, 0x012345, 1}},
        {game_loader_load, 0x00000002, 0x50000, {4, 2, 0x50000, 3000, 0}},
        {game_loader_load, 0x00000099, 0x50000, {4, 0x99, 0x50000, 0, 0}},   // no such file
    };
    for (const auto& c : cases) {
        cpu_set_reg(0, c.d0);
        cpu_set_reg(8, c.a0);
        cpu_set_reg(CPU_REG_PC, c.pc);
        host_hook_callback(c.pc);
        EXPECT_EQ(cpu_get_reg(CPU_REG_PC), c.pc);   // the game's routine runs on
        EXPECT_EQ(cpu_get_reg(0), c.d0);
        EXPECT_EQ(cpu_get_reg(15), STACK);
    }
    record_tool.record_on = 0;
    ASSERT_EQ(record_tool.record_loads.size(), 3u);
    for (size_t i = 0; i < 3; i++) {
        const LoadRecord& got = record_tool.record_loads[i];
        const LoadRecord& want = cases[i].expected;
        EXPECT_EQ(got.frame, want.frame);
        EXPECT_EQ(got.file, want.file);
        EXPECT_EQ(got.address, want.address);
        EXPECT_EQ(got.load_size, want.load_size) << i;
        EXPECT_EQ(got.packed, want.packed);
    }
    record_tool.record_loads.clear();
    record_tool.record_frame = 0;
}

// ---- Widened visibility tests ----------------------------------------------------------------

TEST_F(Hooks, WidenedObjectTestTakesTheVisiblePathOnlyBesideTheView)
{
    // Camera 0x10F,0x50: the game's test uses x 0x100. Type 32 x 16 pixels.
    constexpr uint32_t object = 0x1440, type = 0x2558;
    game_write16(game_camera_x, 0x10F);
    game_write16(game_camera_y, 0x50);
    game_write16(type + GameObjectType::width, 32);
    game_write16(type + GameObjectType::height, 16);
    struct { int dx, dy, left, right; bool visible; int16_t y_distance; } cases[] = {
        {100, 20, 40, 40, false, 0},     // inside the game's view: its own test decides
        {304, 20, 40, 40, false, 0},     // last column the game's test covers
        {-31, 20, 40, 40, false, 0},     // still touching the view from the left
        {305, 20, 0, 0, false, 0},       // no extra columns on the right
        {305, 20, 0, 1, true, 20 - 208},
        {344, 20, 0, 40, true, 20 - 208},
        {345, 20, 0, 40, false, 0},
        {-40, -10, 16, 0, true, -6},     // 8 pixels into the left extent; 6 lines above show
        {-40, -10, 8, 0, false, 0},
        {310, 208, 0, 40, true, 0},      // bottom line
        {310, 209, 0, 40, false, 0},
        {310, -16, 0, 40, false, 0},     // just above the view
        {310, -15, 0, 40, true, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " dy " << c.dy);
        game_write16(object + GameObject::x, uint16_t(0x100 + c.dx));
        game_write16(object + GameObject::y, uint16_t(0x50 + c.dy));
        game_write16(game_draw_params, 0);
        cpu_set_reg(0, 0xAAAA5555);
        cpu_set_reg(4, 0xBBBB6666);
        cpu_set_reg(8, object);
        cpu_set_reg(9, type);
        cpu_set_reg(CPU_REG_PC, game_object_on_screen_test);
        EXPECT_EQ(host_widen_object_test(c.left, c.right), c.visible);
        if (c.visible) {
            EXPECT_EQ(game_read16(game_draw_params), 1);
            EXPECT_EQ(cpu_get_reg(4), 0xBBBB0050u);
            EXPECT_EQ(cpu_get_reg(0), 0xAAAA0000u | uint16_t(c.y_distance));
            EXPECT_EQ(cpu_get_reg(CPU_REG_PC), game_object_on_screen_test_return);
        } else {
            EXPECT_EQ(game_read16(game_draw_params), 0);
            EXPECT_EQ(cpu_get_reg(0), 0xAAAA5555u);
            EXPECT_EQ(cpu_get_reg(CPU_REG_PC), game_object_on_screen_test);
        }
    }
}

TEST_F(Hooks, WidenedItemTestLeavesTheRoutineWithItsVisibleResults)
{
    constexpr uint32_t item = 0x1944, entry = 0x23456;
    game_write16(game_camera_x, 0x200);
    game_write32(item + GameItem::level_entry, entry);
    struct { int dx, y, box_w, box_h, camera_y, left, right; bool visible; uint8_t nzv; } cases[] = {
        {100, 0x90, 32, 32, 0x80, 40, 40, false, 0},        // in the game's view
        {310, 0x90, 32, 32, 0x80, 40, 40, true, 0b000},     // right extent; bottom 0xB0 > camera y
        {350, 0x90, 32, 32, 0x80, 40, 40, false, 0},
        {-60, 0x90, 32, 32, 0x80, 30, 0, true, 0b000},      // left extent
        {-60, 0x90, 32, 32, 0x80, 16, 0, false, 0},
        {310, 0x60, 32, 0x20, 0x80, 0, 40, true, 0b010},    // bottom equals camera y: Z
        {310, 0x151, 32, 32, 0x80, 0, 40, false, 0},        // below the view
        {310, 0x10, 32, 0x9000, 0x10, 0, 40, true, 0b100},  // bottom 0x9010 - 0x10: N
        {310, 0x20, 32, 0x7FF0, 0x20, 0, 40, true, 0b001},  // 0x8010 - 0x20: V
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "dx " << c.dx << " y " << c.y);
        SetUp();
        game_write16(game_camera_x, 0x200);
        game_write16(game_camera_y, uint16_t(c.camera_y));
        game_write16(game_view_box_w, uint16_t(c.box_w));
        game_write16(game_view_box_h, uint16_t(c.box_h));
        game_write32(item + GameItem::level_entry, entry);
        game_write16(entry, uint16_t(0x200 + c.dx));
        game_write16(entry + 2, uint16_t(c.y));
        cpu_set_reg(8, item);
        cpu_set_reg(CPU_REG_PC, game_item_in_view_test);
        cpu_set_reg(CPU_REG_SR, 0x2711);   // X and C set
        uint32_t d4 = cpu_get_reg(4), d5 = cpu_get_reg(5);
        EXPECT_EQ(host_widen_item_test(c.left, c.right), c.visible);
        if (!c.visible) {
            EXPECT_EQ(game_read8(item + GameItem::visible), 0);
            EXPECT_EQ(cpu_get_reg(CPU_REG_PC), game_item_in_view_test);
            EXPECT_EQ(cpu_get_reg(CPU_REG_SR), 0x2711u);
            continue;
        }
        EXPECT_EQ(game_read8(item + GameItem::visible), 0xFF);
        EXPECT_EQ(cpu_get_reg(14), entry);
        EXPECT_EQ(cpu_get_reg(4), (d4 & 0xFFFF0000u) | uint16_t(0x200 + c.dx + c.box_w));
        EXPECT_EQ(cpu_get_reg(0), (entry & 0xFFFF0000u) | uint16_t(c.camera_y + 208));
        EXPECT_EQ(cpu_get_reg(5), (d5 & 0xFFFF0000u) | uint16_t(c.y + c.box_h));
        EXPECT_EQ(cpu_get_reg(CPU_REG_SR), 0x2710u | uint32_t(c.nzv) << 1);   // X kept, C clear
        expect_returned();
    }

    // No level entry: nothing to widen.
    SetUp();
    cpu_set_reg(8, item);
    EXPECT_FALSE(host_widen_item_test(40, 40));
}

TEST_F(Hooks, WithTheWideViewOffTheTestsRunUnchangedAndTheItemLogPrints)
{
    constexpr uint32_t item = 0x1944, entry = 0x23456;
    game_write16(game_camera_x, uint16_t(-5));
    game_write16(game_camera_y, 0x80);
    game_write32(item + GameItem::level_entry, entry);
    game_write16(entry, uint16_t(0x200 + 310));
    game_write16(entry + 2, uint16_t(-3));
    cpu_set_reg(8, item);
    cpu_set_reg(CPU_REG_PC, game_item_in_view_test);
    ::setenv("VQ2_VIEWLOG", "1", 1);
    testing::internal::CaptureStderr();
    host_hook_callback(game_item_in_view_test);
    std::string log = testing::internal::GetCapturedStderr();
    ::unsetenv("VQ2_VIEWLOG");
    EXPECT_EQ(log, "in-view test: obj 023456 x 822 y -3 cam -5,128\n");
    EXPECT_EQ(cpu_get_reg(CPU_REG_PC), game_item_in_view_test);

    cpu_set_reg(CPU_REG_PC, game_object_on_screen_test);
    host_hook_callback(game_object_on_screen_test);
    EXPECT_EQ(cpu_get_reg(CPU_REG_PC), game_object_on_screen_test);
}

// ---- Cheat and explosion count -------------------------------------------------------------

TEST_F(Hooks, CheatWritesTheHighByteOfTheCheatWord)
{
    host_enable_cheat();
    EXPECT_EQ(game_read16(game_cheat_mode), 0xFF00);
}

TEST_F(Hooks, ExplosionSoundsCountOnlyTheKnownSampleAtItsAddress)
{
    for (uint32_t i = 0; i < 64; i++) chip_ram[game_explosion_sample + i] = uint8_t(i * 3 + 1);
    const uint32_t saved = host_game.host_explosion_sample_digest;
    host_game.host_explosion_sample_digest = host_crc32(chip_ram + game_explosion_sample, 64);
    struct { uint32_t location; bool changed_byte; int counted; } cases[] = {
        {0x3CC98, false, 1}, {0x3CC99, false, 1}, {0x3CC9A, false, 0}, {0x3CC96, false, 0},
        {0x3CC98, true, 0},   // another sound loaded there
    };
    for (const auto& c : cases) {
        chip_ram[game_explosion_sample + 63] ^= c.changed_byte ? 0x80 : 0;
        int32_t before = host_game.host_explosion_sound_count;
        host_count_explosion_sound(2, c.location, 100);
        EXPECT_EQ(host_game.host_explosion_sound_count - before, c.counted) << std::hex << c.location;
        chip_ram[game_explosion_sample + 63] ^= c.changed_byte ? 0x80 : 0;
    }

    // Installed as the sound model's observer, a DMA start of channel 2 at 0x3CC99 counts.
    chip_reset();
    for (uint32_t i = 0; i < 64; i++) chip_ram[game_explosion_sample + i] = uint8_t(i * 3 + 1);
    audio_set_dma_start_hook(host_count_explosion_sound);
    int32_t before = host_game.host_explosion_sound_count;
    bus_write16(0xDFF0C0, 0x0003);   // AUD2LCH
    bus_write16(0xDFF0C2, 0xCC99);   // AUD2LCL
    bus_write16(0xDFF0C4, 32);       // AUD2LEN
    bus_write16(0xDFF0C6, 200);      // AUD2PER
    bus_write16(0xDFF096, 0x8204);   // DMACON: SET, DMAEN, AUD2EN
    EXPECT_EQ(host_game.host_explosion_sound_count - before, 1);
    audio_set_dma_start_hook(nullptr);
    chip_reset();
    host_game.host_explosion_sample_digest = saved;
}

}  // namespace
