#include <gtest/gtest.h>

#include "game/code_table.h"
#include "game/game_addresses.h"

#include <string>
#include <vector>

namespace {

using enum GameCodeKind;
constexpr uint8_t main_image = game_image_main;

std::vector<const GameCodeRow*> rows_of(const GameCodeArea& area, GameCodeKind kind)
{
    std::vector<const GameCodeRow*> found;
    for (const GameCodeRow& row : area.rows)
        if (row.kind == kind) found.push_back(&row);
    return found;
}

TEST(GameCodeTable, HasNoFaults)
{
    for (const std::string& fault : game_code_table_faults(game_code_areas)) ADD_FAILURE() << fault;
}

// Each check on a small table that breaks it once, and on rows that look alike but are sound.
TEST(GameCodeTable, ChecksReportEachFault)
{
    struct Case {
        const char* what;
        std::vector<GameCodeRow> rows;
        const char* fault;   // part of the expected line; null: no fault
    };
    const Case cases[] = {
        {"odd entry", {{routine, main_image, 0x501, 0, 0, "game_a"}}, "odd address"},
        {"odd string is fine", {{data, main_image, 0x15B8B, 0x15B90, 0, nullptr}}, nullptr},
        {"overlay address in the main image", {{entry, game_image_file_78, 0x500, 0, 0, nullptr}}, "outside its image"},
        {"past the main image", {{routine, main_image, 0x56958, 0x5695E, 1, "game_a"}}, "outside its image"},
        {"past overlay 0x78 only", {{data, game_images_files, 0x3709A, 0x3709D, 0, nullptr}}, "outside its image"},
        {"rows out of order",
         {{entry, main_image, 0x600, 0, 0, nullptr}, {entry, main_image, 0x5FE, 0, 0, nullptr}},
         "out of address order"},
        {"range ends before it begins", {{run, main_image, 0x600, 0x5FE, 1, nullptr}}, "ends before it begins"},
        {"run longer than a host function", {{run, main_image, 0x600, 0xC40, 401, nullptr}}, "more instructions"},
        {"name twice in one image",
         {{routine, main_image, 0x600, 0, 0, "game_a"}, {routine, game_images_all, 0x34410, 0, 0, "game_a"}},
         "name also at"},
        {"one name in disjoint images",
         {{data, game_image_file_78, 0x36DC4, 0x36DD3, 0, "game_a"}, {data, main_image, 0x36DD2, 0x36DE1, 0, "game_a"}},
         nullptr},
        {"range of an unknown routine", {{range, main_image, 0x600, 0x610, 3, "game_a"}}, "no routine of that name"},
        {"entry in an untranslated stretch",
         {{untranslated, main_image, 0x600, 0x61F, 0, nullptr}, {entry, main_image, 0x61E, 0, 0, nullptr}}, "holds"},
        {"routine range reaching into an untranslated stretch",
         {{routine, main_image, 0x5F0, 0x600, 4, "game_a"}, {untranslated, main_image, 0x600, 0x61F, 0, nullptr}},
         "holds"},
        {"untranslated in another image only",
         {{untranslated, game_images_files, 0x34DBA, 0x34DBF, 0, nullptr},
          {routine, main_image, 0x34DBA, 0, 0, "game_a"}},
         nullptr},
        {"run across data",
         {{run, main_image, 0x600, 0x640, 20, nullptr}, {data, main_image, 0x610, 0x611, 0, nullptr}}, "holds"},
        {"decode inside decoded data is fine",
         {{decoded_data, main_image, 0x600, 0x64F, 0, nullptr}, {decode, main_image, 0x640, 0x64E, 7, nullptr}},
         nullptr},
        {"hook inside a range",
         {{routine, main_image, 0x600, 0x640, 20, "game_a"}, {hook, main_image, 0x610, 0, 0, nullptr}},
         "lies inside"},
        {"hook at a range's first instruction",
         {{hook, main_image, 0x600, 0, 0, nullptr}, {routine, main_image, 0x600, 0x640, 20, "game_a"}}, nullptr},
        {"module total",
         {{module, main_image, 0x600, 0x6FF, 30, nullptr}, {routine, main_image, 0x600, 0x640, 20, "game_a"},
          {range, main_image, 0x650, 0x660, 9, "game_a"}},
         "totals 29"},
        {"module total in one of two images",
         {{module, game_images_files, 0x34410, 0x34500, 8, nullptr}, {run, game_images_files, 0x34410, 0x34420, 5, nullptr},
          {run, game_image_file_78, 0x34430, 0x34434, 3, nullptr}},
         "image 2 totals 5"},
        {"decoded stretch counts its runs only",
         {{decoded_data, main_image, 0xB500, 0xB505, 1, nullptr}, {run, main_image, 0xB500, 0xB500, 1, nullptr},
          {routine, main_image, 0xB502, 0xB552, 24, "game_a"}},
         nullptr},
        {"routine given by its bytes ends on an odd byte", {{routine, main_image, 0x600, 0x61F, 10, "game_a"}}, nullptr},
        {"data over a routine's last bytes",
         {{routine, main_image, 0x600, 0x61F, 10, "game_a"}, {data, main_image, 0x61E, 0x621, 0, nullptr}}, "holds"},
        {"odd last instruction of a run", {{run, main_image, 0x600, 0x611, 5, nullptr}}, "odd last instruction"},
        {"run stated by its start only", {{run, main_image, 0x600, 0, 0, nullptr}}, nullptr},
        {"run with a count but no end", {{run, main_image, 0x600, 0, 3, nullptr}}, "no end"},
        {"module whose rows state no counts carries its total alone",
         {{module, main_image, 0x600, 0x6FF, 30, nullptr}, {routine, main_image, 0x600, 0x640, 0, "game_a"}}, nullptr},
    };
    for (const Case& c : cases) {
        const GameCodeArea area{"fixture", c.rows};
        const GameCodeArea* table[] = {&area};
        std::vector<std::string> faults = game_code_table_faults(table);
        if (!c.fault) {
            EXPECT_TRUE(faults.empty()) << c.what << ": " << (faults.empty() ? "" : faults[0]);
            continue;
        }
        bool found = false;
        for (const std::string& f : faults) found |= f.find(c.fault) != std::string::npos;
        EXPECT_TRUE(found) << c.what << ": expected \"" << c.fault << "\"";
    }
}

// The data regions: 41 functions holding 3,865 entries, 19 of them handed to the interpreter;
// the nine long functions of the zero run form one chain, each ending where the next begins.
TEST(GameCodeTable, DataRegionsHoldTheirFunctions)
{
    std::vector<const GameCodeRow*> runs = rows_of(game_code_area_data_regions, run);
    uint32_t entries = 0;
    for (const GameCodeRow* r : runs) entries += r->count;
    EXPECT_EQ(runs.size(), 41u);
    EXPECT_EQ(entries, 3865u);
    EXPECT_EQ(rows_of(game_code_area_data_regions, interpreter_entry).size(), 19u);

    std::vector<const GameCodeRow*> chain;
    for (const GameCodeRow* r : runs)
        if (r->address >= 0x4620C && r->address <= 0x4940C) chain.push_back(r);
    ASSERT_EQ(chain.size(), 9u);
    for (size_t i = 0; i < chain.size(); i++) {
        uint32_t next = i + 1 < chain.size() ? chain[i + 1]->address : 0x49934;
        EXPECT_EQ(chain[i]->end + 4, next) << std::hex << chain[i]->address;
        EXPECT_EQ(chain[i]->end - chain[i]->address, 4 * (chain[i]->count - 1)) << std::hex << chain[i]->address;
    }
}

// The front-end scene's data in the main image, left to the data: the end text from 0x17B4B up
// to the band clear at 0x17B86, and the spawn list from 0x17CB6, 14-byte records and the end
// word, up to the scene objects' state routines at 0x17D60.
TEST(GameCodeTable, FrontEndSceneDataStandsBetweenItsRoutines)
{
    struct Expected {
        uint32_t address, next_code, record_bytes;
    } expected[] = {{0x17B4B, 0x17B86, 0}, {0x17CB6, 0x17D60, 14}};
    for (const Expected& e : expected) {
        const GameCodeRow* found = nullptr;
        for (const GameCodeRow* r : rows_of(game_code_area_system_flow, data))
            if (r->address == e.address) found = r;
        ASSERT_NE(found, nullptr) << std::hex << e.address;
        EXPECT_EQ(found->images, main_image);
        EXPECT_EQ(found->end + 1, e.next_code) << std::hex << e.address;
        if (e.record_bytes) {
            EXPECT_EQ((found->end + 1 - found->address - 2) % e.record_bytes, 0u);
        }
        bool code_follows = false;
        for (const GameCodeArea* area : game_code_areas)
            for (const GameCodeRow& r : area->rows) code_follows |= r.kind == routine && r.address == e.next_code;
        EXPECT_TRUE(code_follows) << std::hex << e.next_code;
    }
}

// The replay: twelve host functions in each overlay's map, five in the main program's copy,
// and the main copy's long run holding the files' eight runs there plus 35 instructions.
TEST(GameCodeTable, ReplayRunsPerImage)
{
    std::vector<const GameCodeRow*> runs = rows_of(game_code_area_display_sound, run);
    for (int image = 0; image < game_code_image_count; image++) {
        int functions = 0;
        for (const GameCodeRow* r : runs) functions += r->images >> image & 1;
        EXPECT_EQ(functions, image == 0 ? 5 : 12) << "image " << image;
    }
    int distinct = 0;
    for (const GameCodeRow* r : runs) distinct += r->address >= 0x34410;
    EXPECT_EQ(distinct, 19);   // 1 for all six, 3 main with 2-5, 1 main's own, 6 file 0x78's, 5 files', 3 for 2-5

    for (uint8_t file : {game_image_file_78, uint8_t(0x04)}) {
        uint32_t in_long_run = 0;
        for (const GameCodeRow* r : runs)
            if ((r->images & file) && r->address >= 0x34C5A && r->end <= 0x34F7A) in_long_run += r->count;
        EXPECT_EQ(in_long_run + 35, 235u);
    }
}

// Routines and tables that the host and the hooks know by address carry the same names here.
TEST(GameCodeTable, AgreesWithTheNamedAddresses)
{
    struct Known {
        uint32_t address;
        const char* name;
        GameCodeKind kind = routine;
    };
    const Known known[] = {
        {game_entry, "game_entry"},
        {game_restart, "game_restart"},
        {game_system_takeover, "game_system_takeover"},
        {game_interrupt_handlers[0], "game_irq_level1"},
        {game_interrupt_handlers[1], "game_irq_level2"},
        {game_interrupt_handlers[2], "game_irq_level3"},
        {game_interrupt_handlers[3], "game_irq_level4"},
        {game_interrupt_handlers[4], "game_irq_level5_6"},
        {game_loader_read_sectors, "game_loader_read_sectors"},
        {game_loader_load_packed, "game_loader_load_packed"},
        {game_loader_load, "game_loader_load"},
        {game_build_parallax, "game_build_parallax"},
        {game_object_on_screen_test, "game_object_on_screen_test"},
        {game_draw_list_add_bob, "game_draw_list_add_bob"},
        {game_item_in_view_test, "game_item_in_view_test"},
        {game_draw_list_add_item, "game_draw_list_add_item"},
        {game_shake_table, "game_shake_table", data},
        {game_flash_blue, "game_flash_blue"},
        {game_blit_shape, "game_blit_shape"},
        {game_angle_to_velocity, "game_angle_to_velocity"},
        {game_probe_floor, "game_probe_floor"},
        {game_spawn_object_centred, "game_spawn_object_centred"},
        {game_spawn_object, "game_spawn_object"},
        {game_spawn_object_linked, "game_spawn_object_linked"},
        {game_item_create, "game_item_create"},
        {game_spawn_object_high, "game_spawn_object_high"},
        {game_replay_next_event, "game_replay_next_event"},
        {game_replay_cmd_end, "game_replay_cmd_end"},
        {game_replay_cmd_call, "game_replay_cmd_call"},
        {game_replay_cmd_return, "game_replay_cmd_return"},
        {game_replay_cmd_repeat, "game_replay_cmd_repeat"},
        {game_replay_cmd_repeat_end, "game_replay_cmd_repeat_end"},
        {game_replay_tempo, "game_replay_tempo", data},
        {game_replay_stacks, "game_replay_buffers", data},
    };
    for (const Known& k : known) {
        bool found = false;
        for (const GameCodeArea* area : game_code_areas)
            for (const GameCodeRow& row : area->rows)
                found |= row.kind == k.kind && row.address == k.address && row.name && std::string(row.name) == k.name;
        EXPECT_TRUE(found) << k.name;
    }
    // The loader's three and the view's four translated routines begin host functions; the
    // seven mended routines are tested inside theirs.
    EXPECT_EQ(rows_of(game_code_area_hooks, hook).size(), 7u);
    EXPECT_EQ(rows_of(game_code_area_hooks, mended).size(), 7u);

    // The hooked view test returns through its last instruction, its RTS.
    for (const GameCodeRow* r : rows_of(game_code_area_hero_objects, routine))
        if (r->address == game_object_on_screen_test) {
            EXPECT_EQ(r->end, game_object_on_screen_test_return);
        }
    // The shake table proper ends where the forced scroll's first instruction begins.
    for (const GameCodeRow* r : rows_of(game_code_area_hero_objects, data))
        if (r->address == game_shake_table) {
            EXPECT_EQ(r->end + 1 - r->address, game_shake_table_bytes);
        }
}

// The collision code runs as the translation cuts it, the last run at the limit of a host
// function: the runs hold the instructions of the routines and decodes that begin in them. A
// range lying inside another routine's range shares its instructions and counts once.
TEST(GameCodeTable, CollisionRunsHoldTheirRoutines)
{
    const auto& rows = game_code_area_hero_objects.rows;
    auto shared = [&](const GameCodeRow& r) {
        for (const GameCodeRow& o : rows)
            if (o.kind == routine && o.end && o.address < r.address && r.end <= o.end) return true;
        return false;
    };
    uint32_t in_runs = 0, in_code = 0;
    for (const GameCodeRow& r : rows) {
        if (r.address < 0x1101A || r.address > 0x11924) continue;
        if (r.kind == run) in_runs += r.count;
        if (r.kind == routine || r.kind == decode || (r.kind == range && !shared(r))) in_code += r.count;
        if (r.kind == run && r.address == 0x11424) {
            EXPECT_EQ(r.count, game_code_max_run);
        }
    }
    EXPECT_EQ(in_runs, 348u + 3 + 1 + 400);
    EXPECT_EQ(in_code, in_runs);
}

// The copy of the object code stands 0x37C5E above the code it copies: its table slots copy
// table slots, its decoded tables copy decoded tables, and a stretch of it copies code inside a
// routine, or whole routines whose instructions it holds.
TEST(GameCodeTable, ObjectCodeCopyStandsAboveItsModel)
{
    constexpr uint32_t copy_offset = 0x37C5E;
    const auto& rows = game_code_area_hero_objects.rows;
    int stretches = 0;
    for (const GameCodeRow& c : rows) {
        if (c.address < 0x4B116 || c.kind == untranslated || c.kind == decoded_data || c.kind == entry) continue;
        uint32_t model = c.address - copy_offset;
        uint32_t model_end = (c.end ? c.end : c.address) - copy_offset;
        bool same = false, inside = false, starts = false, ends = false;
        uint32_t whole = 0;
        for (const GameCodeRow& m : rows) {
            if (m.address >= 0x4B116) continue;
            same |= m.kind == c.kind && m.address == model && m.end == (c.end ? model_end : 0) && m.count == c.count;
            if (m.kind != routine && m.kind != range) continue;
            inside |= m.end && m.address <= model && model_end <= m.end;
            if (m.address >= model && m.address <= model_end) {
                whole += m.count;
                starts |= m.address == model;
                ends |= m.end == model_end;
            }
        }
        stretches += c.kind == routine || c.kind == jump_target;
        if (c.kind == routine) {
            if (!inside) {
                EXPECT_TRUE(starts && ends) << std::hex << c.address;
                EXPECT_EQ(whole, c.count) << std::hex << c.address;
            }
        } else {
            // A decode of the copy may lie inside code whose model has none listed.
            EXPECT_TRUE(same || (c.kind == decode && inside)) << std::hex << c.address;
        }
    }
    EXPECT_EQ(stretches, 10);   // the two decoded tables lie at the head of two of them
}

}   // namespace
