/*
 * Tests the state stream, where one call sequence serves both directions. A writer appends each
 * transferred value's bytes in host memory order to a vector, and a reader copies them back in the
 * same order. A read too short for its item clears ok, leaves both the field and the position
 * alone, and ok stays cleared after later reads succeed.
 */
#include <gtest/gtest.h>

#include "base/state_stream.h"

#include <cstring>

namespace {

// Transferred whole by value, so it takes sizeof(Record) bytes in the stream, padding included,
// not the 7 bytes of its fields.
struct Record {
    uint16_t a;
    uint8_t b;
    int32_t c;
};

TEST(StateStream, RoundTripsEveryWidthInCallOrder)
{
    uint8_t u8 = 0xA5;
    uint16_t u16 = 0xBEEF;
    uint32_t u32 = 0xDEADBEEF;
    uint64_t u64 = 0x0123456789ABCDEFull;
    int32_t i32 = -5;
    float f = 1.5f;
    double d = -0.25;
    Record r{0x1234, 7, -99};
    uint8_t block[5] = {1, 2, 3, 4, 5};

    std::vector<uint8_t> bytes;
    StateStream w = state_stream_writer(bytes);
    // One lambda runs for both writer and reader, so order and widths match by construction.
    auto all = [&](StateStream& s) {
        state_transfer_value(s, u8);
        state_transfer_value(s, u16);
        state_transfer_value(s, u32);
        state_transfer_value(s, u64);
        state_transfer_value(s, i32);
        state_transfer_value(s, f);
        state_transfer_value(s, d);
        state_transfer_value(s, r);
        state_transfer(s, block, sizeof block);
    };
    all(w);
    EXPECT_TRUE(w.ok);
    // The fixed widths sum to 31 bytes; the record and the 5-byte block follow them.
    ASSERT_EQ(bytes.size(), 1 + 2 + 4 + 8 + 4 + 4 + 8 + sizeof(Record) + 5);
    // Host values as they are in memory: little-endian.
    EXPECT_EQ(bytes[1], 0xEF);
    EXPECT_EQ(bytes[2], 0xBE);

    // Zeroing every target first shows the values come from the stream.
    u8 = 0; u16 = 0; u32 = 0; u64 = 0; i32 = 0; f = 0; d = 0; r = {}; std::memset(block, 0, sizeof block);
    StateStream rd = state_stream_reader(bytes.data(), bytes.size());
    all(rd);
    EXPECT_TRUE(rd.ok);
    // The reader must end exactly where the writer stopped.
    EXPECT_EQ(rd.pos, bytes.size());
    EXPECT_EQ(u8, 0xA5);
    EXPECT_EQ(u16, 0xBEEF);
    EXPECT_EQ(u32, 0xDEADBEEFu);
    EXPECT_EQ(u64, 0x0123456789ABCDEFull);
    EXPECT_EQ(i32, -5);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -0.25);
    EXPECT_EQ(r.a, 0x1234);
    EXPECT_EQ(r.b, 7);
    EXPECT_EQ(r.c, -99);
    EXPECT_EQ(block[4], 5);
}

TEST(StateStream, ShortReadFailsAndLeavesFieldAndPosition)
{
    const uint8_t data[3] = {0x11, 0x22, 0x33};
    StateStream s = state_stream_reader(data, sizeof data);
    uint32_t value = 0xCAFEBABE;
    // Only 3 bytes remain for a 4-byte item, so nothing at all is copied.
    state_transfer_value(s, value);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(value, 0xCAFEBABEu);
    EXPECT_EQ(s.pos, 0u);
    // A smaller item still reads from the unchanged position; ok stays cleared.
    uint16_t half = 0;
    state_transfer_value(s, half);
    // Bytes 0x11 then 0x22 read little-endian give 0x2211.
    EXPECT_EQ(half, 0x2211);
    EXPECT_EQ(s.pos, 2u);
    EXPECT_FALSE(s.ok);
}

TEST(StateStream, EmptyBufferFailsItsFirstTransfer)
{
    StateStream s = state_stream_reader(nullptr, 0);
    uint8_t b = 9;
    state_transfer_value(s, b);
    EXPECT_FALSE(s.ok);
    EXPECT_EQ(b, 9);
    EXPECT_TRUE(state_stream_reading(s));
    std::vector<uint8_t> out;
    EXPECT_FALSE(state_stream_reading(state_stream_writer(out)));
}

TEST(StateStream, ReadVersionIsThreeOutsideALoad)
{
    EXPECT_EQ(state_read_version, 3);
}

}  // namespace
