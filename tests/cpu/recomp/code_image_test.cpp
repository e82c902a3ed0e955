#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "cpu/recomp/code_image.h"
#include "tests/cpu/recomp/recomp_synthetic.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace synthetic;

constexpr int MAIN_ENTRIES = 24, OVERLAY_ENTRIES = 4;

bool code_byte(uint32_t a) { return code_byte_map[a >> 3] & (1u << (a & 7)); }

const CodeSlot& slot_at(int state, uint32_t address)
{
    const CodeImageState& s = recomp_images.code_image_states[size_t(state)];
    return s.slots[(address - s.load_address) / 2];
}

int differing_slots()
{
    int n = 0;
    for (const CodeImageState& s : recomp_images.code_image_states)
        for (const CodeSlot& slot : s.slots) n += slot.differs;
    return n;
}

std::string expected_message(int missing, int differ, int total)
{
    return "this disk differs from the one the code was translated from: " + std::to_string(missing) +
           " of 6 images missing, " + std::to_string(differ) + " of " + std::to_string(total) +
           " instructions differ; those run interpreted";
}

struct CodeImages : ::testing::Test {
    std::string message;
    void SetUp() override
    {
        disk = Disk{};
        unsetenv("VQ2_TEST_FOREIGN");
        install();
    }
    void TearDown() override
    {
        disk = Disk{};
        unsetenv("VQ2_TEST_FOREIGN");
    }
};

TEST(CodeImageHash, Fnv1aReferenceValues)
{
    EXPECT_EQ(recomp_fnv1a(nullptr, 0), 0x811C9DC5u);
    EXPECT_EQ(recomp_fnv1a(reinterpret_cast<const uint8_t*>("a"), 1), 0xE40C292Cu);
    EXPECT_EQ(recomp_fnv1a(reinterpret_cast<const uint8_t*>("foobar"), 6), 0xBF9CF968u);
}

TEST_F(CodeImages, ExpectedDiskLoadsEverything)
{
    EXPECT_TRUE(recomp_load_images(message));
    EXPECT_EQ(message, "");
    ASSERT_EQ(recomp_images.code_image_states.size(), 6u);
    EXPECT_EQ(differing_slots(), 0);
    // One group per host function: main, store, handler, count, six overlay versions, shared.
    EXPECT_EQ(recomp_images.code_groups.size(), 11u);
    // Pages with instructions of an image start dirty; the others are clean.
    EXPECT_EQ(code_page_dirty[0x10], 1);
    EXPECT_EQ(code_page_dirty[0x11], 1);
    EXPECT_EQ(code_page_dirty[0x12], 1);
    EXPECT_EQ(code_page_dirty[0x30], 1);
    EXPECT_EQ(code_page_dirty[0x13], 0);
    EXPECT_EQ(code_page_dirty[0x20], 0);
    // Instruction bytes are marked, data between them is not.
    EXPECT_TRUE(code_byte(0x1000));
    EXPECT_TRUE(code_byte(STOP_AT + 3));
    EXPECT_FALSE(code_byte(TABLE));   // data between the instructions
    EXPECT_TRUE(code_byte(0x3007));
    EXPECT_FALSE(code_byte(0x3008));
    // The overlay area's page lists all six images, the main program first.
    ASSERT_EQ(recomp_images.page_image_count[0x30], 6);
    for (int i = 0; i < 6; i++) EXPECT_EQ(recomp_images.page_images[0x30][i], i);
    EXPECT_EQ(recomp_images.page_image_count[0x10], 1);
    // The shared function's group counts its instructions in every image.
    const CodeGroup& shared = recomp_images.code_groups[size_t(slot_at(0, SHARED).group)];
    EXPECT_EQ(shared.unverified, 12);
    EXPECT_EQ(shared.first_page, 0x30u);
    EXPECT_EQ(slot_at(1, SHARED).group, slot_at(5, SHARED).group);
    EXPECT_NE(slot_at(1, OVERLAY).group, slot_at(2, OVERLAY).group);
}

TEST_F(CodeImages, UnreadableOverlayCountsAsMissing)
{
    disk.missing[5] = true;   // disk file 0x7C
    EXPECT_TRUE(recomp_load_images(message));
    EXPECT_EQ(message, expected_message(1, 0, MAIN_ENTRIES + 4 * OVERLAY_ENTRIES));
    ASSERT_EQ(recomp_images.code_image_states.size(), 5u);
    EXPECT_EQ(recomp_images.code_image_states[4].image->source, 0x7B);
    EXPECT_EQ(recomp_images.page_image_count[0x30], 5);

    disk.missing[0] = true;   // also the main program
    recomp_load_images(message);
    EXPECT_EQ(message, expected_message(2, 0, 4 * OVERLAY_ENTRIES));
    EXPECT_EQ(code_page_dirty[0x10], 0);
    EXPECT_FALSE(code_byte(0x1000));
}

TEST_F(CodeImages, SourceThatReadsNothingLeavesEveryImageMissing)
{
    recomp_set_image_source({[](std::vector<uint8_t>&) { return false; },
                             [](int32_t, std::vector<uint8_t>&) { return false; }});
    EXPECT_FALSE(recomp_load_images(message));
    EXPECT_EQ(message, expected_message(6, 0, 0));
    EXPECT_TRUE(recomp_images.code_image_states.empty());
    EXPECT_EQ(code_page_dirty[0x10], 0);
}

TEST_F(CodeImages, ShortImageIsZeroFilledAndHashedPerInstruction)
{
    // The main program one byte short: only the RTS at $3006, whose second byte is now 0, differs.
    disk.short_by[0] = 1;
    EXPECT_TRUE(recomp_load_images(message));
    EXPECT_EQ(message, expected_message(0, 1, MAIN_ENTRIES + 5 * OVERLAY_ENTRIES));
    EXPECT_EQ(recomp_images.code_image_states[0].expected.size(), image_bytes(0).size());
    EXPECT_EQ(recomp_images.code_image_states[0].expected.back(), 0);
    EXPECT_EQ(slot_at(0, 0x3006).differs, 1);
    EXPECT_EQ(differing_slots(), 1);
}

TEST_F(CodeImages, MatchingCrcSkipsTheInstructionHashes)
{
    // A wrong digest in the map goes unnoticed while the whole image's CRC-32 matches...
    InstructionMapEntry& entry = image_map(0)[0];
    uint32_t hash = entry.hash;
    entry.hash ^= 1;
    recomp_load_images(message);
    EXPECT_EQ(message, "");
    // ...and counts once the image is not trusted.
    disk.short_by[0] = 1;
    recomp_load_images(message);
    EXPECT_EQ(slot_at(0, START).differs, 1);
    EXPECT_EQ(differing_slots(), 2);
    entry.hash = hash;
}

TEST_F(CodeImages, ForeignTestRangeMarksInstructions)
{
    // [$1010, $1110): eight instructions of the main function from its call on, the store
    // routine and the handler.
    setenv("VQ2_TEST_FOREIGN", "1010", 1);
    recomp_load_images(message);
    EXPECT_EQ(message, expected_message(0, 12, MAIN_ENTRIES + 5 * OVERLAY_ENTRIES));
    EXPECT_EQ(slot_at(0, LOOP).differs, 0);
    EXPECT_EQ(slot_at(0, LOOP + 4).differs, 1);
    EXPECT_EQ(slot_at(0, HANDLER + 2).differs, 1);
    EXPECT_EQ(slot_at(0, COUNT).differs, 0);
}

}  // namespace
