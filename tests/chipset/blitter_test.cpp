#include <gtest/gtest.h>

#include "chipset/blitter.h"
#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/custom.h"
#include "tests/support/test_support.h"

#include <cstring>
#include <string>
#include <vector>

namespace {

uint16_t peek(const uint8_t* ram, uint32_t a) { return uint16_t(ram[a & 0xFFFFE] << 8 | ram[(a & 0xFFFFE) + 1]); }
void set_pointer(uint16_t high, uint32_t a)
{
    chip_write_register(high, uint16_t(a >> 16));
    chip_write_register(high + 2, uint16_t(a));
}
uint32_t get_pointer(uint16_t high) { return uint32_t(custom_reg(high)) << 16 | custom_reg(high + 2); }

uint32_t rng_state = 12345;
uint16_t random_word()
{
    rng_state = rng_state * 1103515245u + 12345u;
    return uint16_t(rng_state >> 12);
}

void fill_random(uint32_t from, uint32_t bytes)
{
    for (uint32_t a = from; a < from + bytes; a += 2) put_chip_word(a, random_word());
}

// Minterm as the manual's truth table: D bit = BLTCON0 bit number (A<<2 | B<<1 | C).
int minterm_bit(uint8_t minterm, int a, int b, int c) { return minterm >> (a << 2 | b << 1 | c) & 1; }

class BlitterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        chip_reset();
        std::memset(code_byte_map, 0, sizeof code_byte_map);
        std::memset(code_page_dirty, 0, sizeof code_page_dirty);
    }
};

// --- Area mode against a reference written pixel by pixel -------------------------------------

struct AreaCase {
    const char* what;
    uint16_t con0, con1;
    int rows, words;   // BLTSIZE fields, 1-based here
    uint16_t fwm, lwm;
    int16_t amod, bmod, cmod, dmod;
    uint16_t adat = 0, bdat = 0, cdat = 0;
};

constexpr uint32_t A_BASE = 0x10000, B_BASE = 0x20000, C_BASE = 0x30000, D_BASE = 0x40000;

// The blit as the manual pictures it: the words a channel reads form one stream in the order
// they are processed; shifting A by ASH moves every pixel of that stream ASH places on (to the
// right ascending, to the left descending), so the first ASH pixels of the blit come in as 0.
// Fill runs per row, across the row's words in processing order, bit 0 to bit 15.
struct AreaResult {
    std::vector<uint8_t> ram;
    uint32_t apt, bpt, cpt, dpt;
    bool zero;
};

AreaResult area_reference(const AreaCase& k, const std::vector<uint8_t>& before, uint32_t a0, uint32_t b0,
                          uint32_t c0, uint32_t d0)
{
    bool use_a = k.con0 & 0x800, use_b = k.con0 & 0x400, use_c = k.con0 & 0x200, use_d = k.con0 & 0x100;
    bool desc = k.con1 & 2;
    int ash = k.con0 >> 12, bsh = k.con1 >> 12, step = desc ? -2 : 2;
    int fill = (k.con1 & 0x10) ? 2 : (k.con1 & 0x08) ? 1 : 0;   // exclusive wins
    std::vector<uint16_t> as, bs, cs;
    std::vector<uint32_t> daddr;
    uint32_t a = a0, b = b0, c = c0, d = d0;
    for (int row = 0; row < k.rows; row++) {
        for (int i = 0; i < k.words; i++) {
            uint16_t mask = uint16_t((i == 0 ? k.fwm : 0xFFFF) & (i == k.words - 1 ? k.lwm : 0xFFFF));
            as.push_back(uint16_t((use_a ? peek(before.data(), a) : k.adat) & mask));
            bs.push_back(use_b ? peek(before.data(), b) : k.bdat);
            cs.push_back(use_c ? peek(before.data(), c) : k.cdat);
            daddr.push_back(d);
            if (use_a) a += step;
            if (use_b) b += step;
            if (use_c) c += step;
            if (use_d) d += step;
        }
        int dir = desc ? -1 : 1;
        if (use_a) a += dir * int16_t(k.amod & 0xFFFE);
        if (use_b) b += dir * int16_t(k.bmod & 0xFFFE);
        if (use_c) c += dir * int16_t(k.cmod & 0xFFFE);
        if (use_d) d += dir * int16_t(k.dmod & 0xFFFE);
    }
    // Pixel p of stream word n: ascending counted from the left (bit 15), descending from the
    // right (bit 0), so that "on" is the direction the shift moves pixels.
    auto shifted_bit = [&](const std::vector<uint16_t>& s, int shift, int n, int bit) {
        int p = desc ? bit : 15 - bit;
        int q = n * 16 + p - shift;
        if (q < 0) return 0;
        int qb = desc ? q % 16 : 15 - q % 16;
        return s[size_t(q / 16)] >> qb & 1;
    };
    AreaResult r;
    r.ram = before;
    bool all_zero = true;
    for (int row = 0; row < k.rows; row++) {
        int carry = (k.con1 >> 2) & 1;
        for (int i = 0; i < k.words; i++) {
            int n = row * k.words + i;
            uint16_t out = 0;
            for (int bit = 0; bit < 16; bit++) {
                int v = minterm_bit(uint8_t(k.con0), shifted_bit(as, ash, n, bit), shifted_bit(bs, bsh, n, bit),
                                    cs[size_t(n)] >> bit & 1);
                if (fill) {
                    int before_bit = carry;
                    carry ^= v;
                    v = fill == 2 ? carry : (v | before_bit);
                }
                out = uint16_t(out | v << bit);
            }
            if (out) all_zero = false;
            if (use_d) {
                r.ram[daddr[size_t(n)] & 0xFFFFE] = uint8_t(out >> 8);
                r.ram[(daddr[size_t(n)] & 0xFFFFE) + 1] = uint8_t(out);
            }
        }
    }
    r.apt = a, r.bpt = b, r.cpt = c, r.dpt = d, r.zero = all_zero;
    return r;
}

uint32_t written_back(uint32_t p) { return (p & 0x1FFFFE); }

TEST_F(BlitterTest, AreaBlitsMatchThePixelStreamRule)
{
    // USE bits: A 0x800, B 0x400, C 0x200, D 0x100. DESC is BLTCON1 bit 1; IFE 0x08, EFE 0x10, FCI 0x04.
    const AreaCase cases[] = {
        {"copy A to D", 0x09F0, 0x0000, 4, 5, 0xFFFF, 0xFFFF, 2, 0, 0, 6},
        {"term ABC", 0x0F80, 0, 3, 3, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
        {"term ABc", 0x0F40, 0, 3, 3, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
        {"term AbC", 0x0F20, 0, 3, 3, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
        {"term Abc", 0x0F10, 0, 3, 3, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
        {"term aBC", 0x0F08, 0, 3, 3, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
        {"term aBc", 0x0F04, 0, 3, 3, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
        {"term abC", 0x0F02, 0, 3, 3, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
        {"term abc", 0x0F01, 0, 3, 3, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
        {"cookie cut, shifted", 0x7FCA, 0x7000, 6, 4, 0xFFFF, 0x0000, -2, -2, 32, 32},
        {"xor B C", 0x0766, 0x3000, 2, 7, 0xFFFF, 0xFFFF, 0, 2, 4, 6},
        {"all 256: 0xE8", 0xFFE8, 0xF000, 3, 2, 0x7FFE, 0xFF0F, 0, 0, 0, 0},
        {"shift across rows", 0x49F0, 0x0000, 5, 3, 0xFFFF, 0xFFFF, 4, 0, 0, 4},
        {"one word, both masks", 0x09F0, 0x0000, 3, 1, 0x0FF0, 0x3C3C, 0, 0, 0, 0},
        {"first and last masks", 0x39F0, 0x0000, 3, 4, 0x00FF, 0xFF00, 0, 0, 0, 0},
        {"descending, ASH 0", 0x0DFC, 0x0002, 4, 3, 0xFFFF, 0xFFFF, 4, 2, 0, 4},
        {"descending, ASH 4 BSH 9", 0x4DCC, 0x9002, 4, 3, 0xFFF0, 0x0FFF, 2, 6, 0, 2},
        {"descending cookie cut", 0xCFCA, 0x5002, 5, 4, 0xFFFF, 0x00FF, 8, 8, 8, 8},
        {"negative modulos", 0x2BF0, 0x0000, 4, 2, 0xFFFF, 0xFFFF, -8, 0, 0, -12},
        {"odd modulos lose bit 0", 0x09F0, 0x0000, 3, 2, 0xFFFF, 0xFFFF, 5, 0, 0, 3},
        {"A and B from data registers", 0x01C0, 0x6000, 3, 2, 0xF0F0, 0x0FF0, 0, 0, 0, 0, 0x1234, 0xABCD, 0},
        {"C from its data register", 0x0B2A, 0x0000, 2, 3, 0xFFFF, 0xFFFF, 0, 0, 0, 0, 0, 0, 0x5A5A},
        {"inclusive fill", 0x09F0, 0x0008, 6, 3, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
        {"exclusive fill", 0x09F0, 0x0010, 6, 3, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
        {"both fills: exclusive", 0x09F0, 0x0018, 6, 3, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
        {"inclusive fill, FCI", 0x09F0, 0x000C, 6, 3, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
        {"descending exclusive fill", 0x0DFC, 0x0012, 5, 4, 0xFFFF, 0xFFFF, 2, 0, 0, 2},
        {"descending fill with FCI", 0x0DCC, 0x0016, 5, 4, 0xFFFF, 0xFFFF, 0, 2, 0, 2},
        {"fill with shift", 0x59F0, 0x000A, 4, 3, 0xFFFF, 0xFFFF, 0, 0, 0, 0},
    };
    for (const AreaCase& k : cases) {
        SCOPED_TRACE(k.what);
        SetUp();
        for (uint32_t base : {A_BASE, B_BASE, C_BASE, D_BASE}) fill_random(base, 0x10000);
        // Sparse A for the fills, so that runs show.
        if (k.con1 & 0x18)
            for (uint32_t a = A_BASE; a < A_BASE + 0x10000; a += 2) put_chip_word(a, random_word() & random_word() & random_word());
        bool desc = k.con1 & 2;
        uint32_t a0 = A_BASE + (desc ? 0x8000 : 0x100), b0 = B_BASE + (desc ? 0x8000 : 0x100);
        uint32_t c0 = C_BASE + (desc ? 0x8000 : 0x100), d0 = D_BASE + (desc ? 0x8000 : 0x100);
        std::vector<uint8_t> before(chip_ram, chip_ram + CHIP_RAM_SIZE);
        AreaResult want = area_reference(k, before, a0, b0, c0, d0);

        chip_write_register(REG_BLTCON0, k.con0);
        chip_write_register(REG_BLTCON1, k.con1);
        chip_write_register(REG_BLTAFWM, k.fwm);
        chip_write_register(REG_BLTALWM, k.lwm);
        chip_write_register(REG_BLTAMOD, uint16_t(k.amod));
        chip_write_register(REG_BLTBMOD, uint16_t(k.bmod));
        chip_write_register(REG_BLTCMOD, uint16_t(k.cmod));
        chip_write_register(REG_BLTDMOD, uint16_t(k.dmod));
        chip_write_register(REG_BLTADAT, k.adat);
        chip_write_register(REG_BLTBDAT, k.bdat);
        chip_write_register(REG_BLTCDAT, k.cdat);
        set_pointer(REG_BLTAPTH, a0);
        set_pointer(REG_BLTBPTH, b0);
        set_pointer(REG_BLTCPTH, c0);
        set_pointer(REG_BLTDPTH, d0);
        chip_write_register(REG_BLTSIZE, uint16_t(k.rows << 6 | k.words));

        EXPECT_EQ(std::memcmp(chip_ram, want.ram.data(), CHIP_RAM_SIZE), 0);
        for (uint32_t a = D_BASE; a < D_BASE + 0x10000; a += 2)
            if (peek(chip_ram, a) != peek(want.ram.data(), a)) {
                ADD_FAILURE() << std::hex << "first wrong D word at $" << a << ": " << peek(chip_ram, a)
                              << ", want " << peek(want.ram.data(), a);
                break;
            }
        EXPECT_EQ(get_pointer(REG_BLTAPTH), written_back(want.apt));
        EXPECT_EQ(get_pointer(REG_BLTBPTH), written_back(want.bpt));
        EXPECT_EQ(get_pointer(REG_BLTCPTH), written_back(want.cpt));
        EXPECT_EQ(get_pointer(REG_BLTDPTH), written_back(want.dpt));
        EXPECT_EQ(custom_regs.blitter_zero, want.zero ? 1 : 0);
        EXPECT_EQ(custom_regs.intreq & 0x0040, 0x0040);
    }
}

// --- Area mode: worked values ------------------------------------------------------------------

// One D word from BLTADAT through minterm D = A, for the fill examples.
struct FillCase {
    uint16_t con1;
    uint16_t words[2];   // A data of a two-word row
    uint16_t want[2];
};

TEST_F(BlitterTest, FillWorkedExamples)
{
    const FillCase cases[] = {
        // Bits 3 and 9: inclusive fills bits 3-9, exclusive bits 3-8; the carry leaves as 0.
        {0x0008, {0x0208, 0x0000}, {0x03F8, 0x0000}},
        {0x0010, {0x0208, 0x0000}, {0x01F8, 0x0000}},
        {0x0018, {0x0208, 0x0000}, {0x01F8, 0x0000}},
        // Bit 3 alone: both fills run to bit 15 and carry 1 into the next word.
        {0x0008, {0x0008, 0x0000}, {0xFFF8, 0xFFFF}},
        {0x0010, {0x0008, 0x0000}, {0xFFF8, 0xFFFF}},
        // FCI starts the carry at 1.
        {0x000C, {0x0000, 0x0100}, {0xFFFF, 0x01FF}},
        {0x0014, {0x0100, 0x0000}, {0x00FF, 0x0000}},
    };
    for (const FillCase& k : cases) {
        SCOPED_TRACE(k.con1);
        SetUp();
        put_chip_word(0x1000, k.words[0]);
        put_chip_word(0x1002, k.words[1]);
        chip_write_register(REG_BLTCON0, 0x09F0);
        chip_write_register(REG_BLTCON1, k.con1);
        chip_write_register(REG_BLTAFWM, 0xFFFF);
        chip_write_register(REG_BLTALWM, 0xFFFF);
        set_pointer(REG_BLTAPTH, 0x1000);
        set_pointer(REG_BLTDPTH, 0x2000);
        chip_write_register(REG_BLTSIZE, 1 << 6 | 2);
        EXPECT_EQ(peek(chip_ram, 0x2000), k.want[0]);
        EXPECT_EQ(peek(chip_ram, 0x2002), k.want[1]);
    }
}

TEST_F(BlitterTest, DescendingShiftTakesBitsFromTheWordAbove)
{
    // ASH 4 descending: (A << 4 | previous A >> 12), previous = the word at the next higher address.
    put_chip_word(0x1000, 0x1234);
    put_chip_word(0x1002, 0xABCD);
    chip_write_register(REG_BLTCON0, 0x49F0);
    chip_write_register(REG_BLTCON1, 0x0002);
    chip_write_register(REG_BLTAFWM, 0xFFFF);
    chip_write_register(REG_BLTALWM, 0xFFFF);
    set_pointer(REG_BLTAPTH, 0x1002);
    set_pointer(REG_BLTDPTH, 0x2002);
    chip_write_register(REG_BLTSIZE, 1 << 6 | 2);
    EXPECT_EQ(peek(chip_ram, 0x2002), 0xBCD0);
    EXPECT_EQ(peek(chip_ram, 0x2000), 0x234A);
    EXPECT_EQ(get_pointer(REG_BLTAPTH), 0x0FFEu);
    EXPECT_EQ(get_pointer(REG_BLTDPTH), 0x1FFEu);
}

TEST_F(BlitterTest, SizeZeroIs1024RowsOf64Words)
{
    chip_write_register(REG_BLTCON0, 0x01FF);   // D only, D = 1
    chip_write_register(REG_BLTCON1, 0);
    set_pointer(REG_BLTDPTH, 0x10000);
    chip_write_register(REG_BLTSIZE, 0);
    EXPECT_EQ(get_pointer(REG_BLTDPTH), 0x10000u + 1024 * 128);
    EXPECT_EQ(peek(chip_ram, 0x10000 + 1024 * 128 - 2), 0xFFFF);
    EXPECT_EQ(peek(chip_ram, 0x10000 + 1024 * 128), 0);
    EXPECT_EQ(peek(chip_ram, 0x0FFFE), 0);
}

TEST_F(BlitterTest, WithoutUsedNothingIsWrittenYetZeroFlagSeesD)
{
    put_chip_word(0x1000, 0x8000);
    chip_write_register(REG_BLTCON0, 0x08F0);   // A only, D = A, USED clear
    chip_write_register(REG_BLTCON1, 0);
    chip_write_register(REG_BLTAFWM, 0xFFFF);
    chip_write_register(REG_BLTALWM, 0xFFFF);
    set_pointer(REG_BLTAPTH, 0x1000);
    set_pointer(REG_BLTDPTH, 0x2001);
    chip_write_register(REG_BLTSIZE, 1 << 6 | 1);
    EXPECT_EQ(custom_regs.blitter_zero, 0);
    EXPECT_EQ(peek(chip_ram, 0x2000), 0);
    EXPECT_EQ(get_pointer(REG_BLTDPTH), 0x2000u);   // unmoved, written back even
    EXPECT_EQ(chip_read_register(REG_DMACONR) & 0x2000, 0);

    chip_write_register(REG_BLTCON0, 0x0900);   // D = 0 everywhere
    chip_write_register(REG_BLTSIZE, 1 << 6 | 1);
    EXPECT_EQ(custom_regs.blitter_zero, 1);
    EXPECT_EQ(chip_read_register(REG_DMACONR) & 0x2000, 0x2000);
}

TEST_F(BlitterTest, PointersAreWrittenBackAs21BitEvenAddresses)
{
    // Pointers use all 16 bits of the high word while the blit runs; memory wraps into 1 MB.
    chip_write_register(REG_BLTCON0, 0x05CC);   // B to D
    chip_write_register(REG_BLTCON1, 0);
    set_pointer(REG_BLTAPTH, 0xFFFF1235);       // unused channel: only written back
    set_pointer(REG_BLTBPTH, 0x00FFFFFE);       // last word of a 16 MB space: reads chip $FFFFE
    set_pointer(REG_BLTCPTH, 0x00300001);
    set_pointer(REG_BLTDPTH, 0x00123456);
    put_chip_word(0xFFFFE, 0x4321);
    put_chip_word(0x00000, 0x8765);
    chip_write_register(REG_BLTSIZE, 1 << 6 | 2);
    EXPECT_EQ(peek(chip_ram, 0x23456), 0x4321);
    EXPECT_EQ(peek(chip_ram, 0x23458), 0x8765);
    EXPECT_EQ(get_pointer(REG_BLTAPTH), 0x001F1234u);
    EXPECT_EQ(get_pointer(REG_BLTBPTH), 0x00000002u);   // $1000002 keeps bits 20-16 of the high word
    EXPECT_EQ(get_pointer(REG_BLTCPTH), 0x00100000u);
    EXPECT_EQ(get_pointer(REG_BLTDPTH), 0x0012345Au);
}

TEST_F(BlitterTest, DWritesIntoTranslatedCodeMarkItsPages)
{
    struct {
        uint32_t d;          // D pointer of a one-word blit
        uint32_t code_byte;  // byte flagged as code
        int pages[2];        // pages that must be marked; -1: none
    } cases[] = {
        {0x40100, 0x40101, {0x401, 0x400}},   // low byte; 10 below is page $400
        {0x40180, 0x40180, {0x401, 0x401}},
        {0x00004, 0x00004, {0x000, 0xFFF}},   // 10 below wraps to the top of chip RAM
        {0x40100, 0x40102, {-1, -1}},         // the next word: not written
    };
    for (const auto& k : cases) {
        SetUp();
        code_byte_map[k.code_byte >> 3] = uint8_t(1 << (k.code_byte & 7));
        chip_write_register(REG_BLTCON0, 0x01FF);
        chip_write_register(REG_BLTCON1, 0);
        set_pointer(REG_BLTDPTH, k.d);
        chip_write_register(REG_BLTSIZE, 1 << 6 | 1);
        int marked = 0;
        for (int p = 0; p < 4096; p++) {
            if (!code_page_dirty[p]) continue;
            marked++;
            EXPECT_TRUE(p == k.pages[0] || p == k.pages[1]) << std::hex << k.d << " marked page " << p;
        }
        EXPECT_EQ(marked, k.pages[0] < 0 ? 0 : (k.pages[0] == k.pages[1] ? 1 : 2)) << std::hex << k.d;
    }
}

TEST_F(BlitterTest, SkipAddressLeavesOutExactlyThatWord)
{
    // Only the wide view sets the address, during the blit; blitter_run takes it as it stands.
    // The skipped word still moves D on.
    chip_write_register(REG_BLTCON0, 0x01FF);
    chip_write_register(REG_BLTCON1, 0);
    chip_write_register(REG_BLTDMOD, 4);
    set_pointer(REG_BLTDPTH, 0x3000);
    custom_regs.reg[REG_BLTSIZE >> 1] = 2 << 6 | 3;
    blitter.skip_address = 0x300A;   // row 1, word 0: rows start 6 + 4 bytes apart
    blitter_run();
    for (uint32_t a = 0x3000; a < 0x3016; a += 2) {
        bool written = a <= 0x3004 || a == 0x300C || a == 0x300E;
        EXPECT_EQ(peek(chip_ram, a), written ? 0xFFFF : 0) << std::hex << a;
    }
    EXPECT_EQ(get_pointer(REG_BLTDPTH), 0x3014u);

    // The skipped word's value counts for the zero flag.
    chip_write_register(REG_BLTCON0, 0x09F0);   // D = A
    set_pointer(REG_BLTAPTH, 0x1000);
    set_pointer(REG_BLTDPTH, 0x2000);
    chip_write_register(REG_BLTAFWM, 0xFFFF);
    chip_write_register(REG_BLTALWM, 0xFFFF);
    put_chip_word(0x1002, 0x0100);
    custom_regs.reg[REG_BLTSIZE >> 1] = 1 << 6 | 2;
    blitter.skip_address = 0x2002;
    blitter_run();
    EXPECT_EQ(peek(chip_ram, 0x2002), 0);
    EXPECT_EQ(custom_regs.blitter_zero, 0);
    blitter.skip_address = 0;
}

// What the host's hooks see of one BLTSIZE write.
struct HookLog {
    std::vector<std::string> calls;
    uint16_t d_word_at_trace = 0xAAAA;
    std::vector<uint32_t> watched;
} hook_log;

TEST_F(BlitterTest, HooksRunBeforeTheBlitAndThePassedSkipAddressHolds)
{
    // The trace sees the registers before any D write; the parallax hook then runs with the skip
    // address cleared and may set it for this blit; a D write to the watched word is reported as
    // the blitter's. Nothing is left installed or set afterwards.
    hook_log = HookLog{};
    chip_write_register(REG_BLTCON0, 0x01FF);
    chip_write_register(REG_BLTCON1, 0);
    set_pointer(REG_BLTDPTH, 0x3000);
    blitter.skip_address = 0x3000;   // stale: cleared before the parallax hook
    chip_hooks.blitter_trace = [] {
        hook_log.calls.push_back("trace");
        hook_log.d_word_at_trace = peek(chip_ram, 0x3000);
    };
    chip_hooks.blitter_parallax = [] {
        hook_log.calls.push_back(blitter.skip_address == 0 ? "parallax" : "parallax with a stale address");
        blitter.skip_address = 0x3002;
    };
    bus.watch_address = 0x3004;
    chip_hooks.bus_watch = [](uint32_t address, uint16_t value, bool from_blitter) {
        if (from_blitter && value == 0xFFFF) hook_log.watched.push_back(address);
    };
    chip_write_register(REG_BLTSIZE, 1 << 6 | 3);
    chip_hooks.blitter_trace = chip_hooks.blitter_parallax = nullptr;
    chip_hooks.bus_watch = nullptr;
    bus.watch_address = 0;

    EXPECT_EQ(hook_log.calls, (std::vector<std::string>{"trace", "parallax"}));
    EXPECT_EQ(hook_log.d_word_at_trace, 0);
    EXPECT_EQ(hook_log.watched, std::vector<uint32_t>{0x3004});
    EXPECT_EQ(peek(chip_ram, 0x3000), 0xFFFF);
    EXPECT_EQ(peek(chip_ram, 0x3002), 0);
    EXPECT_EQ(peek(chip_ram, 0x3004), 0xFFFF);
    EXPECT_EQ(blitter.skip_address, 0u);
}

TEST_F(BlitterTest, NothingElseIsEverSkipped)
{
    // A stale skip address is cleared before the blit (the wide view notes nothing here), a D
    // write to chip address 0 is an ordinary write, and no address survives the blit.
    chip_write_register(REG_BLTCON0, 0x01FF);
    chip_write_register(REG_BLTCON1, 0);
    set_pointer(REG_BLTDPTH, 0);
    blitter.skip_address = 0x0002;
    chip_write_register(REG_BLTSIZE, 1 << 6 | 2);
    EXPECT_EQ(peek(chip_ram, 0), 0xFFFF);
    EXPECT_EQ(peek(chip_ram, 2), 0xFFFF);
    EXPECT_EQ(blitter.skip_address, 0u);

    // Line mode never tests the skip address, even when one is set.
    chip_write_register(REG_BLTCON0, 0x0BCA);
    chip_write_register(REG_BLTCON1, 0x0001);
    chip_write_register(REG_BLTADAT, 0x8000);
    chip_write_register(REG_BLTAFWM, 0xFFFF);
    chip_write_register(REG_BLTBDAT, 0xFFFF);
    set_pointer(REG_BLTCPTH, 0x5000);
    set_pointer(REG_BLTDPTH, 0x5000);
    custom_regs.reg[REG_BLTSIZE >> 1] = 1 << 6 | 2;
    blitter.skip_address = 0x5000;
    blitter_run();
    EXPECT_EQ(peek(chip_ram, 0x5000), 0x8000);
    blitter.skip_address = 0;
}

}  // namespace

namespace {

// --- Line mode against Bresenham as the manual sets it up ---------------------------------------

constexpr uint32_t BITMAP = 0x20000;
constexpr int ROW_BYTES = 40;

struct Point {
    int x, y;
};

// The manual's line set-up: dmax/dmin the longer and shorter deltas, BLTAPT = 4dmin - 2dmax,
// BLTAMOD = 4(dmin - dmax), BLTBMOD = 4dmin; error >= 0 steps the minor axis and adds BLTAMOD,
// else BLTBMOD is added. Pixels are the start and the point after each of the first dmax steps.
struct LineReference {
    std::vector<Point> pixels;
    Point end;     // after n steps
    int32_t err;   // after n steps
};

LineReference bresenham(Point from, int dx, int dy, int n)
{
    int dmax = std::max(std::abs(dx), std::abs(dy)), dmin = std::min(std::abs(dx), std::abs(dy));
    bool x_major = std::abs(dx) >= std::abs(dy);
    int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    LineReference r;
    r.err = 4 * dmin - 2 * dmax;
    Point p = from;
    for (int i = 0; i < n; i++) {
        r.pixels.push_back(p);
        if (r.err >= 0) {
            if (x_major) p.y += sy; else p.x += sx;
            r.err += 4 * (dmin - dmax);
        } else {
            r.err += 4 * dmin;
        }
        if (x_major) p.x += sx; else p.y += sy;
    }
    r.end = p;
    return r;
}

uint32_t word_of(Point p) { return BITMAP + uint32_t(p.y * ROW_BYTES + (p.x >> 4) * 2); }

// Line registers for a line from `from` with the given deltas; BLTSIZE is left to the caller.
void set_up_line(Point from, int dx, int dy, uint16_t octant_code, uint16_t minterm, uint16_t extra_con1,
                 uint16_t texture)
{
    int dmax = std::max(std::abs(dx), std::abs(dy)), dmin = std::min(std::abs(dx), std::abs(dy));
    int32_t err = 4 * dmin - 2 * dmax;
    chip_write_register(REG_BLTCON0, uint16_t((from.x & 15) << 12 | 0x0B00 | minterm));
    chip_write_register(REG_BLTCON1, uint16_t(octant_code << 2 | (err < 0 ? 0x40 : 0) | extra_con1 | 1));
    chip_write_register(REG_BLTADAT, 0x8000);
    chip_write_register(REG_BLTAFWM, 0xFFFF);
    chip_write_register(REG_BLTALWM, 0xFFFF);
    chip_write_register(REG_BLTBDAT, texture);
    chip_write_register(REG_BLTAMOD, uint16_t(4 * (dmin - dmax)));
    chip_write_register(REG_BLTBMOD, uint16_t(4 * dmin));
    chip_write_register(REG_BLTCMOD, ROW_BYTES);
    chip_write_register(REG_BLTDMOD, ROW_BYTES);
    set_pointer(REG_BLTAPTH, uint32_t(err));
    set_pointer(REG_BLTCPTH, word_of(from));
    set_pointer(REG_BLTDPTH, word_of(from));
}

void draw_line(Point from, int dx, int dy, uint16_t octant_code, uint16_t minterm, uint16_t extra_con1,
               uint16_t texture, int pixels)
{
    set_up_line(from, dx, dy, octant_code, minterm, extra_con1, texture);
    chip_write_register(REG_BLTSIZE, uint16_t((pixels & 1023) << 6 | 2));
}

// BLTCON1 bits 4-2 (SUD, SUL, AUL) for each octant, from the manual's octant table; x grows
// right, y grows down, octant 0 is shallow right-and-up and they go round anticlockwise.
struct Octant {
    int number;
    uint16_t code;
    int dx, dy;
};
const Octant octants[] = {
    {0, 6, 13, -5}, {1, 1, 5, -13}, {2, 3, -5, -13}, {3, 7, -13, -5},
    {4, 5, -13, 5}, {5, 2, -5, 13}, {6, 0, 5, 13},   {7, 4, 13, 5},
};

void expect_bitmap(const std::vector<Point>& pixels)
{
    std::vector<uint16_t> want(ROW_BYTES / 2 * 200, 0);
    for (Point p : pixels) want[size_t(p.y * ROW_BYTES / 2 + p.x / 16)] |= uint16_t(0x8000 >> (p.x & 15));
    for (size_t i = 0; i < want.size(); i++)
        EXPECT_EQ(peek(chip_ram, BITMAP + uint32_t(i * 2)), want[i])
            << "row " << i / (ROW_BYTES / 2) << " word " << i % (ROW_BYTES / 2);
}

TEST_F(BlitterTest, LinesInAllEightOctants)
{
    const Point from{160, 100};
    for (const Octant& o : octants) {
        for (bool sing : {false, true}) {
            SCOPED_TRACE(testing::Message() << "octant " << o.number << (sing ? " SING" : ""));
            SetUp();
            int n = std::max(std::abs(o.dx), std::abs(o.dy)) + 1;
            LineReference want = bresenham(from, o.dx, o.dy, n);
            // SING (with XOR, for area fill outlines): only the first pixel of each row.
            std::vector<Point> drawn;
            for (size_t i = 0; i < want.pixels.size(); i++)
                if (!sing || i == 0 || want.pixels[i].y != want.pixels[i - 1].y) drawn.push_back(want.pixels[i]);
            draw_line(from, o.dx, o.dy, o.code, sing ? 0x4A : 0xCA, sing ? 0x0002 : 0, 0xFFFF, n);
            expect_bitmap(drawn);
            EXPECT_EQ(get_pointer(REG_BLTCPTH), word_of(want.end) & 0x1FFFFE);
            EXPECT_EQ(get_pointer(REG_BLTDPTH), word_of(want.end) & 0x1FFFFE);
            EXPECT_EQ(get_pointer(REG_BLTAPTH), uint32_t(want.err) & 0x1FFFFE);
            EXPECT_EQ(custom_reg(REG_BLTCON1) & 0x40, want.err < 0 ? 0x40 : 0);
            EXPECT_EQ(custom_reg(REG_BLTCON1) & ~0x40, (o.code << 2 | (sing ? 2 : 0) | 1));
            EXPECT_EQ(custom_regs.intreq & 0x0040, 0x0040);
            EXPECT_EQ(custom_regs.blitter_zero, 0);
        }
    }
}

TEST_F(BlitterTest, LineTextureRunsDownFromBitBsh)
{
    // Texture = BLTBDAT rotated right by BSH, bit 0 used, rotated left once per pixel: pixel i
    // takes BLTBDAT bit (BSH - i) mod 16. With D = AB + !AC, a 0 texture bit leaves the pixel out.
    const uint16_t texture = 0xF0F3;
    const int bsh = 5, n = 40;
    const Point from{40, 20};
    LineReference line = bresenham(from, 39, 0, n);
    std::vector<Point> drawn;
    for (int i = 0; i < n; i++)
        if (texture >> ((bsh - i) & 15) & 1) drawn.push_back(line.pixels[size_t(i)]);
    draw_line(from, 39, 0, 4 /* octant 7 */, 0xCA, uint16_t(bsh << 12), texture, n);
    expect_bitmap(drawn);
}

TEST_F(BlitterTest, LineEdgeCases)
{
    // BLTSIZE height 0 draws 1024 pixels: 64 full words of one row.
    draw_line({0, 10}, 1023, 0, 4, 0xCA, 0, 0xFFFF, 0);
    for (int i = 0; i < 64; i++) EXPECT_EQ(peek(chip_ram, BITMAP + 10 * ROW_BYTES + uint32_t(2 * i)), 0xFFFF) << i;
    EXPECT_EQ(peek(chip_ram, BITMAP + 10 * ROW_BYTES + 128), 0);
    EXPECT_EQ(get_pointer(REG_BLTCPTH), BITMAP + 10 * ROW_BYTES + 128);

    // One pixel: written at BLTDPT only; C and D pointers end one step on.
    SetUp();
    set_up_line({16, 5}, 4, 1, 4, 0xCA, 0, 0xFFFF);
    set_pointer(REG_BLTDPTH, BITMAP + 0x800);
    chip_write_register(REG_BLTSIZE, 1 << 6 | 2);
    std::vector<uint8_t> want(0x1000, 0);
    want[0x800] = 0x80;
    EXPECT_EQ(std::memcmp(chip_ram + BITMAP, want.data(), want.size()), 0);
    EXPECT_EQ(get_pointer(REG_BLTCPTH), word_of({17, 5}));   // error term was negative: no minor step
    EXPECT_EQ(get_pointer(REG_BLTDPTH), word_of({17, 5}));

    // All USE bits clear: C is still read and D still written.
    SetUp();
    put_chip_word(word_of({3, 7}), 0x0101);
    set_up_line({3, 7}, 0, 0, 0, 0xCA, 0, 0xFFFF);
    custom_regs.reg[REG_BLTCON0 >> 1] = 3 << 12 | 0x00CA;
    chip_write_register(REG_BLTSIZE, 1 << 6 | 2);
    EXPECT_EQ(peek(chip_ram, word_of({3, 7})), 0x1101);

    // The increments are used as written (odd too); the error term is written back even.
    SetUp();
    set_up_line({0, 0}, 0, 0, 0, 0xCA, 0, 0xFFFF);
    set_pointer(REG_BLTAPTH, 1);
    custom_regs.reg[REG_BLTCON1 >> 1] = 0x0001;   // sign clear
    chip_write_register(REG_BLTAMOD, 7);
    chip_write_register(REG_BLTSIZE, 2 << 6 | 2);
    EXPECT_EQ(get_pointer(REG_BLTAPTH), 14u);      // 1 + 7 + 7 = 15, bit 0 cleared
    EXPECT_EQ(custom_reg(REG_BLTCON1) & 0x40, 0);
}

}  // namespace
