// The game's code, hero and objects: the hero's set-up, frame update, joystick handlers and
// movement, doors, camera and shake, the hero's drawing and status, the tile-map probes and the
// collision code, the object pipeline with its contact, drawing, movement and dying sequence,
// spawning, level object activation, items, and the object state routines, with the copy of
// the object code high in the image. All in the main program's image.
//
// Where a routine's range is given by its bytes, its end is the last byte (odd); otherwise it
// is the last instruction (even).
#include "game/code_table.h"

namespace {

using enum GameCodeKind;
constexpr uint8_t main_image = game_image_main;

constexpr GameCodeRow rows[] = {
    // kind          images      address   end       count  name
    // Hero set-up, frame update and joystick handlers.
    {routine,        main_image, 0xEA5A,   0xEA91,   12,    "game_clear_screen_buffers"},
    {routine,        main_image, 0xEA92,   0xEB21,   40,    "game_hero_init"},
    {routine,        main_image, 0xEB22,   0xEB77,   22,    "game_hero_clear_state"},
    {routine,        main_image, 0xEB78,   0xEBDD,   26,    "game_hero_update_powerups"},
    {routine,        main_image, 0xEBDE,   0xECFE,   80,    "game_hero_update"},   // to the 4-byte call at 0xECFE
    {decode,         main_image, 0xED00,   0xED00,   1,     nullptr},   // displacement word of that call
    {range,          main_image, 0xED02,   0xEEBB,   116,   "game_hero_update"},   // RTS at 0xEEBA
    {entry,          main_image, 0xED06,   0,        0,     nullptr},   // dispatch for heroes without wings
    {entry,          main_image, 0xEDB4,   0,        0,     nullptr},   // after the movement routine
    {entry,          main_image, 0xEE66,   0,        0,     nullptr},   // frozen hero: camera, picture, box
    {entry,          main_image, 0xEEB6,   0,        0,     nullptr},   // door check and return
    {routine,        main_image, 0xEEBC,   0xEFCB,   62,    "game_hero_joy_up"},
    {routine,        main_image, 0xEFCC,   0xF0FE,   79,    "game_hero_joy_down"},
    {decode,         main_image, 0xF078,   0xF078,   1,     nullptr},   // immediate word of the compare at 0xF076
    {routine,        main_image, 0xF100,   0xF180,   32,    "game_hero_joy_left"},
    {routine,        main_image, 0xF182,   0xF202,   32,    "game_hero_joy_right"},
    {routine,        main_image, 0xF204,   0xF29C,   44,    "game_hero_joy_fire"},
    {decode,         main_image, 0xF280,   0xF280,   1,     nullptr},   // address word of the add at 0xF27E

    // Stretch, vertical and horizontal motion, doors.
    {routine,        main_image, 0xF29E,   0xF32B,   38,    "game_hero_retract"},
    {routine,        main_image, 0xF32C,   0xF383,   25,    "game_hero_stretched"},
    {decode,         main_image, 0xF380,   0xF380,   1,     nullptr},   // data word of the sound request at 0xF37E
    {routine,        main_image, 0xF386,   0xF3D7,   27,    "game_hero_hang"},
    {routine,        main_image, 0xF3D8,   0xF535,   91,    "game_hero_move_normal"},
    {entry,          main_image, 0xF51A,   0,        0,     nullptr},   // grounded tail
    {entry,          main_image, 0xF52A,   0,        0,     nullptr},   // clear the state, return
    {entry,          main_image, 0xF530,   0,        0,     nullptr},   // ceiling probe and return
    {routine,        main_image, 0xF536,   0xF59B,   29,    "game_hero_move_wings"},
    {routine,        main_image, 0xF59C,   0xF5EF,   24,    "game_hero_move_float"},
    {routine,        main_image, 0xF5F0,   0xF633,   17,    "game_hero_move_vehicle"},
    {routine,        main_image, 0xF634,   0xF6C1,   50,    "game_hero_follow_floor"},
    {routine,        main_image, 0xF6C2,   0xF6E5,   10,    "game_hero_probe_below"},
    {entry,          main_image, 0xF6C6,   0,        0,     nullptr},   // halving of the width
    {entry,          main_image, 0xF6C8,   0,        0,     nullptr},   // adding the work x
    {routine,        main_image, 0xF6E6,   0xF701,   8,     "game_hero_probe_above"},
    {entry,          main_image, 0xF6EA,   0,        0,     nullptr},
    {entry,          main_image, 0xF6EC,   0,        0,     nullptr},
    {routine,        main_image, 0xF702,   0xF723,   10,    "game_accel_up"},
    {routine,        main_image, 0xF724,   0xF743,   9,     "game_accel_down"},
    {routine,        main_image, 0xF744,   0xF76F,   13,    "game_accel_left"},
    {routine,        main_image, 0xF770,   0xF797,   12,    "game_accel_right"},
    {decode,         main_image, 0xF780,   0xF780,   1,     nullptr},   // address word of the load at 0xF77E
    {routine,        main_image, 0xF798,   0xF7F5,   29,    "game_hero_friction"},
    {entry,          main_image, 0xF7A2,   0,        0,     nullptr},   // second entry, without the slope step
    {routine,        main_image, 0xF7F6,   0xF84B,   28,    "game_hero_move_x"},
    {routine,        main_image, 0xF84C,   0xF867,   11,    "game_hero_move_y"},
    {routine,        main_image, 0xF868,   0xF8B7,   25,    "game_vehicle_friction"},
    {routine,        main_image, 0xF8B8,   0xF921,   36,    "game_hero_slope"},
    {decode,         main_image, 0xF900,   0xF900,   1,     nullptr},   // immediate word of the multiply at 0xF8FE
    {decode,         main_image, 0xF918,   0xF918,   1,     nullptr},   // address word of the store at 0xF914
    {routine,        main_image, 0xF93C,   0xFA01,   55,    "game_hero_doors"},
    {decode,         main_image, 0xF9C0,   0xF9C0,   1,     nullptr},
    {decode,         main_image, 0xF9C2,   0xF9C2,   1,     nullptr},
    {decode,         main_image, 0xFA00,   0xFA00,   1,     nullptr},
    {routine,        main_image, 0xFA02,   0xFA02,   1,     "game_level_exit_silent"},   // BRA.S into the exit
    {routine,        main_image, 0xFA04,   0xFA3A,   15,    "game_level_exit"},
    {routine,        main_image, 0xFA3C,   0xFA5C,   9,     "game_leave_to_section_zero"},

    // Camera, shake and the hero's drawing.
    {routine,        main_image, 0xFA5E,   0xFB8C,   98,    "game_camera_update"},
    {decode,         main_image, 0xFB00,   0xFB00,   1,     nullptr},   // inside the instruction at 0xFAFC
    {decode,         main_image, 0xFB40,   0xFB40,   1,     nullptr},   // inside the instruction at 0xFB3E
    {routine,        main_image, 0xFB8E,   0xFBD6,   26,    "game_camera_follow_vertical"},
    {routine,        main_image, 0xFBD8,   0xFC08,   15,    "game_camera_shake"},
    {data,           main_image, 0xFC0A,   0xFC31,   0,     "game_shake_table"},
    {routine,        main_image, 0xFC32,   0xFCD8,   43,    "game_camera_forced_scroll"},
    {decoded_data,   main_image, 0xFCDA,   0xFCF9,   0,     "game_camera_swell_table"},
    {decode,         main_image, 0xFCDA,   0xFCF8,   0,     nullptr},   // the table's bytes
    {routine,        main_image, 0xFCFA,   0xFD6E,   36,    "game_camera_snap"},
    {decode,         main_image, 0xFCFC,   0xFCFC,   1,     nullptr},
    {routine,        main_image, 0xFD70,   0xFE90,   83,    "game_hero_draw"},
    {decode,         main_image, 0xFE04,   0xFE04,   1,     nullptr},   // inside the JSR at 0xFE02
    {routine,        main_image, 0xFE92,   0xFEC4,   12,    "game_hero_draw_stretched"},

    // Hero status. Decodes inside the operands cut the code into runs of one to five
    // instructions; where each run begins is known, not where it ends.
    {routine,        main_image, 0xFEC6,   0xFECE,   3,     "game_hero_knockback_down"},
    {routine,        main_image, 0xFED0,   0xFEDC,   3,     "game_hero_knockback_right"},
    {routine,        main_image, 0xFEDE,   0xFEEA,   3,     "game_hero_knockback_left"},
    {decode,         main_image, 0xFEF4,   0xFEF4,   1,     nullptr},   // in the bytes before the entry
    {routine,        main_image, 0xFEF8,   0xFF44,   20,    "game_hero_hurt"},
    {decode,         main_image, 0xFF00,   0xFF00,   1,     nullptr},
    {decode,         main_image, 0xFF40,   0xFF40,   1,     nullptr},
    {routine,        main_image, 0xFF46,   0xFFDA,   43,    "game_hero_knockback"},
    {decode,         main_image, 0xFF70,   0xFF70,   1,     nullptr},
    {run,            main_image, 0xFF72,   0,        0,     nullptr},
    {decode,         main_image, 0xFF76,   0xFF76,   1,     nullptr},
    {run,            main_image, 0xFF78,   0,        0,     nullptr},
    {decode,         main_image, 0xFF7E,   0xFF7E,   1,     nullptr},
    {run,            main_image, 0xFF80,   0,        0,     nullptr},
    {decode,         main_image, 0xFF82,   0xFF82,   1,     nullptr},
    {routine,        main_image, 0xFFDC,   0x10016,  14,    "game_hero_kill"},
    {decode,         main_image, 0xFFF0,   0xFFF0,   1,     nullptr},
    {run,            main_image, 0xFFF2,   0,        0,     nullptr},
    {decode,         main_image, 0xFFF6,   0xFFF6,   1,     nullptr},
    {decode,         main_image, 0xFFF8,   0xFFF8,   1,     nullptr},
    {run,            main_image, 0xFFFA,   0,        0,     nullptr},
    {decode,         main_image, 0xFFFE,   0xFFFE,   1,     nullptr},
    {decode,         main_image, 0x10000,  0x10000,  1,     nullptr},
    {run,            main_image, 0x10002,  0,        0,     nullptr},
    {decode,         main_image, 0x10004,  0x10004,  1,     nullptr},
    {run,            main_image, 0x10006,  0,        0,     nullptr},
    {decode,         main_image, 0x1000C,  0x1000C,  1,     nullptr},
    {run,            main_image, 0x1000E,  0,        0,     nullptr},
    {decode,         main_image, 0x10010,  0x10010,  1,     nullptr},
    {run,            main_image, 0x10012,  0,        0,     nullptr},
    {decode,         main_image, 0x10014,  0x10014,  1,     nullptr},
    {routine,        main_image, 0x10018,  0x100B0,  43,    "game_hero_dying_step"},
    {decode,         main_image, 0x1001A,  0x1001A,  1,     nullptr},
    {run,            main_image, 0x1001C,  0,        0,     nullptr},
    {decode,         main_image, 0x1001E,  0x1001E,  1,     nullptr},
    {run,            main_image, 0x10020,  0,        0,     nullptr},
    {decode,         main_image, 0x10026,  0x10026,  1,     nullptr},
    {run,            main_image, 0x10028,  0,        0,     nullptr},
    {decode,         main_image, 0x10032,  0x10032,  1,     nullptr},
    {run,            main_image, 0x10034,  0,        0,     nullptr},
    {decode,         main_image, 0x10036,  0x10036,  1,     nullptr},   // 0x10036 and 0x1003A lie inside
    {decode,         main_image, 0x1003A,  0x1003A,  1,     nullptr},   // the 8-byte instruction at 0x10034
    {run,            main_image, 0x1003C,  0,        0,     nullptr},
    {decode,         main_image, 0x100A0,  0x100A0,  1,     nullptr},
    {run,            main_image, 0x100A2,  0,        0,     nullptr},
    {decode,         main_image, 0x100A4,  0x100A4,  1,     nullptr},
    {run,            main_image, 0x100A6,  0,        0,     nullptr},
    {routine,        main_image, 0x100B2,  0x100CE,  7,     "game_hero_bounce"},
    {routine,        main_image, 0x100D0,  0x10108,  15,    "game_extra_life_check"},
    {decode,         main_image, 0x10100,  0x10100,  1,     nullptr},
    {decode,         main_image, 0x10102,  0x10102,  1,     nullptr},
    {run,            main_image, 0x10104,  0,        0,     nullptr},
    {decode,         main_image, 0x10106,  0x10106,  1,     nullptr},
    {run,            main_image, 0x10108,  0,        0,     nullptr},

    // The hero's animation; its walk delays and sequences follow up to the probes.
    {routine,        main_image, 0x10110,  0x10392,  179,   "game_hero_anim_choice"},
    {decode,         main_image, 0x10112,  0x10112,  1,     nullptr},
    {decode,         main_image, 0x10168,  0x10168,  1,     nullptr},
    {decode,         main_image, 0x10304,  0x10304,  1,     nullptr},
    {routine,        main_image, 0x10396,  0x103CE,  17,    "game_hero_anim_step"},
    {data,           main_image, 0x103D0,  0x11019,  0,     nullptr},   // walk delays 0x103D0, sequences from 0x103E0

    // Tile-map probes, object and hero movement against the map, overlap tests: three runs
    // as the translation cuts them, the last one at the limit of a host function.
    {run,            main_image, 0x1101A,  0x11416,  348,   nullptr},
    {routine,        main_image, 0x1101A,  0x1112E,  94,    "game_probe_floor"},
    {routine,        main_image, 0x11130,  0x11220,  85,    "game_probe_ceiling"},
    {routine,        main_image, 0x11222,  0x112A2,  46,    "game_object_follow_floor"},
    {routine,        main_image, 0x112A4,  0x112CA,  12,    "game_object_hero_overlap"},
    {routine,        main_image, 0x112CE,  0x112FE,  17,    "game_box_hero_overlap"},
    {range,          main_image, 0x112E4,  0x112FE,  10,    "game_object_hero_overlap"},   // the shared comparisons
    {routine,        main_image, 0x11300,  0x1133C,  24,    "game_hero_in_object_span"},
    {routine,        main_image, 0x1133E,  0x11356,  11,    "game_map_cell_at"},
    {routine,        main_image, 0x11358,  0x11382,  17,    "game_tile_profile"},
    {routine,        main_image, 0x11384,  0x1151C,  120,   "game_object_move_map"},
    {decode,         main_image, 0x11418,  0x11418,  1,     nullptr},   // inside the BSET at 0x11416
    {run,            main_image, 0x11418,  0x11420,  3,     nullptr},   // entered at 0x1141C
    {decode,         main_image, 0x11422,  0x11422,  1,     nullptr},   // inside the SUB.W at 0x11420
    {run,            main_image, 0x11422,  0x11422,  1,     nullptr},
    {run,            main_image, 0x11424,  0x11924,  400,   nullptr},
    {routine,        main_image, 0x11520,  0x115D0,  55,    "game_item_move_map"},
    {routine,        main_image, 0x115D2,  0x11632,  32,    "game_hero_probe_wall_right"},
    {routine,        main_image, 0x11634,  0x11692,  32,    "game_hero_probe_wall_left"},
    {routine,        main_image, 0x11694,  0x11922,  204,   "game_hero_move_map"},
    {routine,        main_image, 0x11924,  0x11924,  1,     "game_hero_wall_bounce"},
    {range,          main_image, 0x11926,  0x11952,  14,    "game_hero_wall_bounce"},
    {run,            main_image, 0x11926,  0,        0,     nullptr},   // on into the object update

    // The object pipeline: update loop, contact, view test, end and freeing, dying sequence,
    // state dispatch, movement, animation and drawing, and the state routines' tails.
    {routine,        main_image, 0x11954,  0x119EC,  0,     "game_update_objects"},
    {routine,        main_image, 0x119EE,  0x11A00,  0,     "game_object_type_record"},
    {routine,        main_image, 0x11A02,  0x11B14,  0,     "game_object_contact"},   // into the view test
    {routine,        main_image, 0x11B18,  0x11BB0,  0,     "game_object_on_screen_test"},
    {entry,          main_image, 0x11BB0,  0,        0,     nullptr},   // its RTS, where the host's test returns
    {routine,        main_image, 0x11BB2,  0x11BEC,  0,     "game_object_touch_target"},
    {routine,        main_image, 0x11BEE,  0x11CD0,  0,     "game_object_hit"},   // into the end
    {routine,        main_image, 0x11CD4,  0x11D0C,  0,     "game_object_state_end"},
    {routine,        main_image, 0x11D0E,  0x11D16,  0,     "game_object_free"},
    {routine,        main_image, 0x11D18,  0x11D24,  0,     "game_object_store_back"},
    {routine,        main_image, 0x11D26,  0x11D38,  0,     "game_object_death_effect"},
    {range,          main_image, 0x11D3C,  0x11DEA,  0,     "game_object_death_effect"},
    {routine,        main_image, 0x11DEC,  0x11E9E,  0,     "game_object_boss_dying"},
    {entry,          main_image, 0x11E06,  0,        0,     nullptr},   // the first ending
    {decode,         main_image, 0x11EA0,  0x11EA0,  1,     nullptr},   // inside 0x11E9E
    {range,          main_image, 0x11EA2,  0x11EA2,  0,     "game_object_boss_dying"},
    {decode,         main_image, 0x11EA4,  0x11EA4,  1,     nullptr},   // inside the BSR.W at 0x11EA2
    {range,          main_image, 0x11EA6,  0x11FD0,  0,     "game_object_boss_dying"},
    {entry,          main_image, 0x11EE0,  0,        0,     nullptr},   // the second ending
    {routine,        main_image, 0x11FD2,  0x1205E,  0,     "game_object_run_state"},
    {routine,        main_image, 0x12060,  0x12142,  0,     "game_object_move"},
    {routine,        main_image, 0x12144,  0x1217E,  0,     "game_object_anim_tick"},
    {decode,         main_image, 0x12180,  0x12180,  1,     nullptr},   // inside 0x1217E
    {range,          main_image, 0x12182,  0x1219C,  0,     "game_object_anim_tick"},
    {routine,        main_image, 0x1219E,  0x121F8,  0,     "game_object_animate_draw"},
    {routine,        main_image, 0x121FA,  0x1224A,  0,     "game_object_hero_near"},
    {routine,        main_image, 0x1224C,  0x12254,  0,     "game_object_stop"},
    {routine,        main_image, 0x12256,  0x12264,  0,     "game_object_show_when_cleared"},

    // Object state routines, first block. A sub-state table is one BRA.W per sub-state, its
    // slots reached by the routine's computed jump; slots whose code is never reached have no
    // translation.
    {routine,        main_image, 0x12266,  0x122A6,  16,    "game_object_walker"},
    {decode,         main_image, 0x1226A,  0x1226A,  1,     nullptr},   // extension words of the
    {decode,         main_image, 0x1226E,  0x1226E,  1,     nullptr},   // first instructions
    {decode,         main_image, 0x12272,  0x12272,  1,     nullptr},
    {entry,          main_image, 0x12274,  0,        0,     nullptr},   // the walk step
    {routine,        main_image, 0x122A8,  0x123FC,  80,    "game_object_hatchery"},
    {jump_target,    main_image, 0x122BE,  0,        0,     nullptr},
    {jump_target,    main_image, 0x122C2,  0,        0,     nullptr},
    {jump_target,    main_image, 0x122C6,  0,        0,     nullptr},
    {jump_target,    main_image, 0x122CA,  0,        0,     nullptr},
    {entry,          main_image, 0x122CE,  0,        0,     nullptr},   // closed
    {entry,          main_image, 0x122FE,  0,        0,     nullptr},   // opening
    {entry,          main_image, 0x12332,  0,        0,     nullptr},   // hatching
    {entry,          main_image, 0x123D8,  0,        0,     nullptr},   // closing
    {data,           main_image, 0x12400,  0x1244F,  0,     "game_hatchery_counts"},   // by section
    {data,           main_image, 0x12450,  0x1249F,  0,     "game_hatchery_types"},   // by section
    {routine,        main_image, 0x124A0,  0x12508,  27,    "game_object_step_turner"},
    {routine,        main_image, 0x1250A,  0x12526,  81,    "game_object_spitting_hopper"},   // 81 over both ranges
    {jump_target,    main_image, 0x1251E,  0,        0,     nullptr},
    {jump_target,    main_image, 0x12522,  0,        0,     nullptr},
    {jump_target,    main_image, 0x12526,  0,        0,     nullptr},
    {untranslated,   main_image, 0x1252A,  0x1252D,  0,     nullptr},   // sub-state 3
    {range,          main_image, 0x1252E,  0x12662,  0,     "game_object_spitting_hopper"},   // sub-state 0
    {entry,          main_image, 0x12552,  0,        0,     nullptr},   // in the air
    {entry,          main_image, 0x125E8,  0,        0,     nullptr},   // spitting
    {routine,        main_image, 0x12664,  0x126D4,  28,    "game_object_bouncer"},
    {routine,        main_image, 0x126D6,  0x126EE,  52,    "game_object_pounce_hopper"},   // 52 over both ranges
    {jump_target,    main_image, 0x126EA,  0,        0,     nullptr},
    {jump_target,    main_image, 0x126EE,  0,        0,     nullptr},
    {untranslated,   main_image, 0x126F2,  0x126F9,  0,     nullptr},   // sub-states 2 and 3
    {range,          main_image, 0x126FA,  0x127B4,  0,     "game_object_pounce_hopper"},   // waiting
    {entry,          main_image, 0x12744,  0,        0,     nullptr},   // jumping
    {routine,        main_image, 0x127B6,  0x127D2,  7,     "game_object_riser"},
    {routine,        main_image, 0x127D4,  0x12886,  47,    "game_object_shy_walker"},
    {jump_target,    main_image, 0x127E8,  0,        0,     nullptr},
    {jump_target,    main_image, 0x127EC,  0,        0,     nullptr},
    {entry,          main_image, 0x127F0,  0,        0,     nullptr},   // standing
    {entry,          main_image, 0x1282A,  0,        0,     nullptr},   // walking
    {routine,        main_image, 0x12888,  0x128A0,  6,     "game_object_slow_faller"},
    {routine,        main_image, 0x128A2,  0x12918,  31,    "game_object_dropper"},
    {routine,        main_image, 0x1291A,  0x1295E,  18,    "game_object_vehicle_1"},
    {routine,        main_image, 0x12962,  0x129AA,  19,    "game_object_vehicle_2"},
    {routine,        main_image, 0x129AE,  0x129FE,  21,    "game_object_vehicle_3"},
    {routine,        main_image, 0x12A02,  0x12A48,  24,    "game_vehicle_boarding_test"},
    {routine,        main_image, 0x12A4A,  0x12A7A,  14,    "game_object_bobber"},
    {routine,        main_image, 0x12A7C,  0x12AF6,  34,    "game_object_chaser"},
    {routine,        main_image, 0x12AF8,  0x12B30,  16,    "game_object_bounding_walker"},
    {routine,        main_image, 0x12B34,  0x12BA8,  31,    "game_object_leaper"},
    {routine,        main_image, 0x12BAC,  0x12BEA,  16,    "game_object_vertical_patrol"},
    {routine,        main_image, 0x12BEC,  0x12C02,  73,    "game_object_thrower"},   // 73 over both ranges
    {jump_target,    main_image, 0x12BFE,  0,        0,     nullptr},
    {jump_target,    main_image, 0x12C02,  0,        0,     nullptr},
    {untranslated,   main_image, 0x12C06,  0x12C0D,  0,     nullptr},   // sub-states 2 and 3
    {range,          main_image, 0x12C0E,  0x12D20,  0,     "game_object_thrower"},   // sub-state 0
    {entry,          main_image, 0x12C36,  0,        0,     nullptr},   // sub-state 1
    {data,           main_image, 0x12D22,  0x12D41,  0,     "game_hover_offsets"},
    {routine,        main_image, 0x12D42,  0x12DCC,  35,    "game_object_emitter"},   // variant 0
    {entry,          main_image, 0x12D52,  0,        0,     nullptr},   // variant 1
    {entry,          main_image, 0x12D64,  0,        0,     nullptr},   // variant 2
    {entry,          main_image, 0x12D76,  0,        0,     nullptr},   // variant 3
    {untranslated,   main_image, 0x12DCE,  0x12E2D,  0,     nullptr},
    {routine,        main_image, 0x12E2E,  0x12E66,  22,    "game_object_emitter_shot"},   // 22 over both ranges
    {decoded_data,   main_image, 0x12E54,  0x12E57,  0,     "game_shot_direction_offsets"},
    {decode,         main_image, 0x12E54,  0x12E54,  1,     nullptr},   // the offsets read as an instruction
    {jump_target,    main_image, 0x12E58,  0,        0,     nullptr},   // state 0
    {untranslated,   main_image, 0x12E68,  0x12E7B,  0,     nullptr},   // state 1
    {range,          main_image, 0x12E7C,  0x12EA2,  0,     "game_object_emitter_shot"},   // state 2
    {jump_target,    main_image, 0x12E90,  0,        0,     nullptr},   // state 3
    {routine,        main_image, 0x12EA4,  0x12F28,  40,    "game_object_pursuer"},
    {routine,        main_image, 0x12F2A,  0x12F42,  7,     "game_pursuer_face_hero"},
    {routine,        main_image, 0x12F44,  0x12FBC,  33,    "game_object_catapult"},
    {routine,        main_image, 0x12FC0,  0x13006,  19,    "game_object_catapult_release"},
    {routine,        main_image, 0x1300A,  0x13032,  12,    "game_object_trigger"},

    // Object state routines, second block. Its code from 0x134B8 on stands a second time in
    // the copy below.
    {routine,        main_image, 0x13036,  0x130FA,  49,    "game_object_wave_flyer"},
    {decode,         main_image, 0x13038,  0x13038,  1,     nullptr},   // displacement word of the TST.W
    {routine,        main_image, 0x130FC,  0x13108,  3,     "game_object_fixed_course"},
    {routine,        main_image, 0x1310A,  0x13130,  107,   "game_object_arena_sweeper"},   // 107 over both ranges
    {jump_target,    main_image, 0x1312C,  0,        0,     nullptr},
    {jump_target,    main_image, 0x13130,  0,        0,     nullptr},
    {untranslated,   main_image, 0x13134,  0x1313B,  0,     nullptr},   // sub-states 2 and 3
    {range,          main_image, 0x1313C,  0x132AA,  0,     "game_object_arena_sweeper"},   // set-up
    {entry,          main_image, 0x13166,  0,        0,     nullptr},   // sweeping
    {jump_target,    main_image, 0x131CA,  0,        0,     nullptr},   // the sweep phases' table
    {jump_target,    main_image, 0x131CE,  0,        0,     nullptr},
    {jump_target,    main_image, 0x131D2,  0,        0,     nullptr},
    {jump_target,    main_image, 0x131D6,  0,        0,     nullptr},
    {entry,          main_image, 0x131DA,  0,        0,     nullptr},   // sweep right
    {entry,          main_image, 0x131EE,  0,        0,     nullptr},   // sweep left
    {entry,          main_image, 0x13202,  0,        0,     nullptr},   // step up
    {entry,          main_image, 0x1320E,  0,        0,     nullptr},   // step down
    {entry,          main_image, 0x13230,  0,        0,     nullptr},   // side step
    {routine,        main_image, 0x13260,  0,        0,     "game_object_sweeper_drop"},
    {routine,        main_image, 0x132AC,  0x132D8,  12,    "game_object_bounce_faller"},
    {routine,        main_image, 0x132DA,  0x13448,  93,    "game_object_heavy_hopper"},
    {jump_target,    main_image, 0x132F4,  0,        0,     nullptr},
    {jump_target,    main_image, 0x132F8,  0,        0,     nullptr},
    {jump_target,    main_image, 0x132FC,  0,        0,     nullptr},
    {jump_target,    main_image, 0x13300,  0,        0,     nullptr},
    {entry,          main_image, 0x13304,  0,        0,     nullptr},   // air
    {entry,          main_image, 0x13374,  0,        0,     nullptr},   // landing
    {entry,          main_image, 0x13396,  0,        0,     nullptr},   // choice
    {entry,          main_image, 0x133CE,  0,        0,     nullptr},   // stun
    {entry,          main_image, 0x133E4,  0,        0,     nullptr},   // pause
    {entry,          main_image, 0x13400,  0,        0,     nullptr},   // crouch
    {entry,          main_image, 0x1342C,  0,        0,     nullptr},   // stunned
    {routine,        main_image, 0x1344C,  0x13470,  107,   "game_object_brood_hopper"},   // 107 over both ranges
    {jump_target,    main_image, 0x13468,  0,        0,     nullptr},
    {jump_target,    main_image, 0x1346C,  0,        0,     nullptr},
    {jump_target,    main_image, 0x13470,  0,        0,     nullptr},
    {untranslated,   main_image, 0x13474,  0x13477,  0,     nullptr},   // sub-state 3
    {range,          main_image, 0x13478,  0x13604,  0,     "game_object_brood_hopper"},   // wait
    {entry,          main_image, 0x134BA,  0,        0,     nullptr},   // air
    {entry,          main_image, 0x1350A,  0,        0,     nullptr},   // landing
    {entry,          main_image, 0x13572,  0,        0,     nullptr},   // release
    {entry,          main_image, 0x135EC,  0,        0,     nullptr},   // jump
    {routine,        main_image, 0x13606,  0x137A6,  101,   "game_object_plunger"},
    {jump_target,    main_image, 0x1369A,  0,        0,     nullptr},
    {jump_target,    main_image, 0x1369E,  0,        0,     nullptr},
    {jump_target,    main_image, 0x136A2,  0,        0,     nullptr},
    {jump_target,    main_image, 0x136A6,  0,        0,     nullptr},
    {jump_target,    main_image, 0x136AA,  0,        0,     nullptr},
    {decoded_data,   main_image, 0x136AE,  0x136CD,  0,     "game_plunger_eye_frames"},
    {decode,         main_image, 0x136AE,  0x136CA,  8,     nullptr},
    {entry,          main_image, 0x136CE,  0,        0,     nullptr},   // pick
    {entry,          main_image, 0x136F6,  0,        0,     nullptr},   // sink
    {entry,          main_image, 0x1371C,  0,        0,     nullptr},   // plunge
    {entry,          main_image, 0x13744,  0,        0,     nullptr},   // rise
    {entry,          main_image, 0x13784,  0,        0,     nullptr},   // slide
    {decoded_data,   main_image, 0x137A8,  0x137C7,  0,     "game_plunger_columns"},
    {decode,         main_image, 0x137A8,  0x137C4,  6,     nullptr},   // the last one over 0x137C8
    {routine,        main_image, 0x137C8,  0x1383E,  28,    "game_object_short_hopper"},
    {routine,        main_image, 0x13840,  0x139F6,  115,   "game_object_arena_guard"},
    {jump_target,    main_image, 0x13862,  0,        0,     nullptr},
    {jump_target,    main_image, 0x13866,  0,        0,     nullptr},
    {entry,          main_image, 0x1386A,  0,        0,     nullptr},   // set-up
    {entry,          main_image, 0x13884,  0,        0,     nullptr},   // guard
    {routine,        main_image, 0x1394C,  0,        0,     "game_object_guard_patrol_step"},
    {routine,        main_image, 0x139F8,  0x13A12,  38,    "game_object_particle_fountain"},   // 38 over both ranges
    {jump_target,    main_image, 0x13A12,  0,        0,     nullptr},
    {untranslated,   main_image, 0x13A16,  0x13A29,  0,     nullptr},   // table entries 1-5
    {range,          main_image, 0x13A2A,  0x13A92,  0,     "game_object_particle_fountain"},   // sub-state 0
    {untranslated,   main_image, 0x13A94,  0x13BD5,  0,     nullptr},   // the later sub-states
    {routine,        main_image, 0x13BD6,  0x13C0C,  15,    "game_object_debris_fall"},
    {routine,        main_image, 0x13C0E,  0x13C32,  10,    "game_object_orbit_plus"},
    {routine,        main_image, 0x13C34,  0x13C38,  3,     "game_object_orbit_minus"},
    {routine,        main_image, 0x13C3A,  0x13C98,  25,    "game_object_ricochet"},
    {data,           main_image, 0x13C9A,  0x13CB9,  0,     "game_ricochet_reflect_x"},
    {data,           main_image, 0x13CBA,  0x13CD9,  0,     "game_ricochet_reflect_y"},
    {routine,        main_image, 0x13CDA,  0x13D42,  26,    "game_object_jumping_walker"},
    {routine,        main_image, 0x13D44,  0x13D80,  16,    "game_object_wobble_drift"},
    {data,           main_image, 0x13D82,  0x13D91,  0,     "game_wobble_offsets"},

    // Bob queue and append, level object activation, spawning, leaving a vehicle.
    {routine,        main_image, 0x13D92,  0x13DC2,  0,     "game_queue_object_bob"},   // into the append
    {routine,        main_image, 0x13DC6,  0x13F1C,  0,     "game_draw_list_add_bob"},
    {decode,         main_image, 0x13F1E,  0x13F1E,  1,     nullptr},   // inside 0x13F1C
    {range,          main_image, 0x13F20,  0x13F20,  0,     "game_draw_list_add_bob"},
    {decode,         main_image, 0x13F22,  0x13F22,  1,     nullptr},   // inside 0x13F20
    {range,          main_image, 0x13F26,  0x13F52,  0,     "game_draw_list_add_bob"},
    {routine,        main_image, 0x13F54,  0x13F68,  6,     "game_object_list_pass"},
    {routine,        main_image, 0x13F6A,  0x1400E,  57,    "game_activate_level_objects"},
    {entry,          main_image, 0x13FA6,  0,        0,     nullptr},   // each entry of the list
    {entry,          main_image, 0x13FDC,  0,        0,     nullptr},   // after an activation
    {entry,          main_image, 0x13FE2,  0,        0,     nullptr},   // the RTS
    {routine,        main_image, 0x14010,  0x14018,  3,     "game_spawn_object_centred"},
    {routine,        main_image, 0x1401C,  0x14020,  2,     "game_spawn_object"},
    {routine,        main_image, 0x14024,  0x140AE,  36,    "game_spawn_object_linked"},
    {routine,        main_image, 0x140B0,  0x140FC,  22,    "game_place_spawned_object"},
    {routine,        main_image, 0x140FE,  0x1411A,  10,    "game_objects_store_back"},
    {routine,        main_image, 0x1411C,  0x14152,  15,    "game_clear_objects"},
    {routine,        main_image, 0x14154,  0x141C0,  28,    "game_hero_leave_vehicle"},
    {routine,        main_image, 0x141C2,  0x141F2,  13,    "game_spawn_at_work_position"},
    {routine,        main_image, 0x141F4,  0x1420E,  9,     "game_count_objects_of_type"},

    // Items: the pass and the ride, drawing, the table, pick-up, update and kinds, append.
    {routine,        main_image, 0x14210,  0x144B8,  194,   "game_item_pass"},
    {entry,          main_image, 0x14226,  0,        0,     nullptr},   // each record
    {entry,          main_image, 0x1424C,  0,        0,     nullptr},   // next record
    {entry,          main_image, 0x14256,  0,        0,     nullptr},   // the ride
    {entry,          main_image, 0x1432A,  0,        0,     nullptr},   // leave the item
    {entry,          main_image, 0x14336,  0,        0,     nullptr},   // end
    {entry,          main_image, 0x14346,  0,        0,     nullptr},   // graphic item
    {entry,          main_image, 0x1436C,  0,        0,     nullptr},   // solid tile item
    {entry,          main_image, 0x143A8,  0,        0,     nullptr},   // checkpoint
    {entry,          main_image, 0x1441A,  0,        0,     nullptr},   // bonus tile item
    {routine,        main_image, 0x144BC,  0x1457C,  53,    "game_item_release"},
    {routine,        main_image, 0x1457E,  0x145C6,  25,    "game_item_use_up"},
    {routine,        main_image, 0x145C8,  0x145F6,  16,    "game_item_box_size"},
    {routine,        main_image, 0x145F8,  0x146E2,  64,    "game_item_hero_contact"},
    {routine,        main_image, 0x146E6,  0x14752,  33,    "game_hero_land_on_item"},
    {routine,        main_image, 0x14754,  0x148D2,  94,    "game_item_draw"},
    {entry,          main_image, 0x1476E,  0,        0,     nullptr},   // layer 0, no raster mark
    {routine,        main_image, 0x148D4,  0x1490A,  14,    "game_item_draw_graphic"},
    {routine,        main_image, 0x1490C,  0x1494A,  21,    "game_item_in_view_test"},
    {routine,        main_image, 0x1494C,  0x14A60,  84,    "game_item_retire"},
    {module,         main_image, 0x14A62,  0x14C87,  144,   nullptr},   // the pick-up
    {routine,        main_image, 0x14A62,  0x14B24,  0,     "game_item_pickup"},
    {entry,          main_image, 0x14AD2,  0,        0,     nullptr},   // history, points, free
    {entry,          main_image, 0x14B1E,  0,        0,     nullptr},   // free, then the sequence check
    {routine,        main_image, 0x14B2A,  0x14B3C,  0,     nullptr},   // no points: a type-43 object
    {routine,        main_image, 0x14B3E,  0x14C1E,  0,     nullptr},   // the effects by type
    {routine,        main_image, 0x14C22,  0x14C72,  0,     "game_item_sequence_check"},
    {routine,        main_image, 0x14C74,  0x14C86,  0,     "game_item_score_popup"},
    {routine,        main_image, 0x14C88,  0x14E5E,  139,   "game_item_create"},
    {routine,        main_image, 0x14E60,  0x14E6E,  7,     "game_map_tile_offset"},
    {routine,        main_image, 0x14E70,  0x14E96,  14,    "game_items_store_back"},
    {routine,        main_image, 0x14E98,  0x14ED0,  18,    "game_item_bounce"},
    {data,           main_image, 0x14ED2,  0x14EE5,  0,     "game_item_bounce_table"},   // bounce counts 1-20
    {data,           main_image, 0x14EE6,  0x14F4D,  0,     "game_item_kind_table"},   // 26 longs
    {routine,        main_image, 0x14F4E,  0x14FDA,  39,    "game_item_update"},
    // The kind routines, reached through the kind table's longs.
    {module,         main_image, 0x14FDC,  0x152AF,  196,   nullptr},
    {routine,        main_image, 0x14FDC,  0x14FE8,  0,     "game_item_reverse_x"},
    {routine,        main_image, 0x14FEA,  0x14FF6,  0,     "game_item_reverse_y"},
    {routine,        main_image, 0x14FF8,  0x15000,  0,     "game_item_stop"},
    {entry,          main_image, 0x14FFC,  0,        0,     nullptr},   // clears the direction only
    {jump_target,    main_image, 0x15002,  0,        0,     nullptr},   // circles: periods 4, 4, 8, 8, 16, 16
    {entry,          main_image, 0x15006,  0,        0,     nullptr},   // their common body
    {jump_target,    main_image, 0x15028,  0,        0,     nullptr},
    {jump_target,    main_image, 0x1502E,  0,        0,     nullptr},
    {jump_target,    main_image, 0x15034,  0,        0,     nullptr},
    {jump_target,    main_image, 0x1503A,  0,        0,     nullptr},
    {jump_target,    main_image, 0x15040,  0,        0,     nullptr},
    {jump_target,    main_image, 0x15046,  0,        0,     nullptr},   // straight lines
    {jump_target,    main_image, 0x15054,  0,        0,     nullptr},
    {jump_target,    main_image, 0x15062,  0,        0,     nullptr},
    {jump_target,    main_image, 0x15070,  0,        0,     nullptr},
    {jump_target,    main_image, 0x1507C,  0,        0,     nullptr},   // horizontal shuttle A
    {entry,          main_image, 0x15082,  0,        0,     nullptr},
    {jump_target,    main_image, 0x150A0,  0,        0,     nullptr},   // horizontal shuttle B
    {entry,          main_image, 0x150A6,  0,        0,     nullptr},
    {jump_target,    main_image, 0x150C4,  0,        0,     nullptr},   // vertical shuttle A
    {entry,          main_image, 0x150CA,  0,        0,     nullptr},
    {jump_target,    main_image, 0x150EC,  0,        0,     nullptr},   // vertical shuttle B
    {entry,          main_image, 0x150F2,  0,        0,     nullptr},
    {jump_target,    main_image, 0x15114,  0,        0,     nullptr},   // the shuttles at speed 4
    {jump_target,    main_image, 0x1511E,  0,        0,     nullptr},
    {jump_target,    main_image, 0x15126,  0,        0,     nullptr},
    {jump_target,    main_image, 0x1512E,  0,        0,     nullptr},
    {jump_target,    main_image, 0x15136,  0,        0,     nullptr},   // pushed block
    {jump_target,    main_image, 0x15170,  0,        0,     nullptr},   // diagonal shuttle A
    {entry,          main_image, 0x15176,  0,        0,     nullptr},
    {jump_target,    main_image, 0x1519E,  0,        0,     nullptr},   // diagonal shuttle B
    {entry,          main_image, 0x151A4,  0,        0,     nullptr},
    {jump_target,    main_image, 0x151CC,  0,        0,     nullptr},   // to the stop
    {jump_target,    main_image, 0x151D0,  0,        0,     nullptr},   // drop when near
    {entry,          main_image, 0x151FE,  0,        0,     nullptr},
    {jump_target,    main_image, 0x1522C,  0,        0,     nullptr},   // drop and land
    {jump_target,    main_image, 0x15282,  0,        0,     nullptr},   // sinking block
    {jump_target,    main_image, 0x152AC,  0,        0,     nullptr},   // to the stop
    {module,         main_image, 0x152B0,  0x153D3,  95,    nullptr},   // the item append
    {routine,        main_image, 0x152B0,  0x152BE,  0,     "game_item_draw_tile"},   // into the append
    {routine,        main_image, 0x152C2,  0x153D2,  0,     "game_draw_list_add_item"},
    {data,           main_image, 0x153D4,  0x15405,  0,     "game_item_points"},
    {data,           main_image, 0x15406,  0x1546B,  0,     "game_item_points_index"},   // types 0-101, up to the code

    // Object state routines of the front-end scene.
    {routine,        main_image, 0x17D60,  0x17D64,  2,     "game_scene_object_still"},
    {routine,        main_image, 0x17D66,  0x17DF0,  36,    "game_scene_spark"},
    {entry,          main_image, 0x17DC2,  0,        0,     nullptr},   // respawn
    {routine,        main_image, 0x17DF2,  0x17ED4,  58,    "game_scene_pacer"},
    {decode,         main_image, 0x17E00,  0x17E00,  1,     nullptr},   // low word of the CLR.W at 0x17DFE
    {jump_target,    main_image, 0x17E2E,  0,        0,     nullptr},
    {jump_target,    main_image, 0x17E32,  0,        0,     nullptr},
    {jump_target,    main_image, 0x17E36,  0,        0,     nullptr},
    {entry,          main_image, 0x17E3A,  0,        0,     nullptr},   // wait and speed up
    {entry,          main_image, 0x17E6E,  0,        0,     nullptr},   // run
    {entry,          main_image, 0x17EA6,  0,        0,     nullptr},   // brake
    {routine,        main_image, 0x17ED6,  0x17F9A,  49,    "game_scene_thrower"},
    {jump_target,    main_image, 0x17EFA,  0,        0,     nullptr},
    {jump_target,    main_image, 0x17EFE,  0,        0,     nullptr},
    {entry,          main_image, 0x17F02,  0,        0,     nullptr},   // idle
    {entry,          main_image, 0x17F2C,  0,        0,     nullptr},   // throw
    {routine,        main_image, 0x17F9C,  0x18022,  36,    "game_scene_runner"},
    {routine,        main_image, 0x18024,  0x18076,  24,    "game_scene_thrown"},
    {routine,        main_image, 0x18078,  0x180A2,  37,    "game_scene_opener"},   // 37 over both ranges
    {decode,         main_image, 0x18080,  0x18080,  1,     nullptr},   // inside the TST.B at 0x1807C
    {decode,         main_image, 0x18084,  0x18084,  1,     nullptr},   // displacement of the branch at 0x18082
    {jump_target,    main_image, 0x1809A,  0,        0,     nullptr},
    {jump_target,    main_image, 0x1809E,  0,        0,     nullptr},
    {jump_target,    main_image, 0x180A2,  0,        0,     nullptr},
    {untranslated,   main_image, 0x180A6,  0x180A9,  0,     nullptr},   // sub-state 3
    {range,          main_image, 0x180AA,  0x1810E,  0,     "game_scene_opener"},   // sub-state 0
    {entry,          main_image, 0x180C8,  0,        0,     nullptr},   // sub-state 1
    {entry,          main_image, 0x1810E,  0,        0,     nullptr},   // sub-state 2
    {routine,        main_image, 0x18110,  0x18132,  65,    "game_scene_traveller"},   // 65 over both ranges
    {jump_target,    main_image, 0x1812A,  0,        0,     nullptr},
    {jump_target,    main_image, 0x1812E,  0,        0,     nullptr},
    {jump_target,    main_image, 0x18132,  0,        0,     nullptr},
    {untranslated,   main_image, 0x18136,  0x18139,  0,     nullptr},   // sub-state 3
    {range,          main_image, 0x1813A,  0x18200,  0,     "game_scene_traveller"},   // sub-state 0
    {entry,          main_image, 0x1815C,  0,        0,     nullptr},   // sub-state 1
    {entry,          main_image, 0x18186,  0,        0,     nullptr},   // sub-state 2

    // The copy of the object code 0x134B8-0x140AE, 0x37C5E higher (0x4B116-0x4BD0C; its first
    // stretch is a translated data region). Ten stretches have translations; the rest runs in
    // the interpreter, the hooked 0x4BA24 included.
    {untranslated,   main_image, 0x4B1AC,  0x4B1F7,  0,     nullptr},
    {routine,        main_image, 0x4B1F8,  0x4B202,  4,     nullptr},   // a release step of the brood hopper
    {decode,         main_image, 0x4B1F8,  0x4B1F8,  1,     nullptr},   // last bytes of the copy of 0x13596
    {entry,          main_image, 0x4B1FC,  0,        0,     nullptr},   // where the copy's flow enters
    {untranslated,   main_image, 0x4B204,  0x4B20B,  0,     nullptr},
    {routine,        main_image, 0x4B20C,  0x4B262,  19,    nullptr},   // the brood hopper's release
    {untranslated,   main_image, 0x4B264,  0x4B2F7,  0,     nullptr},
    {jump_target,    main_image, 0x4B2F8,  0,        0,     nullptr},   // the plunger's sub-state 0 slot
    {untranslated,   main_image, 0x4B2FC,  0x4B30B,  0,     nullptr},
    {decoded_data,   main_image, 0x4B30C,  0x4B32B,  0,     nullptr},   // the plunger's eye frames
    {decode,         main_image, 0x4B30C,  0x4B328,  8,     nullptr},
    {routine,        main_image, 0x4B32C,  0x4B352,  8,     nullptr},   // the plunger's sub-state 0
    {untranslated,   main_image, 0x4B354,  0x4B405,  0,     nullptr},
    {decoded_data,   main_image, 0x4B406,  0x4B425,  0,     nullptr},   // the plunger's columns
    {decode,         main_image, 0x4B406,  0x4B422,  6,     nullptr},   // the last one over 0x4B426
    {untranslated,   main_image, 0x4B426,  0x4B429,  0,     nullptr},   // the short hopper's TST.W
    {routine,        main_image, 0x4B42A,  0x4B49C,  27,    nullptr},   // the short hopper from its BNE.W
    {untranslated,   main_image, 0x4B49E,  0x4B4BF,  0,     nullptr},
    {jump_target,    main_image, 0x4B4C0,  0,        0,     nullptr},   // the arena guard's sub-state 0 slot
    {untranslated,   main_image, 0x4B4C4,  0x4B4C7,  0,     nullptr},
    {routine,        main_image, 0x4B4C8,  0x4B4E0,  5,     nullptr},   // the arena guard's set-up
    {untranslated,   main_image, 0x4B4E2,  0x4B66F,  0,     nullptr},
    {jump_target,    main_image, 0x4B670,  0,        0,     nullptr},   // the fountain's sub-state 0 slot
    {untranslated,   main_image, 0x4B674,  0x4B687,  0,     nullptr},
    {routine,        main_image, 0x4B688,  0x4B6F0,  29,    nullptr},   // the fountain's sub-state 0
    {untranslated,   main_image, 0x4B6F2,  0x4BA23,  0,     nullptr},
    {untranslated,   main_image, 0x4BA2A,  0x4BC79,  0,     nullptr},   // after the hooked append's first bytes
    {routine,        main_image, 0x4BC7A,  0x4BD0C,  38,    "game_spawn_object_high"},
};

}   // namespace

const GameCodeArea game_code_area_hero_objects = {"hero and objects", rows};
