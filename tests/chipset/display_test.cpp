#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/custom.h"
#include "chipset/display.h"
#include "chipset/sprite.h"
#include "tests/support/test_support.h"

#include <cstring>

namespace {

// Bitplanes of the test screens: plane p (1-6) at PLANE_BASE + (p - 1) x PLANE_SIZE.
constexpr uint32_t PLANE_BASE = 0x10000;
constexpr uint32_t PLANE_SIZE = 0x2000;
constexpr uint32_t ROW_BYTES = 40;

enum : uint16_t {
    BPL1PTH = REG_BPL1PTH, BPLCON0 = REG_BPLCON0, BPLCON1 = REG_BPLCON1, BPLCON2 = REG_BPLCON2,
    BPL1MOD = REG_BPL1MOD, BPL2MOD = REG_BPL2MOD, DIWSTRT = REG_DIWSTRT, DIWSTOP = REG_DIWSTOP,
    DDFSTRT = REG_DDFSTRT, DDFSTOP = REG_DDFSTOP, DMACON = REG_DMACON, COLOR00 = REG_COLOR00,
};

constexpr uint16_t PALETTE[32] = {
    0x012, 0xF00, 0x0F0, 0x00F, 0xFF0, 0x0FF, 0xF0F, 0x888, 0x123, 0x234, 0x345, 0x456, 0x567, 0x678, 0x789, 0x89A,
    0x9AB, 0xABC, 0xBCD, 0xCDE, 0xDEF, 0xE01, 0xF12, 0x024, 0x135, 0x246, 0x357, 0x468, 0x579, 0x68A, 0x79B, 0x8AC,
};

// A 12-bit colour as the frame shows it: each 4-bit component c becomes c x $11, alpha $FF.
uint32_t argb(uint16_t c)
{
    return 0xFF000000u | ((c >> 8) & 15) * 0x110000u | ((c >> 4) & 15) * 0x1100u | (c & 15) * 0x11u;
}

void reg(uint16_t offset, uint16_t value) { chip_write_register(offset, value); }

void set_pointer(uint16_t high, uint32_t address)
{
    reg(high, uint16_t(address >> 16));
    reg(uint16_t(high + 2), uint16_t(address));
}

uint32_t pointer(uint16_t high) { return uint32_t(custom_reg(high)) << 16 | custom_reg(uint16_t(high + 2)); }
uint16_t bplpt(int plane) { return uint16_t(BPL1PTH + 4 * (plane - 1)); }
uint32_t plane_address(int plane) { return PLANE_BASE + uint32_t(plane - 1) * PLANE_SIZE; }

// Sets colour number v at pixel k of a plane row (16 pixels per word, leftmost in bit 15).
void put_colour(int k, int v, uint32_t row = 0)
{
    for (int plane = 1; plane <= 6; plane++) {
        if (!((v >> (plane - 1)) & 1)) continue;
        uint32_t a = plane_address(plane) + row * ROW_BYTES + uint32_t(k / 16) * 2;
        put_chip_word(a, uint16_t((chip_ram[a] << 8 | chip_ram[a + 1]) | (0x8000 >> (k % 16))));
    }
}

// The usual 320 x 256 screen: window $2C81-$2CC1 and fetch $38-$D0 (20 words, 320 pixels from
// position $81), bitplane DMA on.
void standard_screen(uint16_t bplcon0)
{
    reg(DIWSTRT, 0x2C81);
    reg(DIWSTOP, 0x2CC1);
    reg(DDFSTRT, 0x38);
    reg(DDFSTOP, 0xD0);
    reg(BPLCON0, bplcon0);
    reg(DMACON, 0x8300);
    for (int plane = 1; plane <= 6; plane++) set_pointer(bplpt(plane), plane_address(plane));
    for (int i = 0; i < 32; i++) reg(uint16_t(COLOR00 + 2 * i), PALETTE[i]);
}

void run_line(int line)
{
    display_line_start(line);
    display_line_end();
}

int index_of(int line, int position) { return (line - 28) * 384 + position - 97; }
uint32_t pixel(int line, int position) { return display.frame[index_of(line, position)]; }
int plane_bits(int line, int position) { return display.plane_bits[index_of(line, position)]; }
int sprite_pixel(int line, int position) { return display.sprite_pixels[index_of(line, position)]; }

class Display : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(custom_regs.reg, 0, sizeof custom_regs.reg);
        std::memset(chip_ram, 0, sizeof chip_ram);
        std::fill_n(display.frame, DISPLAY_WIDTH * DISPLAY_HEIGHT, 0xDEADBEEFu);
        std::memset(display.plane_bits, 0xEE, sizeof display.plane_bits);
        std::memset(display.sprite_pixels, 0xEE, sizeof display.sprite_pixels);
        sprite_reset();
        sprite_frame_reset();
    }
};

TEST_F(Display, ColourNumberByPlaneCountAndMode)
{
    struct {
        const char* name;
        uint16_t bplcon0;
        int written;    // colour number whose bits are in planes 1-6
        int shown;      // plane bits the display keeps
        uint16_t colour;
    } cases[] = {
        {"4 planes", 0x4200, 0x05, 0x05, PALETTE[5]},
        {"4 planes leave plane 5 unread", 0x4200, 0x15, 0x05, PALETTE[5]},
        {"5 planes", 0x5200, 0x13, 0x13, PALETTE[19]},
        {"5 planes, colour 0", 0x5200, 0x00, 0x00, PALETTE[0]},
        {"count 7 fetches 4 planes", 0x7200, 0x1F, 0x0F, PALETTE[15]},
        {"count 0 shows COLOR00", 0x0200, 0x1F, 0x00, PALETTE[0]},
        {"half-brite below 32", 0x6200, 0x0A, 0x0A, PALETTE[10]},
        {"half-brite of COLOR01", 0x6200, 0x21, 0x21, 0x700},
        {"half-brite of COLOR31", 0x6200, 0x3F, 0x3F, 0x456},
        {"HAM with 5 planes is a plain lookup", 0x5A00, 0x11, 0x11, PALETTE[17]},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        standard_screen(c.bplcon0);
        put_colour(0, c.written);
        run_line(0x2C);
        EXPECT_EQ(pixel(0x2C, 0x81), argb(c.colour));
        EXPECT_EQ(plane_bits(0x2C, 0x81), c.shown);
        EXPECT_EQ(pixel(0x2C, 0x82), argb(PALETTE[0]));
        EXPECT_EQ(plane_bits(0x2C, 0x82), 0);
    }
}

TEST_F(Display, HorizontalWindowAndFetchEdges)
{
    standard_screen(0x1200);
    reg(DIWSTRT, 0x2C91);   // window $91-$1B0
    reg(DIWSTOP, 0x2CB1);
    for (int k = 0; k < 21 * 16; k++) put_colour(k, 1);   // one word more than the fetch reads
    run_line(0x2C);
    EXPECT_EQ(plane_bits(0x2C, 0x90), 0);
    EXPECT_EQ(pixel(0x2C, 0x90), argb(PALETTE[0]));
    EXPECT_EQ(plane_bits(0x2C, 0x91), 1);
    EXPECT_EQ(pixel(0x2C, 0x91), argb(PALETTE[1]));
    EXPECT_EQ(plane_bits(0x2C, 0x1B0), 1);
    EXPECT_EQ(plane_bits(0x2C, 0x1B1), 0);
    EXPECT_EQ(pixel(0x2C, 0x1B1), argb(PALETTE[0]));
    // The fetch's 20 words end at position $1C0; a wider window shows COLOR00 beyond them.
    SetUp();
    standard_screen(0x1200);
    reg(DIWSTOP, 0x2CD1);
    for (int k = 0; k < 21 * 16; k++) put_colour(k, 1);
    run_line(0x2C);
    EXPECT_EQ(plane_bits(0x2C, 0x1C0), 1);
    EXPECT_EQ(plane_bits(0x2C, 0x1C1), 0);
    EXPECT_EQ(pixel(0x2C, 0x1C1), argb(PALETTE[0]));
    EXPECT_EQ(pointer(bplpt(1)), plane_address(1) + 40);
    // Columns of the frame: position 97 is column 0, 480 the last; the whole row is drawn.
    EXPECT_EQ(display.frame[index_of(0x2C, 97)], argb(PALETTE[0]));
    EXPECT_EQ(display.frame[index_of(0x2C, 480)], argb(PALETTE[0]));
}

TEST_F(Display, VerticalWindow)
{
    struct {
        uint16_t diwstop;
        int line;
        bool inside;
    } cases[] = {
        {0x2CC1, 0x2B, false}, {0x2CC1, 0x2C, true}, {0x2CC1, 0x12B, true},
        {0x2CC1, 0x12C, false},   // bit 15 clear: stop line $12C
        {0xF4C1, 0xF3, true},   {0xF4C1, 0xF4, false},   // bit 15 set: stop line $F4
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        SetUp();
        standard_screen(0x1200);
        reg(DIWSTOP, c.diwstop);
        put_colour(0, 1);
        run_line(c.line);
        EXPECT_EQ(plane_bits(c.line, 0x81), c.inside ? 1 : 0);
        EXPECT_EQ(pixel(c.line, 0x81), argb(PALETTE[c.inside ? 1 : 0]));
        EXPECT_EQ(pointer(bplpt(1)), plane_address(1) + (c.inside ? 40 : 0));
    }
}

TEST_F(Display, WordsFetchedPerPlane)
{
    struct {
        bool hires;
        uint16_t ddfstrt, ddfstop;
        int words;
        int first_position;   // where pixel 0 lands
    } cases[] = {
        {false, 0x38, 0xD0, 20, 0x81},
        {false, 0x3A, 0xD3, 20, 0x81},   // bits 1-0 ignored
        {false, 0x38, 0x34, 1, 0x81},    // stop 4 below start: one word
        {false, 0x38, 0x30, 0, 0x81},    // 8 below: nothing read
        {false, 0x48, 0x48, 1, 0xA1},
        {true, 0x3C, 0xD4, 40, 0x81},
        {true, 0x3C, 0x38, 1, 0x81},
        {true, 0x3C, 0x34, 0, 0x81},
        {true, 0x38, 0x3C, 3, 0x79},
        {true, 0x00, 0xFC, 64, 0x09},    // 65 by the rule, 64 at most
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ddfstrt << "-" << c.ddfstop << (c.hires ? " hires" : " lores"));
        SetUp();
        standard_screen(c.hires ? 0x9200 : 0x1200);
        reg(DIWSTRT, 0x2C61);   // window over the whole frame width
        reg(DIWSTOP, 0x2CE1);
        reg(DDFSTRT, c.ddfstrt);
        reg(DDFSTOP, c.ddfstop);
        reg(BPL1MOD, 2);
        put_colour(0, 1);
        run_line(0x2C);
        EXPECT_EQ(pointer(bplpt(1)), plane_address(1) + 2 * uint32_t(c.words) + 2);
        if (c.first_position >= 97) {
            EXPECT_EQ(plane_bits(0x2C, c.first_position), c.words ? 1 : 0);
        }
    }
}

TEST_F(Display, ModulosAndPointers)
{
    standard_screen(0x2200);
    reg(BPL1MOD, 3);        // odd modulos are kept
    reg(BPL2MOD, 0xFFD8);   // -40: plane 2 shows the same row again
    put_colour(0, 2);
    put_chip_word(plane_address(1) + 42, 0x8000);   // read at the even address below base + 43
    run_line(0x2C);
    EXPECT_EQ(pointer(bplpt(1)), plane_address(1) + 43);
    EXPECT_EQ(pointer(bplpt(2)), plane_address(2));
    EXPECT_EQ(plane_bits(0x2C, 0x81), 2);
    run_line(0x2D);
    EXPECT_EQ(plane_bits(0x2D, 0x81), 3);
    EXPECT_EQ(pointer(bplpt(1)), plane_address(1) + 86);

    // Reads wrap into the 1 MB of chip RAM; the pointer keeps all 32 bits.
    SetUp();
    standard_screen(0x1200);
    set_pointer(bplpt(1), 0x00FFFFFE);
    put_chip_word(0xFFFFE, 0x8000);
    put_chip_word(0, 0x8000);
    run_line(0x2C);
    EXPECT_EQ(plane_bits(0x2C, 0x81), 1);
    EXPECT_EQ(plane_bits(0x2C, 0x91), 1);
    EXPECT_EQ(pointer(bplpt(1)), 0x01000026u);
}

TEST_F(Display, HorizontalScroll)
{
    standard_screen(0x2200);
    reg(BPLCON1, 0x0053);   // planes 1, 3, 5 delayed 3 pixels, planes 2, 4, 6 delayed 5
    put_colour(0, 3);
    run_line(0x2C);
    EXPECT_EQ(plane_bits(0x2C, 0x81), 0);
    EXPECT_EQ(plane_bits(0x2C, 0x84), 1);
    EXPECT_EQ(plane_bits(0x2C, 0x86), 2);
    EXPECT_EQ(pixel(0x2C, 0x86), argb(PALETTE[2]));
}

TEST_F(Display, HighResolutionPairsBlend)
{
    standard_screen(0x9200);
    reg(DDFSTRT, 0x3C);
    reg(DDFSTOP, 0xD4);
    reg(COLOR00, 0x000);
    reg(COLOR00 + 2, 0xFFF);
    put_colour(1, 1);    // pair at $81: 0, 1
    put_colour(2, 1);    // pair at $82: 1, 0
    put_colour(31, 1);   // second pixel of the pair at $90
    run_line(0x2C);
    EXPECT_EQ(pixel(0x2C, 0x81), 0xFF7F7F7Fu);
    EXPECT_EQ(plane_bits(0x2C, 0x81), 0);   // the first pixel's bits
    EXPECT_EQ(pixel(0x2C, 0x82), 0xFF7F7F7Fu);
    EXPECT_EQ(plane_bits(0x2C, 0x82), 1);
    EXPECT_EQ(pixel(0x2C, 0x83), 0xFF000000u);
    EXPECT_EQ(pixel(0x2C, 0x90), 0xFF7F7F7Fu);
    EXPECT_EQ(pointer(bplpt(1)), plane_address(1) + 80);

    // The scroll counts low-resolution pixels.
    SetUp();
    standard_screen(0x9200);
    reg(DDFSTRT, 0x3C);
    reg(BPLCON1, 0x0003);
    put_colour(0, 1);
    run_line(0x2C);
    EXPECT_EQ(plane_bits(0x2C, 0x83), 0);
    EXPECT_EQ(plane_bits(0x2C, 0x84), 1);

    // Without fetched bitplanes there is nothing to blend: COLOR00 as it is.
    SetUp();
    standard_screen(0x9200);
    reg(DMACON, 0x0100);
    reg(COLOR00, 0xFFF);
    run_line(0x2C);
    EXPECT_EQ(pixel(0x2C, 0x81), 0xFFFFFFFFu);
}

TEST_F(Display, DualPlayfieldPriority)
{
    struct {
        int v;
        bool pf2_front;
        int colour;
    } cases[] = {
        {0x00, false, 0}, {0x01, false, 1}, {0x15, false, 7}, {0x02, false, 9}, {0x2A, false, 15},
        {0x03, false, 1}, {0x03, true, 9},  {0x3F, false, 7}, {0x3F, true, 15}, {0x01, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "v " << c.v << (c.pf2_front ? " PF2PRI" : ""));
        SetUp();
        standard_screen(0x6600);
        reg(BPLCON2, c.pf2_front ? 0x40 : 0);
        put_colour(0, c.v);
        run_line(0x2C);
        EXPECT_EQ(pixel(0x2C, 0x81), argb(PALETTE[c.colour]));
        EXPECT_EQ(plane_bits(0x2C, 0x81), c.v);
    }
    // High resolution: only the first pixel of a pair counts, nothing is blended.
    SetUp();
    standard_screen(0xA600);
    reg(DDFSTRT, 0x3C);
    put_colour(1, 1);
    put_colour(2, 1);
    run_line(0x2C);
    EXPECT_EQ(pixel(0x2C, 0x81), argb(PALETTE[0]));
    EXPECT_EQ(pixel(0x2C, 0x82), argb(PALETTE[1]));
}

TEST_F(Display, HoldAndModify)
{
    standard_screen(0x6A00);
    // Held colour from COLOR00 = $012: set COLOR05 ($0FF), blue A, red 3, green C, COLOR00, blue 1.
    int values[] = {0x05, 0x1A, 0x23, 0x3C, 0x00, 0x11};
    uint16_t expected[] = {0x0FF, 0x0FA, 0x3FA, 0x3CA, 0x012, 0x011};
    for (int k = 0; k < 6; k++) put_colour(k, values[k]);
    put_colour(319, 0x3F);    // the line ends holding a modified colour
    put_colour(0, 0x2F, 1);   // next line: red F over COLOR00, the held colour having restarted
    run_line(0x2C);
    for (int k = 0; k < 6; k++) {
        EXPECT_EQ(pixel(0x2C, 0x81 + k), argb(expected[k])) << k;
        EXPECT_EQ(plane_bits(0x2C, 0x81 + k), values[k]) << k;
    }
    run_line(0x2D);
    EXPECT_EQ(pixel(0x2D, 0x81), argb(0xF12));

    // High resolution: the second pixel of a pair continues from the first's held colour.
    SetUp();
    standard_screen(0xEA00);
    reg(DDFSTRT, 0x3C);
    put_colour(0, 0x2F);   // red F: $F12
    put_colour(1, 0x1A);   // blue A: $F1A
    put_colour(2, 0x10);   // blue 0: $F10
    put_colour(3, 0x10);
    run_line(0x2C);
    EXPECT_EQ(pixel(0x2C, 0x81), 0xFFFE1066u);   // ($FF1122 + $FF11AA) halves
    EXPECT_EQ(pixel(0x2C, 0x82), 0xFFFE1000u);
}

TEST_F(Display, CopperMoveRecoloursFromItsPosition)
{
    standard_screen(0x0200);
    display_line_start(0x2C);
    display_catch_up(0x40);   // draws up to position $81
    reg(COLOR00, 0x0A0);
    display_catch_up(0x40);   // same position again: nothing more is drawn
    reg(COLOR00, 0x00B);
    display_catch_up(0x50);   // draws $81-$A0, and only those
    reg(COLOR00, 0xC00);
    display_line_end();
    EXPECT_EQ(pixel(0x2C, 0x80), argb(PALETTE[0]));
    EXPECT_EQ(pixel(0x2C, 0x81), argb(0x00B));
    EXPECT_EQ(pixel(0x2C, 0xA0), argb(0x00B));
    EXPECT_EQ(pixel(0x2C, 0xA1), argb(0xC00));
    EXPECT_EQ(pixel(0x2C, 0x1C0), argb(0xC00));
}

TEST_F(Display, FewerPlanesAfterTheFetchKeepTheFetchedBits)
{
    standard_screen(0x5200);
    put_colour(0x40, 0x13);   // position $C1
    display_line_start(0x2C);
    display_catch_up(0x40);   // fetches five planes
    reg(BPLCON0, 0x1200);
    display_line_end();
    EXPECT_EQ(plane_bits(0x2C, 0xC1), 0x13);
    EXPECT_EQ(pixel(0x2C, 0xC1), argb(PALETTE[19]));
}

// Pixels drawn before a line's own fetch hold no bitplane bits: the line above's fetch must
// not show through, whether the copper draws early or the fetch starts past position 455.
TEST_F(Display, PixelsBeforeTheLinesFetchShowNoBitplanes)
{
    standard_screen(0x5200);
    put_colour(0, 0x13);   // position $81 of line $2C
    run_line(0x2C);
    ASSERT_EQ(plane_bits(0x2C, 0x81), 0x13);
    // Next line: the fetch starts at colour clock $E8, after the window.
    reg(DDFSTRT, 0xE8);
    reg(DDFSTOP, 0xF0);
    run_line(0x2D);
    EXPECT_EQ(plane_bits(0x2D, 0x81), 0);
    EXPECT_EQ(pixel(0x2D, 0x81), argb(PALETTE[0]));
    // A catch-up before a later DDFSTRT draws the early stretch without bitplanes too.
    standard_screen(0x5200);
    run_line(0x2E);
    ASSERT_EQ(plane_bits(0x2E, 0x81), 0x13);
    reg(DDFSTRT, 0x60);
    display_line_start(0x2F);
    display_catch_up(0x50);
    EXPECT_EQ(plane_bits(0x2F, 0x81), 0);
    EXPECT_EQ(pixel(0x2F, 0x81), argb(PALETTE[0]));
    display_line_end();
}
TEST_F(Display, BitplanesFetchedAtFirstCatchUpFromDdfstrtOrAtLineEnd)
{
    constexpr uint32_t OTHER = 0x30000;
    put_chip_word(OTHER, 0x8000);
    // No catch-up at or after DDFSTRT: fetched at the line end with the pointer as it is then.
    standard_screen(0x1200);
    display_line_start(0x2C);
    display_catch_up(0x37);
    set_pointer(bplpt(1), OTHER);
    display_line_end();
    EXPECT_EQ(plane_bits(0x2C, 0x81), 1);
    EXPECT_EQ(pointer(bplpt(1)), OTHER + 40);
    // A catch-up at DDFSTRT fetches; a later pointer write waits for the next line.
    standard_screen(0x1200);
    display_line_start(0x2D);
    display_catch_up(0x38);
    set_pointer(bplpt(1), OTHER);
    display_line_end();
    EXPECT_EQ(plane_bits(0x2D, 0x81), 0);
    EXPECT_EQ(pointer(bplpt(1)), OTHER);
    // A fetch from colour clock 228 on comes after position 455 is drawn: high-resolution
    // pairs left of it are not blended (COLOR00 as it is), pairs from it on are.
    standard_screen(0x9200);
    reg(DIWSTOP, 0x2CE1);
    reg(DDFSTRT, 0xE8);
    reg(DDFSTOP, 0xF0);
    reg(COLOR00, 0xFFF);
    run_line(0x2E);
    EXPECT_EQ(pixel(0x2E, 454), 0xFFFFFFFFu);
    EXPECT_EQ(pixel(0x2E, 455), 0xFFFEFEFEu);   // each half of $FF halved, then added
}

TEST_F(Display, FrameLatchHoldsFirstBitplaneLine)
{
    standard_screen(0x5200);
    reg(BPLCON1, 0x0011);
    reg(BPL1MOD, 0x0008);
    reg(BPL2MOD, 0xFFF8);
    EXPECT_EQ(display.frame_latch.first_line, -1);
    run_line(0x20);   // above the window: no fetch
    EXPECT_EQ(display.frame_latch.first_line, -1);
    run_line(0x2C);
    reg(BPLCON1, 0x0022);
    run_line(0x2D);
    const DisplayFrameLatch& l = display.frame_latch;
    EXPECT_EQ(l.first_line, 0x2C);
    for (int plane = 1; plane <= 6; plane++) EXPECT_EQ(l.bplpt[plane - 1], plane_address(plane)) << plane;
    EXPECT_EQ(l.bplcon0, 0x5200);
    EXPECT_EQ(l.bplcon1, 0x0011);
    EXPECT_EQ(l.diwstrt, 0x2C81);
    EXPECT_EQ(l.diwstop, 0x2CC1);
    EXPECT_EQ(l.ddfstrt, 0x38);
    EXPECT_EQ(l.ddfstop, 0xD0);
    EXPECT_EQ(l.bpl1mod, 0x0008);
    EXPECT_EQ(l.bpl2mod, 0xFFF8);
    sprite_frame_reset();
    EXPECT_EQ(display.frame_latch.first_line, -1);
}

TEST_F(Display, LinePaletteKeepsColoursAtLineEnd)
{
    standard_screen(0x1200);
    reg(COLOR00 + 10, 0x111);
    display_line_start(0x2C);
    display_catch_up(0x60);
    reg(COLOR00 + 10, 0x222);   // a copper MOVE mid-line
    display_line_end();
    reg(COLOR00 + 10, 0x333);   // the CPU between lines
    run_line(0x2D);
    EXPECT_EQ(display.line_palette[16 * 32 + 5], 0x222);
    EXPECT_EQ(display.line_palette[17 * 32 + 5], 0x333);
    EXPECT_EQ(display.line_palette[17 * 32 + 1], PALETTE[1]);
    run_line(315);
    EXPECT_EQ(display.line_palette[287 * 32 + 5], 0x333);
    // Lines outside 28-315 draw and store nothing.
    reg(COLOR00, 0xABC);
    run_line(316);
    run_line(27);
    EXPECT_EQ(display.line_palette[287 * 32], PALETTE[0]);
}

// Sprite n shown by CPU writes at position $81 of line VSTART $50, one pixel of colour value 1.
void cpu_sprite(int n, uint16_t pos = 0x5040, uint16_t ctl = 0x5100, uint16_t data = 0x8000)
{
    uint16_t base = uint16_t(REG_SPR0POS + 8 * n);
    reg(base, pos);
    reg(uint16_t(base + 2), ctl);
    reg(uint16_t(base + 6), 0);
    reg(uint16_t(base + 4), data);
}

TEST_F(Display, SpritesAgainstPlayfields)
{
    struct {
        const char* name;
        int sprite;
        uint16_t bplcon0, bplcon2;
        int v;
        int playfield_colour;
        bool shown;
    } cases[] = {
        {"transparent playfield", 6, 0x1200, 0x00, 0, 0, true},
        {"PF2P 0 hides sprite 0", 0, 0x1200, 0x00, 1, 1, false},
        {"PF2P 1 above pair 0", 0, 0x1200, 0x08, 1, 1, true},
        {"PF2P 3 hides pair 3", 6, 0x1200, 0x18, 1, 1, false},
        {"PF2P 4 shows every pair", 7, 0x1200, 0x20, 1, 1, true},
        {"dual: PF1P 1 hides pair 1", 2, 0x2600, 0x21, 1, 1, false},
        {"dual: PF2P 4 shows pair 1", 2, 0x2600, 0x21, 2, 9, true},
        {"dual: PF1P 1 shows pair 0", 0, 0x2600, 0x01, 1, 1, true},
        {"dual: PF2P 0 hides pair 0", 0, 0x2600, 0x01, 2, 9, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        standard_screen(c.bplcon0);
        reg(BPLCON2, c.bplcon2);
        put_colour(0, c.v);
        cpu_sprite(c.sprite);
        run_line(0x50);
        int colour = 17 + 4 * (c.sprite / 2);
        EXPECT_EQ(pixel(0x50, 0x81), argb(PALETTE[c.shown ? colour : c.playfield_colour]));
        EXPECT_EQ(sprite_pixel(0x50, 0x81), c.shown ? colour : 0);
        EXPECT_EQ(plane_bits(0x50, 0x81), c.v);
    }
}

TEST_F(Display, SpritesOnlyInsideTheWindow)
{
    standard_screen(0x0200);   // no planes: the sprites show over COLOR00
    cpu_sprite(0, 0x3038, 0x3100, 0xFFFF);   // positions $71-$80, left of the window
    cpu_sprite(2, 0x30D8, 0x3100, 0xFFFF);   // positions $1B1-$1C0, the last inside
    run_line(0x30);
    for (int p = 0x71; p <= 0x80; p++) {
        EXPECT_EQ(sprite_pixel(0x30, p), 0) << p;
        EXPECT_EQ(pixel(0x30, p), argb(PALETTE[0])) << p;
    }
    // VSTART $30 is above line 64: the status-display flag.
    EXPECT_EQ(sprite_pixel(0x30, 0x1B1), 21 | 0x80);
    EXPECT_EQ(pixel(0x30, 0x1C0), argb(PALETTE[21]));
    run_line(0x2B);   // above the vertical window
    EXPECT_EQ(sprite_pixel(0x2B, 0x1B1), 0);
    EXPECT_EQ(pixel(0x2B, 0x1B1), argb(PALETTE[0]));
}

// A whole frame through the frame runner, the screen set up by a copper list the way a game
// does it: registers at the top of the frame, a colour split by a WAIT, a sprite by DMA.
TEST_F(Display, CopperListScreenThroughTheFrameRunner)
{
    chip_reset();
    constexpr uint32_t COPPER_LIST = 0x3000, SPRITE_LIST = 0x4000;
    const uint16_t copper[] = {DIWSTRT, 0x2C81, DIWSTOP, 0x2CC1, DDFSTRT, 0x0038, DDFSTOP, 0x00D0,
                       BPLCON0, 0x1200, uint16_t(BPL1PTH), 0x0001, uint16_t(BPL1PTH + 2), 0x0000,
                       uint16_t(REG_SPR0PTH), 0x0000, uint16_t(REG_SPR0PTH + 2), 0x4000,
                       COLOR00, 0x000, uint16_t(COLOR00 + 2), 0xF00, uint16_t(COLOR00 + 34), 0x00F,
                       0x5041, 0xFFFE,            // WAIT line $50, position $40
                       COLOR00, 0x0F0,
                       0xFFFF, 0xFFFE};           // wait for a line that never comes
    uint32_t a = COPPER_LIST;
    for (uint16_t w : copper) {
        put_chip_word(a, w);
        a += 2;
    }
    // Sprite 0: lines $60-$61, two pixels of value 1 (COLOR17) at positions $81 and $82.
    const uint16_t sprite[] = {0x6040, 0x6200, 0xC000, 0x0000, 0xC000, 0x0000, 0x0000, 0x0000};
    uint32_t s = SPRITE_LIST;
    for (uint16_t w : sprite) {
        put_chip_word(s, w);
        s += 2;
    }
    for (uint32_t row = 0; row < 256; row++) put_chip_word(PLANE_BASE + row * ROW_BYTES, 0x8000);
    reg(REG_COP1LCH, 0);
    reg(REG_COP1LCH + 2, uint16_t(COPPER_LIST));
    reg(DMACON, 0x83A0);   // DMAEN, BPLEN, COPEN, SPREN
    chip_run_frame();

    EXPECT_EQ(pixel(0x4F, 0x81), argb(0xF00));
    EXPECT_EQ(pixel(0x4F, 0x82), argb(0x000));
    EXPECT_EQ(pixel(0x4F, 0x1C0), argb(0x000));
    EXPECT_EQ(pixel(0x50, 0x82), argb(0x000));   // left of the MOVE's position
    EXPECT_EQ(pixel(0x50, 0x1C0), argb(0x0F0));
    EXPECT_EQ(pixel(0x51, 0x82), argb(0x0F0));
    EXPECT_EQ(display.line_palette[(0x4F - 28) * 32], 0x000);
    EXPECT_EQ(display.line_palette[(0x50 - 28) * 32], 0x0F0);
    EXPECT_EQ(pixel(0x2B, 0x81), argb(0x000));   // above the window
    EXPECT_EQ(plane_bits(0x12B, 0x81), 1);        // the last line of the window
    EXPECT_EQ(plane_bits(0x12C, 0x81), 0);
    // BPLCON2 0: the sprite is behind plane 1's pixel and in front of the transparent one.
    EXPECT_EQ(pixel(0x60, 0x81), argb(0xF00));
    EXPECT_EQ(sprite_pixel(0x60, 0x81), 0);
    EXPECT_EQ(pixel(0x60, 0x82), argb(0x00F));
    EXPECT_EQ(sprite_pixel(0x61, 0x82), 17);
    EXPECT_EQ(sprite_pixel(0x62, 0x82), 0);
    EXPECT_EQ(display.frame_latch.first_line, 0x2C);
    EXPECT_EQ(display.frame_latch.bplpt[0], PLANE_BASE);
    EXPECT_EQ(pointer(bplpt(1)), PLANE_BASE + 256 * ROW_BYTES);
}

}  // namespace
