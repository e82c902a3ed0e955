// Wide view: shows more of a level at both sides of the game's 288-pixel play view by redrawing
// it from game memory. While a frame is emulated it records what only exists then (the objects
// and items the game queues, the blit that copies the parallax background into bitplane 5);
// after each frame wide_end_tick files that record in a short history, finds where plane 5 sits
// in the parallax bitmap and publishes one frame for the renderer (wide_render.cpp). The origin
// search is in wide_origin.cpp, the measurements of the harness in wide_check.cpp.
// Every index built from window registers, game variables or a loaded save is bounded: chip RAM
// is read through masked accessors and display-buffer positions outside the frame read as border.
#pragma once
#include <cstdint>
#include <string>

#include "base/state_stream.h"

// ---- Records --------------------------------------------------------------------------------

constexpr int WIDE_MAX_CAPTURES = 64;   // per tick; later captures are dropped
constexpr int WIDE_HEIGHT = 208;        // lines of the wide picture (the game's play view)
constexpr int WIDE_MAX_WIDTH = 512;

// One object or item the game queued for drawing.
struct WideCapture {
    uint32_t image;   // 24-bit address of plane 1; four planes of width x height words follow
    uint32_t mask;    // 24-bit address of the one-plane mask; 0 = none (items)
    int32_t x, y;     // world position of the top-left pixel
    int32_t width;    // 16-pixel words, 1-8
    int32_t height;   // lines, 1-255 (items 16)
    int32_t flash;    // draw-mode word 0x1424: > 0 colour 15, < 0 colour 0 (shape only), 0 own colours
    int32_t layer;    // layer word 0x143A: 0-4 drawn, 4 rearmost
    uint8_t strip;    // one word per plane, repeated on every line (width 1)
};

// What one emulated frame left behind.
struct WideTick {
    uint8_t map_ok;         // 8 <= map_width <= 1024 and the map below 0x100000
    int32_t camera_x, camera_y;   // game_scroll_x / game_scroll_y
    uint32_t map_address;   // low 24 bits of game_map_ptr
    int32_t map_width;      // game_map_width, in 16-pixel tiles
    uint8_t blit_noted;     // the tick's parallax blit (the first one, or the previous tick's)
    uint32_t blit_a, blit_d;
    int32_t blit_shift;     // BLTCON0 >> 12
    uint8_t flipped;        // game_view_flipped not 0: the level is shown upside down
    int32_t capture_count;
    WideCapture captures[WIDE_MAX_CAPTURES];
};

// Where the game's display window is and which parallax-bitmap pixel plane 5 shows at its
// top-left: bitmap ((origin_x + c) mod 512, (origin_y +- r) mod 256) at window row r, column c.
struct WideParallaxView {
    int32_t window_x;       // DIWSTRT & 0xFF
    int32_t window_y;       // DIWSTRT >> 8
    int32_t window_width;   // ((DIWSTOP & 0xFF) | 0x100) - window_x, at most 320
    int32_t origin_x;       // 0 when not found
    int32_t origin_y;
    uint8_t origin_known;
    uint8_t backwards;      // plane 5's line stride is negative: rows run up the bitmap
    int32_t period;         // origin not found: plane 5's repeat across the window, 0 = none
};

// The frame the renderer draws from.
struct WideFrame {
    uint8_t ready;          // a level display was recognised
    WideParallaxView view;  // of the frame just ended
    int32_t camera_x, camera_y;   // camera, map, captures and flip of history entry 3
    uint32_t map_address;
    int32_t map_width;
    int32_t capture_count;
    WideCapture captures[WIDE_MAX_CAPTURES];
    uint8_t flipped;
};

// A remembered origin for one BPL5PT, for frames whose plane 5 no noted blit explains.
struct WideOriginCandidate {
    uint32_t key;        // the BPL5PT it belongs to
    uint8_t valid;
    int32_t x;           // origin x plus the BPLCON1 scroll of the frame it was found in
    int32_t y;
    int32_t not_before;  // wide_state.tick_count before which this key is not searched again
};

// ---- State ----------------------------------------------------------------------------------

constexpr int WIDE_MAX_WINDOW = 320;   // a recognised level display's window is at most this wide
constexpr int WIDE_JOIN_WIDTH = 368;   // the self check's renders

// What the diagnostics keep from call to call, for the whole run (wide_check.cpp).
struct WideCheck {
    uint32_t window_redraw[WIDE_MAX_WINDOW * WIDE_HEIGHT];   // the window redrawn alone
    // Flicker: the previous call's redraw and plane-5 bits.
    uint8_t flicker_started;
    uint32_t last_redraw[WIDE_MAX_WINDOW * WIDE_HEIGHT];
    uint8_t last_plane5[WIDE_MAX_WINDOW * WIDE_HEIGHT];
    // Self check: this tick's render at alpha 0 against the last tick's at alpha 1.
    uint8_t last_render_valid;
    uint32_t this_tick[WIDE_JOIN_WIDTH * WIDE_HEIGHT];
    uint32_t last_tick[WIDE_JOIN_WIDTH * WIDE_HEIGHT];
    double worst_join;
    int32_t joins;                 // since the last report
    int32_t calls;
    // The window's playfield colours (planes 1-4), kept for the lag search.
    uint8_t window_colours[WIDE_MAX_WINDOW * WIDE_HEIGHT];
    int32_t window_colours_width;
};

// The wide view's state, one record: the tick history and the published frames, the
// parallax-origin search, the renderer's index buffer and the diagnostics' figures.
struct WideState {
    // Capture and tick (wide.cpp).
    WideTick ticks[5];         // 0: the tick being recorded; 1-4 the previous ticks, 1 the most recent
    WideTick blit_cache[2];    // blits remembered by their D pointer after they leave the history (blit fields only)
    int32_t blit_cache_next;
    WideFrame frame_cur, frame_prev;
    uint8_t supported;
    int32_t extra_cols;
    int32_t tick_count;
    int32_t explosion_total;
    int32_t explosion_last;
    // Origin search (wide_origin.cpp).
    WideOriginCandidate origin_candidates[4];
    int32_t candidate_next;
    uint8_t last_origin_known;
    int32_t last_origin_x;     // plus scroll
    int32_t last_origin_y;
    uint8_t plane5_backwards;
    int32_t scan_row;          // next bitmap row of the full scan spread over ticks
    int32_t retry_tick;
    uint8_t scan_all;          // the next full scan covers every remaining row
    // Renderer (wide_render.cpp).
    uint8_t index_buffer[WIDE_MAX_WIDTH * WIDE_HEIGHT];
    int32_t parallax_period = 256;   // 64, 128 or 256
    int32_t parallax_period_tick = -1;
    int8_t no_hud = -1;        // "VQ2_NO_HUD"; -1 until read on the first render
    WideCheck check;
};
extern WideState wide_state;

// The state as a fresh program has it (extra columns 0, unsupported); the buffers are kept.
void wide_reset();

// ---- Capture and tick -----------------------------------------------------------------------

// Called by the blitter before each blit; may set blitter.skip_address for the parallax copy.
void wide_note_parallax_blit();
// The game queues an object's bob (frame = its GameBobFrame, base = address of the long holding
// the base of relative frames) or an item's 16 x 16 graphics for drawing.
void wide_capture_object(uint32_t frame, uint32_t base);
void wide_capture_item(uint32_t image);
void wide_push_capture(const WideCapture& capture);
// Once after every emulated frame: completes the tick, shifts the history, publishes a frame.
void wide_end_tick();
// True while a level display is recognised (a level is in play).
bool wide_frame_ready();
// Save-state section: history entries 1-4, then the current tick, 13 bytes each (blit note). A
// read takes the section only when all of it is there, else fails the stream.
void wide_state_transfer(StateStream& stream);
// After a whole version-3 state has loaded: the blit caches and the parallax search start
// afresh, and the parallax bitmap's last word is repaired.
void wide_state_loaded();

// The boot switches the view on only when the code at the five view hooks is the expected one.
void wide_set_supported(bool on);
// Extra columns on each side; 0 = wide view off.
void wide_set_extra_columns(int n);
int wide_extra_columns();
// Columns to add left and right of the view for a camera x: 2 x extra in all, moved to the side
// where the level goes on.
void wide_side_extents(int camera_x, int& left, int& right);
// Explosion images captured since the start; only grows (the rumble reacts to increases).
int wide_explosion_object_count();

// ---- Parallax origin ------------------------------------------------------------------------

// True when the frame on screen is a level display (view filled; origin_known says whether the
// origin was found); false otherwise.
bool wide_find_parallax_origin(WideParallaxView& view);
// Refines a candidate within 3 pixels of the last origin or its own; true (and updated) when at
// most one sample in ten disagrees with the frame's plane 5. A level display's window is at most
// WIDE_MAX_WINDOW wide; a wider one is sampled over that many columns.
bool wide_check_parallax_candidate(int window_x, int window_y, int window_width, int scroll,
                                   WideOriginCandidate& candidate);

// ---- Renderer -------------------------------------------------------------------------------

// Draws W x 208 pixels 0xFFRRGGBB (row stride W) between the previous and the current published
// frame at alpha. force: redraw the whole width (else the game's window is copied and alpha is 1).
// False, drawing nothing, when unsupported, no frame is ready, W < the window's width or W > 512;
// lines outside the display's rows are left as they were.
bool wide_render(uint32_t* out, int width, double alpha, bool force);
// The overlay rule: which of a frame's captures belong to the game's status display and are
// drawn last, in front of the playfield (overlay[n] for capture n).
void wide_mark_overlays(const WideFrame& frame, bool* overlay);

// ---- Diagnostics (the harness's "VQ2_FLICKER", "VQ2_WIDECHECK" and ".diff.png") --------------

struct WideLagResult {
    double ratio;      // share of samples matching; -1 when nothing was measured
    int32_t lag;       // history entry - 1 that matched best, 0-3
    int32_t dx, dy;
    uint64_t samples;
};

void wide_log_flicker();
// Game window, redraw and their difference one above the other, as a PNG. False with the reason
// when the wide view is not drawn in this frame or the file can't be written.
bool wide_write_compare_image(const std::string& path, std::string& error);
void wide_self_check();
// How well the captures (with a mask, or items: without) of history entries 1-4 match the
// window's playfield colours kept by the self check, shifted by up to 24 pixels.
void wide_best_sprite_lag(const WideTick& camera, const WideParallaxView& view, WideLagResult& result,
                          bool items);
