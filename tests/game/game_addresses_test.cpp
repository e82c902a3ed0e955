/*
 * Tests the host's accessors for game memory: big-endian reads and writes that wrap inside the 1
 * MiB chip RAM array, the marking of 256-byte code pages when a write hits a translated byte, the
 * six-byte check made before hooking, and the record, vector and variable addresses the rest of
 * the host names. The accessors work on global arrays, not on an object, so the fixture zeroes
 * those arrays before every test.
 */
#include <gtest/gtest.h>

#include "game/game_addresses.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

class GameAddresses : public ::testing::Test {
protected:
    // chip_ram, code_byte_map and code_page_dirty are globals shared by all tests; clearing them
    // here keeps one test's bytes and marks from reaching the next.
    void SetUp() override
    {
        std::memset(chip_ram, 0, sizeof chip_ram);
        std::memset(code_byte_map, 0, sizeof code_byte_map);
        std::memset(code_page_dirty, 0, sizeof code_page_dirty);
    }
};

TEST_F(GameAddresses, ReadsAndWritesAreBigEndianAndStayInChipRam)
{
    // The most significant byte goes lowest: 0x12 at 0x2276 up to 0x78 at 0x2279, so the word at
    // 0x2278 is 0x5678 and the byte at 0x2277 is 0x34.
    game_write32(0x2276, 0x12345678);
    EXPECT_EQ(chip_ram[0x2276], 0x12);
    EXPECT_EQ(chip_ram[0x2279], 0x78);
    EXPECT_EQ(game_read16(0x2278), 0x5678);
    EXPECT_EQ(game_read8(0x2277), 0x34);

    // A long at the last word of chip RAM wraps to address 0 instead of running off the array;
    // so does a pointer read out of game memory with bits above the first megabyte.
    game_write32(0xFFFFE, 0xAABBCCDD);
    // AA and BB land at 0xFFFFE and 0xFFFFF, then CC and DD wrap to 0 and 1; reading the long back
    // crosses the same wrap, and 0x1000000 masks down to 0, where CC DD sit.
    EXPECT_EQ(chip_ram[0xFFFFF], 0xBB);
    EXPECT_EQ(chip_ram[0x00000], 0xCC);
    EXPECT_EQ(game_read32(0xFFFFE), 0xAABBCCDDu);
    EXPECT_EQ(game_read16(0x1000000), 0xCCDD);
}

TEST_F(GameAddresses, WriteIntoTranslatedCodeMarksItsPages)
{
    // 0x16E00 holds a translated instruction: the write marks its page and the page of 0x16DF6.
    code_byte_map[0x16E00 >> 3] |= uint8_t(1u << (0x16E00 & 7));
    // code_byte_map has one bit per byte, at index address >> 3 and bit address & 7, so the line
    // above marks 0x16E00 alone as code; pages are 256 bytes, 0x16E00 >> 8 being 0x16E and 0x16DF6
    // >> 8 being 0x16D.
    game_write8(0x16E00, 0);
    EXPECT_EQ(code_page_dirty[0x16E], 1);
    EXPECT_EQ(code_page_dirty[0x16D], 1);
    // The cheat word's byte has no bit set in code_byte_map, so its page 0x25 stays unmarked.
    game_write16(game_cheat_mode, 1);   // data: no page marked
    EXPECT_EQ(code_page_dirty[0x25], 0);
}

TEST_F(GameAddresses, HookBytesMatchOnlyWhenAllSixAgree)
{
    // All six bytes are compared from the given address, so a start two bytes later or one changed
    // last byte each fails the match.
    const uint8_t lea[] = {0x4D, 0xF9, 0x00, 0xDF, 0xF0, 0x00};
    std::memcpy(&chip_ram[game_loader_read_sectors], lea, sizeof lea);
    EXPECT_TRUE(game_code_matches(game_loader_read_sectors, game_loader_read_sectors_bytes));
    EXPECT_FALSE(game_code_matches(game_loader_read_sectors + 2, game_loader_read_sectors_bytes));
    chip_ram[game_loader_read_sectors + 5] = 0x02;
    EXPECT_FALSE(game_code_matches(game_loader_read_sectors, game_loader_read_sectors_bytes));
}

TEST_F(GameAddresses, RecordFieldsReadAtTheirOffsets)
{
    // Object in slot 3: x word +2 = -5 with fraction 0x8000, y word +6 = 300.
    const uint32_t object = game_object_address(3);
    EXPECT_EQ(object, 0x1440u + 120);
    // 00 07 puts type 7 at +1; FF FB at +2 is x = -5, then its fraction 80 00; 01 2C at +6 is y =
    // 300. game_object_x gives only the signed whole word, -5, leaving the half fraction aside.
    const uint8_t object_bytes[] = {0x00, 0x07, 0xFF, 0xFB, 0x80, 0x00, 0x01, 0x2C, 0x00, 0x00};
    std::memcpy(&chip_ram[object], object_bytes, sizeof object_bytes);
    EXPECT_EQ(game_read8(object + GameObject::type), 7);
    EXPECT_EQ(game_object_x(object), -5);
    EXPECT_EQ(game_object_y(object), 300);

    // Type 7: width word +30 and height word +32 of the record at 0x2558 + 7 x 64.
    const uint32_t type = game_object_type_address(7);
    EXPECT_EQ(type, 0x2718u);
    // The width word's high byte at +30 stays 0 from SetUp, so 48 at +31 alone makes it 48; 01 00
    // at +32 makes the height 256.
    chip_ram[0x2718 + 31] = 48;
    chip_ram[0x2718 + 32] = 0x01;
    chip_ram[0x2718 + 33] = 0x00;
    EXPECT_EQ(game_object_type_width(type), 48);
    EXPECT_EQ(game_object_type_height(type), 256);

    // Last item slot: level entry long +26 and visible byte +38.
    const uint32_t item = game_item_address(31);
    // Slot 31 is the last, so its end at 0x1E44 is where the item slots end.
    EXPECT_EQ(item + GameItem::size, 0x1E44u);
    // The long at +26 reads 00 05 12 34, that is 0x51234.
    chip_ram[item + 26] = 0x00;
    chip_ram[item + 27] = 0x05;
    chip_ram[item + 28] = 0x12;
    chip_ram[item + 29] = 0x34;
    EXPECT_EQ(game_item_level_entry(item), 0x51234u);
}

TEST_F(GameAddresses, DrawParamsLieAtTheGamesAddresses)
{
    struct { uint32_t offset, address; } cases[] = {
        {GameDrawParams::visible, 0x1422}, {GameDrawParams::mode, 0x1424}, {GameDrawParams::x, 0x1426},
        {GameDrawParams::y, 0x1428}, {GameDrawParams::frame, 0x1430}, {GameDrawParams::flags, 0x1438},
        {GameDrawParams::layer, 0x143A}, {GameDrawParams::touching, 0x143C}, {GameDrawParams::width, 0x143E},
    };
    for (auto c : cases) EXPECT_EQ(game_draw_params + c.offset, c.address) << std::hex << c.address;
    // Width is the last field, at 0x143E, so the block ends two bytes later, at 0x1440.
    EXPECT_EQ(game_draw_params + GameDrawParams::width + 2, game_draw_params_end);
}

TEST_F(GameAddresses, VectorTable)
{
    EXPECT_EQ(game_exception_vectors + 4 * (game_exception_vector_count - 1), game_vector_line_f);
    // Each 68000 vector takes four bytes: zero divide is vector 5 at 0x14, privilege violation 8
    // at 0x20, line F 11 at 0x2C.
    EXPECT_EQ(game_vector_zero_divide, 4u * 5);
    EXPECT_EQ(game_vector_privilege, 4u * 8);
    EXPECT_EQ(game_vector_line_f, 4u * 11);
    // On the 68000, autovector n lies at 0x60 + 4n, so level 1 at 0x64 starts the interrupt
    // vectors and level 6 is 0x78.
    EXPECT_EQ(game_autovector(1), game_interrupt_vectors);
    EXPECT_EQ(game_autovector(6), 0x78u);
    EXPECT_EQ(game_interrupt_handlers[0], 0xB15Eu);
}

TEST_F(GameAddresses, ShakeOffsetsAreSignedBytesAfterTheTableBase)
{
    // Counter n reads the signed byte at 0xFC0A + n: 0xFD at 0xFC0B is -3 for counter 1, and 0x04
    // at 0xFC0A + 47 = 0xFC39 is 4 for the highest counter.
    chip_ram[0xFC0B] = 0xFD;   // counter 1
    chip_ram[0xFC39] = 0x04;   // counter 47, past the table proper
    EXPECT_EQ(game_shake_offset(1), -3);
    EXPECT_EQ(game_shake_offset(game_shake_counter_max), 4);
}

// The variables and tables of the low variable area, with their sizes, do not overlap; the
// cheat word lies above the start-up's cleared range, so the host's --cheat byte survives it.
TEST_F(GameAddresses, VariablesAndTablesDoNotOverlap)
{
    struct Region { uint32_t start, bytes; const char* name; };
    std::vector<Region> regions = {
        {game_chosen_section, 2, "chosen section"}, {game_view_flipped, 2, "view flipped"},
        {game_camera_x, 2, "camera x"}, {game_camera_y, 2, "camera y"},
        {game_shake_counter_1, 2, "shake 1"}, {game_shake_counter_2, 2, "shake 2"},
        {game_scroll_x, 2, "scroll x"}, {game_scroll_y, 2, "scroll y"},
        {game_parallax_mode, 2, "parallax mode"}, {game_map_width, 2, "map width"},
        {game_draw_list_build, game_draw_list_entries * GameDrawListEntry::size, "built list"},
        {game_draw_list_shown, game_draw_list_entries * GameDrawListEntry::size, "shown list"},
        {game_draw_list_ptr, 4, "draw list pointer"},
        {game_draw_params, game_draw_params_end - game_draw_params, "draw params"},
        {game_objects, game_object_slots * GameObject::size, "objects"},
        {game_object_count, 2, "object count"},
        {game_items, game_item_slots * GameItem::size, "items"},
        {game_item_count, 2, "item count"},
        {game_view_box_w, 2, "box w"}, {game_view_box_h, 2, "box h"},
        {game_invincible, 2, "invincible"}, {game_lives_hold, 2, "lives hold"}, {game_key, 1, "key"},
        {game_invincible_timer, 2, "invincible timer"}, {game_score, 4, "score"},
        {game_lives, 2, "lives"}, {game_energy, 2, "energy"}, {game_hero_wings, 1, "wings"},
        {game_hero_speed_y, 4, "hero speed y"}, {game_map_ptr, 4, "map ptr"},
        {game_section, 2, "section"}, {game_cheat_mode, 2, "cheat mode"},
        {game_object_types, 128 * GameObjectType::size, "object types"},
    };
    // The list above is grouped by meaning, not by address; sorting by start lets each region be
    // checked against the next one only.
    std::sort(regions.begin(), regions.end(), [](const Region& a, const Region& b) { return a.start < b.start; });
    for (size_t i = 1; i < regions.size(); i++)
        EXPECT_LE(regions[i - 1].start + regions[i - 1].bytes, regions[i].start)
            << regions[i - 1].name << " overlaps " << regions[i].name;
    EXPECT_EQ(game_draw_list_build + game_draw_list_entries * GameDrawListEntry::size, game_draw_list_shown);
    // The cheat word must sit at or past the end of the range start-up clears, and the first
    // variable at or past its start.
    EXPECT_GE(game_cheat_mode, game_cleared_vars_end);
    EXPECT_GE(game_chosen_section, game_cleared_vars_start);
}

}  // namespace
