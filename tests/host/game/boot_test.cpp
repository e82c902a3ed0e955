/*
 * Boots disks built by the disk kit through boot_from_disk and checks what the machine is left
 * with: chip RAM contents, CIA-A port setup, CPU registers and the recompiler's hook flags at the
 * loader and view addresses. The Boot fixture writes each disk into a scratch folder, and TearDown
 * resets the record tool, the bus record map, the interpreted map, the inserted image and the
 * chipset. That reset keeps one test's boot from being seen by the next. Later tests read code
 * images back from the inserted disk, run a program through the sector-reading hook, and check the
 * files a one-frame trace and record leave.
 */
#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/cia.h"
#include "cpu/cpu.h"
#include "cpu/cpu_state.h"
#include "cpu/recomp/hooks.h"
#include "game/game_addresses.h"
#include "host/game/boot.h"
#include "host/disk/disk_image.h"
#include "host/game/hooks.h"
#include "host/tools/record.h"
#include "host/tools/trace.h"
#include "tests/host/disk_support.h"
#include "tests/support/test_support.h"
#include "tools/diskkit/diskkit.h"

#include <cstring>

namespace {

// Hook flags are indexed by address >> 1, one per word. A boot that succeeds sets all of these,
// and a changed byte near any of them refuses the disk.
constexpr uint32_t loader_hooks[] = {0x16E00, 0x16D66, 0x16D9A};
// A changed byte here still boots, but clears every flag in this list.
constexpr uint32_t view_hooks[] = {0x11B18, 0x1490C, 0x13DC6, 0x152C2, 0x4BA24};

class Boot : public ::testing::Test {
protected:
    void TearDown() override
    {
        record_tool.record_on = 0;
        bus.record_map = nullptr;
        recomp_set_interpreted_map(nullptr);
        disk_image.clear();
        chip_reset();
    }
    // Each call writes over the same disk.adf in the scratch folder and returns its path.
    std::string disk(const KitBytes& program, const std::vector<KitBytes>& files = {})
    {
        return scratch.write("disk.adf", kit_game_adf(program, files));
    }
    // Runs raster lines until the word at flag is non-zero (at most a frame's worth).
    static void run_until(uint32_t flag)
    {
        // Stops as soon as the flag is non-zero. If it never is, the caller's assertion on the
        // flag reports the failure.
        for (int line = 0; line < 313 && game_read16(flag) == 0; line++) cpu_run(454);
    }
    ScratchFolder scratch;
};

TEST_F(Boot, KitDiskLeavesTheMachineAsTheGameExpects)
{
    const KitBytes program = kit_main_program({0x60, 0xFE}, true, {}, 0x20000);   // BRA.S self
    const std::string path = disk(program);
    // Dirtying all of chip RAM first means the zero checks below show that the boot cleared these
    // bytes rather than finding them clear.
    std::memset(chip_ram, 0xA5, CHIP_RAM_SIZE);   // left over from an earlier run
    std::string error;
    ASSERT_TRUE(boot_from_disk(path, error)) << error;

    EXPECT_EQ(std::memcmp(chip_ram + 0x300, program.data(), program.size()), 0);
    // The byte right after the copied program is zero, as are the top of chip RAM and the byte
    // just below 0x200.
    EXPECT_EQ(chip_ram[0x300 + program.size()], 0);
    EXPECT_EQ(chip_ram[0xFFFFF], 0);
    EXPECT_EQ(chip_ram[0x1FF], 0);
    EXPECT_EQ(game_read32(0x200), 0u);
    EXPECT_EQ(game_read32(0x204), 0x80000u);
    EXPECT_EQ(game_read32(0x208), 0x80000u);
    EXPECT_EQ(game_read32(0x20C), 0x80000u);
    EXPECT_EQ(cia.chips[0].ddra, 3);
    EXPECT_EQ(cia.chips[0].pra, 0);
    EXPECT_EQ(cpu_get_reg(CPU_REG_PC), 0x500u);
    EXPECT_EQ(cpu_get_reg(15), 0x300u);
    // The mask keeps the trace, supervisor and interrupt-mask bits. 0x2700 means S set, level 7
    // and T clear.
    EXPECT_EQ(cpu_get_reg(CPU_REG_SR) & 0xA700, 0x2700u);   // supervisor, mask 7, no trace
    EXPECT_EQ(recomp_hooks.hook_callback, &host_hook_callback);
    for (uint32_t a : loader_hooks) EXPECT_NE(recomp_hooks.hook_flags[a >> 1], 0) << std::hex << a;
    for (uint32_t a : view_hooks) EXPECT_NE(recomp_hooks.hook_flags[a >> 1], 0) << std::hex << a;
}

TEST_F(Boot, ChangedLoaderByteRefusesTheDiskWithoutStartingTheCpu)
{
    std::string error;
    ASSERT_TRUE(boot_from_disk(disk(kit_main_program({0x60, 0xFE}, true)), error)) << error;
    // A marker PC: a refused boot must leave it at 0x1234, which shows the CPU was not restarted.
    cpu_set_reg(CPU_REG_PC, 0x1234);
    for (uint32_t changed : loader_hooks) {
        SCOPED_TRACE(testing::Message() << std::hex << changed);
        const KitBytes program = kit_main_program({0x60, 0xFE}, true, {{changed + 5, {0xFF}}});
        EXPECT_FALSE(boot_from_disk(disk(program), error));
        EXPECT_EQ(error, "this release of Velmar Quisk 2 has a different loader; it isn't supported yet");
        EXPECT_EQ(cpu_get_reg(CPU_REG_PC), 0x1234u);
        // The view hook flags set by the first, good boot are still there after each refusal.
        for (uint32_t a : view_hooks) EXPECT_NE(recomp_hooks.hook_flags[a >> 1], 0) << "hooks left as they were";
    }
}

TEST_F(Boot, ChangedViewByteBootsWithTheViewHooksCleared)
{
    std::string error;
    ASSERT_TRUE(boot_from_disk(disk(kit_main_program({0x60, 0xFE}, true)), error)) << error;
    const KitBytes program = kit_main_program({0x60, 0xFE}, true, {{0x4BA24 + 2, {0x00}}});
    ASSERT_TRUE(boot_from_disk(disk(program), error)) << error;
    EXPECT_EQ(cpu_get_reg(CPU_REG_PC), 0x500u);
    for (uint32_t a : loader_hooks) EXPECT_NE(recomp_hooks.hook_flags[a >> 1], 0) << std::hex << a;
    for (uint32_t a : view_hooks) EXPECT_EQ(recomp_hooks.hook_flags[a >> 1], 0) << std::hex << a;
}

TEST_F(Boot, CodeImagesAreReadFromTheInsertedDisk)
{
    std::vector<uint8_t> bytes;
    // With no disk inserted yet, both reads fail.
    EXPECT_FALSE(boot_disk_image_source.read_main_program(bytes)) << "no disk inserted";
    EXPECT_FALSE(boot_disk_image_source.read_file(1, bytes));

    const KitBytes program = kit_main_program({0x60, 0xFE}, true);
    const KitBytes file = {1, 2, 3, 4, 5};
    std::string error;
    ASSERT_TRUE(boot_from_disk(disk(program, {file}), error)) << error;
    ASSERT_TRUE(boot_disk_image_source.read_main_program(bytes));
    EXPECT_EQ(bytes, program);
    ASSERT_TRUE(boot_disk_image_source.read_file(1, bytes));
    EXPECT_EQ(bytes, file);
    // A negative file number is refused even though a disk is now inserted.
    EXPECT_FALSE(boot_disk_image_source.read_file(-1, bytes));
}

TEST_F(Boot, DiskThatDoesNotLoadGivesTheDiskMessage)
{
    std::string error;
    EXPECT_FALSE(boot_from_disk(scratch.path + "/missing.adf", error));
    EXPECT_FALSE(error.empty());
}

TEST_F(Boot, ProgramReadsSectorsThroughTheLoaderAndCarriesOn)
{
    std::string error;
    ASSERT_TRUE(boot_from_disk(disk(kit_main_program(load_m68k_program("boot_read_sectors"))), error)) << error;
    // The last sector gets a pattern; the destination starts dirty; a translated instruction
    // is marked inside it.
    for (size_t i = 0; i < 512; i++) disk_image[1759 * 512 + i] = uint8_t(0x80 + i);
    std::memset(chip_ram + 0x60000, 0x55, 0x500);
    // The map holds one bit per byte (address >> 3), and dirty pages are 256 bytes, so 0x60300
    // falls in page 0x603.
    code_byte_map[0x60300 >> 3] |= 1;
    run_until(0x7000C);
    ASSERT_EQ(game_read16(0x7000C), 1) << "program did not return from the sector reader";
    for (size_t i = 0; i < 512; i++) ASSERT_EQ(chip_ram[0x60000 + i], uint8_t(0x80 + i)) << i;
    // The second 512 bytes read zeros and 0x60400 keeps its 0x55, so the loader copied exactly
    // 1024 bytes. The part past the image came in as zeros.
    for (size_t i = 512; i < 1024; i++) ASSERT_EQ(chip_ram[0x60000 + i], 0) << i;
    EXPECT_EQ(chip_ram[0x60400], 0x55);
    EXPECT_EQ(code_page_dirty[0x603], 1);
    // The program stores A6, A4 and D4 here after the loader returns. The hook must set these
    // values.
    EXPECT_EQ(game_read32(0x70000), 0xDFF000u);   // A6
    EXPECT_EQ(game_read32(0x70004), 0xBFD000u);   // A4
    EXPECT_EQ(game_read32(0x70008), 0u);          // D4
}

TEST_F(Boot, ShortRunLeavesTraceAndRecordFiles)
{
    // The loader routine at 0x16D9A returns right after its first instruction here.
    KitBytes program = kit_main_program(load_m68k_program("boot_tools"), false, {{0x16DA0, {0x4E, 0x75}}});
    std::string error;
    ASSERT_TRUE(boot_from_disk(disk(program, {KitBytes(1234, 0x77)}), error)) << error;
    // Recording and tracing are set up after the boot, and one frame runs between
    // trace_begin_frame and trace_end_frame. record_finish then prints the summary and writes the
    // files checked below.
    record_start(scratch.path);
    trace_configure(0, scratch.path);
    trace_begin_frame(0);
    chip_run_frame();
    trace_end_frame();
    record_next_frame();
    testing::internal::CaptureStdout();
    record_finish();
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "record: 11 instruction words reached, 1 instructions wrote into code\n");

    auto text = [&](const char* name) {
        std::vector<uint8_t> b = read_file_bytes(scratch.path + "/" + name);
        return std::string(b.begin(), b.end());
    };
    // Instruction starts: 0x500, 0x508, 0x50A, 0x510, 0x516, 0x520, 0x522, 0x530, 0x538 and the
    // loader's MOVE.L at 0x16D9A and RTS at 0x16DA0... all interpreted (no translations here).
    EXPECT_EQ(text("coverage.txt"),
              "000500 000502\n000508 00050C\n000510 000512\n000516 000518\n000520 000524\n"
              "000530 000532\n000538 00053A\n016D9A 016D9C\n016DA0 016DA2\n");
    EXPECT_EQ(text("loads.txt"), "frame      0  file   1  -> $060000    1234 bytes\n");
    EXPECT_EQ(text("code_writes.txt"), "writer $000530  wrote $000520-$000520  1 times  first frame 0\n");
    EXPECT_EQ(read_file_bytes(scratch.path + "/coverage.bin").size(), 0x80000u);

    std::string frame = text("frame.txt");
    EXPECT_NE(frame.find(" cpu COLOR00   0F00  pc 000500\n"), std::string::npos) << frame;
    // ram.bin holds all of chip RAM, 0x100000 bytes.
    EXPECT_EQ(read_file_bytes(scratch.path + "/ram.bin").size(), 0x100000u);
    EXPECT_EQ(read_file_bytes(scratch.path + "/index.bin").size(), 110592u);
}

}  // namespace
