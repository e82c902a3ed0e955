// The game's code, system and flow: start-up and takeover, interrupt handlers and input,
// utilities, palettes and sound control, the file cache and demo input, the main and in-level
// loops, the front end, the disk loader, the section start and level build, the level prompt,
// the scenes and the flow screens. All in the main program's image.
#include "game/code_table.h"

namespace {

using enum GameCodeKind;
// Each row in this file uses this shorthand for game_image_main. So does the hooks table, whose
// mended rows for game_restart (0x544) and the loader routines name addresses that start routine
// rows here.
constexpr uint8_t main_image = game_image_main;

// Rows run in rising address order. Entry, jump_target and decode rows follow the row whose span
// holds them. A routine's end is the start of its last instruction: the lone return is
// 0xB29E-0xB29E, and 0x16E00-0x16E42 is followed by 0x16E44. A data end is its last byte, as in
// the long at 0x1758E-0x17591. A routine row with end 0 starts inside another row's span, like
// game_flash_yellow inside 0xB3B8-0xB3FC. A range row gives a routine's second span under the same
// name, as with game_scene_walker_state around the untranslated 0x15A1E-0x15A2D.
constexpr GameCodeRow rows[] = {
    // kind          images      address   end       count  name
    {untranslated,   main_image, 0x300,    0x4FF,    0,     nullptr},   // loaded program before the entry
    {untranslated,   main_image, 0x3C0,    0x3C1,    0,     "game_unpack"},   // the unpacker (its first word)
    {routine,        main_image, 0x500,    0x53E,    14,    "game_entry"},
    {routine,        main_image, 0x544,    0x58E,    15,    "game_restart"},
    {data,           main_image, 0x6368,   0x64F7,   0,     nullptr},   // the front end's copper list
    {routine,        main_image, 0xAF2E,   0xAF68,   21,    "game_deinterleave_planes"},
    {routine,        main_image, 0xAF6A,   0xAF94,   17,    "game_deinterleave_table"},
    {data,           main_image, 0xAF96,   0xAFA3,   0,     "game_deinterleave_list"},
    {routine,        main_image, 0xAFA4,   0xAFB6,   7,     "game_word_to_hex"},
    {routine,        main_image, 0xAFB8,   0xAFC6,   5,     "game_hex_digit"},
    {data,           main_image, 0xAFC8,   0xAFD7,   0,     "game_hex_digits"},
    {routine,        main_image, 0xAFDE,   0xAFEE,   5,     "game_pause_key"},
    {routine,        main_image, 0xAFF0,   0xB012,   12,    "game_palette_select"},
    {entry,          main_image, 0xB006,   0,        0,     nullptr},   // four-longs copy loop, also the registers'
    {routine,        main_image, 0xB014,   0xB020,   4,     "game_palette_to_registers"},
    {routine,        main_image, 0xB022,   0xB030,   5,     "game_wait_vblank"},
    {routine,        main_image, 0xB032,   0xB046,   7,     "game_wait_frame_end"},
    {routine,        main_image, 0xB048,   0xB096,   12,    "game_audio_reset"},
    {routine,        main_image, 0xB098,   0xB0AE,   7,     "game_read_beam"},
    {routine,        main_image, 0xB0B0,   0xB136,   31,    "game_system_takeover"},
    {routine,        main_image, 0xB138,   0xB15C,   7,     "game_keyboard_ack"},
    {routine,        main_image, 0xB15E,   0xB1BC,   26,    "game_irq_level1"},
    {routine,        main_image, 0xB1BE,   0xB1F6,   15,    "game_irq_level2"},
    {routine,        main_image, 0xB1F8,   0xB252,   28,    "game_irq_level3"},
    {routine,        main_image, 0xB254,   0xB27A,   10,    "game_irq_level4"},
    {routine,        main_image, 0xB27C,   0xB29C,   8,     "game_irq_level5_6"},
    {routine,        main_image, 0xB29E,   0xB29E,   1,     nullptr},   // a single return: the COPER call
    {routine,        main_image, 0xB2A0,   0xB312,   30,    "game_vblank"},
    {data,           main_image, 0xB314,   0xB323,   0,     "game_cheat_word"},
    {routine,        main_image, 0xB324,   0xB3B6,   40,    "game_key_decoder"},
    {routine,        main_image, 0xB3B8,   0xB3FC,   24,    "game_flash_red"},   // the range of all five
    {routine,        main_image, 0xB3C0,   0,        0,     "game_flash_yellow"},
    {routine,        main_image, 0xB3C8,   0,        0,     "game_flash_magenta"},
    {routine,        main_image, 0xB3D0,   0,        0,     "game_flash_green"},
    {routine,        main_image, 0xB3D8,   0,        0,     "game_flash_blue"},
    {entry,          main_image, 0xB3DE,   0,        0,     nullptr},   // the flashes' common body
    {routine,        main_image, 0xB3FE,   0xB408,   3,     "game_halt"},
    {routine,        main_image, 0xB40A,   0xB42E,   13,    "game_random"},
    {routine,        main_image, 0xB430,   0xB45A,   13,    "game_random_word"},
    {routine,        main_image, 0xB45C,   0xB492,   20,    "game_number_to_text"},
    {data,           main_image, 0xB494,   0xB4BB,   0,     "game_decimal_powers"},
    {routine,        main_image, 0xB4BC,   0xB4FE,   17,    "game_display_setup"},
    {entry,          main_image, 0xB4F0,   0,        0,     nullptr},   // COP2LC, then into the copper build
    {routine,        main_image, 0xB6DE,   0xB722,   22,    "game_fade_in_start"},
    {routine,        main_image, 0xB724,   0xB740,   8,     "game_fade_out_start"},
    {routine,        main_image, 0xB742,   0xB78C,   23,    "game_fade_to_grey_start"},
    {routine,        main_image, 0xB78E,   0xB7C6,   23,    "game_colour_to_grey"},
    {routine,        main_image, 0xB7C8,   0xB834,   35,    "game_fade_step"},
    {routine,        main_image, 0xB836,   0xB878,   31,    "game_fade_colour_step"},
    {routine,        main_image, 0xB87A,   0xB89E,   12,    "game_play_sound"},
    {routine,        main_image, 0xB8A0,   0xB8C0,   11,    "game_sound_busy"},
    {routine,        main_image, 0xB8C2,   0xB8FE,   18,    "game_stop_sounds"},
    {data,           main_image, 0xB900,   0xB9D7,   0,     "game_effect_groups"},
    {routine,        main_image, 0xB9D8,   0xBA6C,   43,    "game_load_start_files"},
    {routine,        main_image, 0xBA6E,   0xBADA,   32,    "game_load_file"},
    {routine,        main_image, 0xBAE0,   0xBB2E,   29,    "game_demo_input"},
    {routine,        main_image, 0xBB30,   0xBB48,   8,     "game_demo_input_start"},
    {data,           main_image, 0xBC22,   0xBC22,   0,     "game_demo_frames"},
    {data,           main_image, 0xBC23,   0xBC23,   0,     "game_demo_ended"},
    {data,           main_image, 0xBC26,   0xBC29,   0,     "game_demo_pointer"},
    {data,           main_image, 0xDB52,   0xDB53,   0,     "game_silent_sample"},   // at least this word
    {routine,        main_image, 0xDFCE,   0xDFD6,   3,     "game_main_loop_start"},
    {routine,        main_image, 0xDFDC,   0xDFE6,   4,     "game_stop_frame_routine"},
    {entry,          main_image, 0xDFE0,   0,        0,     nullptr},   // wait for the tick to end
    {routine,        main_image, 0xDFE8,   0xE092,   39,    "game_main_loop"},
    {entry,          main_image, 0xDFF4,   0,        0,     nullptr},   // per-section entry
    {entry,          main_image, 0xE08C,   0,        0,     nullptr},   // wait for a forced tick
    {routine,        main_image, 0xE096,   0xE232,   118,   "game_level_loop"},
    {entry,          main_image, 0xE0BA,   0,        0,     nullptr},   // demo end
    {entry,          main_image, 0xE0D8,   0,        0,     nullptr},   // body
    {entry,          main_image, 0xE0FC,   0,        0,     nullptr},   // body past the pending sound
    {routine,        main_image, 0xE236,   0xE298,   27,    "game_frame_tick"},
    {routine,        main_image, 0xE29A,   0xE2C0,   10,    "game_clear_game_state"},
    {routine,        main_image, 0xE2C2,   0xE318,   16,    "game_new_game"},
    {entry,          main_image, 0xE2C6,   0,        0,     nullptr},   // keeps the section
    {entry,          main_image, 0xE2CC,   0,        0,     nullptr},   // keeps the section and the credits
    {routine,        main_image, 0xE31A,   0xE36E,   11,    "game_force_status_redraw"},
    {routine,        main_image, 0xE370,   0xE478,   68,    "game_front_end"},
    // Steps of the attract sequence at which a demo's resume address continues it.
    {jump_target,    main_image, 0xE3C4,   0,        0,     nullptr},
    {jump_target,    main_image, 0xE3D4,   0,        0,     nullptr},
    {jump_target,    main_image, 0xE3E4,   0,        0,     nullptr},
    {jump_target,    main_image, 0xE3F8,   0,        0,     nullptr},
    {jump_target,    main_image, 0xE406,   0,        0,     nullptr},
    {jump_target,    main_image, 0xE41A,   0,        0,     nullptr},
    {jump_target,    main_image, 0xE428,   0,        0,     nullptr},
    {jump_target,    main_image, 0xE43C,   0,        0,     nullptr},
    {jump_target,    main_image, 0xE44A,   0,        0,     nullptr},
    {entry,          main_image, 0xE458,   0,        0,     nullptr},   // return for a game
    {routine,        main_image, 0xE45A,   0,        0,     "game_demo_start"},
    {decoded_data,   main_image, 0xE47C,   0xE4CB,   0,     "game_demo_table"},   // ten 8-byte entries
    {routine,        main_image, 0xE4CC,   0xE700,   131,   "game_front_end_screen"},
    {routine,        main_image, 0xE6B0,   0,        0,     "game_frontend_slide_out"},   // after fire
    {entry,          main_image, 0xE6B6,   0,        0,     nullptr},   // slide-out steps
    {routine,        main_image, 0xE702,   0xE718,   6,     "game_frontend_scroll_row"},
    {routine,        main_image, 0xE71A,   0xE72C,   7,     "game_frontend_wait"},
    {routine,        main_image, 0xE72E,   0xE73E,   5,     "game_frontend_step"},
    {routine,        main_image, 0xE742,   0xE7BC,   39,    "game_copper_lines_down"},
    {routine,        main_image, 0xE7BE,   0xE838,   39,    "game_copper_lines_up"},
    {routine,        main_image, 0xE83A,   0xE868,   13,    "game_frontend_set_planes"},
    {routine,        main_image, 0xE86A,   0xE878,   5,     "game_frontend_fade_step"},
    {routine,        main_image, 0xE87A,   0xE8A4,   9,     "game_frontend_blink"},
    {data,           main_image, 0xE8A8,   0xE9B5,   0,     nullptr},   // title-screen texts 0xE8A8, 0xE995, 0xE9AA
    {routine,        main_image, 0xE9B6,   0xEA3C,   32,    "game_flow_screen_start"},
    {routine,        main_image, 0x1546C,  0x154CC,  22,    "game_over_sequence"},
    {routine,        main_image, 0x154D0,  0x1553A,  22,    "game_over_frame"},
    {data,           main_image, 0x15540,  0x1554B,  0,     nullptr},   // the game-over line
    {routine,        main_image, 0x1554C,  0x1555A,  5,     "game_high_score_update"},
    {routine,        main_image, 0x1555C,  0x1556C,  6,     "game_wait_fire_click"},
    {routine,        main_image, 0x1556E,  0x158DE,  168,   "game_after_game_sequence"},
    {entry,          main_image, 0x156B4,  0,        0,     nullptr},   // continue count-down pass
    {entry,          main_image, 0x15824,  0,        0,     nullptr},   // scene pass
    {routine,        main_image, 0x158E2,  0x15926,  16,    "game_after_game_message"},
    {data,           main_image, 0x15928,  0x1598F,  0,     "game_after_game_messages"},
    {routine,        main_image, 0x15990,  0x159B6,  14,    "game_scripted_spawn"},
    {data,           main_image, 0x159B8,  0x15A01,  0,     "game_after_game_spawns"},
    {routine,        main_image, 0x15A02,  0x15A1A,  17,    "game_scene_walker_state"},   // 17 over both ranges
    {jump_target,    main_image, 0x15A1A,  0,        0,     nullptr},   // sub-state 0 of its table
    {untranslated,   main_image, 0x15A1E,  0x15A2D,  0,     nullptr},   // sub-states 1-3
    {range,          main_image, 0x15A2E,  0x15A52,  0,     "game_scene_walker_state"},   // sub-state 0
    {routine,        main_image, 0x15AB2,  0x15ABE,  4,     "game_after_game_hero_step"},
    {untranslated,   main_image, 0x15AC2,  0x15AE1,  0,     nullptr},   // the hero-step table
    {routine,        main_image, 0x15AE2,  0x15AF4,  18,    "game_scene_random_wait_state"},   // 18 over both
    {jump_target,    main_image, 0x15AF4,  0,        0,     nullptr},   // sub-state 0 of its table
    {untranslated,   main_image, 0x15AF8,  0x15B0F,  0,     nullptr},   // sub-states from 1 on
    {range,          main_image, 0x15B10,  0x15B38,  0,     "game_scene_random_wait_state"},   // sub-state 0
    {data,           main_image, 0x15B6C,  0x15BCF,  0,     nullptr},   // strings 0x15B6C-0x15BC0
    {routine,        main_image, 0x15BD0,  0x15BE6,  7,     "game_play_sound_if_tune"},
    {routine,        main_image, 0x15BE8,  0x15C00,  7,     "game_fade_out_and_wait"},
    {routine,        main_image, 0x15C02,  0x15C66,  21,    "game_show_credits"},
    {routine,        main_image, 0x15C68,  0x15C72,  3,     "game_wait_frames"},
    {routine,        main_image, 0x15C74,  0x15DD4,  74,    "game_level_end_screen"},
    {routine,        main_image, 0x15DD6,  0x15E52,  33,    "game_bonus_tally_step"},
    {routine,        main_image, 0x15E54,  0x15EA2,  19,    "game_bonus_screen_hero"},
    {data,           main_image, 0x15EA4,  0x15EB3,  0,     "game_bonus_hero_anims"},
    {routine,        main_image, 0x15EB4,  0x15F0C,  16,    "game_print_score_line"},
    {routine,        main_image, 0x15F12,  0x15F64,  15,    "game_print_bonus_line"},
    {routine,        main_image, 0x15F6A,  0x15FBC,  15,    "game_print_pending_line"},
    {routine,        main_image, 0x15FC2,  0x15FD6,  7,     "game_number_strip_spaces"},
    {data,           main_image, 0x15FD8,  0x15FED,  0,     nullptr},   // the bonus screen's labels
    {module,         main_image, 0x15FEE,  0x161BD,  122,   nullptr},   // the section start
    {routine,        main_image, 0x15FEE,  0x161AC,  119,   "game_section_start"},
    {routine,        main_image, 0x161AE,  0x161B8,  3,     "game_clear_map"},
    {data,           main_image, 0x161BE,  0x161C5,  0,     "game_full_floor_exceptions"},
    {routine,        main_image, 0x161C6,  0x16468,  210,   "game_read_map_header"},
    {entry,          main_image, 0x1633A,  0,        0,     nullptr},   // hub-door steps
    {routine,        main_image, 0x1646C,  0x16488,  9,     "game_skip_kept_entries"},
    {routine,        main_image, 0x1648A,  0x16556,  74,    "game_add_world_extras"},
    {data,           main_image, 0x16558,  0x167D5,  0,     "game_world_extras"},
    {routine,        main_image, 0x167D6,  0x167DE,  3,     "game_map_cell_offset"},
    {routine,        main_image, 0x167E0,  0x167F2,  7,     "game_map_cell_coords"},
    {routine,        main_image, 0x167F4,  0x168F2,  86,    "game_place_map_pattern"},
    {routine,        main_image, 0x168F4,  0x169C4,  51,    "game_unpack_world_file"},
    {decode,         main_image, 0x169A8,  0x169A8,  1,     nullptr},   // operand word of 0x169A6
    {routine,        main_image, 0x169C6,  0x16AC4,  71,    "game_load_object_graphics"},
    {decode,         main_image, 0x169E0,  0x169E0,  1,     nullptr},   // operand word of 0x169DC
    {decoded_data,   main_image, 0x16AC6,  0x16B15,  0,     "game_object_graphics_files"},
    {decode,         main_image, 0x16B04,  0x16B14,  7,     nullptr},   // the table's last bytes
    {routine,        main_image, 0x16B16,  0x16C56,  61,    "game_level_prompt"},
    {decode,         main_image, 0x16B18,  0x16B18,  1,     nullptr},   // operand words of the
    {decode,         main_image, 0x16B2E,  0x16B2E,  1,     nullptr},   // instructions before them
    {routine,        main_image, 0x16B84,  0x16B96,  5,     "game_clear_prompt_plane"},
    {decode,         main_image, 0x16C00,  0x16C00,  1,     nullptr},
    {decode,         main_image, 0x16C04,  0x16C04,  1,     nullptr},
    {data,           main_image, 0x16C5C,  0x16C91,  0,     nullptr},   // the prompt's three lines
    {routine,        main_image, 0x16C92,  0x16CCC,  17,    "game_read_hex_number"},
    {routine,        main_image, 0x16CCE,  0x16D36,  43,    "game_read_hex_key"},
    {routine,        main_image, 0x16D38,  0x16D44,  4,     "game_loader_file_lookup"},
    {range,          main_image, 0x16D46,  0x16D64,  6,     "game_loader_file_lookup"},   // lookup entry
    {routine,        main_image, 0x16D66,  0x16D98,  11,    "game_loader_load_packed"},
    {routine,        main_image, 0x16D9A,  0x16DAE,  5,     "game_loader_load"},
    {routine,        main_image, 0x16DB0,  0x16DD2,  9,     "game_loader_read_file"},
    {range,          main_image, 0x16DD4,  0x16DFE,  11,    "game_loader_read_table"},   // flash, then retry
    {routine,        main_image, 0x16DDA,  0,        0,     "game_loader_read_table"},
    {routine,        main_image, 0x16E00,  0x16E42,  16,    "game_loader_read_sectors"},
    {routine,        main_image, 0x16E44,  0x16FAC,  108,   "game_loader_read_bytes"},
    {entry,          main_image, 0x16EB4,  0,        0,     nullptr},   // track read, retried on a bad sector
    {routine,        main_image, 0x16FC0,  0x16FCC,  3,     "game_loader_set_bases"},
    {routine,        main_image, 0x17036,  0x17080,  24,    "game_drive_control"},
    {routine,        main_image, 0x17140,  0x17148,  5,     "game_mfm_decode_long"},
    {data,           main_image, 0x1717E,  0x1757D,  0,     "game_file_table"},
    {data,           main_image, 0x1757E,  0x1757E,  0,     "game_loader_track"},
    {data,           main_image, 0x1757F,  0x1757F,  0,     "game_loader_table_loaded"},
    {data,           main_image, 0x1758C,  0x1758C,  0,     "game_loader_keep_motor"},
    {data,           main_image, 0x1758E,  0x17591,  0,     "game_loader_dest"},
    {data,           main_image, 0x17592,  0x17595,  0,     "game_loader_buffer"},
    {data,           main_image, 0x17596,  0x17599,  0,     "game_loader_length"},
    {data,           main_image, 0x1759A,  0x1759D,  0,     "game_loader_start"},
    {data,           main_image, 0x1759E,  0x175A1,  0,     "game_loader_file"},
    {routine,        main_image, 0x175AE,  0,        0,     "game_frontend_scene"},
    {entry,          main_image, 0x17688,  0,        0,     nullptr},   // per-frame loop
    {routine,        main_image, 0x1770C,  0,        0,     "game_scene_update_objects"},
    {routine,        main_image, 0x1773E,  0,        0,     "game_scene_hero_step"},
    // The hero-step table: six BRA.W, then the steps 0-5 they lead to.
    {jump_target,    main_image, 0x17754,  0,        0,     nullptr},
    {jump_target,    main_image, 0x17758,  0,        0,     nullptr},
    {jump_target,    main_image, 0x1775C,  0,        0,     nullptr},
    {jump_target,    main_image, 0x17760,  0,        0,     nullptr},
    {jump_target,    main_image, 0x17764,  0,        0,     nullptr},
    {jump_target,    main_image, 0x17768,  0,        0,     nullptr},
    {entry,          main_image, 0x1776C,  0,        0,     nullptr},
    {entry,          main_image, 0x177AE,  0,        0,     nullptr},
    {entry,          main_image, 0x17806,  0,        0,     nullptr},
    {entry,          main_image, 0x1788A,  0,        0,     nullptr},
    {entry,          main_image, 0x17922,  0,        0,     nullptr},
    {entry,          main_image, 0x1796E,  0,        0,     nullptr},
    {routine,        main_image, 0x1798C,  0,        0,     "game_draw_hero_frame"},
    {routine,        main_image, 0x179C4,  0,        0,     "game_scene_phase_text"},
    {data,           main_image, 0x17A16,  0x17A4D,  0,     nullptr},   // phase texts 0-6: x, y, string
    {data,           main_image, 0x17B4B,  0x17B85,  0,     nullptr},   // the end text, a zero-ended string
    {routine,        main_image, 0x17B86,  0,        0,     "game_clear_scene_planes"},
    {routine,        main_image, 0x17BC6,  0,        0,     "game_copy_scene_band"},
    {routine,        main_image, 0x17BDE,  0,        0,     "game_scene_draw_end_picture"},
    {routine,        main_image, 0x17C70,  0,        0,     "game_spawn_scene_objects"},
    {data,           main_image, 0x17CB6,  0x17D5F,  0,     nullptr},   // its spawn list: 12 records, the end word
    {routine,        main_image, 0x18204,  0,        0,     "game_scene_piece_step"},
    {data,           main_image, 0x182A8,  0x182BB,  0,     nullptr},   // the pieces' target list
    {routine,        main_image, 0x182BC,  0,        0,     "game_scene_piece_move"},
    {routine,        main_image, 0x18334,  0,        0,     "game_scene_drop_fall"},
    {routine,        main_image, 0x18372,  0,        0,     "game_object_anim_at_end"},
    {routine,        main_image, 0x1839C,  0,        0,     "game_object_delay_one"},
    {routine,        main_image, 0x183A4,  0,        0,     "game_draw_tile_screen"},
    {routine,        main_image, 0x18408,  0,        0,     "game_draw_screen_tile"},
    {data,           main_image, 0x1845A,  0x1852A,  0,     nullptr},   // tile-screen layout, 209 bytes
    {routine,        main_image, 0x1852C,  0,        0,     "game_final_section_sequence"},
    {entry,          main_image, 0x18608,  0,        0,     nullptr},   // per-frame loop
    {entry,          main_image, 0x18666,  0,        0,     nullptr},   // closing
    {data,           main_image, 0x18742,  0x18769,  0,     nullptr},   // closing strings 0x18742, 0x18764
    {routine,        main_image, 0x1876A,  0,        0,     "game_ending_text"},
    {data,           main_image, 0x187F8,  0x18817,  0,     nullptr},   // texts 0-3: x, y, string
    {routine,        main_image, 0x188A8,  0,        0,     "game_ending_spawn_actors"},
    // The actors' sub-state tables: one BRA.W per sub-state.
    {routine,        main_image, 0x188C8,  0,        0,     "game_ending_walker_step"},
    {jump_target,    main_image, 0x188E2,  0,        0,     nullptr},
    {jump_target,    main_image, 0x188E6,  0,        0,     nullptr},
    {jump_target,    main_image, 0x188EA,  0,        0,     nullptr},
    {routine,        main_image, 0x18970,  0,        0,     "game_ending_flyer_step"},
    {jump_target,    main_image, 0x1898A,  0,        0,     nullptr},
    {jump_target,    main_image, 0x1898E,  0,        0,     nullptr},
    {jump_target,    main_image, 0x18992,  0,        0,     nullptr},
    {jump_target,    main_image, 0x18996,  0,        0,     nullptr},
    {routine,        main_image, 0x18ABA,  0,        0,     "game_ending_jumper_step"},
    {jump_target,    main_image, 0x18AD4,  0,        0,     nullptr},
    {jump_target,    main_image, 0x18AD8,  0,        0,     nullptr},
    {jump_target,    main_image, 0x18ADC,  0,        0,     nullptr},
    {routine,        main_image, 0x18B8A,  0,        0,     "game_ending_jumper2_step"},
    {jump_target,    main_image, 0x18BA4,  0,        0,     nullptr},
    {jump_target,    main_image, 0x18BA8,  0,        0,     nullptr},
    {jump_target,    main_image, 0x18BAC,  0,        0,     nullptr},
    {routine,        main_image, 0x18C6E,  0,        0,     "game_ending_drop_step"},
    {entry,          main_image, 0x18CDC,  0,        0,     nullptr},   // leads into the seek; the entry's JSR
    {routine,        main_image, 0x18CE8,  0x18D46,  31,    "game_drive_seek"},
    {routine,        main_image, 0x18D48,  0x18D78,  13,    "game_drive_step"},   // outward
    {entry,          main_image, 0x18D4E,  0,        0,     nullptr},   // inward
    {data,           main_image, 0x18D7A,  0x18D7D,  0,     "game_track_buffer_ptr"},
    {data,           main_image, 0x18D7F,  0x18D7F,  0,     "game_drive_cylinder"},
    {decoded_data,   main_image, 0x18D80,  0x18DAB,  0,     "game_sector_table"},
    {entry,          main_image, 0x18DA6,  0,        0,     nullptr},   // a line-F word the drive code branches to
    {data,           main_image, 0x2C444,  0x2C80F,  0,     "game_section_records"},
    {data,           main_image, 0x541F6,  0x544C7,  0,     "game_map_patterns"},   // patterns 0-63
    {routine,        main_image, 0x56940,  0x56958,  7,     "game_relocate_stub"},
};

}   // namespace

// This pairs the label with the row array, in the same form as game_code_area_hooks. The array
// sits in an anonymous namespace, so code outside this file reaches these rows only through this
// object.
const GameCodeArea game_code_area_system_flow = {"system and flow", rows};
