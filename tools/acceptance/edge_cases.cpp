// The game routines' edge cases that need only memory and registers, one table per area of the
// game, each case run from the routine's entry to its return on both paths. Expected values are
// the ones the routines' descriptions give; where they depend on the game's own tables (hex
// digits, decimal powers, direction steps, glyph numbers) they are worked out from those tables
// by the described rule.
#include "tools/acceptance/acceptance.h"

#include "chipset/bus.h"
#include "game/game_addresses.h"
#include "host/game/mends.h"

#include <cstdio>

namespace {

// Register numbers as EdgeValue::reg takes them: D0-D7 are 0-7 and A0-A6 are 8-14; A7 has no name
// here.
enum : int { D0, D1, D2, D3, D4, D5, D6, D7, A0, A1, A2, A3, A4, A5, A6 };

// For a register the address field is unused and left 0; the mask picks the bits compared, so
// reg(D0, v, 0xFFFF) checks only the low word.
EdgeValue reg(int r, uint32_t value, uint32_t mask = 0xFFFFFFFF) { return {r, 0, value, mask}; }
// For memory the mask gives the access size, not a bit mask, so these three helpers set 0xFF,
// 0xFFFF or a full long.
EdgeValue byte(uint32_t address, uint8_t value) { return {-1, address, value, 0xFF}; }
EdgeValue word(uint32_t address, uint16_t value) { return {-1, address, value, 0xFFFF}; }
EdgeValue longword(uint32_t address, uint32_t value) { return {-1, address, value, 0xFFFFFFFF}; }

// The left operand is taken by value, so the shared sets (voices_idle, attenuation, two_objects)
// stay untouched while each case appends its own values to a copy.
std::vector<EdgeValue> operator+(std::vector<EdgeValue> a, const std::vector<EdgeValue>& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// ---- System and flow ----------------------------------------------------------------------------

constexpr uint32_t RANDOM = 0xB40A, RANDOM_WORD = 0xB430, SEED = 0x2536;
constexpr uint32_t WORD_TO_HEX = 0xAFA4, HEX_DIGITS = 0xAFC8;
constexpr uint32_t NUMBER_TO_TEXT = 0xB45C, DECIMAL_POWERS = 0xB494, NUMBER_TEXT = 0x2192;
constexpr uint32_t DISPLAY_SETUP = 0xB4BC;
constexpr uint32_t FADE_COLOUR_STEP = 0xB836, COLOUR_TO_GREY = 0xB78E;
constexpr uint32_t SOUND_BUSY = 0xB8A0, STOP_SOUNDS = 0xB8C2, SOUND_FADE_OUT = 0x252E, MUSIC_ON = 0x2544;

// Address of voice record i: the voices' base plus i records. Offset 58 is the long read for busy,
// and offset 142 is the word the stop case expects to keep.
uint32_t voice(int i) { return game_replay_voices + game_replay_voice_bytes * uint32_t(i); }

// The text the number routine leaves: a digit per power of the game's table (the count of
// subtractions, so above '9' for a number ten times the first power or more), a zero byte, and
// at most eight leading '0' turned into spaces.
std::vector<EdgeValue> number_text(uint32_t n)
{
    // Digits come from the game's power table read at run time, up to its zero entry or at most 16
    // entries. So the expected text follows whatever table the booted disk holds.
    std::vector<uint8_t> text;
    for (uint32_t at = DECIMAL_POWERS; bus_read32(at) != 0 && text.size() < 16; at += 4) {
        const uint32_t p = bus_read32(at);
        uint8_t k = 0;
        while (n >= p) n -= p, k++;
        text.push_back(uint8_t('0' + k));
    }
    // Only leading zeros are blanked, at most eight of them; the first non-'0' stops it. A table
    // of more than eight powers leaves number 0 with its later zeros as '0'.
    for (size_t i = 0; i < text.size() && i < 8 && text[i] == '0'; i++) text[i] = ' ';
    // The zero terminator is part of the expected bytes, so a routine that writes no terminator
    // fails.
    text.push_back(0);
    std::vector<EdgeValue> out;
    for (size_t i = 0; i < text.size(); i++) out.push_back(byte(NUMBER_TEXT + uint32_t(i), text[i]));
    return out;
}

std::vector<EdgeCase> system_flow_cases()
{
    // Each of the four voices has its long at offset 58 zero. The busy case appends voice 3's
    // nonzero value after these.
    const std::vector<EdgeValue> voices_idle = {longword(voice(0) + 58, 0), longword(voice(1) + 58, 0),
                                                longword(voice(2) + 58, 0), longword(voice(3) + 58, 0)};
    std::vector<EdgeValue> attenuation;
    // Given and expected are both the same word 5 per voice, so stopping without a fade-out must
    // leave those words alone.
    for (int i = 0; i < 4; i++) attenuation.push_back(word(voice(i) + 142, 5));
    // Hex digits are read from the game's digit table on the booted machine rather than written
    // out as characters.
    auto hex = [](int digit) { return uint8_t(bus_read8(HEX_DIGITS + uint32_t(digit))); };
    // "after 0xFFFF" runs twice: the first call takes the seed 0xFFFF to 0, as the case before it
    // shows, and the second starts from 0 and gives 177, as the "from 0" case does. In the hex
    // case only D0's low word is compared, and A0 must end one past the terminator. The fade steps
    // move each nibble one step towards the target: 0x0F80 towards 0 gives F to E, 8 to 7 and 0
    // unchanged, so 0x0E70.
    return {
        {"random from 0x12345678", RANDOM, {longword(SEED, 0x12345678), reg(D1, 0x11111111)},
         {reg(D0, 0x2468ACF1), longword(SEED, 0x2468ACF1), reg(D1, 0x11111111)}},
        {"random word from 0x1234", RANDOM_WORD, {word(SEED, 0x1234)}, {reg(D0, 7557), word(SEED, 7557)}},
        {"random word from 0 uses 1", RANDOM_WORD, {word(SEED, 0)}, {reg(D0, 177)}},
        {"random word from 4 uses 1", RANDOM_WORD, {word(SEED, 4)}, {reg(D0, 177)}},
        {"random word from 0xFFFF uses 0", RANDOM_WORD, {word(SEED, 0xFFFF)}, {reg(D0, 0), word(SEED, 0)}},
        {"random word after 0xFFFF starts from 1", RANDOM_WORD, {word(SEED, 0xFFFF)}, {reg(D0, 177)}, 2},
        {"hex of 0x00AF", WORD_TO_HEX, {reg(D0, 0x5A5A00AF)},
         {byte(NUMBER_TEXT, hex(0)), byte(NUMBER_TEXT + 1, hex(0)), byte(NUMBER_TEXT + 2, hex(10)),
          byte(NUMBER_TEXT + 3, hex(15)), byte(NUMBER_TEXT + 4, 0), reg(D0, 0x00AF, 0xFFFF), reg(A0, NUMBER_TEXT + 5)}},
        {"number 0", NUMBER_TO_TEXT, {reg(D1, 0)}, number_text(0)},
        {"number 12345", NUMBER_TO_TEXT, {reg(D1, 12345)}, number_text(12345)},
        {"display set-up with 38 bytes a row", DISPLAY_SETUP, {reg(A0, 0x5E740), reg(D0, 4), reg(D1, 38)},
         {longword(0x5AC, 0x4280), word(0x5AA, 38), longword(0x596, 0x5E740)}},
        {"fade step of 0x0F80 towards 0x0000", FADE_COLOUR_STEP, {reg(D0, 0x0F80), reg(D1, 0), reg(D5, 0x0F00), reg(D6, 0x00F0)},
         {reg(D0, 0x0E70, 0xFFFF)}},
        {"fade step of 0x0F80 towards 0x0FFF", FADE_COLOUR_STEP,
         {reg(D0, 0x0F80), reg(D1, 0x0FFF), reg(D5, 0x0F00), reg(D6, 0x00F0)}, {reg(D0, 0x0F91, 0xFFFF)}},
        {"fade step of a colour at its target", FADE_COLOUR_STEP,
         {reg(D0, 0x0F80), reg(D1, 0x0F80), reg(D5, 0x0F00), reg(D6, 0x00F0)}, {reg(D0, 0x0F80, 0xFFFF)}},
        {"grey of 0x0000", COLOUR_TO_GREY, {reg(D0, 0x0000), reg(D4, 0x0FFF), reg(D5, 6)}, {reg(D0, 0x0000, 0xFFFF)}},
        {"grey of 0x0100", COLOUR_TO_GREY, {reg(D0, 0x0100), reg(D4, 0x0FFF), reg(D5, 6)}, {reg(D0, 0x0222, 0xFFFF)}},
        {"grey of 0x0FFF", COLOUR_TO_GREY, {reg(D0, 0x0FFF), reg(D4, 0x0FFF), reg(D5, 6)}, {reg(D0, 0x0FFF, 0xFFFF)}},
        {"sound busy with voice 3 playing", SOUND_BUSY, voices_idle + std::vector{longword(voice(3) + 58, 0x40000)},
         {reg(D6, 0xFFFFFFFF)}},
        {"sound busy with every voice idle", SOUND_BUSY, voices_idle, {reg(D6, 0)}},
        {"stop sounds without a fade-out asked", STOP_SOUNDS,
         attenuation + std::vector{byte(SOUND_FADE_OUT, 0), word(MUSIC_ON, 1)}, attenuation + std::vector{word(MUSIC_ON, 1)}},
    };
}

// ---- Display and sound --------------------------------------------------------------------------

constexpr uint32_t BUILD_PLANE_MASKS = 0x8DCC, PLANE_WORDS = 0x1EA0, PLANE_OFFSETS = 0x1E58, PLANE_BYTES = 0x5AC;

// Direction d at speed 1, by the routine's rule on the game's tables: x from d's step, negated
// from 16 on; y from (d + 8) AND 31's step, negated up to 16.
EdgeCase direction_case(const char* what, uint16_t given)
{
    // The direction is taken modulo 32 and q is a quarter turn on. Given 40, d is 8 and q is 16,
    // the same as direction 8. x keeps its sign because d < 16, and y is negated because q <= 16.
    const uint16_t d = given & 31, q = (d + 8) & 31;
    // The speed table sits at the speed tables' base plus the signed word stored at their start,
    // so a negative word points below the base.
    const uint32_t table = game_speed_tables + uint32_t(int32_t(int16_t(bus_read16(game_speed_tables))));
    // Each direction's step byte is a byte offset into that speed table, and the long read there
    // is the speed-1 component.
    uint32_t x = bus_read32(table + bus_read8(game_direction_steps + d));
    uint32_t y = bus_read32(table + bus_read8(game_direction_steps + q));
    // Subtracting from 0u negates in two's complement without signed overflow.
    if (d >= 16) x = 0u - x;
    if (q <= 16) y = 0u - y;
    // Besides the velocity, the routine must leave D0's low word as given, D1's low word at 2,
    // D4's low word at q and A6 at the table.
    return {what, game_angle_to_velocity, {reg(D0, given), reg(D1, 1)},
            {reg(D2, x), reg(D3, y), reg(D0, given, 0xFFFF), reg(D1, 2, 0xFFFF), reg(D4, q, 0xFFFF), reg(A6, table)}};
}

std::vector<EdgeValue> plane_words(std::initializer_list<uint16_t> words)
{
    // Each input set starts with the plane byte count, then six consecutive words from
    // PLANE_WORDS.
    std::vector<EdgeValue> out = {longword(PLANE_BYTES, 0x4280)};
    uint32_t at = PLANE_WORDS;
    for (uint16_t w : words) out.push_back(word(at, w)), at += 2;
    return out;
}

// A glyph drawn into the still display at (8, 8), drawn only (not opaque), into planes 0 and 1.
EdgeCase glyph_case(const char* what, uint16_t code, uint16_t looked_up)
{
    // The routine is given the still display's base, a 38-byte row, the plane size, the position
    // (8, 8) and plane offsets 0 and 0x4280. Only D0's low byte is checked: the glyph number the
    // game's table holds at looked_up - 32. So code 96 must come out as table entry 0, the entry
    // for 32.
    return {what,
            game_blit_shape,
            {reg(D0, code), longword(0x59A, 0x5E740), word(0x5AA, 38), longword(PLANE_BYTES, 0x4280), word(0x1E9C, 8),
             word(0x1E9E, 8), word(0x1E9A, 0), word(0x1EAC, 0), longword(PLANE_OFFSETS, 0), longword(PLANE_OFFSETS + 4, 0x4280)},
            {reg(D0, bus_read8(game_glyph_numbers + looked_up - 32), 0xFF)}};
}

std::vector<EdgeCase> display_sound_cases()
{
    return {
        direction_case("direction 0", 0),
        direction_case("direction 8: y negated", 8),
        direction_case("direction 16: x negated, y not", 16),
        direction_case("direction 31", 31),
        direction_case("direction 40 as 8", 40),
        {"plane words 0, 3, 0, 0, 0, 0", BUILD_PLANE_MASKS, plane_words({0, 3, 0, 0, 0, 0}),
         {longword(PLANE_OFFSETS, 0x4280), longword(PLANE_OFFSETS + 4, 0x4280)}},
        {"plane words all 0", BUILD_PLANE_MASKS, plane_words({0, 0, 0, 0, 0, 0}),
         {longword(PLANE_OFFSETS, 0xFFFFFFFF), longword(PLANE_OFFSETS + 4, 0xFFFFFFFF)}},
        {"plane words 1, 2, 4, 4, 0, 0", BUILD_PLANE_MASKS, plane_words({1, 2, 4, 4, 0, 0}),
         {longword(PLANE_OFFSETS, 0), longword(PLANE_OFFSETS + 4, 0x4280)}},
        glyph_case("glyph of 'A'", 'A', 'A'),
        glyph_case("character code 96 printed as 32", 96, 32),
    };
}

// ---- Hero and objects --------------------------------------------------------------------------

constexpr uint32_t COUNT_OF_TYPE = 0x141F4, MAP_TILE_OFFSET = 0x14E60, ITEM_IN_VIEW = 0x1490C;
// Type record 5: the types' base plus five records.
constexpr uint32_t TYPE_5 = game_object_types + 5 * GameObjectType::size;
constexpr uint32_t SLOT_2 = 0x1490;
constexpr uint32_t MAP = 0x30000;
constexpr uint32_t LEVEL_ENTRY = 0x1F8C;

// Slots 0 and 1 live (type 3), the rest free; slot 2 holding 0xAB in its unused bytes; type 5
// 48 x 32 with frame delay 7, centred, not snapped to the floor.
std::vector<EdgeValue> two_objects()
{
    // The first word of each slot marks it: 3 for slots 0 and 1, 0xFFFF for the rest. The count is
    // 2, and bytes 27 and 39 of SLOT_2 are 0xAB so the spawn cases can check they survive.
    std::vector<EdgeValue> v;
    for (uint32_t slot = 0; slot < game_object_slots; slot++)
        v.push_back(word(game_object_address(slot), slot < 2 ? 0x0003 : 0xFFFF));
    return v + std::vector{word(game_object_count, 2), byte(SLOT_2 + 27, 0xAB), byte(SLOT_2 + 39, 0xAB),
                           word(TYPE_5 + GameObjectType::width, 48), word(TYPE_5 + GameObjectType::height, 32),
                           byte(TYPE_5 + GameObjectType::frame_delays, 7), byte(TYPE_5 + GameObjectType::move_flags, 0),
                           word(TYPE_5 + GameObjectType::no_vertical, 1)};
}

std::vector<EdgeValue> all_objects()
{
    std::vector<EdgeValue> v;
    // Every slot is live and the count is 32, so spawning must find no free slot.
    for (uint32_t slot = 0; slot < game_object_slots; slot++) v.push_back(word(game_object_address(slot), 0x0003));
    return v + std::vector{word(game_object_count, 32)};
}

std::vector<EdgeValue> all_items()
{
    std::vector<EdgeValue> v;
    // Every item slot holds 0xE001 and the count is 32, so creation must find no room.
    for (uint32_t slot = 0; slot < game_item_slots; slot++) v.push_back(word(game_item_address(slot), 0xE001));
    return v + std::vector{word(game_item_count, 32)};
}

// A map 4 cells by 3 rows: column 1 floor in rows 0 and 1, column 2 in rows 1 and 2, column 3 in
// row 2; tile 1 has floor height 4 in every column.
std::vector<EdgeValue> small_map()
{
    // Rows are 8 bytes (four words) apart, matching the row offsets 0, 8 and 16. The cells meant
    // to be empty are written 0 explicitly, and so is the probe's cell-floor word, rather than
    // left as the boot left them.
    return {longword(game_map_ptr, MAP), word(game_map_width, 4), word(game_map_height, 3), word(game_map_bytes, 24),
            word(game_map_row_offsets, 0), word(game_map_row_offsets + 2, 8), word(game_map_row_offsets + 4, 16),
            longword(game_tile_attributes + 4, 0x00004444),
            word(MAP + 2, 0x2001), word(MAP + 8 + 2, 0x2001), word(MAP + 8 + 4, 0x2001), word(MAP + 16 + 4, 0x2001),
            word(MAP + 16 + 6, 0x2001), word(MAP + 16 + 2, 0), word(MAP + 8 + 6, 0), word(MAP + 4, 0), word(MAP + 6, 0),
            word(game_probe_cell_floor, 0)};
}

EdgeCase probe_case(const char* what, uint16_t x, uint16_t y, std::vector<EdgeValue> expected)
{
    // Every probe case gets the same map, with D2 given as 16 alongside the point.
    return {what, game_probe_floor, small_map() + std::vector{reg(D0, x), reg(D1, y), reg(D2, 16)}, expected};
}

// An item with a level entry at (x, 60), the camera at (100, 50), a 16 x 16 box.
std::vector<EdgeValue> item_in_view(uint16_t x)
{
    // One live item whose level entry holds x, 60 and 0xFFFF. It is neither visible nor ridden,
    // the camera is at (100, 50) and the box is 16 by 16.
    return {word(game_items, 0xE001), longword(game_items + GameItem::level_entry, LEVEL_ENTRY),
            byte(game_items + GameItem::visible, 0), byte(game_items + GameItem::ridden, 0),
            word(game_item_count, 1), word(LEVEL_ENTRY, x), word(LEVEL_ENTRY + 2, 60), word(LEVEL_ENTRY + 4, 0xFFFF),
            word(game_camera_x, 100), word(game_camera_y, 50), word(game_view_box_w, 16), word(game_view_box_h, 16)};
}

std::vector<EdgeCase> hero_objects_cases()
{
    const std::vector<EdgeValue> at_100_200 = {reg(D4, 100), reg(D5, 200)};
    return {
        {"spawn with slots 0 and 1 live fills slot 2", game_spawn_object, two_objects() + at_100_200 + std::vector{reg(D6, 0x0005)},
         {reg(A0, SLOT_2), reg(D7, 29, 0xFFFF), reg(A1, TYPE_5), reg(D6, 5 * 64), word(game_object_count, 3),
          word(SLOT_2, 0x0005), word(SLOT_2 + 2, 100), word(SLOT_2 + 6, 200), byte(SLOT_2 + 25, 7), byte(SLOT_2 + 26, 4),
          byte(SLOT_2 + 27, 0xAB), byte(SLOT_2 + 39, 0xAB), longword(SLOT_2 + 32, 0)}},
        {"spawn of type word 0xF405 faces right", game_spawn_object, two_objects() + at_100_200 + std::vector{reg(D6, 0xF405)},
         {word(SLOT_2, 0xF405), byte(SLOT_2 + 26, 8)}},
        {"spawn of type word 0xF005 faces left", game_spawn_object, two_objects() + at_100_200 + std::vector{reg(D6, 0xF005)},
         {byte(SLOT_2 + 26, 4)}},
        {"centred spawn of a 48 x 32 type at (100, 200)", game_spawn_object_centred,
         two_objects() + at_100_200 + std::vector{reg(D6, 0x0005)}, {word(SLOT_2 + 2, 84), word(SLOT_2 + 6, 184)}},
        {"spawn into a full table hands back the spare record", game_spawn_object,
         all_objects() + at_100_200 + std::vector{reg(D6, 0x0005)},
         {reg(A0, host_spare_object), reg(D7, 0xFFFF, 0xFFFF), word(game_object_count, 32)}},
        {"count of type 0xFF counts the free slots", COUNT_OF_TYPE, two_objects() + std::vector{reg(D0, 0xFF)},
         {reg(D6, 30), reg(A6, game_object_count), reg(D7, 0xFFFF, 0xFFFF)}},
        {"tile offset of (0x123, 0x45) in a map 20 wide", MAP_TILE_OFFSET,
         {reg(D4, 0x123), reg(D5, 0x45), word(game_map_width, 20)}, {reg(D4, 36, 0xFFFF), reg(D5, 196, 0xFFFF)}},
        probe_case("floor with floor above and nothing below: bit 15", 20, 0, {reg(D7, 0x8004, 0xFFFF), reg(D6, 0xFFF4, 0xFFFF)}),
        probe_case("floor in the last row, the cell below outside", 36, 16, {reg(D7, 20, 0xFFFF), reg(D6, 4, 0xFFFF)}),
        probe_case("empty foot cell, floor below", 52, 0, {reg(D7, 20, 0xFFFF), word(game_probe_cell_floor, 0x2001)}),
        probe_case("foot row right below the map: the last row above", 52, 32, {reg(D7, 0, 0xFFFF), reg(D6, 20, 0xFFFF)}),
        {"item entry at camera x + 304 is in view", ITEM_IN_VIEW, item_in_view(404),
         {word(game_items, 0xE001), byte(game_items + GameItem::visible, 0xFF), reg(A6, LEVEL_ENTRY)}},
        {"item entry at camera x + 305 is retired", ITEM_IN_VIEW, item_in_view(405),
         {word(game_items, 0), word(game_item_count, 0), word(LEVEL_ENTRY + 4, 0xE001), byte(game_items + GameItem::visible, 0xFF)}},
        {"item creation into a full table hands back the spare record", game_item_create,
         all_items() + std::vector{reg(D0, 0xE005), reg(D6, 0x25E0C)},
         {reg(A6, host_spare_item), reg(D1, 0xFFFF, 0xFFFF), word(game_item_count, 32)}},
    };
}

// Cases are built by a function, not held as data, because several expectations read the game's
// tables from memory and need a booted machine.
struct Area {
    const char* name;
    std::vector<EdgeCase> (*cases)();
};
// One entry per area; ACCEPTANCE_EDGE_AREAS sizes it, and acceptance_game_check_count counts one
// report line per entry.
const Area areas[ACCEPTANCE_EDGE_AREAS] = {
    {"system and flow", system_flow_cases},
    {"display and sound", display_sound_cases},
    {"hero and objects", hero_objects_cases},
};

}  // namespace

void acceptance_game_edges(const std::string& disk, AcceptanceReport& report)
{
    // The translated path runs only when the program carries a translation.
    std::vector<CodePath> paths = {CodePath::interpreted};
    if (acceptance_translation_built()) paths.push_back(CodePath::translated);
    for (const Area& area : areas) {
        const std::string name = std::string(area.name) + " edge cases";
        std::vector<std::string> failures;
        size_t count = 0;
        std::string error;
        for (CodePath path : paths) {
            // A failed boot leaves its message in error and stops this area's paths. That message
            // is then reported instead of any failures gathered so far.
            if (!acceptance_boot(disk, path, error)) break;
            // The machine right after the boot, reloaded before each case so that no case sees
            // another's registers or memory.
            const std::vector<uint8_t> start = acceptance_save();
            // Built again for each path after that path's boot, so table-derived expectations read
            // the machine just booted.
            const std::vector<EdgeCase> cases = area.cases();
            count = cases.size();
            for (const EdgeCase& c : cases) {
                std::string why;
                if (!acceptance_load(start, why)) {
                    failures.push_back(std::string(acceptance_path_name(path)) + ": the booted machine does not load: " + why);
                    // A start state that does not load ends this path's cases; the other path
                    // still runs.
                    break;
                }
                why = acceptance_run_case(c);
                if (!why.empty()) failures.push_back(std::string(acceptance_path_name(path)) + ", " + c.what + ": " + why);
            }
        }
        if (!error.empty()) {
            acceptance_fail(report, name, error);
            continue;
        }
        if (failures.empty()) {
            acceptance_ok(report, name,
                          std::to_string(count) + " cases, " + (paths.size() > 1 ? "interpreted and translated" : "interpreted only"));
            continue;
        }
        // The run count is cases times paths: 20 system cases on both paths give "n of 40".
        acceptance_fail(report, name, std::to_string(failures.size()) + " of " + std::to_string(count * paths.size()) + " runs differ");
        // Each failure goes on its own line, indented under the area's report line.
        for (const std::string& f : failures) std::printf("          %s\n", f.c_str());
    }
}
