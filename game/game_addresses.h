// The game's 68000 addresses that the host, the chipset and the CPU code use: routines with the
// first six bytes the hooks check, game variables, the boot parameters, the vector table and the
// record layouts. Everything lies in chip RAM, big-endian; records are offsets, not C structs.
#pragma once
#include "chipset/bus.h"

#include <array>
#include <cstdint>

// ---- Chip-RAM access for game data ---------------------------------------------------------
// Big-endian reads and writes straight into chip_ram. Addresses wrap inside the 1 MB, so a
// pointer read out of game memory can never reach past the array. Writes mark code pages the
// way the bus does, in case a written byte belongs to a translated instruction.

inline uint8_t game_read8(uint32_t address) { return chip_ram[address & (CHIP_RAM_SIZE - 1)]; }
inline uint16_t game_read16(uint32_t address)
{
    return uint16_t(game_read8(address) << 8 | game_read8(address + 1));
}
inline uint32_t game_read32(uint32_t address)
{
    return uint32_t(game_read16(address)) << 16 | game_read16(address + 2);
}
inline void game_write8(uint32_t address, uint8_t value)
{
    chip_ram[address & (CHIP_RAM_SIZE - 1)] = value;
    bus_mark_code_byte(address & (CHIP_RAM_SIZE - 1));
}
inline void game_write16(uint32_t address, uint16_t value)
{
    game_write8(address, uint8_t(value >> 8));
    game_write8(address + 1, uint8_t(value));
}
inline void game_write32(uint32_t address, uint32_t value)
{
    game_write16(address, uint16_t(value >> 16));
    game_write16(address + 2, uint16_t(value));
}

// First six bytes of a hooked routine; a hook is installed only where chip RAM holds them.
using GameCodeBytes = std::array<uint8_t, 6>;
inline bool game_code_matches(uint32_t address, const GameCodeBytes& bytes)
{
    for (uint32_t i = 0; i < bytes.size(); i++)
        if (game_read8(address + i) != bytes[i]) return false;
    return true;
}

// ==== System and flow ========================================================================

// Boot: the unpacked main program is copied to 0x300, the rest of chip RAM cleared, CIA-A
// DDRA = 3 and PRA = 0, and the CPU started at game_entry in supervisor mode, A7 = 0x300, mask 7.
constexpr uint32_t game_program_base = 0x300;   // first byte of the unpacked main program
constexpr uint32_t game_boot_stack = 0x300;     // A7 at the start
constexpr uint16_t game_boot_sr = 0x2700;       // supervisor, interrupt mask 7
constexpr uint8_t game_boot_cia_a_ddra = 0x03;
constexpr uint8_t game_boot_cia_a_pra = 0x00;
constexpr uint32_t game_entry = 0x500;          // program entry; never returns
constexpr uint32_t game_restart = 0x544;        // restart point; handler of every exception vector

// Memory list left by the boot, four longs 0x200-0x20F. The start-up file loading reads 0x204
// as the top of free memory and lowers it; 0x208/0x20C are a {start, size} block.
constexpr uint32_t game_boot_params = 0x200;
constexpr std::array<uint32_t, 4> game_boot_param_values = {0x00000000, 0x00080000, 0x00080000, 0x00080000};

// The start-up clears the 4047 words 0x594-0x2531 only; the words from 0x2532 on (random seed,
// music, file cache, loader and cheat words) keep the values the boot left.
constexpr uint32_t game_cleared_vars_start = 0x594;
constexpr uint32_t game_cleared_vars_end = 0x2532;   // first byte not cleared

// 68000 vector table as the game's takeover (game_system_takeover, entered with SR = 0x2700,
// first clears DMACON) writes it. Zero until then: chip RAM is cleared at boot.
constexpr uint32_t game_system_takeover = 0xB0B0;
constexpr uint32_t game_exception_vectors = 0x08;       // longs 0x08-0x2C: vectors 2-11, all game_restart
constexpr uint32_t game_exception_vector_count = 10;
constexpr uint32_t game_vector_zero_divide = 0x14;      // vector 5
constexpr uint32_t game_vector_privilege = 0x20;        // vector 8
constexpr uint32_t game_vector_line_f = 0x2C;           // vector 11
constexpr uint32_t game_interrupt_vectors = 0x64;       // longs 0x64-0x78: autovectors of levels 1-6
// Autovector of interrupt level 1-7; its low 24 bits are the handler's address.
constexpr uint32_t game_autovector(int level) { return 0x60 + 4 * uint32_t(level); }
// Handlers the takeover installs for levels 1-6 (level 1 SOFT, 2 PORTS, 3 COPER/VERTB/BLIT,
// 4 audio, 5 and 6 share one); 0x64 and 0x68 right after the exception vectors, 0x6C-0x78
// after INTENA and INTREQ are cleared.
constexpr std::array<uint32_t, 6> game_interrupt_handlers = {0xB15E, 0xB1BE, 0xB1F8, 0xB254, 0xB27C, 0xB27C};

// The game's disk loader. The host replaces the sector reader; it observes the two loads.
// Sector reader: JSR with D0.w = first 512-byte sector, D1 = byte count, A0 = destination;
// returns A6 = 0xDFF000, A4 = 0xBFD000, D4 = 0 and every other register as on entry.
constexpr uint32_t game_loader_read_sectors = 0x16E00;
constexpr GameCodeBytes game_loader_read_sectors_bytes = {0x4D, 0xF9, 0x00, 0xDF, 0xF0, 0x00};   // LEA $DFF000,A6
constexpr uint32_t game_loader_return_a6 = 0xDFF000;
constexpr uint32_t game_loader_return_a4 = 0xBFD000;
// Load and unpack file D0.w (its file table entry) to A0.
constexpr uint32_t game_loader_load_packed = 0x16D66;
constexpr GameCodeBytes game_loader_load_packed_bytes = {0x23, 0xC8, 0x00, 0x01, 0x75, 0x8E};   // MOVE.L A0,$0001758E
// Load file D0.w raw to A0; begins with the same instruction.
constexpr uint32_t game_loader_load = 0x16D9A;
constexpr GameCodeBytes game_loader_load_bytes = game_loader_load_packed_bytes;
// Unpacker, interpreted (0x300-0x4FF has no translation). A packed file's first long e is the
// offset of the end of its packed data; the 24-bit value at e - 4 is its unpacked size.
constexpr uint32_t game_unpack = 0x3C0;

// Input and flow variables.
constexpr uint32_t game_cheat_mode = 0x2552;       // word: cheat mode while not 0 (the game tests the word)
constexpr uint8_t game_cheat_mode_boot_byte = 0xFF;   // --cheat writes this byte at 0x2552 after the boot
constexpr uint32_t game_key = 0x1E8C;              // byte: last raw key code, bit 7 = release; 0 = taken
constexpr uint32_t game_chosen_section = 0x594;    // word: section the level prompt starts on Return
constexpr uint32_t game_section = 0x251A;          // word: current section, 0-0x50
constexpr uint16_t game_section_last = 0x50;

// Raw key codes the host sends through game_key or the keyboard.
constexpr uint8_t game_rawkey_skip_to_exit = 0x32;   // cheat mode: skip to the level's exit
constexpr uint8_t game_rawkey_level_prompt = 0x37;   // cheat mode: open the level prompt
constexpr uint8_t game_rawkey_return = 0x44;         // level prompt: start game_chosen_section
constexpr uint8_t game_rawkey_escape = 0x45;         // then fire: back to the title screen

// Level map and tiles.
constexpr uint32_t game_map_width = 0xAE2;   // word: map width in 16-pixel tiles
constexpr uint16_t game_map_width_min = 8;   // the wide view draws a level only for widths 8-1024
constexpr uint16_t game_map_width_max = 1024;
constexpr uint32_t game_map_ptr = 0x22D8;    // long: tile map address; low 24 bits used when below 0x100000
constexpr uint32_t game_map_ptr_limit = 0x100000;
constexpr uint32_t game_map_height = 0xAE4;          // word: map height in 16-pixel tiles
constexpr uint32_t game_map_bytes = 0xAE8;           // word: 2 x width x height
// One word per map row, r x 2 x width, written by the section start; room for 258 rows below
// the variables from 0x2518 on.
constexpr uint32_t game_map_row_offsets = 0x2314;
constexpr uint32_t game_map_row_offsets_capacity = 258;
// Map cell word, row-major, game_map_width cells per row: high byte flags, low byte tile number.
constexpr uint16_t game_map_cell_tile = 0x01FF;    // bank bit x 256 + tile number; 0 = empty cell to the wide view,
                                                   // which the game's tile blit fills with colour 6
constexpr uint16_t game_map_cell_bank = 0x0100;    // flags bit 0: graphics bank 1 (tiles 256-511)
constexpr uint16_t game_map_cell_vflip = 0x0200;   // flags bit 1: drawn upside down; collision takes the
                                                   // profiles from the long's other half, inverted
// Tile graphics: 128 bytes per 16 x 16 tile, 16 row words of each of the four planes in turn;
// tiles 256-511 start at +0x8000.
constexpr uint32_t game_tile_graphics = 0x3F8F4;
constexpr uint32_t game_tile_bytes = 128;
constexpr uint32_t game_tile_address(uint32_t tile) { return game_tile_graphics + game_tile_bytes * (tile & game_map_cell_tile); }

// Colour flash: COLOR00 written 10000 times with a blue loop count; keeps every register.
constexpr uint32_t game_flash_blue = 0xB3D8;

constexpr uint32_t game_parallax_mode = 0xABE;   // word: parallax speed mode set by the section start
// Modes the wide view follows; any other mode is a still background.
constexpr uint16_t game_parallax_mode_one_and_half = 10;   // 1.5 x camera x
constexpr uint16_t game_parallax_mode_quarter = 3;         // camera x / 4
constexpr uint16_t game_parallax_mode_half = 1;            // camera x / 2
constexpr uint32_t game_view_flipped = 0x5F2;    // word: not 0 while the section is shown upside down

// ==== Display and sound ======================================================================

constexpr uint32_t game_scroll_x = 0xAB0;   // signed word: camera x copied for the frame being drawn
constexpr uint32_t game_scroll_y = 0xAB2;   // signed word: camera y copied for the frame being drawn

// Parallax background 0x56980-0x5A97F: 512 x 256 pixels, one plane, 64 bytes per line, leftmost
// pixel in bit 15. Built by game_build_parallax. Each frame the game copies the shown part into
// bitplane 5 with A-to-D blits (BLTCON0 & 0x0FFF = 0x09F0) 19 words wide, A inside the bitmap.
constexpr uint32_t game_parallax_bitmap = 0x56980;
constexpr uint32_t game_parallax_bitmap_bytes = 0x4000;
constexpr uint32_t game_parallax_bitmap_row_bytes = 64;
constexpr uint32_t game_parallax_bitmap_last_word = 0x5A97E;   // a blit's D pointer here is left unwritten
constexpr uint32_t game_build_parallax = 0xA760;
constexpr uint16_t game_parallax_blit_bltcon0 = 0x09F0;        // compared with BLTCON0 & 0x0FFF
constexpr uint16_t game_parallax_blit_words = 19;

// Explosion sample as loaded from disk; the replay starts a channel at 0x3CC98 or 0x3CC99.
// Recognised by the CRC-32 of its first 64 bytes.
constexpr uint32_t game_explosion_sample = 0x3CC98;
constexpr uint32_t game_explosion_sample_crc_bytes = 64;

// Sound replay (the main program's copy at 0x34410, or a replay file loaded over it). Four voice
// records of 148 bytes; the sequencer runs each voice's commands with A4 = its record, A6 = the
// tempo word, and the busy byte set. The tempo command divides 750 by its parameter with DIVU:
// a parameter of 0 takes the zero-divide exception with 0x34DE4, the instruction after the
// DIVU, as its return address.
constexpr uint32_t game_replay_voices = 0x3442E;
constexpr uint32_t game_replay_voice_bytes = 148;
constexpr uint32_t game_replay_voice_count = 4;
constexpr uint32_t game_replay_tempo = 0x34F80;          // word: ticks per note-length unit
constexpr uint32_t game_replay_busy = 0x35182;           // byte: 0xFF while the sequencer runs
constexpr uint32_t game_replay_tempo_divide_next = 0x34DE4;
// The command handlers, entered by the next event's jump through the command table with A2 past
// the command byte, D0 = 0 and A3 the voice's stack pointer; each but the end command branches
// back to the next event. Call and repeat push, return and repeat end pop, with no depth test.
constexpr uint32_t game_replay_next_event = 0x34BF0;
constexpr uint32_t game_replay_cmd_end = 0x34E62;          // the voice idle from here on
constexpr uint32_t game_replay_cmd_call = 0x34E86;         // n: pushes A2 (a long), A2 := sequence n
constexpr uint32_t game_replay_cmd_return = 0x34E9C;       // pops A2
constexpr uint32_t game_replay_cmd_repeat = 0x34EC4;       // c: pushes the loop start (long), then c (word)
constexpr uint32_t game_replay_repeat_once = 0x34ED0;      // its part for c = 0: pushes a long 0 and a word 0
constexpr uint32_t game_replay_cmd_repeat_end = 0x34ED8;   // loops, or drops an entry whose position is 0
constexpr uint32_t game_replay_repeat_drop = 0x34EF2;      // its tail: drops the top 6 bytes
constexpr uint32_t game_replay_call_bytes = 4;
constexpr uint32_t game_replay_repeat_bytes = 6;
// Voice stacks: 128 bytes per voice from 0x34F82, each growing down from the end of its area.
// Below voice 0's lie the tempo word and the replay's code; above voice 3's, the busy byte.
constexpr uint32_t game_replay_stacks = 0x34F82;
constexpr uint32_t game_replay_stack_bytes = 128;

// Glyph blit: D0.w = character code; the glyph number is the byte at 0x8CC6 + (code - 32), a
// table that covers the codes 32-95 only.
constexpr uint32_t game_blit_shape = 0x8A00;
constexpr uint32_t game_glyph_numbers = 0x8CC6;
constexpr uint16_t game_glyph_code_first = 32;
constexpr uint16_t game_glyph_code_last = 95;

// Direction and speed to velocity: D0.w = direction 0-31 clockwise from up, D1.w = speed index;
// out D2.l, D3.l. A 32-byte table of step offsets, then the speed tables' word offsets from
// 0xB5AC (word n - 1 for speed n).
constexpr uint32_t game_angle_to_velocity = 0xB554;
constexpr uint32_t game_direction_steps = 0xB58C;
constexpr uint32_t game_speed_tables = 0xB5AC;
constexpr uint16_t game_directions = 32;

// ==== Hero and objects =======================================================================

// The game's view for the object and item tests.
constexpr int game_view_width = 304;
constexpr int game_view_height = 208;

// Is object A0 (a GameObject, type record A1) in the view. Reads x, y (A0+2, A0+6), the type's
// width and height (A1+30, A1+32), game_camera_x AND 0xFFF0 and game_camera_y.
constexpr uint32_t game_object_on_screen_test = 0x11B18;
constexpr GameCodeBytes game_object_on_screen_test_bytes = {0x38, 0x38, 0x0A, 0xA4, 0x02, 0x44};   // MOVE.W $0AA4.W,D4; ANDI.W
constexpr uint32_t game_object_on_screen_test_return = 0x11BB0;   // its RTS
// Is item A0 (a GameItem) in the view: its level entry {x, y} against the camera and the box
// game_view_box_w x game_view_box_h.
constexpr uint32_t game_item_in_view_test = 0x1490C;
constexpr GameCodeBytes game_item_in_view_test_bytes = {0x20, 0x28, 0x00, 0x1A, 0x67, 0x3A};   // MOVE.L 26(A0),D0; BEQ.S
// Append a bob to the draw list: A2 = GameBobFrame, A1 = address of the base long for relative
// frames, GameDrawParams filled. The second copy has no translation and runs interpreted.
constexpr uint32_t game_draw_list_add_bob = 0x13DC6;
constexpr uint32_t game_draw_list_add_bob_high = 0x4BA24;
constexpr GameCodeBytes game_draw_list_add_bob_bytes = {0x2C, 0x78, 0x14, 0x1A, 0xBD, 0xFC};   // MOVEA.L $141A.W,A6; CMPA.L
// Append an item: A1 = its 16 x 16 graphics (four planes of 16 words), draw x, y and layer filled.
constexpr uint32_t game_draw_list_add_item = 0x152C2;
constexpr GameCodeBytes game_draw_list_add_item_bytes = game_draw_list_add_bob_bytes;

// Camera and shake.
constexpr uint32_t game_camera_x = 0xAA4;           // word: left edge of the view, world pixels
constexpr uint32_t game_camera_y = 0xAA6;           // word: top edge of the view, world pixels
constexpr uint32_t game_view_box_w = 0x1E46;        // word: box width the item test checks
constexpr uint32_t game_view_box_h = 0x1E48;        // word: box height the item test checks
constexpr uint32_t game_shake_counter_1 = 0xAAC;    // word: horizontal shake frames left
constexpr uint32_t game_shake_counter_2 = 0xAAE;    // word: vertical shake frames left
// Shake offsets: signed byte at 0xFC0A + counter. The table proper is the 40 bytes 0xFC0A-0xFC31;
// counters 40-47 read on into the code that follows it. The host accepts counters 1-47.
constexpr uint32_t game_shake_table = 0xFC0A;
constexpr uint32_t game_shake_table_bytes = 40;
constexpr uint16_t game_shake_counter_max = 47;
inline int8_t game_shake_offset(uint16_t counter) { return int8_t(game_read8(game_shake_table + counter)); }

// Hero state and cheats.
constexpr uint32_t game_lives = 0x2284;              // word: lives; raised back by the infinite-lives hold
constexpr uint32_t game_energy = 0x2286;             // word: energy
constexpr uint32_t game_score = 0x2276;              // long: score
constexpr uint32_t game_invincible = 0x1E76;         // word: 0xFFFF invincible, 0 off
constexpr uint32_t game_invincible_timer = 0x2274;   // word: invincible frames left, 0x7FFF permanent
constexpr uint32_t game_lives_hold = 0x1E78;         // set as byte 0xFF, tested and cleared as the word
constexpr uint32_t game_hero_wings = 0x22AE;         // byte: 0xFF wings on
constexpr uint32_t game_hero_speed_y = 0x22C4;       // long: vertical speed, 16.16, positive down
constexpr uint16_t game_invincible_on = 0xFFFF;
constexpr uint16_t game_invincible_timer_permanent = 0x7FFF;
constexpr uint8_t game_lives_hold_on = 0xFF;
constexpr uint8_t game_hero_wings_on = 0xFF;

// Explosion bob image; captures count only while its 512 bytes have the supported disk's CRC-32.
constexpr uint32_t game_explosion_image = 0x2AF4E;
constexpr uint32_t game_explosion_image_bytes = 512;

// Spawn: 0x1401C sets A2 := 0 and branches to the body 0x14024, which takes the first free slot
// of the object table (type byte negative). Full table: nothing written, A0 = 0x1940 (one record
// past the table), D7.w = 0xFFFF, and the callers write through A0 without a test. The second
// copy of the object code holds the spawn 0x37C5E bytes higher with the same bytes; it lies
// where the second bank of tile graphics goes, so it holds the spawn only while those bytes are
// still there. Both copies run from 0x1401C to the RTS at 0x140AE.
constexpr uint32_t game_spawn_object = 0x1401C;
constexpr uint32_t game_spawn_object_linked = 0x14024;
constexpr uint32_t game_spawn_object_centred = 0x14010;
constexpr uint32_t game_object_code_copy_offset = 0x37C5E;
constexpr uint32_t game_spawn_object_high = game_spawn_object + game_object_code_copy_offset;   // 0x4BC7A
constexpr uint32_t game_spawn_code_bytes = 0x140B0 - 0x1401C;
// Item creation: first record whose word is 0. Full table: A6 = 0x1E44 (past the table), a blue
// flash, nothing else; the callers write through A6.
constexpr uint32_t game_item_create = 0x14C88;

// Floor probe: D0.w = x, D1.w = top of the body, D2.w = height to the foot line. Out D6.w (floor
// in the row above the foot row), D7.w (floor in the foot row or the row below; bit 15: foot
// cell floor with floor above and nothing below), both as a top-of-body y, 0 = none.
constexpr uint32_t game_probe_floor = 0x1101A;
constexpr uint32_t game_probe_scratch_above = 0x1E6C;   // word: the cell above, cleared on entry
constexpr uint32_t game_probe_scratch_cell = 0x1E70;    // word: the foot cell, cleared on entry
constexpr uint32_t game_probe_cell_above = 0x22EE;      // word: the cell above when it is floor
constexpr uint32_t game_probe_cell_floor = 0x22F0;      // word: the cell whose floor gave D7
// Ceiling probe: D0.w = x, D1.w = top of the body. Out D6.w (ceiling line in the row below the
// head row), D7.w (in the head row or the row above), as map y, 0 = none.
constexpr uint32_t game_probe_ceiling = 0x11130;
constexpr uint32_t game_probe_cell_below = 0x22F2;      // word: the cell below when it is ceiling
constexpr uint32_t game_probe_cell_ceiling = 0x22F4;    // word: the cell whose ceiling gave D7
constexpr uint16_t game_cell_ceiling_classes = 0xC000;
// Collision profiles: one long per tile number 0-511, high word ceiling, low word floor; four
// 4-bit heights, the most significant for the leftmost 4-pixel column.
constexpr uint32_t game_tile_attributes = 0x3F2AC;
constexpr uint16_t game_cell_solid_classes = 0xE000;    // bits 13-15: floor at or below the point
constexpr uint16_t game_cell_floor_classes = 0x6000;    // bits 13, 14: floor as the cell above

// ---- Records -------------------------------------------------------------------------------

// GameObject: 40 bytes, 32 slots in game_objects (0x1440-0x193F).
struct GameObject {
    static constexpr uint32_t size = 40;
    static constexpr uint32_t type_word = 0;        // word: low byte (+1) type, negative = free slot; high byte entry flags
    static constexpr uint32_t type = 1;             // byte: index of the GameObjectType
    static constexpr uint32_t x = 2;                // long 16.16: word +2 world pixel of the left edge
    static constexpr uint32_t y = 6;                // long 16.16: word +6 world pixel of the top edge
    static constexpr uint32_t mode = 10;            // byte: launch mode, bit 5 on ground, bit 7 reverse
    static constexpr uint32_t removal = 11;         // byte: hits 0-0x7F, 0xF0 parked, 0xFF ended
    static constexpr uint32_t flash = 12;           // byte: flash countdown after a hit
    static constexpr uint32_t phase = 13;           // byte: sub-state of the state routine
    static constexpr uint32_t work = 14;            // words +14, +16, +18, +20: state routine work
    static constexpr uint32_t animation = 22;       // byte: animation number
    static constexpr uint32_t state = 23;           // byte: state number
    static constexpr uint32_t animation_step = 24;  // byte: offset in the animation's frame list
    static constexpr uint32_t animation_delay = 25; // byte: frame delay countdown
    static constexpr uint32_t direction = 26;       // byte: 4 left, 8 right
    static constexpr uint32_t speed_y = 28;         // long 16.16: vertical speed, positive down
    static constexpr uint32_t link = 32;            // long: level entry the object came from, or 0
    static constexpr uint32_t draw_direction = 38;  // byte: copied to the draw flags (bit 3 mirrored)
};
constexpr uint32_t game_objects = 0x1440;
constexpr uint32_t game_object_slots = 32;
constexpr uint32_t game_object_count = 0x1940;        // word: live objects
constexpr uint32_t game_object_count_last = 0x1942;   // word: last frame's count
constexpr uint32_t game_object_address(uint32_t slot) { return game_objects + GameObject::size * slot; }

// GameObjectType: 64 bytes at 0x2558 + type x 64; level data from the disk.
struct GameObjectType {
    static constexpr uint32_t size = 64;
    static constexpr uint32_t graphics_base = 0;    // long: base of frames stored as offsets
    static constexpr uint32_t state_routines = 4;   // longs: routine of state s at +4 + 4 s
    static constexpr uint32_t animations = 20;      // words: sequence offset of animation a at +20 + 2 a
    static constexpr uint32_t width = 30;           // word: pixels
    static constexpr uint32_t height = 32;          // word: pixels
    static constexpr uint32_t layer = 34;           // word: drawing layer
    static constexpr uint32_t no_vertical = 36;     // word: 1 = no floor probe or vertical movement
    static constexpr uint32_t state_speeds = 38;    // bytes: speed index of state s at +38 + s
    static constexpr uint32_t frame_delays = 42;    // bytes: frame delay of animation a at +42 + a
    static constexpr uint32_t score = 46;           // word: points for a kill
    static constexpr uint32_t hit_points = 48;      // byte
    static constexpr uint32_t hurts = 49;           // byte: not 0 = touching hurts the hero
    static constexpr uint32_t park_margin = 50;     // word: added to 128 before parking or removal
    static constexpr uint32_t speed_y = 52;         // signed byte: vertical speed of some state routines
    static constexpr uint32_t move_flags = 53;      // byte: bit 0 walks on floors, 6 falls, 7 no centring
    static constexpr uint32_t bottom_edge = 54;     // word: behaviour at the map's bottom edge
    static constexpr uint32_t proximity_x = 56;     // word: horizontal range of the hero proximity test
    static constexpr uint32_t proximity_y = 58;     // word: vertical range of the hero proximity test
    static constexpr uint32_t timer_start = 60;     // word
    static constexpr uint32_t large = 62;           // byte: large-object class, 0 ordinary
};
constexpr uint32_t game_object_types = 0x2558;
constexpr uint32_t game_object_type_address(uint32_t type) { return game_object_types + GameObjectType::size * (type & 0xFF); }

// GameItem: 40 bytes, 32 slots in game_items (0x1944-0x1E43).
struct GameItem {
    static constexpr uint32_t size = 40;
    static constexpr uint32_t word = 0;          // word: 0 = free; high byte class and flags, low byte type
    static constexpr uint32_t x = 2;             // long 16.16: word +2 world pixels
    static constexpr uint32_t y = 6;             // long 16.16: word +6 world pixels
    static constexpr uint32_t tiles = 10;        // 8 words of map tiles, or long graphics address
    static constexpr uint32_t level_entry = 26;  // long: the item's level entry {word x, word y, word kind}, or 0
    static constexpr uint32_t kind_flags = 30;   // byte
    static constexpr uint32_t layout = 31;       // byte: 0 2 x 2 block, 1 row, 2 column
    static constexpr uint32_t tile_count = 32;   // byte: tiles taken, 1-8
    static constexpr uint32_t bounce = 33;       // byte: bounce counter
    static constexpr uint32_t counter_1 = 34;    // word: kind counter
    static constexpr uint32_t counter_2 = 36;    // word: kind counter
    static constexpr uint32_t visible = 38;      // byte: 0xFF once found in view
    static constexpr uint32_t ridden = 39;       // byte: 0xFF once started by the hero's first ride
};
constexpr uint32_t game_items = 0x1944;
constexpr uint32_t game_item_slots = 32;
constexpr uint32_t game_item_count = 0x1E44;   // word: records in use
constexpr uint8_t game_item_visible_on = 0xFF;
constexpr uint32_t game_item_address(uint32_t slot) { return game_items + GameItem::size * slot; }

// GameDrawParams: the bob being queued, 0x1422-0x143F; offsets from game_draw_params.
struct GameDrawParams {
    static constexpr uint32_t visible = 0;    // word 0x1422: 1 = object in view this frame
    static constexpr uint32_t mode = 2;       // signed word 0x1424: > 0 colour 15, < 0 colour 0 (mask shape)
    static constexpr uint32_t x = 4;          // signed word 0x1426: world x
    static constexpr uint32_t y = 6;          // signed word 0x1428: world y
    static constexpr uint32_t frame = 14;     // long 0x1430: the frame's first GameBobFrame
    static constexpr uint32_t flags = 22;     // byte 0x1438: bit 3 mirrored frame
    static constexpr uint32_t layer = 24;     // signed word 0x143A: 0-4 drawn by the wide view, 4 rearmost
    static constexpr uint32_t touching = 26;  // word 0x143C: 0xFF00 while the object touches the hero
    static constexpr uint32_t width = 28;     // signed word 0x143E: type width, for mirrored frames
};
constexpr uint32_t game_draw_params = 0x1422;
constexpr uint32_t game_draw_params_end = 0x1440;   // first byte past the block
constexpr uint8_t game_draw_flag_mirrored = 0x08;

// GameBobFrame: 20-byte part of an object's frame; a frame ends at a part whose first word is
// negative. The image is four planes of width x height words, the mask one plane.
struct GameBobFrame {
    static constexpr uint32_t size = 20;
    static constexpr uint32_t image = 0;         // long; high word 0: image and mask are offsets from the long at A1
    static constexpr uint32_t mask = 4;          // long
    static constexpr uint32_t mirror_image = 8;  // long; used when not negative
    static constexpr uint32_t mirror_mask = 12;  // long
    static constexpr uint32_t x_offset = 16;     // signed byte
    static constexpr uint32_t y_offset = 17;     // signed byte
    static constexpr uint32_t width = 18;        // signed byte: 16-pixel words; bit 7 = one-word strip repeating its plane words
    static constexpr uint32_t height = 19;       // byte: lines
};

// GameDrawListEntry: 26 bytes; two lists of 32, built and shown.
struct GameDrawListEntry {
    static constexpr uint32_t size = 26;
    static constexpr uint32_t image = 0;         // long: first image word drawn, or -1 / -2 by the draw mode
    static constexpr uint32_t mask = 4;          // long; item form: word +4 = 0xFFFF
    static constexpr uint32_t screen_x = 8;      // word
    static constexpr uint32_t screen_y = 10;     // word
    static constexpr uint32_t modulo = 12;       // word: source modulo in bytes
    static constexpr uint32_t blit_size = 14;    // word: BLTSIZE layout, 0 = nothing to draw
    static constexpr uint32_t width_words = 16;  // word
    static constexpr uint32_t height_lines = 18; // word
    static constexpr uint32_t plane_bytes = 20;  // word
    static constexpr uint32_t clip = 22;         // word: 0 none, 1 left, 2 right
    static constexpr uint32_t layer = 24;        // word
};
constexpr uint32_t game_draw_list_build = 0xB0E;   // 0xB0E-0xE4D
constexpr uint32_t game_draw_list_shown = 0xE4E;   // 0xE4E-0xF8D
constexpr uint32_t game_draw_list_entries = 32;
constexpr uint32_t game_draw_list_ptr = 0x141A;    // long: write pointer into the built list; full at 0xE4E
constexpr uint16_t game_draw_list_item_mark = 0xFFFF;

// ---- Field reads the hooks use ----------------------------------------------------------------

inline int16_t game_object_x(uint32_t object) { return int16_t(game_read16(object + GameObject::x)); }
inline int16_t game_object_y(uint32_t object) { return int16_t(game_read16(object + GameObject::y)); }
inline int16_t game_object_type_width(uint32_t type_record) { return int16_t(game_read16(type_record + GameObjectType::width)); }
inline int16_t game_object_type_height(uint32_t type_record) { return int16_t(game_read16(type_record + GameObjectType::height)); }
inline uint32_t game_item_level_entry(uint32_t item) { return game_read32(item + GameItem::level_entry); }
