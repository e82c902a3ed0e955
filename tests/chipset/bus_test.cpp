#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "chipset/cia.h"
#include "chipset/custom.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class Bus : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::memset(chip_ram, 0, sizeof chip_ram);
        std::memset(code_byte_map, 0, sizeof code_byte_map);
        std::memset(code_page_dirty, 0, sizeof code_page_dirty);
        std::memset(custom_regs.reg, 0, sizeof custom_regs.reg);
        custom_regs.intena = custom_regs.intreq = custom_regs.adkcon = 0;
        bus.watch_address = 0;
        bus.unmapped_count = 0;
        bus.record_map = nullptr;
    }
    static void mark_code_byte(uint32_t a) { code_byte_map[a >> 3] |= uint8_t(1u << (a & 7)); }
    static int dirty_pages()
    {
        int n = 0;
        for (uint8_t d : code_page_dirty) n += d;
        return n;
    }
};

TEST_F(Bus, ChipRamIsBigEndianAndOnly24AddressBitsCount)
{
    bus_write32(0x1000, 0x11223344);
    EXPECT_EQ(chip_ram[0x1000], 0x11);
    EXPECT_EQ(chip_ram[0x1003], 0x44);
    EXPECT_EQ(bus_read16(0x1001), 0x2233);   // odd addresses are used as they are
    EXPECT_EQ(bus_read32(0x1000), 0x11223344u);
    bus_write8(0x1000010, 0xAB);
    EXPECT_EQ(chip_ram[0x10], 0xAB);
    EXPECT_EQ(bus_read8(0xFF000010), 0xAB);
    bus_write16(0xFFFFE, 0xBEEF);   // the last chip-RAM word
    EXPECT_EQ(bus_read16(0xFFFFE), 0xBEEF);
    EXPECT_EQ(bus.unmapped_count, 0);
}

TEST_F(Bus, CustomWindowEvenAndOddBytes)
{
    chip_write_register(REG_DMACON, 0x8000 | 0x0281);
    EXPECT_EQ(bus_read8(0xDFF002), 0x02);      // even byte: high byte of DMACONR
    EXPECT_EQ(bus_read8(0xDFF003), 0x81);      // odd byte: low byte
    EXPECT_EQ(bus_read16(0xDFF003), 0x0281);   // odd word address reads the register below
    // A byte write repeats the byte in both halves: 0x20 at INTENA's odd byte writes 0x2020,
    // a clear of bits 13 and 5.
    custom_regs.intena = 0x3FFF;
    bus_write8(0xDFF09B, 0x20);
    EXPECT_EQ(custom_regs.intena, 0x3FFF & ~0x2020);
    bus_write32(0xDFF180, 0x01230456);   // two word writes: COLOR00, then COLOR01
    EXPECT_EQ(custom_reg(REG_COLOR00), 0x0123);
    EXPECT_EQ(custom_reg(REG_COLOR00 + 2), 0x0456);
    bus_write16(0xDFF380, 0x0FFF);   // beyond $DFF1FF: not the custom window
    EXPECT_EQ(custom_reg(REG_COLOR00), 0x0123);
}

TEST_F(Bus, CiaPagesDecodeOddAndEvenBytes)
{
    // CIA-A on odd bytes of $BFExxx, CIA-B on even bytes of $BFDxxx; register = bits 8-11.
    EXPECT_EQ(bus_read8(0xBFE001), cia_read_register(0, 0));
    EXPECT_EQ(bus_read8(0xBFE101), cia_read_register(0, 1));
    EXPECT_EQ(bus_read8(0xBFD100), cia_read_register(1, 1));
    // The other bytes of the two pages float high, silently.
    EXPECT_EQ(bus_read8(0xBFE000), 0xFF);
    EXPECT_EQ(bus_read8(0xBFD001), 0xFF);
    EXPECT_EQ(bus_read8(0xBFEF00), 0xFF);
    bus_write8(0xBFE000, 0x12);
    bus_write16(0xBFE000, 0x1234);   // low byte to CIA-A register 0, high byte floats
    EXPECT_EQ(bus.unmapped_count, 0);
}

TEST_F(Bus, UnmappedAccessesReadZeroAndReportUpTo32Times)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(bus_read8(0x200000), 0);
    bus_write8(0xC00000, 1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "[bus] read8 unmapped $200000\n[bus] write8 unmapped $C00000\n");

    // A word read at $FFFFF: the last chip byte as the high byte, an unmapped low byte.
    chip_ram[0xFFFFF] = 0x5A;
    testing::internal::CaptureStderr();
    EXPECT_EQ(bus_read16(0xFFFFF), 0x5A00);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[bus] read8 unmapped $100000\n");

    // A long outside chip RAM and the custom window is four byte accesses.
    testing::internal::CaptureStderr();
    EXPECT_EQ(bus_read32(0x300000), 0u);
    std::string out = testing::internal::GetCapturedStderr();
    EXPECT_NE(out.find("read8 unmapped $300003"), std::string::npos);
    EXPECT_EQ(bus.unmapped_count, 7);

    bus.unmapped_count = 31;
    testing::internal::CaptureStderr();
    bus_write16(0x400000, 0xFFFF);   // two byte writes: the 32nd message, then silence
    EXPECT_EQ(bus_read8(0x400000), 0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "[bus] write8 unmapped $400000\n");
    EXPECT_EQ(bus.unmapped_count, 32);
}

TEST_F(Bus, CodeByteWritesMarkTheirPageAndThePageTenBytesLower)
{
    struct { uint32_t code_byte; bool word; uint32_t write_at; int pages[2]; } cases[] = {
        {0x1234, false, 0x1234, {0x12, 0x12}},
        {0x1205, false, 0x1205, {0x12, 0x11}},
        {0x0005, false, 0x0005, {0x00, 0xFFF}},   // wraps within the 1 MB
        {0x2309, true, 0x2308, {0x23, 0x22}},     // second byte of a word: page of A - 9
        {0x2308, true, 0x2308, {0x23, 0x22}},
        {0x2301, true, 0x2300, {0x23, 0x22}},
    };
    for (const auto& c : cases) {
        SetUp();
        mark_code_byte(c.code_byte);
        if (c.word) bus_write16(c.write_at, 0xFFFF);
        else bus_write8(c.write_at, 0xFF);
        EXPECT_EQ(code_page_dirty[c.pages[0]], 1) << std::hex << c.code_byte;
        EXPECT_EQ(code_page_dirty[c.pages[1]], 1) << std::hex << c.code_byte;
        EXPECT_EQ(dirty_pages(), c.pages[0] == c.pages[1] ? 1 : 2) << std::hex << c.code_byte;
    }
    // The second byte of a word at $230A: page of $230B - 10 = $2301, page $23 only.
    SetUp();
    mark_code_byte(0x230B);
    bus_write16(0x230A, 1);
    EXPECT_EQ(dirty_pages(), 1);
    // Writes next to code bytes mark nothing; a long write is two word writes.
    SetUp();
    mark_code_byte(0x5000);
    bus_write8(0x5001, 1);
    bus_write16(0x4FFE, 1);
    EXPECT_EQ(dirty_pages(), 0);
    bus_write32(0x4FFE, 1);
    EXPECT_EQ(code_page_dirty[0x50], 1);
    EXPECT_EQ(code_page_dirty[0x4F], 1);
}

TEST_F(Bus, HostCopiesMarkCodePagesThroughTheRangeCall)
{
    mark_code_byte(0x3105);
    mark_code_byte(0x7000);
    bus_mark_code_range(0x3000, 0x200);
    EXPECT_EQ(code_page_dirty[0x31], 1);
    EXPECT_EQ(code_page_dirty[0x30], 1);
    EXPECT_EQ(code_page_dirty[0x70], 0);
    EXPECT_EQ(dirty_pages(), 2);
}

// What the host's hooks are handed, in call order.
std::vector<std::string> hook_calls;

TEST_F(Bus, WatchAndRecordHooksSeeTheirWrites)
{
    // The watch sees every CPU write to its word, each word of a long on its own; the record
    // hook sees writes whose first byte lies in a marked word. The stores go through unchanged.
    hook_calls.clear();
    static uint8_t map[0x80000];
    map[0x1000 >> 1] = 1;
    bus.record_map = map;
    chip_hooks.bus_record = [](uint32_t a) { hook_calls.push_back("record " + std::to_string(a)); };
    bus.watch_address = 0x2000;
    chip_hooks.bus_watch = [](uint32_t a, uint16_t v, bool from_blitter) {
        hook_calls.push_back("watch " + std::to_string(a) + " " + std::to_string(v) + (from_blitter ? " blitter" : ""));
    };
    bus_write8(0x2001, 0x42);
    bus_write32(0x1FFE, 0xAAAABBBB);   // its second word write lands on the watched word
    bus_write16(0x2002, 0x1111);       // next word: not watched
    bus_write16(0x0FFF, 0x1234);       // first byte in the unmarked word below
    bus_write16(0x1000, 0x4E75);
    bus_write8(0x1001, 0x71);
    bus_write16(0xDFF180, 0x0123);     // not chip RAM
    chip_hooks.bus_record = nullptr;
    bus.record_map = nullptr;
    chip_hooks.bus_watch = nullptr;

    EXPECT_EQ(hook_calls, (std::vector<std::string>{"watch 8193 66", "watch 8192 48059", "record 4096",
                                                    "record 4097"}));
    EXPECT_EQ(bus_read16(0x2000), 0xBBBB);
    EXPECT_EQ(bus_read16(0x1000), 0x4E71);
}

}  // namespace
