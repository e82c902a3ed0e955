#include <gtest/gtest.h>

#include "host/disk/disk_pp20.h"
#include "tools/diskkit/diskkit.h"

#include <array>
#include <string>
#include <vector>

namespace {

struct Field {
    uint32_t value;
    int width;   // 1-32 bits, taken top bit first
};

// A PP20 block from the efficiency table on: eff, the stream, the trailer. The fields are listed
// in the order the decruncher takes them; the stream is read from its last long backwards, each
// long from bit 0 up, so the first field starts at bit 0 of the last long. The skip count pads
// the front so the last field ends exactly at the stream's first byte; padding bits are 1s, which
// would start a match if they were not skipped.
std::vector<uint8_t> pp20_block(std::array<uint8_t, 4> eff, uint32_t size,
                                const std::vector<Field>& fields)
{
    std::vector<uint8_t> bits;
    for (const Field& f : fields)
        for (int i = f.width - 1; i >= 0; i--) bits.push_back(uint8_t(f.value >> i & 1));
    const size_t skip = (32 - bits.size() % 32) % 32;
    bits.insert(bits.begin(), skip, 1);
    const size_t longs = bits.size() / 32;
    std::vector<uint8_t> block(eff.begin(), eff.end());
    block.resize(4 + longs * 4);
    for (size_t k = 0; k < longs; k++) {
        uint32_t value = 0;
        for (int b = 0; b < 32; b++) value |= uint32_t(bits[k * 32 + b]) << b;
        const size_t at = 4 + (longs - 1 - k) * 4;
        for (int i = 0; i < 4; i++) block[at + i] = uint8_t(value >> (24 - 8 * i));
    }
    block.push_back(uint8_t(size >> 16));
    block.push_back(uint8_t(size >> 8));
    block.push_back(uint8_t(size));
    block.push_back(uint8_t(skip));
    return block;
}

bool decrunch(const std::vector<uint8_t>& block, std::vector<uint8_t>& out)
{
    return disk_pp20_decrunch(block.data(), 0, block.size(), out);
}

constexpr std::array<uint8_t, 4> EFF = {9, 10, 12, 12};

} // namespace

// Hand-assembled streams: literal runs are flag 0 and a 2-bit count chain, each byte stored from
// the end backwards; a match copies out[pos - 1] = out[pos + offset].
TEST(Pp20Decrunch, HandAssembledStreams)
{
    struct Case {
        const char* what;
        uint32_t size;
        std::vector<Field> fields;
        std::string expected;
    } cases[] = {
        {"literal run of 3, stored backwards", 3,
         {{0, 1}, {2, 2}, {'C', 8}, {'B', 8}, {'A', 8}}, "ABC"},
        {"literal run of 4 takes a count of 3, then 0", 4,
         {{0, 1}, {3, 2}, {0, 2}, {'D', 8}, {'C', 8}, {'B', 8}, {'A', 8}}, "ABCD"},
        {"match of offset 0 repeats the byte just written", 4,
         {{0, 1}, {0, 2}, {'X', 8}, {1, 2}, {0, 10}}, "XXXX"},
        {"match flag 1 follows a match directly", 6,
         {{0, 1}, {1, 2}, {'b', 8}, {'a', 8}, {0, 2}, {1, 9}, {1, 1}, {0, 2}, {0, 9}}, "aaabab"},
        {"long match, 7-bit offset, count 5 + 7 + 1 cut off at the start", 14,
         {{0, 1}, {1, 2}, {'B', 8}, {'A', 8}, {3, 2}, {0, 1}, {1, 7}, {7, 3}, {1, 3}},
         "ABABABABABABAB"},
        {"long match with the eff[3]-bit offset", 7,
         {{0, 1}, {1, 2}, {'2', 8}, {'1', 8}, {3, 2}, {1, 1}, {1, 12}, {0, 3}}, "2121212"},
        {"literal run longer than the space left ends at the start", 2,
         {{0, 1}, {2, 2}, {'b', 8}, {'a', 8}}, "ab"},
        {"size 0 is complete at once", 0, {}, ""},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        ASSERT_TRUE(decrunch(pp20_block(EFF, c.size, c.fields), out)) << c.what;
        EXPECT_EQ(std::string(out.begin(), out.end()), c.expected) << c.what;
    }
}

TEST(Pp20Decrunch, RefusesBadStreams)
{
    struct Case {
        const char* what;
        std::array<uint8_t, 4> eff;
        uint32_t size;
        std::vector<Field> fields;
    } cases[] = {
        {"match reaching before the output", EFF, 2, {{0, 1}, {0, 2}, {'x', 8}, {0, 2}, {1, 9}}},
        {"match before any output", EFF, 2, {{1, 1}, {0, 2}, {0, 9}}},
        {"stream runs out inside a literal run", EFF, 3, {{0, 1}, {2, 2}, {'C', 8}, {'B', 8}}},
        {"stream runs out while the count would already fill the output", EFF, 6,
         {{0, 1}, {0, 2}, {'a', 8}, {3, 2}, {0, 1}, {0, 7}, {7, 3}}},
        // eff[0] = 255: the offset is 2^254, which must not wrap to a small number.
        {"offset wider than 32 bits", {255, 10, 12, 12}, 2,
         {{0, 1}, {0, 2}, {'x', 8}, {0, 2}, {1, 1}, {0, 30}, {0, 32}, {0, 32}, {0, 32}, {0, 32},
          {0, 32}, {0, 32}, {0, 32}}},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> out;
        EXPECT_FALSE(decrunch(pp20_block(c.eff, c.size, c.fields), out)) << c.what;
    }
    // A block with no room for its trailer, and one whose skip count runs past the stream.
    std::vector<uint8_t> out;
    const std::vector<uint8_t> short_block = {9, 10, 12};
    EXPECT_FALSE(decrunch(short_block, out));
    std::vector<uint8_t> skipping = pp20_block(EFF, 1, {{0, 1}, {0, 2}, {'a', 8}});
    skipping.back() = 64;
    EXPECT_FALSE(decrunch(skipping, out));
}

// The kit's packer and the decruncher agree byte for byte, from the long mostly-zero program a
// game disk carries to data with nothing to repeat.
TEST(Pp20Decrunch, KitPackerRoundTrips)
{
    std::vector<std::vector<uint8_t>> inputs = {{}, {0x42}, {1, 2}, {7, 7, 7}};
    inputs.push_back(kit_main_program({0x70, 0x01, 0x4E, 0x75}, true));   // about 300 KB
    std::vector<uint8_t> noise(20000);
    uint32_t seed = 12345;
    for (uint8_t& b : noise) b = uint8_t((seed = seed * 1103515245 + 12345) >> 16);
    inputs.push_back(noise);
    std::string text;
    while (text.size() < 30000) text += "the quick brown fox " + std::to_string(text.size() % 977);
    inputs.emplace_back(text.begin(), text.end());

    for (std::array<uint8_t, 4> eff : {EFF, std::array<uint8_t, 4>{9, 10, 11, 11},
                                       std::array<uint8_t, 4>{1, 2, 3, 4}}) {
        for (const std::vector<uint8_t>& data : inputs) {
            const std::vector<uint8_t> block = kit_pp20_pack(data, eff);
            ASSERT_EQ(std::string(block.begin(), block.begin() + 4), "PP20");
            std::vector<uint8_t> out;
            ASSERT_TRUE(disk_pp20_decrunch(block.data(), 4, block.size(), out)) << data.size();
            EXPECT_TRUE(out == data) << data.size() << " bytes, eff[0] " << int(eff[0]);
        }
    }
}
