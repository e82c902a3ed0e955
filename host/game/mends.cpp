#include "host/game/mends.h"

#include "chipset/bus.h"
#include "cpu/cpu_state.h"
#include "game/game_addresses.h"

#include <array>

namespace {

constexpr int CPU_D0 = 0, CPU_D1 = 1, CPU_D2 = 2, CPU_D3 = 3, CPU_D4 = 4, CPU_D6 = 6, CPU_D7 = 7;
constexpr int CPU_A0 = 8, CPU_A2 = 10, CPU_A3 = 11, CPU_A4 = 12, CPU_A6 = 14, CPU_A7 = 15;

constexpr std::array<uint32_t, 7> mend_addresses = {
    game_restart,             // a tempo command's zero divide arrives here
    game_blit_shape,
    game_angle_to_velocity,
    game_probe_floor,
    game_spawn_object_linked,
    game_item_create,
    game_spawn_object_high,
};
// Inside host functions: the ceiling probe (called from the hero's code only), and the replay's
// push, then pop handlers. Two handlers are reached from inside their host functions too (the
// repeat's branch for a count of 0, the repeat end's for a finished entry), but only after the
// hooks at those handlers' own entries.
constexpr std::array<uint32_t, 7> inner_addresses = {
    game_probe_ceiling,
    game_replay_cmd_call,   game_replay_cmd_repeat,     game_replay_repeat_once,
    game_replay_cmd_return, game_replay_cmd_repeat_end, game_replay_repeat_drop,
};

uint16_t low_word(int reg) { return uint16_t(cpu_get_reg(reg)); }
void set_low_word(int reg, uint32_t value)
{
    cpu_set_reg(reg, (cpu_get_reg(reg) & 0xFFFF0000u) | (value & 0xFFFF));
}

// A spare record as a fresh, free one: zero, with the free mark a scan of either table would
// skip (type byte 0xFF for an object, word 0 for an item).
void clear_spare(uint32_t record, uint32_t size, uint16_t first_word)
{
    bus_write16(record, first_word);
    for (uint32_t i = 2; i < size; i += 2) bus_write16(record + i, 0);
}

// ---- Full tables ------------------------------------------------------------------------------

bool object_table_full()
{
    for (uint32_t slot = 0; slot < game_object_slots; slot++)
        if (bus_read8(game_object_address(slot) + GameObject::type) & 0x80) return false;
    return true;
}

bool item_table_full()
{
    for (uint32_t slot = 0; slot < game_item_slots; slot++)
        if (bus_read16(game_item_address(slot) + GameItem::word) == 0) return false;
    return true;
}

// The second copy holds the spawn only while its bytes equal the first copy's (a section's tile
// graphics may have been loaded over it).
bool high_copy_is_spawn()
{
    for (uint32_t i = 0; i < game_spawn_code_bytes; i++)
        if (bus_read8(game_spawn_object + i) != bus_read8(game_spawn_object_high + i)) return false;
    return true;
}

// The spawn's exit for a full table, as the game leaves it (D7.w = 0xFFFF after the slot
// count ran out; A1, D6 and the other registers as on entry), but with A0 at the spare record,
// so that what the callers write next lands there.
void spawn(bool high_copy)
{
    if (!object_table_full()) return;
    if (high_copy && !high_copy_is_spawn()) return;
    if (high_copy) cpu_set_reg(CPU_A2, 0);   // the copy's entry clears the link first
    clear_spare(host_spare_object, GameObject::size, 0xFFFF);
    cpu_set_reg(CPU_A0, host_spare_object);
    set_low_word(CPU_D7, 0xFFFF);
    cpu_return_from_subroutine();
}

// The creation's exit for a full table: D1.w = 0xFFFF after the record count ran out, and the
// game's blue flash, which keeps every register and returns to the creation's caller; A6 at
// the spare record in place of the address past the table.
void item_create()
{
    if (!item_table_full()) return;
    clear_spare(host_spare_item, GameItem::size, 0);
    cpu_set_reg(CPU_A6, host_spare_item);
    set_low_word(CPU_D1, 0xFFFF);
    cpu_set_reg(CPU_REG_PC, game_flash_blue);
}

// ---- The replay's tempo ---------------------------------------------------------------------

// The voice whose turn the sequencer runs: A4 one of the four voice records, A6 the tempo word
// and the busy byte set. -1 when the registers are not the sequencer's.
int replay_voice()
{
    if (cpu_get_reg(CPU_A6) != game_replay_tempo || bus_read8(game_replay_busy) != 0xFF) return -1;
    const uint32_t offset = cpu_get_reg(CPU_A4) - game_replay_voices;
    if (offset % game_replay_voice_bytes != 0 || offset / game_replay_voice_bytes >= game_replay_voice_count) return -1;
    return int(offset / game_replay_voice_bytes);
}

// The restart entered through the zero-divide vector from the tempo command: the exception
// frame's return address is the instruction after the DIVU, and the sequencer's registers and
// busy byte are in place. Returning from the exception lets that instruction store the DIVU's
// destination, which a zero divisor leaves holding the dividend 750: the tempo a parameter of 1
// gives.
void tempo_divide()
{
    const uint32_t sp = cpu_get_reg(CPU_A7);
    if (!(cpu_get_reg(CPU_REG_SR) & 0x2000)) return;
    if ((bus_read32(sp + 2) & 0xFFFFFF) != game_replay_tempo_divide_next) return;
    if (replay_voice() < 0) return;
    // RTE: status register and return address off the supervisor stack.
    const uint16_t sr = bus_read16(sp);
    cpu_set_reg(CPU_A7, sp + 6);
    cpu_set_reg(CPU_REG_SR, sr);
    cpu_set_reg(CPU_REG_PC, game_replay_tempo_divide_next);
}

// ---- The replay's voice stacks ---------------------------------------------------------------

// A voice's stack during its turn: A3 inside the voice's own area, between its first byte and
// the byte past its end (empty). Elsewhere the mends leave the handlers to what is there.
struct VoiceStack {
    uint32_t drops;             // the voice's record of dropped repeats
    uint32_t pointer, low, high;
    uint32_t room() const { return pointer - low; }
    uint32_t held() const { return high - pointer; }
};

bool voice_stack(VoiceStack& s)
{
    const int voice = replay_voice();
    if (voice < 0) return false;
    s.drops = host_voice_stack_drops + 4 * uint32_t(voice);
    s.low = game_replay_stacks + game_replay_stack_bytes * uint32_t(voice);
    s.high = s.low + game_replay_stack_bytes;
    s.pointer = cpu_get_reg(CPU_A3);
    return s.pointer >= s.low && s.pointer <= s.high;
}

// Repeats dropped and not yet ended. The count stands only while A3 is where it was when the
// first was dropped: the stack does not move while it stands (every push is dropped and the
// repeat ends take the count down), and an effect start or the init, which set A3 afresh,
// leave it stale.
uint16_t dropped(const VoiceStack& s)
{
    const uint16_t count = bus_read16(s.drops);
    return count && bus_read16(s.drops + 2) == uint16_t(s.pointer) ? count : 0;
}
void set_dropped(const VoiceStack& s, uint16_t count)
{
    bus_write16(s.drops, count);
    bus_write16(s.drops + 2, count ? uint16_t(s.pointer) : 0);
}
// The game's own push or pop runs: a stale count goes.
void let_the_game_run(const VoiceStack& s)
{
    if (bus_read32(s.drops)) set_dropped(s, 0);
}
// The command ends as every handler does, with the next event, its parameter byte passed over.
void next_event(uint32_t parameter_bytes)
{
    cpu_set_reg(CPU_A2, cpu_get_reg(CPU_A2) + parameter_bytes);
    cpu_set_reg(CPU_REG_PC, game_replay_next_event);
}

// A call or repeat whose entry would leave the voice's area is dropped, and so is every push
// made while a dropped repeat is open, so that pops still meet the entries they belong to. A
// dropped call is passed over (the stream goes on after its number): the called sequence ends
// with a return that would have nothing of its own to pop. A dropped repeat plays its body once,
// as a count of 0 does, and its repeat end, met while the count stands, just goes on.
void voice_push(uint32_t pc)
{
    VoiceStack s;
    if (!voice_stack(s)) return;
    const bool call = pc == game_replay_cmd_call;
    const uint16_t open = dropped(s);
    if (!open && s.room() >= (call ? game_replay_call_bytes : game_replay_repeat_bytes)) {
        let_the_game_run(s);
        return;
    }
    if (!call) set_dropped(s, open == 0xFFFF ? open : uint16_t(open + 1));
    next_event(pc == game_replay_repeat_once ? 0 : 1);
}

// A return with no call entry on the stack ends the voice as the end command does: the bytes
// after a return belong to no sequence, and reading on could run commands without ever reaching
// a note. A return also closes the dropped repeats its called sequence left open. A repeat end
// with no repeat entry left goes on with the next event, as for an entry already done.
void voice_pop(uint32_t pc)
{
    VoiceStack s;
    if (!voice_stack(s)) return;
    if (pc == game_replay_cmd_return) {
        if (s.held() >= game_replay_call_bytes) let_the_game_run(s);
        else cpu_set_reg(CPU_REG_PC, game_replay_cmd_end);
        return;
    }
    if (const uint16_t open = dropped(s)) {
        set_dropped(s, uint16_t(open - 1));
        next_event(0);
    } else if (s.held() >= game_replay_repeat_bytes) {
        let_the_game_run(s);
    } else {
        next_event(0);
    }
}

// ---- Map probe ----------------------------------------------------------------------------------

// Floor height of a cell in the column picked by the shift: the profile long of its tile, low
// word, or for a flipped cell the high word inverted; then the 4-bit height.
uint16_t floor_height(uint16_t cell, unsigned shift)
{
    const uint32_t profiles = bus_read32(game_tile_attributes + 4 * (cell & game_map_cell_tile));
    const uint16_t word = (cell & game_map_cell_vflip) ? uint16_t(~(profiles >> 16)) : uint16_t(profiles);
    return (word >> shift) & 15;
}

// A probe's row at or past the map's height, or past the rows the offset table has room for:
// the offset the table would hold for the row (row x 2 x width) in place of the words that
// follow the table, and every cell of a row outside the map empty.
struct ProbeRow {
    int32_t row;
    uint16_t height, width, offset;
    uint32_t map;
    unsigned shift;
    // The cell at a byte offset of the map, which the game takes as a signed word.
    uint16_t cell(int32_t r, uint16_t at) const
    {
        return r >= 0 && r < height ? bus_read16(map + uint32_t(int32_t(int16_t(at)))) : 0;
    }
};

// False where the game's own steps stay inside the table: a row above the map (the game
// returns at once, reading nothing) or one the table holds.
bool probe_row_past_the_table(uint16_t x, uint16_t row_top, ProbeRow& p)
{
    if (int16_t(row_top) < 0) return false;
    p.row = row_top >> 4;
    p.height = bus_read16(game_map_height);
    if (p.row < p.height && p.row < int32_t(game_map_row_offsets_capacity)) return false;
    p.width = bus_read16(game_map_width);
    p.map = bus_read32(game_map_ptr);
    p.shift = ~x & 12;
    p.offset = uint16_t(p.row * 2 * p.width + 2 * (x >> 4));
    return true;
}

// The probes' other results: the shift, D1 as the probe leaves it, the cell offset, the map and
// the profiles; then the return.
void probe_return(const ProbeRow& p, uint16_t d1, uint16_t d6, uint16_t d7)
{
    set_low_word(CPU_D0, p.shift);
    set_low_word(CPU_D1, d1);
    set_low_word(CPU_D3, p.offset);
    cpu_set_reg(CPU_A2, p.map);
    cpu_set_reg(CPU_A3, game_tile_attributes);
    cpu_set_reg(CPU_D6, d6);
    cpu_set_reg(CPU_D7, d7);
    cpu_return_from_subroutine();
}

// The floor probe with its foot row past the table: the game's steps on that row. Below the map
// only the last row, as the cell above a foot row right under it, can still give a floor.
void floor_probe()
{
    const uint16_t d = low_word(CPU_D2);
    const uint16_t foot = uint16_t(low_word(CPU_D1) + d) & 0xFFF0;
    ProbeRow p;
    if (!probe_row_past_the_table(low_word(CPU_D0), foot, p)) return;
    const int32_t row = p.row;
    const uint16_t width = p.width, offset = p.offset;
    const unsigned shift = p.shift;
    const uint16_t top = uint16_t(foot - d);
    auto cell = [&](int32_t r, uint16_t at) { return p.cell(r, at); };

    bus_write16(game_probe_scratch_above, 0);
    bus_write16(game_probe_scratch_cell, 0);
    uint16_t floor_above = 0, floor = 0;
    const uint16_t at_above = uint16_t(offset - 2 * width);
    if (int16_t(at_above) >= 0) {
        const uint16_t above = cell(row - 1, at_above);
        bus_write16(game_probe_scratch_above, above);
        if (above & game_cell_floor_classes) {
            bus_write16(game_probe_cell_above, above);
            floor_above = uint16_t(top - 16 + floor_height(above, shift));
        }
    }
    const uint16_t at_foot = cell(row, offset);
    bus_write16(game_probe_scratch_cell, at_foot);
    bool look_below = true;
    if (at_foot & game_cell_solid_classes) {
        bus_write16(game_probe_cell_floor, at_foot);
        floor = uint16_t(top + floor_height(at_foot, shift));
        look_below = (bus_read16(game_probe_scratch_above) & game_cell_solid_classes) != 0;
    }
    const uint16_t at_below = uint16_t(offset + 2 * width);
    if (look_below && at_below < bus_read16(game_map_bytes)) {
        const uint16_t below = cell(row + 1, at_below);
        if (!(below & game_cell_solid_classes)) {
            if (floor) floor |= 0x8000;
        } else if (!floor) {
            bus_write16(game_probe_cell_floor, below);
            floor = uint16_t(top + 16 + floor_height(below, shift));
        }
    }
    probe_return(p, top, floor_above, floor);   // D1: the foot row's top minus the height
}

// Ceiling height of a cell in the column picked by the shift: the profile long's high word, or
// for a flipped cell the low word inverted; then the 4-bit height.
uint16_t ceiling_height(uint16_t cell, unsigned shift)
{
    const uint32_t profiles = bus_read32(game_tile_attributes + 4 * (cell & game_map_cell_tile));
    const uint16_t word = (cell & game_map_cell_vflip) ? uint16_t(~profiles) : uint16_t(profiles >> 16);
    return (word >> shift) & 15;
}

// The ceiling probe with its head row past the table: the game's steps on that row. Below the
// map only the last row, as the cell above a head row right under it, can still give a ceiling.
void ceiling_probe()
{
    const uint16_t top = low_word(CPU_D1) & 0xFFF0;
    ProbeRow p;
    if (!probe_row_past_the_table(low_word(CPU_D0), top, p)) return;
    const int32_t row = p.row;
    const uint16_t width = p.width, offset = p.offset;
    const unsigned shift = p.shift;
    auto cell = [&](int32_t r, uint16_t at) { return p.cell(r, at); };

    uint16_t below_line = 0, line = 0;
    const uint16_t at_below = uint16_t(offset + 2 * width);
    if (at_below < bus_read16(game_map_bytes)) {
        const uint16_t below = cell(row + 1, at_below);
        if (below & game_cell_ceiling_classes) {
            bus_write16(game_probe_cell_below, below);
            below_line = uint16_t(top + 16 + ceiling_height(below, shift));
        }
    }
    const uint16_t head = cell(row, offset);
    const uint16_t at_above = uint16_t(offset - 2 * width);
    if (head & game_cell_ceiling_classes) {
        bus_write16(game_probe_cell_ceiling, head);
        line = uint16_t(top + ceiling_height(head, shift));
    } else if (int16_t(at_above) >= 0) {
        const uint16_t above = cell(row - 1, at_above);
        if (above & game_cell_ceiling_classes) {
            bus_write16(game_probe_cell_ceiling, above);
            line = uint16_t(top - 16 + ceiling_height(above, shift));
        }
    }
    probe_return(p, top, below_line, line);   // D1: the head row's top
}

// ---- Tables of the display code ----------------------------------------------------------------

// A direction beyond 31 is taken modulo 32, as the routine already takes direction + 8 for the
// y component; the whole lookup runs here for it, leaving what the routine leaves: D2/D3 the
// velocity, D1.w doubled, D4.w = (direction + 8) AND 31, A6 the speed's table, D0 kept.
void direction()
{
    const uint16_t given = low_word(CPU_D0);
    if (given < game_directions) return;
    const uint16_t dir = given & (game_directions - 1);
    const uint16_t quarter_on = (dir + 8) & (game_directions - 1);
    const uint16_t speed = uint16_t(low_word(CPU_D1) * 2);
    const uint32_t table =
        game_speed_tables + uint32_t(int32_t(int16_t(bus_read16(game_speed_tables + uint32_t(int16_t(speed)) - 2))));
    uint32_t x = bus_read32(table + bus_read8(game_direction_steps + dir));
    uint32_t y = bus_read32(table + bus_read8(game_direction_steps + quarter_on));
    if (dir >= 16) x = 0u - x;
    if (quarter_on <= 16) y = 0u - y;
    set_low_word(CPU_D1, speed);
    cpu_set_reg(CPU_D2, x);
    cpu_set_reg(CPU_D3, y);
    set_low_word(CPU_D4, quarter_on);
    cpu_set_reg(CPU_A6, table);
    cpu_return_from_subroutine();
}

// A character code outside 32-95 is printed as code 32, the first the glyph-number table
// covers: the routine then runs on with an index inside its table.
void glyph_code()
{
    const uint16_t code = low_word(CPU_D0);
    if (code < game_glyph_code_first || code > game_glyph_code_last) set_low_word(CPU_D0, game_glyph_code_first);
}

}  // namespace

std::span<const uint32_t> host_mend_addresses() { return mend_addresses; }
std::span<const uint32_t> host_mend_inner_addresses() { return inner_addresses; }

void host_mend(uint32_t pc)
{
    switch (pc) {
    case game_restart: tempo_divide(); break;
    case game_blit_shape: glyph_code(); break;
    case game_angle_to_velocity: direction(); break;
    case game_probe_floor: floor_probe(); break;
    case game_probe_ceiling: ceiling_probe(); break;
    case game_spawn_object_linked: spawn(false); break;
    case game_spawn_object_high: spawn(true); break;
    case game_item_create: item_create(); break;
    case game_replay_cmd_call:
    case game_replay_cmd_repeat:
    case game_replay_repeat_once: voice_push(pc); break;
    case game_replay_cmd_return:
    case game_replay_cmd_repeat_end:
    case game_replay_repeat_drop: voice_pop(pc); break;
    default: break;
    }
}
