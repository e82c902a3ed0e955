// Wide view diagnostics for the harness: how faithfully the redraw reproduces the game's own
// window (flicker log, comparison image, self check) and how smoothly consecutive ticks join.
// Each redraws the window (or 368 columns) with wide_render into buffers of its own and compares
// with the display's frame and side buffers; status-sprite pixels, which the renderer moves out,
// are never counted.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "host/tools/png.h"
#include "host/wide/wide_internal.h"

namespace {

// wide_self_check prints its report on every 50th call, and the join figures are reset after each
// report.
constexpr int REPORT_EVERY = 50;

// The game's pixel at window row r, column c, and whether it is a status sprite. Outside the
// display's frame: the border colour of the line, or black off the frame's lines.
uint32_t game_pixel(const WideParallaxView& v, int r, int c, bool& status)
{
    status = false;
    const int line = v.window_y + r, row = line - DISPLAY_FIRST_LINE;
    // A negative index means the window position lies outside the display's frame, so the border
    // or black fallback below applies.
    const int d = wide_display_index(line, v.window_x + c);
    if (d >= 0) {
        status = display.sprite_pixels[d] & WIDE_STATUS_SPRITE;
        return display.frame[d];
    }
    if (row < 0 || row >= DISPLAY_HEIGHT) return 0xFF000000u;
    // Each display line keeps 32 palette entries from row * 32, and the first of them is taken as
    // that line's border colour.
    return display_argb(display.line_palette[row * 32]);
}

// Redraws the published frame's window alone (side 0), every column, at alpha 1.
bool redraw_window(const WideParallaxView& v)
{
    // With force set and the width equal to the window's, the renderer draws just the window's
    // columns, with no side columns, into window_redraw.
    return wide_render(wide_state.check.window_redraw, v.window_width, 1.0, true);
}

// An empty whole gives 0 rather than dividing by zero; for example 3 off out of 200 samples gives
// 1.5.
double percent(uint64_t part, uint64_t whole) { return whole ? double(part) * 100.0 / double(whole) : 0.0; }

// Self check, step "tiles and parallax": every second pixel of every second window row of the
// display against the redraw's tile colour and plane-5 bit, in per cent off.
void tiles_and_parallax_off(const WideParallaxView& v, double& tiles_off, double& parallax_off)
{
    // History entry 3 holds the camera and map that go with the picture on screen, as published by
    // wide_end_tick.
    const WideTick& t = wide_state.ticks[3];
    uint64_t samples = 0, tiles = 0, parallax = 0;
    // Rows 0, 2, … 206 are sampled, 104 rows in all.
    for (int r = 0; r <= WIDE_HEIGHT - 2; r += 2)
        for (int c = 0; c < v.window_width; c += 2) {
            const uint8_t bits = wide_window_plane_bits(v, r, c);
            // When plane 5 runs backwards the tile rows are matched from the bottom: window row 0
            // compares with world line camera_y + 207.
            const int y = v.backwards ? t.camera_y + (WIDE_HEIGHT - 1) - r : t.camera_y + r;
            // The window's plane bits carry planes 1-4 in bits 0-3 (the tile colour) and plane 5
            // in bit 4.
            tiles += wide_tile_colour(t.map_address, t.map_width, t.camera_x + c, y) != (bits & 15);
            int plane5 = 0;
            if (v.origin_known)
                plane5 = wide_bitmap_pixel(v.origin_x + c, v.backwards ? v.origin_y - r : v.origin_y + r);
            else if (v.period != 0)
                plane5 = wide_window_plane5(v, r, c % v.period);
            parallax += plane5 != ((bits >> 4) & 1);
            samples++;
        }
    tiles_off = percent(tiles, samples);
    parallax_off = percent(parallax, samples);
}

}  // namespace

void wide_log_flicker()
{
    WideCheck& check = wide_state.check;
    uint8_t& started = check.flicker_started;
    // No recognised level display means no line is printed and the previous call's buffers stay as
    // they were.
    if (!wide_state.frame_cur.ready) return;
    const WideParallaxView v = wide_state.frame_cur.view;
    if (!redraw_window(v)) return;
    uint64_t plane5_changed = 0, redraw_changed = 0, redraw_off = 0;
    for (int r = 0; r < WIDE_HEIGHT; r++)
        for (int c = 0; c < v.window_width; c++) {
            const int n = r * v.window_width + c;
            bool status;
            const uint32_t game = game_pixel(v, r, c, status);
            const uint8_t plane5 = uint8_t(wide_window_plane5(v, r, c));
            // Status-sprite pixels are left out of the redraw-vs-game count, but all three
            // percentages divide by every window pixel.
            redraw_off += !status && check.window_redraw[n] != game;
            // The first call only seeds last_plane5 and last_redraw, so the change counts start on
            // the second call.
            if (started) {
                plane5_changed += plane5 != check.last_plane5[n];
                redraw_changed += check.window_redraw[n] != check.last_redraw[n];
            }
            check.last_plane5[n] = plane5;
            check.last_redraw[n] = check.window_redraw[n];
        }
    started = 1;
    const DisplayFrameLatch& latch = display.frame_latch;
    const uint64_t pixels = uint64_t(v.window_width) * WIDE_HEIGHT;
    std::printf("flicker: game plane-5 changed %5.2f%%  redraw changed %5.2f%%  redraw vs game %5.2f%%  bpl5 %06X "
                "blit %d origin %d,%d  frame %d\n",
                percent(plane5_changed, pixels), percent(redraw_changed, pixels), percent(redraw_off, pixels),
                unsigned(latch.bplpt[4]), wide_blit_into(latch.bplpt[4]) != nullptr, v.origin_x, v.origin_y,
                wide_state.tick_count);
}

bool wide_write_compare_image(const std::string& path, std::string& error)
{
    const WideCheck& check = wide_state.check;
    // The error is set first so that both early false returns carry it.
    error = "the wide view is not drawn in this frame";
    if (!wide_state.frame_cur.ready) return false;
    const WideParallaxView v = wide_state.frame_cur.view;
    if (!redraw_window(v)) return false;
    const int w = v.window_width;
    // The game's window, the redraw and their difference, one above the other.
    std::vector<uint32_t> image(size_t(w) * 3 * WIDE_HEIGHT);
    for (int r = 0; r < WIDE_HEIGHT; r++)
        for (int c = 0; c < w; c++) {
            bool status;
            const uint32_t game = game_pixel(v, r, c, status), redraw = check.window_redraw[r * w + c];
            uint32_t diff;
            // Status pixels are dark green, matching pixels are the game colour at a quarter
            // brightness (0xFFC08040 becomes 0xFF302010), and differing pixels are bright red.
            if (status) diff = 0xFF003000u;
            else if (game == redraw) diff = ((game >> 2) & 0x3F3F3F) | 0xFF000000u;
            else diff = 0xFFFF2020u;
            image[r * w + c] = game;
            image[(WIDE_HEIGHT + r) * w + c] = redraw;
            image[(2 * WIDE_HEIGHT + r) * w + c] = diff;
        }
    return png_write(path, image.data(), w, 3 * WIDE_HEIGHT, w, error);
}

void wide_self_check()
{
    WideCheck& check = wide_state.check;
    uint8_t& last_valid = check.last_render_valid;
    double& worst_join = check.worst_join;
    int32_t& joins = check.joins;

    // Where this tick starts (alpha 0) should be where the last one ended (alpha 1), over the
    // lines between the status bars, unless the window moved.
    if (wide_render(check.this_tick, WIDE_JOIN_WIDTH, 0.0, true) && last_valid &&
        wide_state.frame_cur.view.window_y == wide_state.frame_prev.view.window_y) {
        uint64_t differences = 0, rows = 0;
        for (int r = 0; r < WIDE_HEIGHT; r++) {
            const int line = wide_state.frame_cur.view.window_y + r;
            if (line < 64 || line > 215) continue;
            rows++;
            for (int c = 0; c < WIDE_JOIN_WIDTH; c++)
                differences += check.this_tick[r * WIDE_JOIN_WIDTH + c] != check.last_tick[r * WIDE_JOIN_WIDTH + c];
        }
        if (rows) {
            worst_join = std::max(worst_join, percent(differences, WIDE_JOIN_WIDTH * rows));
            joins++;
        }
    }
    // This must come after the comparison because it overwrites last_tick with this tick's end,
    // which the next call compares against.
    last_valid = wide_render(check.last_tick, WIDE_JOIN_WIDTH, 1.0, true);

    if (++check.calls % REPORT_EVERY != 0) return;
    std::printf("tick joins: %d checked, worst %.2f%% off; ", joins, worst_join);
    joins = 0;
    worst_join = 0;
    WideParallaxView v{};
    // Without a level display the report stops after the join figures.
    if (!wide_find_parallax_origin(v)) return;

    double tiles_off, parallax_off;
    tiles_and_parallax_off(v, tiles_off, parallax_off);
    // The colours and their width must be stored before wide_best_sprite_lag, which reads both.
    check.window_colours_width = v.window_width;
    for (int r = 0; r < WIDE_HEIGHT; r++)
        for (int c = 0; c < v.window_width; c++)
            check.window_colours[r * v.window_width + c] = wide_window_plane_bits(v, r, c) & 15;
    const WideTick& shown = wide_state.ticks[3];
    WideLagResult objects, items;
    wide_best_sprite_lag(shown, v, objects, false);
    wide_best_sprite_lag(shown, v, items, true);
    int tile_items = 0;
    for (int n = 0; n < shown.capture_count; n++) tile_items += wide_capture_is_item(shown.captures[n]);

    double whole = -1;
    if (redraw_window(v)) {
        uint64_t counted = 0, off = 0;
        for (int r = 0; r < WIDE_HEIGHT; r++)
            for (int c = 0; c < v.window_width; c++) {
                bool status;
                const uint32_t game = game_pixel(v, r, c, status);
                if (status) continue;
                counted++;
                off += check.window_redraw[r * v.window_width + c] != game;
            }
        // NaN when every window pixel is a status sprite; whole stays -1 when the redraw fails.
        whole = counted ? percent(off, counted) : std::nan("");
    }
    std::printf("whole-frame redraw %.2f%% off; ", whole);
    std::printf("wide check (cam %d,%d): tiles %.1f%% off, parallax %.1f%% off, %zu objects (%d tile items); "
                "sprites %.1f%% at lag %d %d,%d (%zu px); items %.1f%% at lag %d %d,%d (%zu px)\n",
                shown.camera_x, shown.camera_y, tiles_off, parallax_off, size_t(shown.capture_count), tile_items,
                objects.ratio * 100, objects.lag, objects.dx, objects.dy, size_t(objects.samples), items.ratio * 100,
                items.lag, items.dx, items.dy, size_t(items.samples));
}

void wide_best_sprite_lag(const WideTick& camera, const WideParallaxView& view, WideLagResult& result, bool items)
{
    const WideCheck& check = wide_state.check;
    // Starting the ratio at -1 lets any measured offset replace it, so -1 remains only when
    // nothing qualified.
    result = {-1, 0, 0, 0, 0};
    // Limiting to the narrower width keeps col inside the row layout that window_colours was
    // filled with.
    const int w = std::min(view.window_width, check.window_colours_width);
    // Lag 0-3 reads history entries 1-4, and each lag tries 49 x 49 offsets of up to 24 pixels.
    for (int lag = 0; lag <= 3; lag++) {
        const WideTick& t = wide_state.ticks[lag + 1];
        for (int dy = -24; dy <= 24; dy++)
            for (int dx = -24; dx <= 24; dx++) {
                uint64_t samples = 0, equal = 0;
                for (int n = 0; n < t.capture_count; n++) {
                    const WideCapture& c = t.captures[n];
                    if (wide_capture_is_item(c) != items || c.height <= 0 || c.width <= 0) continue;
                    const uint32_t stride = wide_capture_plane_stride(c);
                    const int row0 = c.y + dy - camera.camera_y, col0 = c.x + dx - camera.camera_x;
                    // Every second line and column of the capture that lies inside the window.
                    for (int m = std::max(0, -row0 + (row0 & 1)); m < c.height && row0 + m < WIDE_HEIGHT; m += 2) {
                        const int r = row0 + m;
                        for (int p = std::max(0, -col0 + (col0 & 1)); p < 16 * c.width && col0 + p < w; p += 2) {
                            const int col = col0 + p;
                            const uint32_t word = wide_capture_word_offset(c, m, p);
                            // Pixel p sits in its 16-bit word with the leftmost pixel at bit 15.
                            const int shift = 15 - (p & 15);
                            // A clear mask bit means the pixel is transparent and is not sampled,
                            // while captures without a mask sample every pixel.
                            if (c.mask && !((wide_chip_word(c.mask + word) >> shift) & 1)) continue;
                            int colour = 0;
                            // A positive flash counts as colour 15 and a negative one stays 0;
                            // otherwise the four plane bits, one stride apart, are combined into
                            // the colour.
                            if (c.flash > 0) colour = 15;
                            else if (c.flash == 0)
                                for (int plane = 0; plane < 4; plane++)
                                    colour |= ((wide_chip_word(c.image + word + uint32_t(plane) * stride) >> shift) & 1)
                                              << plane;
                            samples++;
                            equal += colour == check.window_colours[r * check.window_colours_width + col];
                        }
                    }
                }
                const double ratio = samples ? double(equal) / double(samples) : 0;
                // More than 20 samples are required, and because the test is strictly greater, the
                // earliest lag and offset win ties.
                if (samples > 20 && ratio > result.ratio) result = {ratio, lag, dx, dy, samples};
            }
    }
}
