#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "chipset/chip.h"
#include "cpu/cpu.h"
#include "cpu/cpu_state.h"
#include "cpu/recomp/code_image.h"
#include "cpu/recomp/hooks.h"
#include "game/code_table.h"
#include "game/game_addresses.h"
#include "host/game/boot.h"
#include "host/disk/disk_image.h"
#include "host/game/mends.h"
#include "tests/host/disk_support.h"
#include "tests/support/test_support.h"
#include "tools/diskkit/diskkit.h"

#include "mends_direction/translated.h"
#include "mends_floor_probe/translated.h"
#include "mends_glyph/translated.h"
#include "mends_item_create/translated.h"
#include "mends_spawn/translated.h"
#include "mends_tempo/translated.h"
#include "mends_voice_stack/translated.h"

#include <algorithm>
#include <cstring>

// Each fault is reproduced by a 68000 program (tests/m68k/mends) that holds the game's routine
// at the game's address, following the routine's steps, and a driver that calls it the way the
// game's callers do. The program boots from a kit disk with the wide view's routines in place,
// so the boot hooks the mends as it would for the game. Every test runs twice: interpreted, and
// with the program's translation (made at build time, tests/host/game/mends/translations.cmake).

namespace {

constexpr uint32_t DONE = 0x70FFE;   // the drivers set this word when they are through
constexpr uint32_t OUT = 0x70000;    // and store their registers from here
constexpr uint32_t DRIVER = 0x500;

struct Translation {
    const char* program;
    const CodeImage* const* table;
    const int32_t* count;
};
const Translation translations[] = {
    {"direction", &mends_direction::code_images, &mends_direction::code_image_count},
    {"floor_probe", &mends_floor_probe::code_images, &mends_floor_probe::code_image_count},
    {"glyph", &mends_glyph::code_images, &mends_glyph::code_image_count},
    {"item_create", &mends_item_create::code_images, &mends_item_create::code_image_count},
    {"spawn", &mends_spawn::code_images, &mends_spawn::code_image_count},
    {"tempo", &mends_tempo::code_images, &mends_tempo::code_image_count},
    {"voice_stack", &mends_voice_stack::code_images, &mends_voice_stack::code_image_count},
};

// The parameter: true = translated.
class Mends : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override
    {
        disk_image.clear();
        chip_reset();
        recomp_clear_images();
    }
    // Boots the program with the pokes, on the test's path. Pokes the build's disk lacks run
    // interpreted there.
    void boot(const std::string& program, const std::vector<KitPoke>& pokes = {})
    {
        if (GetParam()) {
            const Translation* t = nullptr;
            for (const Translation& candidate : translations)
                if (program == candidate.program) t = &candidate;
            ASSERT_NE(t, nullptr) << program;
            recomp_set_image_table(*t->table, *t->count);
            recomp_set_image_source(boot_disk_image_source);
        } else {
            recomp_clear_images();
        }
        const KitBytes main = kit_main_program(load_m68k_program("mends/" + program), true, pokes);
        std::string error;
        const bool booted = boot_from_disk(scratch.write("disk.adf", kit_game_adf(main)), error);
        recomp_clear_images();
        ASSERT_TRUE(booted) << error;
        recomp_clear_interpreted_counts();
    }
    // The game as it is, without the mends.
    static void unmend()
    {
        for (uint32_t address : host_mend_addresses()) recomp_set_hook(address, 0);
        for (uint32_t address : host_mend_inner_addresses()) recomp_set_hook(address, 0);
    }
    // Runs raster lines until the driver is through (a few frames at most).
    void run()
    {
        for (int line = 0; line < 313 * 8 && game_read16(DONE) == 0; line++) cpu_run(454);
        ASSERT_EQ(game_read16(DONE), 1) << "the driver did not finish";
        // The driver ran as its path has it.
        if (GetParam()) EXPECT_EQ(recomp_interpreted_count(DRIVER), 0u) << "the driver ran interpreted";
        else EXPECT_GT(recomp_interpreted_count(DRIVER), 0u);
    }
    static void fill(uint32_t address, uint32_t count, uint8_t value)
    {
        for (uint32_t i = 0; i < count; i++) game_write8(address + i, value);
    }
    static bool all_bytes(uint32_t address, uint32_t count, uint8_t value)
    {
        for (uint32_t i = 0; i < count; i++)
            if (game_read8(address + i) != value) return false;
        return true;
    }
    static uint32_t out_long(int index) { return game_read32(OUT + 4 * uint32_t(index)); }
    ScratchFolder scratch;
};

// ---- Spawn into a full object table --------------------------------------------------------

constexpr uint32_t SPAWN_CASE = 0x70100;
constexpr uint32_t TYPE_5 = game_object_types + 5 * GameObjectType::size;
// The spawn fixture's registers as stored: D0-D7, A0-A2.
enum SpawnOut { D0, D1, D2, D3, D4, D5, D6, D7, A0, A1, A2 };

// 32 live objects (each record's bytes 0x10 + slot, type 5), both counts, the first item
// record and the spare stretch as something else left them; type 5 is 48 x 32 and centred.
void fill_objects()
{
    for (uint32_t slot = 0; slot < game_object_slots; slot++) {
        for (uint32_t i = 0; i < GameObject::size; i++) game_write8(game_object_address(slot) + i, uint8_t(0x10 + slot));
        game_write8(game_object_address(slot) + GameObject::type, 5);
    }
    game_write16(game_object_count, 32);
    game_write16(game_object_count_last, 31);
    for (uint32_t i = 0; i < GameItem::size; i++) game_write8(game_items + i, 0x5A);
    for (uint32_t a = host_spare_item; a < 0x7FFFC; a++) game_write8(a, 0xEE);
    game_write16(TYPE_5 + GameObjectType::width, 48);
    game_write16(TYPE_5 + GameObjectType::height, 32);
}

bool objects_untouched()
{
    for (uint32_t slot = 0; slot < game_object_slots; slot++)
        for (uint32_t i = 0; i < GameObject::size; i++)
            if (game_read8(game_object_address(slot) + i) != (i == GameObject::type ? 5 : 0x10 + slot)) return false;
    return true;
}

// The spawn's bytes, where the second copy of the object code holds them.
KitPoke spawn_high_copy()
{
    const KitBytes program = load_m68k_program("mends/spawn");
    const uint32_t from = game_spawn_object - KIT_ENTRY_ADDRESS;
    return {game_spawn_object_high, KitBytes(program.begin() + from, program.begin() + from + game_spawn_code_bytes)};
}

TEST_P(Mends, FullObjectTableHandsTheCallersTheSpareRecord)
{
    // Entered at the spawn, at the centred spawn (whose placement then writes x and y through
    // A0 too) and at the second copy.
    struct Case {
        const char* entry;
        uint16_t selector;
        uint16_t x, y;   // the spare record's x and y words after the callers' writes
    } cases[] = {
        {"spawn", 0, uint16_t(0 - 8), 0},
        {"centred spawn", 1, uint16_t(0 - (48 - 16) / 2 - 8), uint16_t(0 - (32 - 16))},
        {"second copy", 2, uint16_t(0 - 8), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        boot("spawn", {spawn_high_copy()});
        fill_objects();
        game_write16(SPAWN_CASE, c.selector);
        run();

        // Nothing made, nothing of the table, its counts or the items touched.
        EXPECT_TRUE(objects_untouched());
        EXPECT_EQ(game_read16(game_object_count), 32);
        EXPECT_EQ(game_read16(game_object_count_last), 31);
        EXPECT_TRUE(all_bytes(game_items, GameItem::size, 0x5A));
        // The failure exit as the game leaves it, A0 at the spare record.
        EXPECT_EQ(out_long(A0), host_spare_object);
        EXPECT_EQ(out_long(D7), 0x7777FFFFu);
        EXPECT_EQ(out_long(D6), 0x66660005u);
        EXPECT_EQ(out_long(A1), TYPE_5);
        EXPECT_EQ(out_long(A2), 0u);
        EXPECT_EQ(out_long(D1), 0x11110000u);
        EXPECT_EQ(out_long(D5) & 0xFFFF, 200u);
        // The callers' writes landed in a fresh free record.
        const uint32_t spare = host_spare_object;
        EXPECT_EQ(game_read16(spare + GameObject::type_word), 0xFFFF);
        EXPECT_EQ(game_read16(spare + GameObject::x), c.x);
        EXPECT_EQ(game_read16(spare + GameObject::y), c.y);
        EXPECT_EQ(game_read32(spare + GameObject::speed_y), 0xFFF8FFFFu);
        EXPECT_EQ(game_read8(spare + GameObject::mode), 8);
        EXPECT_EQ(game_read32(spare + GameObject::link), 0u);
        EXPECT_TRUE(all_bytes(host_spare_item, host_spare_object - host_spare_item, 0xEE)) << "spare item untouched";
    }
}

TEST_P(Mends, FixtureWritesOverTheCountsAndTheFirstItemWithoutTheMend)
{
    boot("spawn");
    unmend();
    fill_objects();
    run();
    EXPECT_EQ(out_long(A0), game_object_count);
    EXPECT_EQ(game_read16(game_object_count_last), uint16_t(31 - 8));
    EXPECT_FALSE(all_bytes(game_items, GameItem::size, 0x5A));
}

TEST_P(Mends, SpawnWithAFreeSlotRunsAsTheGameDoes)
{
    boot("spawn");
    fill_objects();
    game_write8(game_object_address(7) + GameObject::type, 0xFF);
    run();
    const uint32_t slot = game_object_address(7);
    EXPECT_EQ(out_long(A0), slot);
    EXPECT_EQ(out_long(D7) & 0xFFFF, 31u - 7);
    EXPECT_EQ(game_read16(game_object_count), 33);
    EXPECT_EQ(game_read16(slot + GameObject::x), 100 - 8);
    EXPECT_TRUE(all_bytes(host_spare_item, 0x7FFFC - host_spare_item, 0xEE));
}

TEST_P(Mends, SecondCopyOverwrittenIsLeftToWhatIsThere)
{
    // A section's tile graphics over the copy: its code is no longer the spawn.
    const KitPoke other = {game_spawn_object_high, {0x7E, 0x4D,                // MOVEQ #77,D7
                                                   0x41, 0xF8, 0x19, 0x40,    // LEA $1940.W,A0
                                                   0x4E, 0x75}};              // RTS
    boot("spawn", {other});
    fill_objects();
    game_write16(SPAWN_CASE, 2);
    run();
    EXPECT_EQ(out_long(D7), 77u);
    EXPECT_EQ(out_long(A0), game_object_count);
    EXPECT_TRUE(all_bytes(host_spare_item, 0x7FFFC - host_spare_item, 0xEE));
}

// ---- Item creation into a full item table -----------------------------------------------------

constexpr uint32_t FLASHES = 0x70F00;
constexpr uint32_t ITEM_VARIABLES = game_item_count;   // count, view box, speed scratch ...
constexpr uint32_t ITEM_VARIABLES_END = 0x1E70;

void fill_items()
{
    for (uint32_t slot = 0; slot < game_item_slots; slot++) {
        for (uint32_t i = 0; i < GameItem::size; i++) game_write8(game_item_address(slot) + i, uint8_t(0x20 + slot));
    }
    for (uint32_t a = ITEM_VARIABLES; a < ITEM_VARIABLES_END; a++) game_write8(a, 0x77);
}

TEST_P(Mends, FullItemTableFlashesAndHandsTheCallerTheSpareRecord)
{
    boot("item_create");
    fill_items();
    run();
    EXPECT_EQ(game_read16(FLASHES), 1) << "the game's blue flash";
    for (uint32_t slot = 0; slot < game_item_slots; slot++)
        EXPECT_TRUE(all_bytes(game_item_address(slot), GameItem::size, uint8_t(0x20 + slot))) << slot;
    EXPECT_TRUE(all_bytes(ITEM_VARIABLES, ITEM_VARIABLES_END - ITEM_VARIABLES, 0x77));
    // D0-D7, A0-A6 as stored: D1.w ran out, A6 at the spare record, the rest kept.
    EXPECT_EQ(game_read32(OUT + 4 * 1) & 0xFFFF, 0xFFFFu);
    EXPECT_EQ(game_read32(OUT + 4 * 14), host_spare_item);
    EXPECT_EQ(game_read32(OUT + 4 * 8), 0x1234u);
    EXPECT_EQ(game_read32(OUT + 4 * 0) & 0xFFFF, 0xE005u);
    EXPECT_EQ(game_read16(host_spare_item + GameItem::word), 0);
    EXPECT_EQ(game_read16(host_spare_item + GameItem::counter_1), 12);
}

TEST_P(Mends, FixtureWritesIntoTheVariablesBehindTheItemsWithoutTheMend)
{
    boot("item_create");
    unmend();
    fill_items();
    run();
    EXPECT_EQ(game_read32(OUT + 4 * 14), game_item_count);
    EXPECT_EQ(game_read16(game_item_count + GameItem::counter_1), 12) << "the rise counter at 0x1E66";
}

TEST_P(Mends, ItemCreationWithAFreeRecordRunsAsTheGameDoes)
{
    boot("item_create");
    fill_items();
    game_write16(game_item_address(30) + GameItem::word, 0);
    run();
    EXPECT_EQ(game_read16(FLASHES), 0);
    EXPECT_EQ(game_read32(OUT + 4 * 14), game_item_address(30));
    EXPECT_EQ(game_read16(game_item_address(30) + GameItem::word), 0xE005);
    EXPECT_EQ(game_read16(game_item_address(30) + GameItem::counter_1), 12);
}

// ---- The replay's tempo command -------------------------------------------------------------

constexpr uint32_t RESTARTED = 0x70F00;
constexpr uint32_t PARAMETER = 0x70F80;

TEST_P(Mends, TempoOfZeroEndsAsTheDivideLeavesItInsteadOfRestarting)
{
    struct Case {
        uint8_t parameter;
        uint16_t tempo;
    } cases[] = {{0, 750}, {1, 750}, {3, 250}, {255, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.parameter));
        boot("tempo");
        game_write8(PARAMETER, c.parameter);
        game_write32(0x70104, PARAMETER);
        run();
        EXPECT_EQ(game_read16(RESTARTED), 0);
        EXPECT_EQ(game_read16(game_replay_tempo), c.tempo);
        EXPECT_EQ(game_read32(OUT), PARAMETER + 1) << "A2 past the parameter";
        EXPECT_EQ(game_read32(OUT + 4), 0x300u) << "the exception's frame gone";
        EXPECT_EQ(game_read16(OUT + 8) & 0xFF00, 0x2700) << "supervisor, mask as before";
    }
}

TEST_P(Mends, OtherZeroDividesStillRestartTheGame)
{
    // Without the mend the tempo command restarts the game; a zero divide outside the replay
    // restarts it with the mend too, as the game's vectors mean it to.
    boot("tempo");
    unmend();
    game_write32(0x70104, PARAMETER);
    for (int line = 0; line < 313 && game_read16(RESTARTED) == 0; line++) cpu_run(454);
    EXPECT_EQ(game_read16(RESTARTED), 1);
    EXPECT_EQ(game_read16(game_replay_tempo), 0x1234);

    boot("tempo");
    game_write16(0x70102, 1);
    for (int line = 0; line < 313 && game_read16(RESTARTED) == 0; line++) cpu_run(454);
    EXPECT_EQ(game_read16(RESTARTED), 1);
}

// ---- The replay's voice stacks --------------------------------------------------------------

// The voice_stack fixture's command bytes and sequences 0 and 1.
constexpr uint8_t CALL = 0x80, RETURN = 0x84, REPEAT = 0x88, REPEAT_END = 0x8C, REPEAT_ONCE = 0x90, DROP = 0x94,
                  END = 0x98;
constexpr uint32_t SEQUENCES = 0x369D2;
constexpr uint32_t SEQUENCE_0 = 0x71000, SEQUENCE_1 = 0x71800;
constexpr uint32_t NOTES = 0x70400, NOTES_END = 0x70300;
// The areas of the four stacks, the tempo word below them and the busy byte and beyond above.
constexpr uint32_t STACKS_FROM = game_replay_tempo, STACKS_TO = game_replay_busy + 6;

uint32_t stack_low(int voice) { return game_replay_stacks + game_replay_stack_bytes * uint32_t(voice); }
uint32_t stack_high(int voice) { return stack_low(voice) + game_replay_stack_bytes; }

// The parts one after the other, each `times` times.
std::vector<uint8_t> joined(std::initializer_list<std::pair<std::vector<uint8_t>, int>> parts)
{
    std::vector<uint8_t> all;
    for (const auto& [part, times] : parts)
        for (int i = 0; i < times; i++) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Voice `voice`'s turn from A3 on sequence 0; the four areas hold 0xA5 as the init would not
// leave them, the tempo 0x1234.
void start_voice(int voice, uint32_t a3, const std::vector<uint8_t>& sequence_0,
                 const std::vector<uint8_t>& sequence_1 = {})
{
    game_write32(SEQUENCES, SEQUENCE_0);
    game_write32(SEQUENCES + 4, SEQUENCE_1);
    for (size_t i = 0; i < sequence_0.size(); i++) game_write8(SEQUENCE_0 + uint32_t(i), sequence_0[i]);
    for (size_t i = 0; i < sequence_1.size(); i++) game_write8(SEQUENCE_1 + uint32_t(i), sequence_1[i]);
    for (uint32_t a = STACKS_FROM; a < STACKS_TO; a++) game_write8(a, 0xA5);
    game_write16(game_replay_tempo, 0x1234);
    game_write32(0x70100, game_replay_voices + game_replay_voice_bytes * uint32_t(voice));
    game_write32(0x70104, a3);
    game_write32(0x70108, SEQUENCE_0);
}
std::vector<uint8_t> notes_played()
{
    std::vector<uint8_t> notes;
    for (uint32_t a = NOTES; a < game_read32(NOTES_END); a++) notes.push_back(game_read8(a));
    return notes;
}
// Every byte around the stacks but those of the voice's own area as the fixture left it.
bool outside_the_area_as_before(int voice)
{
    if (game_read16(game_replay_tempo) != 0x1234 || game_read8(game_replay_busy) != 0xFF) return false;
    for (uint32_t a = game_replay_stacks; a < STACKS_TO; a++)
        if ((a < stack_low(voice) || a >= stack_high(voice)) && a != game_replay_busy && game_read8(a) != 0xA5)
            return false;
    return true;
}

TEST_P(Mends, VoiceStacksStayInsideTheirAreas)
{
    // Call entries take 4 bytes, repeat entries 6 (the count word over the loop start); an area
    // holds 128. A call without room is passed over, a repeat without room plays its body once
    // and its repeat end goes on, and so does every push while such a repeat is open. A return
    // on an empty stack ends the voice; a repeat end or drop without an entry goes on.
    struct Case {
        const char* what;
        int voice;
        uint32_t room;   // A3 - the area's start
        std::vector<uint8_t> sequence_0, sequence_1, notes;
        uint32_t a2;     // at the end command, from sequence 0
    } cases[] = {
        {"a call on a full stack, over the tempo word", 0, 0, {CALL, 1, 2, END}, {9, RETURN}, {2}, 4},
        {"32 calls fill the area, the 33rd is passed over, the last return ends the voice", 0, 128,
         {1, CALL, 0, 2, RETURN}, {}, joined({{{1}, 33}, {{2}, 33}}), 5},
        {"a repeat with room plays its body count + 1 times", 1, 6, {REPEAT, 3, 1, REPEAT_END, 2, END}, {},
         {1, 1, 1, 1, 2}, 6},
        {"a repeat without room plays it once", 1, 4, {REPEAT, 3, 1, REPEAT_END, 2, END}, {}, {1, 2}, 6},
        {"a call that would fit inside a dropped repeat is passed over too", 2, 4,
         {REPEAT, 1, CALL, 1, 3, REPEAT, 2, 4, REPEAT_END, REPEAT_END, 5, END}, {9, RETURN}, {3, 4, 5}, 12},
        {"a count-0 repeat without room, and the drop that ends it", 2, 4, {REPEAT_ONCE, 1, DROP, 2, END}, {},
         {1, 2}, 5},
        {"a repeat end or drop on an empty stack goes on", 3, 128, {1, REPEAT_END, 2, DROP, 3, END}, {}, {1, 2, 3},
         6},
        {"a repeat end over a call entry alone goes on", 0, 128, {CALL, 1, 4, END}, {1, REPEAT_END, 2, RETURN},
         {1, 2, 4}, 4},
        {"a return on an empty stack ends the voice", 3, 128, {1, RETURN, 2, END}, {}, {1}, 2},
        {"21 repeats fill the area under the busy byte, the 22nd plays once in each pass", 3, 128,
         joined({{{REPEAT, 0}, 20}, {{REPEAT, 2, REPEAT, 1, 5, REPEAT_END, 6, REPEAT_END}, 1}, {{REPEAT_END}, 20},
                 {{7, END}, 1}}),
         {}, {5, 6, 5, 6, 5, 6, 7}, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        boot("voice_stack");
        const uint32_t a3 = stack_low(c.voice) + c.room;
        start_voice(c.voice, a3, c.sequence_0, c.sequence_1);
        run();
        EXPECT_EQ(notes_played(), c.notes);
        EXPECT_EQ(game_read32(OUT), SEQUENCE_0 + c.a2) << "A2 past the end command";
        EXPECT_EQ(game_read32(OUT + 4), a3) << "A3 back where the turn began";
        EXPECT_TRUE(outside_the_area_as_before(c.voice));
        EXPECT_TRUE(all_bytes(host_voice_stack_drops, 16, 0)) << "every dropped repeat ended";
        // The handlers ran on the test's path, hooked inside their host functions.
        const bool interpreted = recomp_interpreted_count(game_replay_next_event) > 0;
        EXPECT_EQ(interpreted, !GetParam());
    }
}

TEST_P(Mends, VoiceStackFixtureOverflowsIntoTheTempoWithoutTheMend)
{
    boot("voice_stack");
    unmend();
    start_voice(0, stack_low(0), {CALL, 1, 2, END}, {RETURN});
    run();
    // The call pushed the position after its number, 0x71002, as the long at 0x34F7E.
    EXPECT_EQ(game_read16(game_replay_tempo), 0x1002);
    EXPECT_EQ(notes_played(), std::vector<uint8_t>{2});
}

TEST_P(Mends, DroppedRepeatsOfAnEarlierStackAreForgotten)
{
    // A count left standing for the area's last bytes (the effect start then set A3 afresh):
    // the next repeat, with room, is the game's own.
    boot("voice_stack");
    start_voice(1, stack_high(1), {REPEAT, 1, 1, REPEAT_END, 2, END});
    game_write16(host_voice_stack_drops + 4, 3);
    game_write16(host_voice_stack_drops + 6, uint16_t(stack_low(1) + 4));
    run();
    EXPECT_EQ(notes_played(), (std::vector<uint8_t>{1, 1, 2}));
    EXPECT_EQ(game_read32(host_voice_stack_drops + 4), 0u);
}

// ---- Floor probe below the map -------------------------------------------------------------------

constexpr uint32_t CASES = 0x70200;
constexpr uint32_t MAP = 0x30000;

struct ProbeInput {
    int16_t x, y, d;   // D0, D1, D2
};
struct ProbeCase {
    const char* what;
    ProbeInput in;
    uint16_t d6, d7, scratch_above, scratch_cell, cell_above, cell_floor;
};
// Stored per case from 0x70400, 32 bytes: D0-D3, D6, D7 (words), A2, A3 (longs), then the
// words 0x1E6C, 0x1E70, 0x22EE, 0x22F0, 0x22F2, 0x22F4.
struct ProbeOut {
    uint16_t d0, d1, d3, d6, d7;
    uint32_t a2, a3;
    uint16_t scratch_above, scratch_cell, cell_above, cell_floor, cell_below, cell_ceiling;
};
ProbeOut probe_out(size_t i)
{
    const uint32_t at = 0x70400 + 32 * uint32_t(i);
    return {game_read16(at),      game_read16(at + 2),  game_read16(at + 6),  game_read16(at + 8),
            game_read16(at + 10), game_read32(at + 12), game_read32(at + 16), game_read16(at + 20),
            game_read16(at + 22), game_read16(at + 24), game_read16(at + 26), game_read16(at + 28),
            game_read16(at + 30)};
}

void put_cases(const std::vector<ProbeInput>& cases)
{
    game_write16(CASES, uint16_t(cases.size()));
    for (size_t i = 0; i < cases.size(); i++) {
        game_write16(CASES + 2 + 6 * uint32_t(i), uint16_t(cases[i].x));
        game_write16(CASES + 4 + 6 * uint32_t(i), uint16_t(cases[i].y));
        game_write16(CASES + 6 + 6 * uint32_t(i), uint16_t(cases[i].d));
    }
}

// A map of width cells by height rows at MAP, its row offsets as the section start writes them
// (at most 258), and the words that follow the table as a taller map left them.
void put_map(uint16_t width, uint16_t height, std::initializer_list<uint16_t> after_table)
{
    game_write32(game_map_ptr, MAP);
    game_write16(game_map_width, width);
    game_write16(game_map_height, height);
    game_write16(game_map_bytes, uint16_t(2 * width * height));
    uint32_t row = 0;
    for (; row < height && row < game_map_row_offsets_capacity; row++)
        game_write16(game_map_row_offsets + 2 * row, uint16_t(row * 2 * width));
    for (uint16_t w : after_table) game_write16(game_map_row_offsets + 2 * row++, w);
    // Tile 1: floor height 4 in every column, no ceiling.
    game_write32(game_tile_attributes + 4, 0x00004444);
}

TEST_P(Mends, FloorProbeBelowTheMapReadsNoRowOffsetBeyondTheTable)
{
    // Four cells by three rows; column 1 holds a floor cell in row 1 and a solid one in the last
    // row. The words after the row table point rows 3 and 4 back at rows 1 and 0. x = 20:
    // column 1, shift 8, height 4.
    const std::vector<ProbeCase> cases = {
        {"foot in row 1", {20, 0, 16}, 0, 4, 0, 0x2001, 0, 0x2001},
        {"foot in the last row, below it outside", {20, 16, 16}, 4, 20, 0x2001, 0x4001, 0x2001, 0x4001},
        {"foot right below the map: the last row is floor above", {20, 32, 16}, 20, 0, 0x4001, 0, 0x4001, 0},
        {"foot two rows below the map", {20, 48, 16}, 0, 0, 0, 0, 0, 0},
        {"foot above the map", {20, -40, 16}, 0, 0, 0, 0, 0, 0},
    };
    boot("floor_probe");
    put_map(4, 3, {8, 0});
    game_write16(MAP + 8 + 2, 0x2001);
    game_write16(MAP + 16 + 2, 0x4001);
    std::vector<ProbeInput> inputs;
    for (const ProbeCase& c : cases) inputs.push_back(c.in);
    put_cases(inputs);
    run();
    for (size_t i = 0; i < cases.size(); i++) {
        const ProbeCase& c = cases[i];
        SCOPED_TRACE(c.what);
        const ProbeOut o = probe_out(i);
        EXPECT_EQ(o.d6, c.d6);
        EXPECT_EQ(o.d7, c.d7);
        EXPECT_EQ(o.scratch_above, c.scratch_above);
        EXPECT_EQ(o.scratch_cell, c.scratch_cell);
        EXPECT_EQ(o.cell_above, c.cell_above);
        EXPECT_EQ(o.cell_floor, c.cell_floor);
        if (c.in.y >= 0) {
            EXPECT_EQ(o.d0, 8) << "the column's shift";
            EXPECT_EQ(o.d1, uint16_t(((c.in.y + c.in.d) & 0xFFF0) - c.in.d));
            EXPECT_EQ(o.a2, MAP);
            EXPECT_EQ(o.a3, game_tile_attributes);
        }
    }
    EXPECT_EQ(probe_out(2).d3, 3 * 8 + 2) << "the offset the table would hold";
}

TEST_P(Mends, FloorProbeFixtureFindsAPhantomFloorWithoutTheMend)
{
    boot("floor_probe");
    unmend();
    put_map(4, 3, {8, 0});
    game_write16(MAP + 8 + 2, 0x2001);
    game_write16(MAP + 16 + 2, 0x4001);
    put_cases({{20, 32, 16}});
    run();
    EXPECT_EQ(probe_out(0).d7, 32 + 4) << "row 3 read as row 1";
}

// The ceiling probe on the same four-by-three map: column 1 holds ceiling cells of tile 2
// (ceiling height 7 at x = 20) in rows 1 and 2; the words after the row table point rows 3 and 4
// back at rows 1 and 0.
void put_ceiling_map()
{
    put_map(4, 3, {8, 0});
    game_write32(game_tile_attributes + 8, 0x77770000);
    game_write16(MAP + 8 + 2, 0x8002);
    game_write16(MAP + 16 + 2, 0x4002);
    game_write16(0x70100, 1);
}

TEST_P(Mends, CeilingProbeBelowTheMapReadsNoRowOffsetBeyondTheTable)
{
    struct Case {
        const char* what;
        int16_t y;
        uint16_t d6, d7, cell_below, cell_ceiling;
    };
    const Case cases[] = {
        {"head in row 1, ceilings in it and below", 16, 16 + 16 + 7, 16 + 7, 0x4002, 0x8002},
        {"head in the last row, below it outside", 32, 0, 32 + 7, 0, 0x4002},
        {"head right below the map: the last row is the ceiling above", 48, 0, 48 - 16 + 7, 0, 0x4002},
        {"head two rows below the map", 64, 0, 0, 0, 0},
        {"head above the map", -40, 0, 0, 0, 0},
    };
    boot("floor_probe");
    put_ceiling_map();
    std::vector<ProbeInput> inputs;
    for (const Case& c : cases) inputs.push_back({20, c.y, 0});
    put_cases(inputs);
    run();
    for (size_t i = 0; i < std::size(cases); i++) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.what);
        const ProbeOut o = probe_out(i);
        EXPECT_EQ(o.d6, c.d6);
        EXPECT_EQ(o.d7, c.d7);
        EXPECT_EQ(o.cell_below, c.cell_below);
        EXPECT_EQ(o.cell_ceiling, c.cell_ceiling);
        if (c.y >= 0) {
            EXPECT_EQ(o.d0, 8) << "the column's shift";
            EXPECT_EQ(o.d1, uint16_t(c.y & 0xFFF0)) << "the head row's top";
            EXPECT_EQ(o.a2, MAP);
            EXPECT_EQ(o.a3, game_tile_attributes);
        }
    }
    EXPECT_EQ(probe_out(2).d3, 3 * 8 + 2) << "the offset the table would hold";
}

TEST_P(Mends, CeilingProbeFixtureFindsAPhantomCeilingWithoutTheMend)
{
    boot("floor_probe");
    unmend();
    put_ceiling_map();
    put_cases({{20, 48, 0}});
    run();
    EXPECT_EQ(probe_out(0).d7, 48 + 7) << "row 3 read as row 1";
}

TEST_P(Mends, FloorProbeOnATallMapTakesRowsPastTheTablesRoom)
{
    // One column, 300 rows: rows 258 on have no room in the table; row 270 holds a floor.
    boot("floor_probe");
    put_map(1, 300, {0, 0});
    game_write16(MAP + 2 * 270, 0x2001);
    put_cases({{4, 270 * 16 - 16, 16}, {4, 300 * 16 - 16, 16}});
    run();
    EXPECT_EQ(probe_out(0).d7, 270 * 16 - 16 + 4);
    EXPECT_EQ(probe_out(0).cell_floor, 0x2001);
    EXPECT_EQ(probe_out(1).d7, 0) << "below the last row";
}

// ---- Direction beyond 31 ------------------------------------------------------------------------

constexpr uint32_t SPEED_1 = game_speed_tables + 4;    // speed 1's magnitudes: 16 longs
constexpr uint32_t SPEED_2 = game_speed_tables + 68;   // speed 2's

// Step offsets 4 x (direction AND 15); speed s's magnitude k is s * 0x10000 + k * 0x100 + 1.
void put_direction_tables()
{
    for (uint32_t d = 0; d < game_directions; d++) game_write8(game_direction_steps + d, uint8_t(4 * (d & 15)));
    game_write16(game_speed_tables, 4);
    game_write16(game_speed_tables + 2, 68);
    for (uint32_t k = 0; k < 16; k++) {
        game_write32(SPEED_1 + 4 * k, 0x10000 + k * 0x100 + 1);
        game_write32(SPEED_2 + 4 * k, 0x20000 + k * 0x100 + 1);
    }
}

// The routine's rule: x from direction d's step, negated from 16 on; y from (d + 8) AND 31's,
// negated up to 16.
void expected_velocity(uint16_t d, uint16_t speed, uint32_t& x, uint32_t& y)
{
    const uint32_t table = speed == 1 ? SPEED_1 : SPEED_2;
    const uint16_t q = (d + 8) & 31;
    x = game_read32(table + 4 * (d & 15));
    y = game_read32(table + 4 * (q & 15));
    if (d >= 16) x = 0u - x;
    if (q <= 16) y = 0u - y;
}

TEST_P(Mends, DirectionBeyond31IsTakenModulo32)
{
    const struct {
        uint16_t given, speed;
    } cases[] = {{0, 1}, {8, 1}, {16, 2}, {31, 2}, {32, 1}, {40, 1}, {0xFFFF, 2}, {0x8010, 1}};
    boot("direction");
    put_direction_tables();
    game_write16(CASES, uint16_t(std::size(cases)));
    for (size_t i = 0; i < std::size(cases); i++) {
        game_write16(CASES + 2 + 4 * uint32_t(i), cases[i].given);
        game_write16(CASES + 4 + 4 * uint32_t(i), cases[i].speed);
    }
    run();
    for (size_t i = 0; i < std::size(cases); i++) {
        SCOPED_TRACE(cases[i].given);
        const uint16_t d = cases[i].given & 31;
        uint32_t x = 0, y = 0;
        expected_velocity(d, cases[i].speed, x, y);
        const uint32_t at = 0x70400 + 16 * uint32_t(i);
        EXPECT_EQ(game_read32(at), x);
        EXPECT_EQ(game_read32(at + 4), y);
        EXPECT_EQ(game_read16(at + 8), cases[i].given) << "D0 kept";
        EXPECT_EQ(game_read16(at + 10), 2 * cases[i].speed);
        EXPECT_EQ(game_read16(at + 12), (d + 8) & 31);
        EXPECT_EQ(game_read16(at + 14), uint16_t(cases[i].speed == 1 ? SPEED_1 : SPEED_2));
    }
}

TEST_P(Mends, DirectionFixtureReadsPastTheStepsWithoutTheMend)
{
    boot("direction");
    unmend();
    put_direction_tables();
    put_chip_words(CASES, {1, 40, 1});
    run();
    uint32_t x = 0, y = 0;
    expected_velocity(8, 1, x, y);
    EXPECT_NE(game_read32(0x70400), x);
}

// ---- Character codes outside the font --------------------------------------------------------

TEST_P(Mends, CharacterCodesOutsideTheFontPrintAsCode32)
{
    // Glyph numbers 0x40 + index in the table; the bytes around it say where a read went.
    const uint16_t codes[] = {'A', 32, 95, 96, 31, 1, 0xFC, 0x0141};
    const uint8_t glyphs[] = {0x61, 0x40, 0x7F, 0x40, 0x40, 0x40, 0x40, 0x40};
    boot("glyph");
    for (uint32_t i = 0; i < 64; i++) game_write8(game_glyph_numbers + i, uint8_t(0x40 + i));
    fill(game_glyph_numbers - 32, 32, 0xB0);
    fill(game_glyph_numbers + 64, 256, 0xC0);
    game_write16(CASES, uint16_t(std::size(codes)));
    for (size_t i = 0; i < std::size(codes); i++) game_write16(CASES + 2 + 2 * uint32_t(i), codes[i]);
    run();
    for (size_t i = 0; i < std::size(codes); i++) EXPECT_EQ(game_read8(0x70400 + uint32_t(i)), glyphs[i]) << codes[i];

    boot("glyph");
    unmend();
    fill(game_glyph_numbers + 64, 256, 0xC0);
    put_chip_words(CASES, {1, 96});
    run();
    EXPECT_EQ(game_read8(0x70400), 0xC0) << "the fixture reads past the table unmended";
}

// ---- Registration --------------------------------------------------------------------------------

TEST_P(Mends, HookedWithTheViewRoutinesAndTestedInsideHostFunctions)
{
    std::vector<uint32_t> hooked(host_mend_addresses().begin(), host_mend_addresses().end());
    hooked.insert(hooked.end(), host_mend_inner_addresses().begin(), host_mend_inner_addresses().end());
    boot("glyph");
    for (uint32_t a : hooked) EXPECT_NE(recomp_hooks.hook_flags[a >> 1], 0) << std::hex << a;
    // A disk whose view routines differ is not taken for the game the mends know.
    const KitBytes other = kit_main_program(load_m68k_program("mends/glyph"), true, {{0x11B18 + 1, {0}}});
    std::string error;
    ASSERT_TRUE(boot_from_disk(scratch.write("other.adf", kit_game_adf(other)), error)) << error;
    for (uint32_t a : hooked) EXPECT_EQ(recomp_hooks.hook_flags[a >> 1], 0) << std::hex << a;
    // The translation begins no host function at a mended address: the code table names each
    // as mended, and the boot's list of them, which the translator takes, holds them all, so
    // that a host function reaching one by its own flow (the spawn's BRA.W to its body) tests
    // the hook there. The loader's and the view's hooks begin host functions.
    const std::vector<uint32_t> mended = boot_mended_addresses(), cut = boot_hooked_addresses();
    for (uint32_t a : host_mend_addresses()) {
        bool listed = false;
        for (const GameCodeRow& row : game_code_area_hooks.rows)
            listed |= row.kind == GameCodeKind::mended && row.address == a;
        EXPECT_TRUE(listed) << std::hex << a;
    }
    for (uint32_t a : hooked) {
        EXPECT_NE(std::find(mended.begin(), mended.end(), a), mended.end()) << std::hex << a;
        EXPECT_EQ(std::find(cut.begin(), cut.end(), a), cut.end()) << std::hex << a;
        for (const GameCodeArea* area : game_code_areas)
            for (const GameCodeRow& row : area->rows)
                EXPECT_FALSE(row.kind == GameCodeKind::hook && row.address == a) << std::hex << a;
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, Mends, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& path) { return path.param ? "translated" : "interpreted"; });

}  // namespace
