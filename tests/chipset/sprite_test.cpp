/*
 * Tests the sprite unit through its register writes and its per-line entry point. Each test clears
 * the custom registers and chip RAM, then either lays out a sprite list for DMA or writes sprite
 * registers from the CPU. It calls sprite_line_start line by line and checks the per-position
 * outputs line_colour, line_pair and line_flags. DMA advances the SPRxPT pointers, which are read
 * back through custom_reg. sprite_frame_reset begins a frame, sprite_reset disarms the channels,
 * and sprite_state_transfer saves or loads the channel records through a StateStream, leaving them
 * unchanged when the input is refused.
 */
#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "chipset/custom.h"
#include "chipset/display.h"
#include "chipset/sprite.h"
#include "base/state_stream.h"
#include "tests/support/test_support.h"

#include <cstring>
#include <vector>

namespace {

// Chip-RAM address where the DMA tests build their sprite lists.
constexpr uint32_t LIST = 0x20000;

void reg(uint16_t offset, uint16_t value) { chip_write_register(offset, value); }

// Each sprite's pointer is a high/low register pair, 4 bytes per sprite; the high word is written
// first, then the low word.
void set_sprite_pointer(int n, uint32_t address)
{
    reg(uint16_t(REG_SPR0PTH + 4 * n), uint16_t(address >> 16));
    reg(uint16_t(REG_SPR0PTH + 4 * n + 2), uint16_t(address));
}

// Rebuilds the 32-bit pointer from the two register words so a test can see how far DMA has
// advanced it.
uint32_t sprite_pointer(int n)
{
    return uint32_t(custom_reg(uint16_t(REG_SPR0PTH + 4 * n))) << 16 | custom_reg(uint16_t(REG_SPR0PTH + 4 * n + 2));
}

// The CPU writes a sprite's registers: POS, CTL (disarms), DATB, then DATA (arms).
void cpu_sprite(int n, uint16_t pos, uint16_t ctl, uint16_t data, uint16_t datb)
{
    // Each sprite owns 8 bytes of registers: POS at +0, CTL at +2, DATA at +4, DATB at +6.
    uint16_t base = uint16_t(REG_SPR0POS + 8 * n);
    reg(base, pos);
    reg(uint16_t(base + 2), ctl);
    reg(uint16_t(base + 6), datb);
    reg(uint16_t(base + 4), data);
}

class Sprite : public ::testing::Test {
protected:
    // The tests call this again inside their case loops, so every case starts from cleared
    // registers, cleared chip RAM and disarmed sprites.
    void SetUp() override
    {
        std::memset(custom_regs.reg, 0, sizeof custom_regs.reg);
        std::memset(chip_ram, 0, sizeof chip_ram);
        sprite_reset();
        sprite_frame_reset();
    }
};

TEST_F(Sprite, DmaWalksTheListLineByLine)
{
    // Sprite 0: lines $50-$52 at position $81, then a one-line sprite at $60, then the end.
    put_chip_words(LIST, {0x5040, 0x5300,                            // VSTART $50, VSTOP $53
                      0x8000, 0x0000, 0x4000, 0x4000, 0x0001, 0x8000,
                      0x6040, 0x6100, 0xFFFF, 0x0000,            // VSTART $60, VSTOP $61
                      0x0000, 0x0000});
    set_sprite_pointer(0, LIST);
    reg(REG_DMACON, 0x8220);   // DMAEN, SPREN
    // Colours follow 16 + 4 * pair + pixel value, where DATA gives the pixel's low bit and DATB
    // its high bit. Line $51's words $4000,$4000 set bit 14 in both, so position $82 gets value 3,
    // giving colour 19. Line $52's $0001,$8000 gives $81 value 2 (18) and $90 value 1 (17).
    struct {
        int line;
        int position;
        int colour;   // sprites.line_colour there
    } expected[] = {
        {0x4F, 0x81, 0},
        {0x50, 0x81, 17}, {0x50, 0x82, 0},
        {0x51, 0x81, 0},  {0x51, 0x82, 19},
        {0x52, 0x81, 18}, {0x52, 0x90, 17},
        {0x53, 0x81, 0},                       // the stop line shows nothing
        {0x60, 0x81, 17}, {0x60, 0x90, 17}, {0x60, 0x91, 0},
        {0x61, 0x90, 0},
    };
    for (int frame = 0; frame < 2; frame++) {
        SCOPED_TRACE(frame);
        sprite_frame_reset();
        // DMA left the pointer at LIST + 28 in the previous frame, so the second frame needs it
        // set back to replay the same list.
        set_sprite_pointer(0, LIST);   // the game resets SPRxPT each frame
        size_t next = 0;
        for (int line = 0; line < 0x70; line++) {
            sprite_line_start(line);
            if (line == 24) {
                EXPECT_EQ(sprite_pointer(0), LIST);   // no DMA before line 25
            }
            for (; next < std::size(expected) && expected[next].line == line; next++) {
                EXPECT_EQ(sprites.line_colour[expected[next].position], expected[next].colour)
                    << "line " << line << " position " << expected[next].position;
            }
        }
        EXPECT_EQ(sprites.channels[0].dma_state, SPRITE_LIST_END);
        EXPECT_EQ(sprites.channels[0].armed, 0);
        // The 14 words of the list are 28 bytes, so the pointer stops just past the end-of-list
        // control words.
        EXPECT_EQ(sprite_pointer(0), LIST + 28);
    }
}

TEST_F(Sprite, DmaNeedsDmaenAndSpren)
{
    put_chip_words(LIST, {0x3040, 0x3100, 0x8000, 0x0000});
    // Each value sets only one of the two bits, so each pass checks that DMA stays off without the
    // other bit.
    for (uint16_t dmacon : {0x8200, 0x8020}) {
        SetUp();
        set_sprite_pointer(0, LIST);
        reg(REG_DMACON, dmacon);
        for (int line = 0; line < 0x31; line++) sprite_line_start(line);
        EXPECT_EQ(sprite_pointer(0), LIST) << dmacon;
        EXPECT_EQ(sprites.line_colour[0x81], 0) << dmacon;
    }
}

TEST_F(Sprite, StartAndStopLines)
{
    struct {
        uint16_t pos, ctl;
        int first, stop;   // first line shown, first line no longer shown (-1: never shown)
    } cases[] = {
        {0x3040, 0x3200, 0x30, 0x32},
        {0x3040, 0x3206, 0x130, 0x132},   // VSTART and VSTOP bit 8 in SPRxCTL bits 2 and 1
        {0xF040, 0x1002, 0xF0, 0x110},
        {0x1940, 0x2000, -1, -1},         // VSTART on the line its control words are fetched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos << " " << c.ctl);
        SetUp();
        // Control words, one data line for every line shown, and the end of the list.
        int lines = c.first < 0 ? 8 : c.stop - c.first;
        put_chip_words(LIST, {c.pos, c.ctl});
        for (int i = 0; i < lines; i++) put_chip_words(LIST + 4 + 4 * uint32_t(i), {0x8000, 0x0000});
        set_sprite_pointer(0, LIST);
        reg(REG_DMACON, 0x8220);
        for (int line = 0; line < 313; line++) {
            sprite_line_start(line);
            bool shown = line >= c.first && line < c.stop;
            EXPECT_EQ(sprites.line_colour[0x81], shown ? 17 : 0) << "line " << line;
        }
    }
}

TEST_F(Sprite, CpuWrittenSpriteStaysUntilCtlIsWritten)
{
    cpu_sprite(3, 0x8040, 0x9000, 0x8001, 0x0001);   // DMA off
    for (int line : {0, 0x50, 0x100}) {
        sprite_line_start(line);
        // Sprite 3 belongs to pair 1. Position $81 has DATA bit 15 alone, giving value 1 and
        // colour 21; position $90 has bit 0 in both words, giving value 3 and colour 23.
        EXPECT_EQ(sprites.line_colour[0x81], 16 + 4 * 1 + 1) << line;
        EXPECT_EQ(sprites.line_colour[0x90], 16 + 4 * 1 + 3) << line;
        EXPECT_EQ(sprites.line_pair[0x81], 1) << line;
    }
    sprite_frame_reset();   // keeps armed sprites armed
    sprite_line_start(0x20);
    EXPECT_EQ(sprites.line_colour[0x81], 21);
    reg(REG_SPR0POS + 8 * 3 + 2, 0x9000);   // SPR3CTL
    sprite_line_start(0x21);
    EXPECT_EQ(sprites.line_colour[0x81], 0);
    reg(REG_SPR0POS + 8 * 3 + 4, 0x8000);   // SPR3DATA arms again
    sprite_line_start(0x22);
    EXPECT_EQ(sprites.line_colour[0x81], 21);
}

TEST_F(Sprite, HorizontalPosition)
{
    struct {
        uint16_t pos, ctl;
        int x;
    } cases[] = {{0x5000, 0x0000, 1}, {0x5000, 0x0001, 2}, {0x5040, 0x0000, 0x81}, {0x50FF, 0x0000, 0x1FF}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        SetUp();
        cpu_sprite(0, c.pos, c.ctl, 0xFFFF, 0x0000);
        sprite_line_start(0x50);
        EXPECT_EQ(sprites.line_colour[c.x - 1], 0);
        EXPECT_EQ(sprites.line_colour[c.x], 17);
        // The last case starts at $1FF, so its sixteenth pixel would fall past position 511.
        if (c.x + 15 < 512) {
            EXPECT_EQ(sprites.line_colour[c.x + 15], 17);
        }
    }
    // Positions above 511 are dropped.
    cpu_sprite(0, 0x50FF, 0x0001, 0xFFFF, 0xFFFF);
    sprite_line_start(0x50);
    EXPECT_EQ(sprites.line_colour[511], 0);
}

TEST_F(Sprite, LowerNumberInFrontAndAttachedPairs)
{
    cpu_sprite(0, 0x5040, 0x0000, 0xFFFF, 0x0000);   // $81-$90, colour 17
    cpu_sprite(1, 0x5044, 0x0000, 0xFFFF, 0xFFFF);   // $89-$98, colour 19
    sprite_line_start(0x50);
    // At $89 both sprites have pixels; sprite 0's colour 17 wins over sprite 1's 19.
    EXPECT_EQ(sprites.line_colour[0x89], 17);
    EXPECT_EQ(sprites.line_colour[0x91], 19);
    EXPECT_EQ(sprites.line_pair[0x91], 0);

    // ATTACH in sprite 1: four bits per pixel over sprite 1's positions, sprite 0 giving the
    // low two at its own offset, even when it is not armed.
    SetUp();
    cpu_sprite(1, 0x3040, 0x0080, 0xC000, 0x8000);   // $81: %11xx, $82: %01xx
    cpu_sprite(0, 0xA042, 0x0000, 0xFFFF, 0x8000);   // from $85: %xx11, then %xx01
    reg(REG_SPR0POS + 2, 0x0000);                     // SPR0CTL: sprite 0 no longer armed
    sprite_line_start(0x60);
    // Sprite 0 starts at $85, so at $81 and $82 only sprite 1 supplies bits: %1100 becomes 16 + 12
    // and %0100 becomes 16 + 4.
    EXPECT_EQ(sprites.line_colour[0x81], 16 + 12);
    EXPECT_EQ(sprites.line_colour[0x82], 16 + 4);
    EXPECT_EQ(sprites.line_colour[0x83], 0);
    EXPECT_EQ(sprites.line_colour[0x85], 16 + 3);
    // $90 is sprite 0's twelfth pixel, where DATA alone is set, giving %0001.
    EXPECT_EQ(sprites.line_colour[0x90], 16 + 1);
    EXPECT_EQ(sprites.line_colour[0x91], 0);   // sprite 0's pixels past sprite 1's are not drawn
    EXPECT_EQ(sprites.line_flags[0x85], 0x80);  // sprite 1's VSTART $30, not sprite 0's $A0

    // An armed even partner is drawn only through the pair.
    reg(REG_SPR0POS + 4, 0xFFFF);
    sprite_line_start(0x61);
    EXPECT_EQ(sprites.line_colour[0x91], 0);
    EXPECT_EQ(sprites.line_colour[0x85], 16 + 3);
}

TEST_F(Sprite, StatusFlagByStartLine)
{
    struct {
        uint16_t pos, ctl;
        int flag;
    } cases[] = {{0x5040, 0, 0}, {0x3040, 0, 0x80}, {0xE040, 0, 0x80}, {0x3F40, 0, 0x80},
                 {0x4040, 0, 0}, {0xD740, 0, 0}, {0xD840, 0, 0x80}, {0x0040, 4, 0x80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pos);
        SetUp();
        cpu_sprite(4, c.pos, c.ctl, 0x8000, 0);
        sprite_line_start(0x80);
        EXPECT_EQ(sprites.line_colour[0x81], 25);
        EXPECT_EQ(sprites.line_flags[0x81], c.flag);
        EXPECT_EQ(sprites.line_flags[0x82], 0);
    }
}

TEST_F(Sprite, ResetLeavesNothingArmed)
{
    put_chip_words(LIST, {0x3040, 0x3800, 0x8000, 0x0000});
    set_sprite_pointer(2, LIST);
    reg(REG_DMACON, 0x8220);
    cpu_sprite(5, 0x5040, 0, 0xFFFF, 0);
    for (int line = 0; line <= 0x30; line++) sprite_line_start(line);
    ASSERT_EQ(sprites.channels[2].armed, 1);
    sprite_reset();
    // Clearing DMAEN and SPREN stops DMA from arming sprite 2 again at the next line.
    reg(REG_DMACON, 0x0220);
    sprite_line_start(0x31);
    for (int i = 0; i < 8; i++) EXPECT_EQ(sprites.channels[i].armed, 0) << i;
    EXPECT_EQ(sprites.line_colour[0x81], 0);
}

// Returns the sprite section exactly as sprite_state_transfer writes it.
std::vector<uint8_t> save_sprites()
{
    std::vector<uint8_t> bytes;
    StateStream s = state_stream_writer(bytes);
    sprite_state_transfer(s);
    return bytes;
}

TEST_F(Sprite, SaveSectionRoundTripsAndRefusesBadInput)
{
    put_chip_words(LIST, {0x3040, 0x3800, 0x1234, 0x5678});
    set_sprite_pointer(2, LIST);
    reg(REG_DMACON, 0x8220);
    for (int line = 0; line <= 0x30; line++) sprite_line_start(line);
    cpu_sprite(7, 0x50A1, 0x6183, 0xBEEF, 0xCAFE);
    std::vector<uint8_t> saved = save_sprites();
    const size_t whole = sizeof sprites.channels;   // the eight channel records, 16 bytes each
    ASSERT_EQ(saved.size(), whole);
    // Sprite 2, little-endian: pos, ctl, data, datb, armed, 3 padding bytes, dma_state.
    const uint8_t sprite2[16] = {0x40, 0x30, 0x00, 0x38, 0x34, 0x12, 0x78, 0x56, 1, 0, 0, 0, 2, 0, 0, 0};
    // Sprite 2's record follows two 16-byte records, so it starts at byte 32.
    EXPECT_EQ(std::memcmp(saved.data() + 32, sprite2, 16), 0);
    SpriteChannel before[8];
    std::memcpy(before, sprites.channels, sizeof before);

    sprite_reset();
    StateStream in = state_stream_reader(saved.data(), saved.size());
    sprite_state_transfer(in);
    EXPECT_TRUE(in.ok);
    EXPECT_EQ(std::memcmp(sprites.channels, before, sizeof before), 0);

    struct {
        const char* name;
        size_t size;
        // Bytes 12-15 of a record hold dma_state and byte 8 holds armed, following the layout
        // checked above.
        size_t offset;   // byte changed, or whole for none
        uint8_t value;
    } bad[] = {
        {"cut short", whole - 1, whole, 0},
        {"dma_state 4", whole, 16 * 3 + 12, 4},
        {"dma_state negative", whole, 16 * 5 + 15, 0x80},
        {"armed 2", whole, 16 * 6 + 8, 2},
    };
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        std::vector<uint8_t> corrupt = saved;
        // The cut-short case changes no byte; only the size it passes to the reader is smaller.
        if (b.offset < whole) corrupt[b.offset] = b.value;
        sprite_reset();
        // Gives the channels a known non-reset state, so that any partial load would show up in
        // the comparison.
        cpu_sprite(1, 0x1111, 0x2222, 0x3333, 0x4444);
        SpriteChannel kept[8];
        std::memcpy(kept, sprites.channels, sizeof kept);
        StateStream s = state_stream_reader(corrupt.data(), b.size);
        sprite_state_transfer(s);
        EXPECT_FALSE(s.ok);
        EXPECT_EQ(std::memcmp(sprites.channels, kept, sizeof kept), 0);
    }
}

}  // namespace
