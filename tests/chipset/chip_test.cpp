/*
 * Tests chip reset, frame stepping driven by copper lists, and the chip save section, all through
 * the shared globals `custom_regs`, `copper`, `chip_ram` and the code-page maps. Most tests call
 * `chip_reset` first because state carries over between tests. Frame tests place a copper list in
 * chip RAM, run `chip_run_frame`, and check registers, `vpos` or the display buffers. Save tests
 * write the section through a `StateStream` writer, check fixed little-endian offsets, and then
 * feed truncated or altered copies to a reader. A refused load must leave every field as it was.
 */
#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/copper.h"
#include "chipset/custom.h"
#include "chipset/display.h"
#include "base/state_stream.h"
#include "tests/support/test_support.h"

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// Chip-RAM address where each test's copper list is stored.
constexpr uint32_t LIST = 0x3000;

// COP1LC = the list, copper DMA on.
void use_copper_list(std::initializer_list<uint16_t> words)
{
    put_chip_words(LIST, words);
    // The high half of COP1LC is 0, so the list starts exactly at LIST.
    chip_write_register(REG_COP1LCH, 0);
    chip_write_register(REG_COP1LCL, uint16_t(LIST));
    // Bit 15 makes the DMACON write set the listed bits rather than clear them.
    chip_write_register(REG_DMACON, 0x8280);
}

// Every field gets a non-boot value first, so the checks show which fields reset changes and which
// it leaves alone.
TEST(ChipReset, BootState)
{
    custom_regs.vpos = 77;
    copper.pc = 0x1234;
    copper.wait_pos = 0x5501;
    custom_regs.blitter_zero = 1;
    custom_regs.long_frame = 0;
    custom_regs.pal = 0;
    custom_regs.intena = 0x4020;
    custom_regs.intreq = 0x0040;
    custom_regs.adkcon = 0x0100;
    chip_write_register(REG_COLOR00, 0x0ABC);
    chip_ram[0x80000] = 0x55;
    std::memset(code_page_dirty, 0, sizeof code_page_dirty);
    std::memset(code_byte_map, 0, sizeof code_byte_map);
    // 0x1204 >> 3 = 0x240 selects the map byte, and 0x1204 & 7 = 4 selects bit 4, which is 0x10.
    code_byte_map[0x1204 >> 3] = 0x10;   // byte $1204 is translated code
    copper.state = COPPER_RUNNING;

    chip_reset();

    EXPECT_EQ(custom_reg(REG_COLOR00), 0);
    EXPECT_EQ(custom_reg(REG_BEAMCON0), 0x0020);
    EXPECT_EQ(custom_regs.pal, 1);
    EXPECT_EQ(custom_regs.intena | custom_regs.intreq | custom_regs.adkcon, 0);
    EXPECT_EQ(chip_ram[0x80000], 0);
    EXPECT_EQ(copper.state, COPPER_HALTED);
    // Kept as they were.
    EXPECT_EQ(custom_regs.vpos, 77u);
    EXPECT_EQ(copper.pc, 0x1234u);
    EXPECT_EQ(copper.wait_pos, 0x5501);
    EXPECT_EQ(custom_regs.blitter_zero, 1);
    EXPECT_EQ(custom_regs.long_frame, 0);
    // Clearing chip RAM rewrote the code byte: its page and the page 10 bytes lower.
    EXPECT_EQ(code_page_dirty[0x12], 1);
    EXPECT_EQ(code_page_dirty[0x11], 1);
    EXPECT_EQ(code_page_dirty[0x13], 0);
    // Later tests share these maps, so they are cleared again here.
    std::memset(code_byte_map, 0, sizeof code_byte_map);
    std::memset(code_page_dirty, 0, sizeof code_page_dirty);
}

TEST(ChipFrame, VerticalBlankIsRequestedBeforeLineZero)
{
    chip_reset();
    // 0x009C is INTREQ. A value with bit 15 clear clears the bits it names.
    use_copper_list({0x0001, 0xFFFE, 0x009C, 0x0020,   // line 0: INTREQ clear VERTB
                     0xFFFF, 0xFFFE});
    chip_run_frame();
    EXPECT_EQ(custom_regs.intreq & 0x0020, 0);

    chip_reset();
    chip_run_frame();
    EXPECT_EQ(custom_regs.intreq & 0x0020, 0x0020);
    EXPECT_EQ(custom_regs.vpos, 312u);
}

// Line 262 is the last NTSC line, line 312 the last PAL one. Past line 255 a WAIT compares the
// line's low 8 bits, so the list first waits for the end of line 255.
void use_last_line_list()
{
    use_copper_list({0xFFDF, 0xFFFE,                  // end of line 255
                     0x0601, 0xFFFE, 0x0180, 0x0001,  // line 262: COLOR00 = 1
                     0x3801, 0xFFFE, 0x0182, 0x0001,  // line 312: COLOR01 = 1
                     0x3901, 0xFFFE, 0x0184, 0x0001,  // line 313: never in a frame
                     0xFFFF, 0xFFFE});
}

TEST(ChipFrame, PalRuns313LinesAndNtsc263)
{
    struct {
        uint16_t beamcon0;
        // BEAMCON0 0x0020 is the reset value and gives PAL. With 0, the frame stops at 262, so
        // COLOR01 is never written.
        uint16_t want[3];   // COLOR00-COLOR02 after one frame
        uint32_t last_line;
    } cases[] = {
        {0x0020, {1, 1, 0}, 312},
        {0x0000, {1, 0, 0}, 262},
    };
    for (const auto& k : cases) {
        chip_reset();
        chip_write_register(REG_BEAMCON0, k.beamcon0);
        use_last_line_list();
        chip_run_frame();
        for (int i = 0; i < 3; i++) EXPECT_EQ(custom_reg(uint16_t(REG_COLOR00 + 2 * i)), k.want[i]) << k.beamcon0;
        EXPECT_EQ(custom_regs.vpos, k.last_line);
    }
}

TEST(ChipFrame, LineCountChangesFromTheNextFrame)
{
    chip_reset();
    use_copper_list({0x6401, 0xFFFE, 0x01DC, 0x0000,  // line 100: BEAMCON0 = NTSC
                     0xFFDF, 0xFFFE, 0x3801, 0xFFFE, 0x0182, 0x0001, 0xFFFF, 0xFFFE});
    chip_run_frame();
    EXPECT_EQ(custom_regs.pal, 0);
    EXPECT_EQ(custom_reg(REG_COLOR00 + 2), 1);   // this frame still ran to line 312
    chip_write_register(REG_COLOR00 + 2, 0);
    chip_run_frame();
    EXPECT_EQ(custom_reg(REG_COLOR00 + 2), 0);
    EXPECT_EQ(custom_regs.vpos, 262u);
}

TEST(ChipFrame, CopperColourChangesLandOnTheirLines)
{
    chip_reset();
    use_copper_list({0x3201, 0xFFFE, 0x0180, 0x0F00,    // line 50: COLOR00 = $F00
                     0x6461, 0xFFFE, 0x0180, 0x00F0,    // line 100, position $60: $0F0
                     0xFFDF, 0xFFFE, 0x0A01, 0xFFFE,    // line 266
                     0x0180, 0x000F, 0xFFFF, 0xFFFE});
    chip_run_frame();
    for (int line = DISPLAY_FIRST_LINE; line < CHIP_PAL_LINES; line++) {
        uint16_t want = line < 50 ? 0 : line < 100 ? 0x0F00 : line < 266 ? 0x00F0 : 0x000F;
        // `line_palette` holds 32 entries per display line, and entry 0 is COLOR00.
        EXPECT_EQ(display.line_palette[(line - DISPLAY_FIRST_LINE) * 32], want) << "line " << line;
    }
    // Line 100 changes colour part-way along: the copper's write catches the display up.
    const uint32_t* row = display.frame + (100 - DISPLAY_FIRST_LINE) * DISPLAY_WIDTH;
    EXPECT_EQ(row[0], display_argb(0x0F00));
    EXPECT_EQ(row[DISPLAY_WIDTH - 1], display_argb(0x00F0));
}

TEST(ChipFrame, CopperRestartsAtCop1lcEachFrame)
{
    chip_reset();
    // The illegal MOVE halts the copper mid-frame. The second frame sets COLOR00 again only
    // because the copper restarts from COP1LC.
    use_copper_list({0x0180, 0x0001, 0x0000, 0x0000});   // COLOR00 = 1, then an illegal MOVE
    chip_run_frame();
    EXPECT_EQ(custom_reg(REG_COLOR00), 1);
    EXPECT_EQ(copper.state, COPPER_HALTED);
    chip_write_register(REG_COLOR00, 0);
    chip_run_frame();
    EXPECT_EQ(custom_reg(REG_COLOR00), 1);
}

// --- Save section -----------------------------------------------------------------------------

void set_distinct_state()
{
    // i * 0x0101 + 7 gives each register its own value with differing bytes, e.g. reg 0xC0 =
    // 0xC0C7, so misplaced or swapped bytes show.
    for (int i = 0; i < 256; i++) custom_regs.reg[i] = uint16_t(i * 0x0101 + 7);
    custom_regs.intena = 0x4028;
    custom_regs.intreq = 0x0070;
    custom_regs.adkcon = 0x1100;
    custom_regs.vpos = 300;
    custom_regs.pal = 1;
    custom_regs.long_frame = 0;
    custom_regs.blitter_zero = 1;
    copper.pc = 0x00012344;
    copper.state = COPPER_WAITING;
    copper.wait_pos = 0x2C07;
    copper.wait_mask = 0xFFFE;
    copper.hpos = 226;
}

// Section fields are stored little-endian. These helpers rebuild them from the byte vector.
uint32_t le32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24;
}
uint16_t le16(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | b[at + 1] << 8); }

TEST(ChipState, SectionLayoutAndRoundTrip)
{
    set_distinct_state();
    std::vector<uint8_t> bytes;
    StateStream w = state_stream_writer(bytes);
    chip_state_transfer(w);
    // copper.hpos, the last field, ends the section.
    ASSERT_EQ(bytes.size(), 537 + sizeof copper.hpos);
    // Layout: 256 registers × 2 bytes = 512, then INTENA, INTREQ, ADKCON, 4-byte vpos at 518, then
    // pal, long_frame and blitter_zero at 522-524. After them come copper pc, a 4-byte state at
    // 529, wait_pos, wait_mask and hpos.
    EXPECT_EQ(le16(bytes, 2 * 0xC0), custom_regs.reg[0xC0]);
    EXPECT_EQ(le16(bytes, 512), 0x4028);
    EXPECT_EQ(le16(bytes, 514), 0x0070);
    EXPECT_EQ(le16(bytes, 516), 0x1100);
    EXPECT_EQ(le32(bytes, 518), 300u);
    EXPECT_EQ(bytes[522], 1);
    EXPECT_EQ(bytes[523], 0);
    EXPECT_EQ(bytes[524], 1);
    EXPECT_EQ(le32(bytes, 525), 0x00012344u);
    // COPPER_WAITING is stored as the 4-byte value 1.
    EXPECT_EQ(le32(bytes, 529), 1u);
    EXPECT_EQ(le16(bytes, 533), 0x2C07);
    EXPECT_EQ(le16(bytes, 535), 0xFFFE);
    EXPECT_EQ(le32(bytes, 537), 226u);

    // Reset does not touch vpos, hpos or pc, so they are zeroed by hand. A matching rewrite then
    // proves the load restored every field.
    chip_reset();
    custom_regs.vpos = 0;
    copper.hpos = 0;
    copper.pc = 0;
    StateStream r = state_stream_reader(bytes.data(), bytes.size());
    chip_state_transfer(r);
    ASSERT_TRUE(r.ok);
    std::vector<uint8_t> again;
    StateStream w2 = state_stream_writer(again);
    chip_state_transfer(w2);
    EXPECT_EQ(again, bytes);
}

TEST(ChipState, CorruptSectionsAreRefusedWhole)
{
    set_distinct_state();
    std::vector<uint8_t> good;
    StateStream w = state_stream_writer(good);
    chip_state_transfer(w);
    const size_t whole = good.size();

    struct {
        const char* what;
        size_t length;   // bytes offered
        // Offset 0 never needs altering in these cases, so 0 can stand for "no change".
        size_t at;       // byte to overwrite, 0: none
        uint8_t value;
    } cases[] = {
        {"ends after ADKCON", 518, 0, 0},
        {"empty", 0, 0, 0},
        {"one byte short", whole - 1, 0, 0},
        {"copper_state 3", whole, 529, 3},
        {"copper_state -1", whole, 532, 0xFF},
        {"chip_vpos 313 in a PAL frame", whole, 518, 0x39},   // 300 = $12C -> $139
        {"chip_pal 2", whole, 522, 2},
        {"chip_long_frame 2", whole, 523, 2},
        {"blitter_zero 5", whole, 524, 5},
        {"copper_hpos negative", whole, 540, 0x80},
        {"INTENA bit 15", whole, 513, 0xC0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        std::vector<uint8_t> bad(good.begin(), good.begin() + std::ptrdiff_t(k.length));
        if (k.at) bad[k.at] = k.value;
        chip_reset();
        // These values differ from the saved ones, so any partly applied load would show in the
        // checks below.
        chip_write_register(REG_COLOR00, 0x0123);
        custom_regs.vpos = 5;
        copper.pc = 0x4444;
        copper.hpos = 9;
        StateStream r = state_stream_reader(bad.data(), bad.size());
        chip_state_transfer(r);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(custom_reg(REG_COLOR00), 0x0123);
        EXPECT_EQ(custom_regs.intena, 0);
        EXPECT_EQ(custom_regs.vpos, 5u);
        EXPECT_EQ(custom_regs.pal, 1);
        EXPECT_EQ(copper.pc, 0x4444u);
        EXPECT_EQ(copper.state, COPPER_HALTED);
        EXPECT_EQ(copper.hpos, 9);
    }

    // With PAL off the machine may still stand on line 312: the frame that turned PAL off runs
    // to its end. Line 313 exists in neither mode.
    std::vector<uint8_t> ntsc = good;
    ntsc[522] = 0;
    chip_reset();
    StateStream r = state_stream_reader(ntsc.data(), ntsc.size());
    chip_state_transfer(r);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(custom_regs.vpos, 300u);
    EXPECT_EQ(custom_regs.pal, 0);
    ntsc[518] = 0x39;   // 313
    // The failed load must keep vpos at 300, the value from the good load before it.
    r = state_stream_reader(ntsc.data(), ntsc.size());
    chip_state_transfer(r);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(custom_regs.vpos, 300u);
}

}  // namespace
