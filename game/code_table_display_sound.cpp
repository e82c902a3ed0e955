// The game's code, display and sound: copper lists and line colours, text, blitter primitives
// and tiles, object drawing and erasing, sprite columns, render sequences, scrolling, screens,
// the parallax bitmap and layer, the status panel, the direction lookup, and the replay at
// 0x34410 in the main program's copy and in the five overlay files loaded over it.
#include "game/code_table.h"

namespace {

using enum GameCodeKind;
// Short local aliases for the image masks from code_table.h, one of which fills each row's images
// field. The masks are combined with | further down, so each image is its own bit and one row can
// hold in several images at once. main_image marks rows that hold for the main program's copy
// only, such as every display row and the replay command handlers that the overlays leave
// untranslated.
constexpr uint8_t main_image = game_image_main;
// Marks rows for overlay file 0x78 alone. Its replay data lies 14 bytes lower than in the other
// images. game_replay_silence starts at 0x36DC4 here but at 0x36DD2 elsewhere, and record 0 of
// game_replay_instruments starts at 0x36E6C against 0x36E7A. So those data rows come in pairs, one
// keyed by file_78 and one by main_79_7c, each naming the same thing at its own address.
constexpr uint8_t file_78 = game_image_file_78;
// Marks rows for the four files 0x79-0x7C together. Each such row pairs with a file_78 row over
// the same span, for example the 99-instruction runs 0x34C5A-0x34DB6 and the 30-instruction runs
// 0x34F12-0x34F7A. The code is cut at the same places in both, but file 0x78 gets its own row.
// main_79_7c below adds the main program to this set for the stretches it shares with them.
constexpr uint8_t files_79_7c = game_images_files_79_7c;
// Marks rows that hold in all five overlays: their 542-instruction module, the untranslated byte
// spans among the command handlers, and the short runs between those spans. In each overlay the
// module's twelve runs give 5+262+43+32+99+13+27+20+6+3+2+30 = 542. Where these rows break the
// handlers up, the main program has the single run 0x34C5A-0x34F7A of 235 instructions.
constexpr uint8_t files = game_images_files;
// Marks rows that hold in every image. In the replay most of these are routine starts and entries
// with end and count left at 0. Their extent and instruction counts come from the image-specific
// run rows that cover them.
constexpr uint8_t all_images = game_images_all;
// The replay code that the main program's copy shares instruction for instruction with the
// files 0x79-0x7C; file 0x78 differs in ten data addresses and has translations of its own.
constexpr uint8_t main_79_7c = game_image_main | game_images_files_79_7c;

// Holds one row per region: its kind, image mask, start, end, instruction count and an optional
// name. Data and untranslated ends are the last byte. For example, the 44 font glyphs of 60 bytes
// fill 0x8E3C-0x988B, which is 2640 bytes. Routine and run ends are the last instruction. A
// module's count is the sum of its parts: 86+5+5+112 = 208 at 0x797C, and 5+262+43+32+235 = 577
// for the main program's replay. A range row reusing a name gives that routine a further span.
// Rows here run in ascending address order.
constexpr GameCodeRow rows[] = {
    // kind          images       address   end       count  name
    {data,           main_image,  0x6314,   0x6367,   0,     "game_small_copper_list"},
    {data,           main_image,  0x64F8,   0x6F37,   0,     nullptr},   // copper block of screen A
    {data,           main_image,  0x6F38,   0x7977,   0,     nullptr},   // copper block of screen B
    {data,           main_image,  0x7978,   0x797B,   0,     "game_boot_copper_list"},
    {module,         main_image,  0x797C,   0x7C20,   208,   nullptr},   // the line-colour tables
    {routine,        main_image,  0x797C,   0x7AAE,   86,    "game_copper_write_colours"},
    {routine,        main_image,  0x7AB0,   0x7AC4,   5,     "game_build_line_colours_a"},
    {routine,        main_image,  0x7AC6,   0x7ADA,   5,     "game_build_line_colours_b"},
    {routine,        main_image,  0x7ADC,   0x7C20,   112,   "game_build_line_colour_table"},
    {data,           main_image,  0x7C22,   0x81FF,   0,     "game_line_colour_sets"},   // directory, then the sets
    {data,           main_image,  0x8200,   0x89FF,   0,     "game_line_colours"},   // tables A and B
    {routine,        main_image,  0x8A00,   0x8CC4,   151,   "game_blit_shape"},
    {data,           main_image,  0x8CC6,   0x8D05,   0,     "game_glyph_numbers"},
    {routine,        main_image,  0x8D06,   0x8D9C,   50,    "game_print"},
    {data,           main_image,  0x8D9E,   0x8DCB,   0,     "game_glyph_widths"},
    {routine,        main_image,  0x8DCC,   0x8E3A,   35,    "game_build_plane_masks"},
    {data,           main_image,  0x8E3C,   0x988B,   0,     "game_font_glyphs"},   // 44 glyphs of 60 bytes
    {routine,        main_image,  0x988C,   0x98E2,   17,    "game_blit_copy"},
    {routine,        main_image,  0x98B2,   0,        0,     "game_blit_copy_planes"},
    {routine,        main_image,  0x98E4,   0x9908,   6,     "game_blit_setup_copy"},
    {routine,        main_image,  0x990A,   0x994E,   12,    "game_blit_clear"},
    {routine,        main_image,  0x9950,   0x9990,   11,    "game_blit_copy_block"},
    {routine,        main_image,  0x9992,   0x9B16,   91,    "game_draw_tile"},
    {routine,        main_image,  0x9B18,   0x9B2E,   6,     "game_tile_blit_setup"},
    {routine,        main_image,  0x9B30,   0x9D72,   143,   "game_draw_tile_shape"},
    {data,           main_image,  0x9D74,   0x9D93,   0,     "game_shape_mask"},
    {routine,        main_image,  0x9D94,   0x9DB2,   9,     "game_draw_list_swap"},
    {routine,        main_image,  0x9DB4,   0x9DD8,   11,    "game_render_frame"},
    {routine,        main_image,  0x9DDC,   0x9E7C,   41,    "game_render_level_frame"},
    {routine,        main_image,  0x9E80,   0x9FAA,   91,    "game_scroll_update"},
    {routine,        main_image,  0x9FAC,   0xA054,   49,    "game_draw_scroll_edges"},
    {routine,        main_image,  0xA056,   0xA07C,   13,    "game_scroll_map_offsets"},
    {routine,        main_image,  0xA07E,   0xA0B6,   15,    "game_scroll_edge_lines"},
    {routine,        main_image,  0xA0B8,   0xA0F6,   19,    "game_draw_top_row"},
    {entry,          main_image,  0xA0D2,   0,        0,     nullptr},   // row tail, shared
    {routine,        main_image,  0xA0FA,   0xA120,   13,    "game_draw_bottom_row"},
    {range,          main_image,  0xA122,   0xA18A,   29,    "game_draw_scroll_edges"},   // whole-view redraw
    {routine,        main_image,  0xA18C,   0xA1D0,   19,    "game_draw_left_column"},
    {entry,          main_image,  0xA1A2,   0,        0,     nullptr},   // column tail, shared
    {routine,        main_image,  0xA1D2,   0xA1EC,   8,     "game_draw_right_column"},
    {routine,        main_image,  0xA1EE,   0xA212,   11,    "game_mirror_tile_row"},
    {routine,        main_image,  0xA216,   0xA27E,   34,    "game_mirror_columns"},
    {routine,        main_image,  0xA280,   0xA33A,   37,    "game_init_screens"},
    {routine,        main_image,  0xA33C,   0xA38C,   23,    "game_set_front_planes"},
    {entry,          main_image,  0xA340,   0,        0,     nullptr},   // A0 = any descriptor
    {routine,        main_image,  0xA38E,   0xA3BE,   12,    "game_swap_screens"},
    {data,           main_image,  0xA3C0,   0xA3FB,   0,     "game_parallax_variants"},
    {routine,        main_image,  0xA3FC,   0xA64A,   161,   "game_scroll_blits"},
    // Variants named by game_parallax_variants, and the two joins they continue at.
    {jump_target,    main_image,  0xA41E,   0,        0,     nullptr},   // 1.5 x the scroll
    {jump_target,    main_image,  0xA432,   0,        0,     nullptr},   // a quarter
    {jump_target,    main_image,  0xA43E,   0,        0,     nullptr},   // half
    {entry,          main_image,  0xA446,   0,        0,     nullptr},   // move test
    {entry,          main_image,  0xA44E,   0,        0,     nullptr},   // common blit
    {jump_target,    main_image,  0xA51A,   0,        0,     nullptr},   // no update
    {jump_target,    main_image,  0xA51C,   0,        0,     nullptr},   // fixed
    {jump_target,    main_image,  0xA524,   0,        0,     nullptr},   // wobble, rising
    {jump_target,    main_image,  0xA588,   0,        0,     nullptr},   // drifting up and left
    {jump_target,    main_image,  0xA59A,   0,        0,     nullptr},   // wobble, moving right
    {jump_target,    main_image,  0xA5F0,   0,        0,     nullptr},   // drifting
    {jump_target,    main_image,  0xA604,   0,        0,     nullptr},   // pattern
    {decoded_data,   main_image,  0xA62A,   0xA639,   0,     "game_parallax_x_pattern"},
    {jump_target,    main_image,  0xA63A,   0,        0,     nullptr},   // bobbing
    {data,           main_image,  0xA64E,   0xA65D,   0,     "game_parallax_bob_table"},
    {routine,        main_image,  0xA65E,   0xA6F0,   40,    "game_parallax_strip_blit"},
    {data,           main_image,  0xA6F4,   0xA723,   0,     "game_parallax_strip_table"},
    {decoded_data,   main_image,  0xA724,   0xA75F,   0,     "game_parallax_builders"},
    {routine,        main_image,  0xA760,   0xA78A,   11,    "game_build_parallax"},
    {routine,        main_image,  0xA78C,   0xA7DC,   24,    "game_parallax_tile_grid"},
    {routine,        main_image,  0xA7DE,   0xA7F6,   6,     "game_parallax_dot_field"},
    {routine,        main_image,  0xA7FA,   0xA84E,   27,    "game_parallax_scatter_dots"},
    {routine,        main_image,  0xA852,   0xA876,   10,    "game_parallax_grid_dots"},
    {routine,        main_image,  0xA878,   0xA8EC,   29,    "game_draw_objects"},
    {routine,        main_image,  0xA8EE,   0xA91C,   13,    "game_draw_layer_bobs"},
    {routine,        main_image,  0xA91E,   0xA9E8,   50,    "game_draw_layer_sprites"},
    {routine,        main_image,  0xA9EA,   0xAB80,   115,   "game_draw_bob"},
    {routine,        main_image,  0xAB84,   0xABA2,   9,     "game_take_erase_record"},
    {routine,        main_image,  0xABA4,   0xABDE,   14,    "game_erase_objects"},
    {routine,        main_image,  0xABE0,   0xACCC,   71,    "game_erase_record_blit"},
    {routine,        main_image,  0xACCE,   0xAD0E,   17,    "game_reset_draw_lists"},
    {routine,        main_image,  0xAD10,   0xAD2C,   8,     "game_draw_list_clear"},
    {data,           main_image,  0xAD2E,   0xAF2D,   0,     "game_screen_row_offsets"},
    {routine,        main_image,  0xB502,   0xB552,   24,    "game_build_copper"},
    {routine,        main_image,  0xB554,   0xB58A,   19,    "game_angle_to_velocity"},
    {data,           main_image,  0xB58C,   0xB5AB,   0,     "game_direction_steps"},
    {data,           main_image,  0xB5AC,   0xB6DD,   0,     "game_speed_tables"},   // and their magnitudes
    {routine,        main_image,  0xBC3A,   0xBC68,   13,    "game_cia_delay"},
    {routine,        main_image,  0xBC6A,   0xBC7A,   5,     "game_delay_masked"},
    {routine,        main_image,  0xBC7C,   0xBCB2,   18,    "game_bob_blit"},
    {routine,        main_image,  0xBCB4,   0xBE1A,   103,   "game_draw_sprite_column"},
    {data,           main_image,  0xBE1C,   0xBE23,   0,     "game_sprite_slot_offsets"},
    {routine,        main_image,  0xBE24,   0xBEBC,   40,    "game_park_idle_sprites"},
    {data,           main_image,  0xBF6A,   0xCD5D,   0,     nullptr},   // sprite lists of screen A
    {data,           main_image,  0xCD5E,   0xDB51,   0,     nullptr},   // sprite lists of screen B
    {routine,        main_image,  0xDB5E,   0xDBD0,   34,    "game_update_status_sprites"},
    {routine,        main_image,  0xDBD2,   0xDBEC,   9,     "game_draw_score_digit"},
    {range,          main_image,  0xDBEE,   0xDCA4,   48,    "game_update_status_sprites"},
    {routine,        main_image,  0xDCA6,   0xDD32,   26,    "game_blit_status_icon"},
    {routine,        main_image,  0xDD34,   0xDDC8,   41,    "game_clear_status_sprites"},
    {data,           main_image,  0xDDCA,   0xDDD9,   0,     "game_lives_pictures"},
    {data,           main_image,  0xDDDA,   0xDDED,   0,     "game_energy_pictures"},
    {data,           main_image,  0xDDEE,   0xDE15,   0,     "game_status_digit_glyphs"},   // digits 0-9

    // The replay at 0x34410: its translated instructions in the main program's map and in
    // each overlay's map, and the runs those are cut into.
    {module,         main_image,  0x34410,  0x34F7A,  577,   nullptr},
    {module,         files,       0x34410,  0x34F7A,  542,   nullptr},
    {routine,        all_images,  0x34410,  0,        0,     "game_replay_entries"},   // entry 1: the init
    {run,            all_images,  0x34410,  0x34428,  5,     nullptr},
    {entry,          all_images,  0x34416,  0,        0,     nullptr},   // entry 2: effect start
    {entry,          all_images,  0x3441C,  0,        0,     nullptr},   // entry 3: a bare return
    {entry,          all_images,  0x34422,  0,        0,     nullptr},   // entry 4: tick
    {entry,          all_images,  0x34428,  0,        0,     nullptr},   // entry 5: audio interrupt
    {data,           all_images,  0x3442E,  0x3467D,  0,     "game_replay_voices"},
    {routine,        all_images,  0x3467E,  0,        0,     "game_replay_audio_irq"},
    {run,            main_79_7c,  0x3467E,  0x34AA2,  262,   nullptr},
    {run,            file_78,     0x3467E,  0x34AA2,  262,   nullptr},
    {routine,        all_images,  0x3470C,  0,        0,     "game_replay_voice_irq"},
    {routine,        all_images,  0x3476C,  0,        0,     "game_replay_tick"},
    {routine,        all_images,  0x34792,  0,        0,     "game_replay_output_all"},
    {routine,        all_images,  0x347B0,  0,        0,     "game_replay_output_voice"},
    {routine,        all_images,  0x3481A,  0,        0,     "game_replay_envelope_all"},
    {routine,        all_images,  0x3483E,  0,        0,     "game_replay_envelope_voice"},
    {routine,        all_images,  0x34860,  0,        0,     "game_replay_envelope_step"},
    {routine,        all_images,  0x348F2,  0,        0,     "game_replay_init"},
    {routine,        all_images,  0x34AA2,  0,        0,     "game_replay_nop"},
    {data,           all_images,  0x34AA4,  0x34AB3,  0,     "game_replay_voice_table"},
    {routine,        all_images,  0x34AB4,  0,        0,     "game_replay_start_effect"},
    {run,            main_79_7c,  0x34AB4,  0x34B6E,  43,    nullptr},
    {run,            file_78,     0x34AB4,  0x34B6E,  43,    nullptr},
    {data,           all_images,  0x34B70,  0x34B7F,  0,     "game_replay_stack_table"},
    {routine,        all_images,  0x34B80,  0,        0,     "game_replay_voice_update"},
    {run,            main_79_7c,  0x34B80,  0x34C00,  32,    nullptr},
    {run,            file_78,     0x34B80,  0x34C00,  32,    nullptr},
    {routine,        all_images,  0x34BF0,  0,        0,     "game_replay_next_event"},
    {data,           all_images,  0x34C02,  0x34C59,  0,     "game_replay_command_table"},
    {routine,        all_images,  0x34C5A,  0,        0,     "game_replay_note"},
    {run,            main_image,  0x34C5A,  0x34F7A,  235,   nullptr},
    {run,            file_78,     0x34C5A,  0x34DB6,  99,    nullptr},
    {run,            files_79_7c, 0x34C5A,  0x34DB6,  99,    nullptr},
    {entry,          all_images,  0x34CCA,  0,        0,     nullptr},   // the note's last part
    {routine,        all_images,  0x34CD8,  0,        0,     "game_replay_modulate"},
    {routine,        all_images,  0x34D96,  0,        0,     "game_replay_next_voice"},
    // Command handlers, named by game_replay_command_table. The overlays' translations leave
    // seven stretches of them out; those run in the interpreter when a file is loaded.
    {routine,        all_images,  0x34DB0,  0,        0,     "game_replay_cmd_volume"},
    {routine,        main_image,  0x34DBA,  0,        0,     "game_replay_cmd_skip"},
    {untranslated,   files,       0x34DBA,  0x34DBF,  0,     nullptr},
    {routine,        all_images,  0x34DC0,  0,        0,     "game_replay_cmd_restart"},
    {run,            files,       0x34DC0,  0x34DE6,  13,    nullptr},
    {routine,        all_images,  0x34DCC,  0,        0,     "game_replay_cmd_length"},
    {routine,        all_images,  0x34DDA,  0,        0,     "game_replay_cmd_tempo"},
    {entry,          all_images,  0x34DE4,  0,        0,     nullptr},   // after the tempo's divide
    {routine,        main_image,  0x34DEA,  0,        0,     "game_replay_cmd_length_sum"},
    {untranslated,   files,       0x34DEA,  0x34DF3,  0,     nullptr},
    {run,            files,       0x34DF4,  0x34E48,  27,    nullptr},   // the summing loop
    {routine,        all_images,  0x34E08,  0,        0,     "game_replay_cmd_preset"},
    {routine,        main_image,  0x34E4C,  0,        0,     nullptr},   // a skip command
    {untranslated,   files,       0x34E4C,  0x34E57,  0,     nullptr},
    {routine,        main_image,  0x34E52,  0,        0,     nullptr},   // a skip command
    {routine,        all_images,  0x34E58,  0,        0,     "game_replay_cmd_repeat_flags"},
    {run,            file_78,     0x34E58,  0x34E9E,  20,    nullptr},
    {run,            files_79_7c, 0x34E58,  0x34E9E,  20,    nullptr},
    {routine,        all_images,  0x34E62,  0,        0,     "game_replay_cmd_end"},
    {routine,        all_images,  0x34E86,  0,        0,     "game_replay_cmd_call"},
    {routine,        all_images,  0x34E9C,  0,        0,     "game_replay_cmd_return"},
    {routine,        main_image,  0x34EA2,  0,        0,     "game_replay_cmd_transpose_by"},
    {untranslated,   files,       0x34EA2,  0x34EAF,  0,     nullptr},
    {run,            files,       0x34EB0,  0x34EC0,  6,     nullptr},   // transpose := 0
    {routine,        all_images,  0x34EB8,  0,        0,     "game_replay_cmd_transpose"},
    {routine,        main_image,  0x34EC4,  0,        0,     "game_replay_cmd_repeat"},
    {untranslated,   files,       0x34EC4,  0x34ECF,  0,     nullptr},
    {run,            files,       0x34ED0,  0x34ED4,  3,     nullptr},   // pushes an empty repeat
    {routine,        main_image,  0x34ED8,  0,        0,     "game_replay_cmd_repeat_end"},
    {untranslated,   files,       0x34ED8,  0x34EF1,  0,     nullptr},
    {run,            files,       0x34EF2,  0x34EF4,  2,     nullptr},   // drops a repeat entry
    {routine,        main_image,  0x34EF8,  0,        0,     "game_replay_cmd_envelope"},
    {untranslated,   files,       0x34EF8,  0x34F11,  0,     nullptr},
    {routine,        main_image,  0x34F0A,  0,        0,     "game_replay_cmd_envelope_off"},
    {routine,        all_images,  0x34F12,  0,        0,     "game_replay_cmd_instrument"},
    {run,            file_78,     0x34F12,  0x34F7A,  30,    nullptr},
    {run,            files_79_7c, 0x34F12,  0x34F7A,  30,    nullptr},
    {routine,        all_images,  0x34F38,  0,        0,     "game_replay_cmd_jump"},
    {routine,        all_images,  0x34F4C,  0,        0,     "game_replay_reload_pitch_slide"},
    {routine,        all_images,  0x34F64,  0,        0,     "game_replay_reload_volume_slide"},
    {data,           all_images,  0x34F80,  0x34F81,  0,     "game_replay_tempo"},
    {data,           all_images,  0x34F82,  0x35181,  0,     "game_replay_buffers"},
    {data,           all_images,  0x35182,  0x35183,  0,     "game_replay_busy"},   // tested as a word
    {data,           file_78,     0x36DC4,  0x36DD3,  0,     "game_replay_silence"},
    {data,           main_79_7c,  0x36DD2,  0x36DE1,  0,     "game_replay_silence"},
    {data,           file_78,     0x36E6C,  0x36E79,  0,     "game_replay_instruments"},   // record 0
    {data,           main_79_7c,  0x36E7A,  0x36E87,  0,     "game_replay_instruments"},   // record 0
};

}   // namespace

// Exports the rows under the label "display and sound". Because rows sits in an unnamed namespace,
// code in other files reaches the table only through this object.
const GameCodeArea game_code_area_display_sound = {"display and sound", rows};
