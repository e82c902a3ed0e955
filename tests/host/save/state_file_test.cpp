/*
 * Tests the save-state format. state_save writes a 16-byte header ("VQ2STATE", version 3 and the
 * CRC of the inserted disk's main program), then each entry of state_sections() as its tag and
 * transferred bytes, at the offsets state_section_offset reports. state_load must restore the
 * machine, drop queued keys, the delayed sound interrupt and unplayed sound, and mark every code
 * page dirty. A refused load must leave memory, the CPU, the custom registers and pending work
 * untouched. Version 1 and 2 bodies still load, and the trailing filter section is optional. The
 * tests share global machine state, which the fixture seeds with known markers.
 */
#include <gtest/gtest.h>

#include "chipset/audio.h"
#include "chipset/audio_output.h"
#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/cia.h"
#include "chipset/custom.h"
#include "cpu/cpu_state.h"
#include "base/checksum.h"
#include "host/disk/disk_files.h"
#include "host/disk/disk_image.h"
#include "host/save/state_file.h"
#include "host/wide/wide.h"
#include "tests/host/disk_support.h"
#include "tests/support/test_support.h"
#include "tools/diskkit/diskkit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// What a load must leave exactly as it was when it is refused.
uint32_t machine_hash()
{
    // XORs the CRCs of chip RAM, the CPU record and the custom registers. Multiplying the last two
    // by 3 and 7 keeps two equal CRCs from cancelling to zero.
    uint32_t h = host_crc32(chip_ram, CHIP_RAM_SIZE);
    h ^= host_crc32(reinterpret_cast<const uint8_t*>(&cpu_state), sizeof cpu_state) * 3;
    h ^= host_crc32(reinterpret_cast<const uint8_t*>(&custom_regs), sizeof custom_regs) * 7;
    return h;
}

// Work waiting outside the save: queued keys, a delayed sound interrupt, sound not yet played.
struct PendingWork {
    // Length of the CIA key queue.
    size_t keys;
    int32_t irq_delay;
    // Output ring indexes. When they are equal, no sound is waiting.
    int32_t ring_read, ring_write;
    // The defaulted == compares all four fields, so one EXPECT_EQ checks every kind of pending
    // work.
    bool operator==(const PendingWork&) const = default;
};

PendingWork pending_work()
{
    return {cia.key_queue.size(), paula.irq_delay[1], audio_output.ring_read_index, audio_output.ring_write_index};
}

void queue_pending_work()
{
    // Queues one key, sets a delay of 2 and pushes one stereo frame, so the write index moves past
    // the read index.
    cia_queue_key(0x45, true);
    paula.irq_delay[1] = 2;
    const float frame[1][2] = {{0.25f, -0.25f}};
    audio_ring_push(frame, 1);
}

class StateFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Plants markers after clearing chip RAM: 0x56 at 0x1234, D3 set to 0xDEADBEEF, and one
        // custom register. Later checks compare against these.
        std::memset(chip_ram, 0, CHIP_RAM_SIZE);
        chip_ram[0x1234] = 0x56;
        cpu_state.d[3] = 0xDEADBEEF;
        custom_regs.reg[0x180 >> 1] = 0x0F0F;
    }

    // Inserts a kit disk whose main program carries the given marker byte.
    void insert_disk(uint8_t marker)
    {
        // The marker byte changes the program's bytes. Different markers therefore give different
        // state_disk_crc values, which the other-disk cases rely on.
        KitBytes program = kit_main_program({0x4E, 0x71, 0x60, 0xFC}, false, {{0x600, {marker}}});
        std::string path = (dir / ("disk" + std::to_string(marker) + ".adf")).string();
        kit_write_file(path, kit_game_adf(program));
        std::string error;
        // An ASSERT inside a void helper returns only from the helper. The calling test keeps
        // running with the failure recorded.
        ASSERT_TRUE(disk_load_image(path, error)) << error;
    }
    ScratchFolder scratch;
    fs::path dir = scratch.path;
};

TEST_F(StateFile, HeaderNamesFormatVersionAndDisk)
{
    insert_disk(1);
    std::vector<uint8_t> program;
    std::string error;
    ASSERT_TRUE(disk_unpack_main_program(program, error));
    // state_disk_crc is the CRC-32 of the unpacked main program.
    EXPECT_EQ(state_disk_crc(), host_crc32(program.data(), program.size()));

    std::vector<uint8_t> save;
    ASSERT_TRUE(state_save(save));
    // The header takes 16 bytes and chip RAM alone takes CHIP_RAM_SIZE, so any full save is larger
    // than both together.
    ASSERT_GT(save.size(), 16 + CHIP_RAM_SIZE);
    EXPECT_EQ(std::memcmp(save.data(), "VQ2STATE", 8), 0);
    uint32_t version, crc;
    std::memcpy(&version, &save[8], 4);
    std::memcpy(&crc, &save[12], 4);
    EXPECT_EQ(version, 3u);
    EXPECT_EQ(crc, state_disk_crc());
    // Offset 16 + 0x1234 holds the byte planted in SetUp, which shows that chip RAM is stored
    // unchanged right after the header.
    EXPECT_EQ(save[16 + 0x1234], 0x56);   // chip RAM follows the header as it is in memory
}

TEST_F(StateFile, BodyIsTheTablesSectionsEachWhereTheTableSays)
{
    std::vector<uint8_t> save;
    state_save(save);
    // Walks the sections in table order. Each one is transferred alone into a fresh writer, and
    // the full save must hold its tag and then those same bytes at the running offset. For
    // example, a section with an 8-byte tag and a 100-byte body moves the next section 108 bytes
    // on.
    uint64_t at = STATE_HEADER_SIZE;
    for (const StateSection& section : state_sections()) {
        SCOPED_TRACE(section.name);
        std::vector<uint8_t> alone;
        StateStream stream = state_stream_writer(alone);
        section.transfer(stream);
        // A section without a tag adds no tag bytes.
        const uint64_t tag = section.tag ? std::strlen(section.tag) : 0;
        ASSERT_EQ(state_section_offset(section.transfer), at);
        ASSERT_EQ(state_section_size(section.transfer), tag + alone.size());
        ASSERT_LE(at + tag + alone.size(), save.size());
        if (section.tag) {
            EXPECT_EQ(std::memcmp(&save[at], section.tag, tag), 0);
        }
        EXPECT_TRUE(std::equal(alone.begin(), alone.end(), save.begin() + long(at + tag)));
        at += tag + alone.size();
    }
    // Nothing may follow the last section.
    EXPECT_EQ(at, save.size());
}

TEST_F(StateFile, RoundTripRestoresTheMachineAndMarksCodePagesDirty)
{
    std::vector<uint8_t> save;
    state_save(save);
    uint32_t saved = machine_hash();
    // Disturbs every area the hash covers and clears the dirty flags, so only the load can restore
    // the hash and set the flags.
    chip_ram[0x1234] = 0;
    chip_ram[0xFFFFF] = 1;
    cpu_state.d[3] = 0;
    custom_regs.reg[0x180 >> 1] = 0;
    std::memset(code_page_dirty, 0, sizeof code_page_dirty);

    save.push_back(0xAA);   // bytes after the body are ignored
    queue_pending_work();
    std::string error;
    ASSERT_TRUE(state_load(save, error)) << error;
    EXPECT_EQ(machine_hash(), saved);
    // After the load the key queue is empty, the delay is 0 and the read index has caught up with
    // the write index, so the queued frame is dropped and never played.
    EXPECT_EQ(pending_work(), (PendingWork{0, 0, audio_output.ring_write_index, audio_output.ring_write_index}));
    EXPECT_EQ(state_read_version, 3);
    // Every code page is flagged dirty, not only the pages whose bytes changed.
    for (uint8_t dirty : code_page_dirty) ASSERT_EQ(dirty, 1);
}

TEST_F(StateFile, RefusedLoadsLeaveTheMachineUnchanged)
{
    insert_disk(1);
    std::vector<uint8_t> good;
    state_save(good);

    // with copies the good save and overwrites 4 bytes at offset in host byte order. cut keeps
    // only the first length bytes.
    auto with = [&](size_t offset, uint32_t value) {
        std::vector<uint8_t> b = good;
        std::memcpy(&b[offset], &value, 4);
        return b;
    };
    auto cut = [&](size_t length) { return std::vector<uint8_t>(good.begin(), good.begin() + long(length)); };
    std::vector<uint8_t> foreign = good;
    foreign[0] = 'X';
    struct { const char* what; std::vector<uint8_t> bytes; const char* message; } cases[] = {
        {"empty", {}, "not a save this version can read"},
        {"15 bytes", std::vector<uint8_t>(good.begin(), good.begin() + 15), "not a save this version can read"},
        {"foreign magic", foreign, "not a save this version can read"},
        {"version 0", with(8, 0), "not a save this version can read"},
        {"version 4", with(8, 4), "not a save this version can read"},
        {"other disk", with(12, state_disk_crc() ^ 1), "the save is from a different disk"},
        {"header only", std::vector<uint8_t>(good.begin(), good.begin() + 16), "the save is cut short"},
        {"last byte missing", std::vector<uint8_t>(good.begin(), good.end() - 1), "the save is cut short"},
        {"cut in chip RAM", std::vector<uint8_t>(good.begin(), good.begin() + 5000), "the save is cut short"},
        // The sound section holding its four channel records and no more, half the CPU's section,
        // 4 bytes of the wide view's.
        {"cut in the sound section", cut(state_section_offset(audio_state_transfer) + sizeof paula.channels),
         "the save is cut short"},
        {"cut in the CPU section",
         cut(state_section_offset(cpu_state_transfer) + state_section_size(cpu_state_transfer) / 2),
         "the save is cut short"},
        {"cut in the wide section", cut(state_section_offset(wide_state_transfer) + 4), "the save is cut short"},
        // Copper state 9 (only 0-2 exist) in the custom-chip section, byte 529 of it.
        {"copper state out of range", with(state_section_offset(chip_state_transfer) + 529, 9),
         "the save is cut short"},
    };
    // The machine moves on after the save; every refused load must leave it where it is now.
    chip_ram[0x2000] = 0x77;
    // The machine is changed after the save, so a load that was partly applied before being
    // refused would show in the hash.
    cpu_state.a[2] = 0x1234;
    uint32_t before = machine_hash();
    std::memset(code_page_dirty, 0, sizeof code_page_dirty);
    queue_pending_work();
    // Snapshot of the pending work that every refused load must keep.
    const PendingWork work = pending_work();
    for (const auto& c : cases) {
        std::string error;
        EXPECT_FALSE(state_load(c.bytes, error)) << c.what;
        EXPECT_EQ(error, c.message) << c.what;
        EXPECT_EQ(machine_hash(), before) << c.what;
        EXPECT_EQ(pending_work(), work) << c.what;
        EXPECT_EQ(state_read_version, 3) << c.what;
        // A refused load marks no page dirty.
        EXPECT_EQ(code_page_dirty[0], 0) << c.what;
    }
    cia_state_loaded();
    audio_state_loaded();
}

TEST_F(StateFile, SaveAfterAFrameThatTurnedPalOffLoads)
{
    // The earlier save is taken right after a reset, while PAL is still on.
    chip_reset();
    std::vector<uint8_t> earlier;
    state_save(earlier);
    // The copper turns PAL off on line 100 of a PAL frame, which still runs its 313 lines: the
    // machine rests on line 312 with PAL off.
    put_chip_words(0x3000, {0x6401, 0xFFFE, REG_BEAMCON0, 0x0000, 0xFFFF, 0xFFFE});
    // Points copper list 1 at the words written at 0x3000 and writes DMACON, so the frame runs
    // that list.
    chip_write_register(REG_COP1LCH, 0);
    chip_write_register(REG_COP1LCL, 0x3000);
    chip_write_register(REG_DMACON, 0x8280);
    chip_run_frame();
    ASSERT_EQ(custom_regs.vpos, 312u);
    ASSERT_EQ(custom_regs.pal, 0);
    std::vector<uint8_t> save;
    state_save(save);
    const uint32_t saved = machine_hash();

    // A load that fails after the custom-chip section puts this state back from its backup.
    std::string error;
    // Dropping its last byte makes the earlier save fail only after the custom-chip section has
    // been read.
    earlier.pop_back();
    EXPECT_FALSE(state_load(earlier, error));
    EXPECT_EQ(error, "the save is cut short");
    // The PAL-off, line-312 state must come back exactly, even though the refused save holds PAL
    // on.
    EXPECT_EQ(custom_regs.vpos, 312u);
    EXPECT_EQ(custom_regs.pal, 0);
    EXPECT_EQ(machine_hash(), saved);

    // The reset comes first, so vpos 312 and PAL off can only come from the load.
    chip_reset();
    ASSERT_TRUE(state_load(save, error)) << error;
    EXPECT_EQ(custom_regs.vpos, 312u);
    EXPECT_EQ(custom_regs.pal, 0);
    EXPECT_EQ(machine_hash(), saved);
}

TEST_F(StateFile, SaveFromAnotherDiskIsRefused)
{
    // Disks with markers 1 and 2 have different main-program CRCs.
    insert_disk(1);
    std::vector<uint8_t> save;
    state_save(save);
    insert_disk(2);
    std::string error;
    EXPECT_FALSE(state_load(save, error));
    EXPECT_EQ(error, "the save is from a different disk");
}

TEST_F(StateFile, VersionTwoSaveLoadsWithoutTheWideSection)
{
    std::vector<uint8_t> save;
    state_save(save);
    // A version-2 body ends before the wide view's section (and has no filter section).
    std::vector<uint8_t> v2(save.begin(), save.begin() + long(state_section_offset(wide_state_transfer)));
    uint32_t two = 2;
    std::memcpy(&v2[8], &two, 4);
    chip_ram[0x1234] = 0;
    std::string error;
    ASSERT_TRUE(state_load(v2, error)) << error;
    EXPECT_EQ(chip_ram[0x1234], 0x56);
    // state_read_version reads 3 after this version-2 load as well.
    EXPECT_EQ(state_read_version, 3);
}

TEST_F(StateFile, VersionOneSaveLoadsWithTheRawCpuRecord)
{
    std::vector<uint8_t> save;
    state_save(save);
    // A version-1 body: the CPU section is the register record as it sat in memory, and neither
    // the wide view's nor the filters' section follows.
    std::vector<uint8_t> v1(save.begin(), save.begin() + long(state_section_offset(cpu_state_transfer)));
    CpuState record = cpu_state;
    record.pc = 0x4000;
    record.cycles = record.budget = 1000;
    const uint8_t* raw = reinterpret_cast<const uint8_t*>(&record);
    v1.insert(v1.end(), raw, raw + sizeof record);
    const uint32_t one = 1;
    std::memcpy(&v1[8], &one, 4);

    chip_ram[0x1234] = 0;
    cpu_state.d[3] = 0;
    std::string error;
    ASSERT_TRUE(state_load(v1, error)) << error;
    EXPECT_EQ(chip_ram[0x1234], 0x56);
    // D3 comes back from the raw record, and pc 0x4000 shows that the appended record was the one
    // applied.
    EXPECT_EQ(cpu_state.d[3], 0xDEADBEEFu);
    EXPECT_EQ(cpu_state.pc, 0x4000u);
    EXPECT_EQ(state_read_version, 3);
}

TEST_F(StateFile, OutputFilterMemoriesTravelWithTheSave)
{
    // Gives three filter fields values that differ from a zeroed AudioFilterState.
    audio_output.filter_live.dc_l = 0.25;
    audio_output.filter_live.history_pos = 17;
    audio_output.filter_live.decimate_phase = 3;
    std::vector<uint8_t> save;
    state_save(save);
    const size_t filters = state_section_offset(audio_output_state_transfer);
    // The filter section starts with the tag "VQ2AUDIO".
    ASSERT_EQ(std::memcmp(&save[filters], "VQ2AUDIO", 8), 0);

    // Zeroes the live filters so that only the load can bring the values back.
    audio_output.filter_live = {};
    std::string error;
    ASSERT_TRUE(state_load(save, error)) << error;
    EXPECT_EQ(audio_output.filter_live.dc_l, 0.25);
    EXPECT_EQ(audio_output.filter_live.history_pos, 17);
    EXPECT_EQ(audio_output.filter_live.decimate_phase, 3);

    // A body without the section (or with other bytes after it) loads and keeps the live filters.
    std::vector<uint8_t> plain(save.begin(), save.begin() + long(filters));
    audio_output.filter_live.history_pos = 5;
    ASSERT_TRUE(state_load(plain, error)) << error;
    // Two stray bytes after the body are accepted too, and history_pos keeps the live value 5.
    plain.insert(plain.end(), {'X', 'Y'});
    ASSERT_TRUE(state_load(plain, error)) << error;
    EXPECT_EQ(audio_output.filter_live.history_pos, 5);

    // Damaged filter memories are refused whole.
    uint32_t before = machine_hash();
    std::vector<uint8_t> nan = save;
    double not_a_number = std::nan("");
    // The filter section is last, so its AudioFilterState ends at save.size(). This writes a NaN
    // into that record's dc_l.
    std::memcpy(&nan[save.size() - sizeof(AudioFilterState) + offsetof(AudioFilterState, dc_l)], &not_a_number, 8);
    EXPECT_FALSE(state_load(nan, error));
    EXPECT_EQ(error, "the save is cut short");
    std::vector<uint8_t> phase = save;
    int32_t four = 4;
    // Writes 4 into the save's last four bytes, which the loader refuses as well.
    std::memcpy(&phase[save.size() - 4], &four, 4);
    EXPECT_FALSE(state_load(phase, error));
    // Neither refusal touches the machine or the live filters, so history_pos is still 5.
    EXPECT_EQ(machine_hash(), before);
    EXPECT_EQ(audio_output.filter_live.history_pos, 5);
}

}  // namespace
