// Wide view renderer: composes the level W pixels wide in a palette-index buffer (tiles of the
// map for planes 1-4, the parallax bitmap for plane 5, then the captured objects and items) and
// converts each line through the colours the display recorded for its raster line. With smooth
// motion everything is placed between the previous and the current published frame by alpha.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chipset/custom.h"
#include "host/wide/wide_internal.h"

namespace {

// Interpolation from p to c by alpha, halves rounded away from zero.
int lerp(int p, int c, double alpha) { return int(std::lround((c - p) * alpha + p)); }

// Parallax scroll of the level's speed mode for a camera x (arithmetic shifts).
int parallax_scroll(int mode, int a)
{
    switch (mode) {
    case game_parallax_mode_one_and_half: return a + (a >> 1);
    case game_parallax_mode_quarter: return a >> 2;
    case game_parallax_mode_half: return a >> 1;
    default: return 0;   // a still background
    }
}

// Eight pixels of one plane byte spread into eight bytes of 0 or 1, leftmost (bit 7) first in
// memory; shifting and or-ing them keeps each pixel in its own byte.
const uint64_t* spread_table()
{
    static const auto table = [] {
        std::array<uint64_t, 256> t{};
        for (int v = 0; v < 256; v++) {
            uint8_t bytes[8];
            for (int k = 0; k < 8; k++) bytes[k] = uint8_t((v >> (7 - k)) & 1);
            std::memcpy(&t[size_t(v)], bytes, 8);
        }
        return t;
    }();
    return table.data();
}

// The 16 colours (0-15) of one 16-pixel word of four planes, leftmost first.
void word_colours(const uint16_t planes[4], uint8_t colours[16])
{
    const uint64_t* spread = spread_table();
    for (int half = 0; half < 2; half++) {
        uint64_t eight = 0;
        for (int p = 0; p < 4; p++) eight |= spread[half ? planes[p] & 0xFF : planes[p] >> 8] << p;
        std::memcpy(colours + 8 * half, &eight, 8);
    }
}

// Period of the parallax bitmap's content across: 64 or 128 when nearly every line repeats
// after that many pixels, else the bitmap's 256.
int bitmap_period()
{
    auto repeating_lines = [](uint32_t offset) {
        int lines = 0;
        for (uint32_t row = 0; row < 256; row++) {
            const uint8_t* line = chip_ram + game_parallax_bitmap + row * game_parallax_bitmap_row_bytes;
            lines += std::memcmp(line, line + offset, 32) == 0;
        }
        return lines;
    };
    if (repeating_lines(8) > 249) return 64;
    if (repeating_lines(16) > 249) return 128;
    return 256;
}

// What one call draws with, worked out once. The drawing functions take it, and a capture, by
// value: byte stores into the index buffer, or stores into the caller's pixels, could otherwise
// reach the originals (the view and the captures sit in the wide view's record) and have them
// read again for every pixel.
struct Scene {
    const WideFrame* prev;
    WideParallaxView v;
    uint32_t map_address;
    int map_width;
    int width, side, level_width;
    int cx, cy, ox, oy, left, shift;
    bool force;
    bool interpolate;   // prev.ready and captures are matched with prev's
    double alpha;
};

// Left edge of the output in world pixels for a camera x: side columns left of it, kept inside
// the level when the level is at least as wide as the output.
int view_left(const Scene& s, int camera_x)
{
    int left = camera_x - s.side;
    if (s.level_width >= s.width) left = std::clamp(left, 0, s.level_width - s.width);
    return left;
}

// Bitmap column at the window's left edge for a frame, moved on by the level's parallax speed
// for the distance the output's edge lies from the camera.
int frame_origin_x(const Scene& s, const WideFrame& f, int mode)
{
    const int e = view_left(s, f.camera_x) + s.side;
    return f.view.origin_x + parallax_scroll(mode, e) - parallax_scroll(mode, f.camera_x);
}

// Tiles and parallax of output columns [j0, j1) of line i into the index buffer.
void draw_background(const Scene s, int i, int j0, int j1)
{
    uint8_t* idx = wide_state.index_buffer + i * s.width;
    const WideParallaxView& v = s.v;
    const uint64_t* spread = spread_table();

    // Plane 5.
    if (v.origin_known) {
        // The bitmap's line as index bytes of 0 or 16, then copied in runs wrapping at 512.
        uint8_t row[512];
        const uint8_t* bits = chip_ram + game_parallax_bitmap +
                              uint32_t((v.backwards ? s.oy - i : s.oy + i) & 255) * game_parallax_bitmap_row_bytes;
        for (int b = 0; b < 64; b++) {
            const uint64_t eight = spread[bits[b]] << 4;
            std::memcpy(row + 8 * b, &eight, 8);
        }
        for (int j = j0; j < j1;) {
            const int k = (s.ox - s.side + j) & 511, run = std::min(j1 - j, 512 - k);
            std::memcpy(idx + j, row + k, size_t(run));
            j += run;
        }
    } else if (v.period != 0) {
        for (int j = j0; j < j1; j++) {
            int c = (s.left - s.cx + j) % v.period;
            if (c < 0) c += v.period;
            idx[j] = uint8_t(wide_window_plane5(v, i, c) << 4);
        }
    } else {
        std::memset(idx + j0, 0, size_t(j1 - j0));
    }

    // Planes 1-4 from the map, a tile at a time.
    const int y = v.backwards ? s.cy + (WIDE_HEIGHT - 1) - i : s.cy + i;
    for (int j = j0; j < j1;) {
        const int x = s.left + j;
        int run = j1 - j;
        uint8_t colours[16];
        const uint8_t* source = nullptr;   // null: the empty colour
        if (x < 0) {
            run = std::min(run, -x);
        } else if (x < s.level_width && y >= 0) {
            run = std::min(run, 16 - (x & 15));
            const uint16_t cell =
                wide_chip_word(s.map_address + 2 * (uint32_t(y >> 4) * uint32_t(s.map_width) + uint32_t(x >> 4)));
            if (cell & game_map_cell_tile) {
                const int line = (cell & game_map_cell_vflip) ? 15 - (y & 15) : (y & 15);
                const uint32_t tile = game_tile_address(cell) + 2 * uint32_t(line);
                uint16_t planes[4];
                for (int p = 0; p < 4; p++) planes[p] = wide_chip_word(tile + 0x20 * uint32_t(p));
                word_colours(planes, colours);
                source = colours + (x & 15);
            }
        }
        if (source)
            for (int k = 0; k < run; k++) idx[j + k] |= source[k];
        else
            for (int k = 0; k < run; k++) idx[j + k] |= WIDE_EMPTY_COLOUR;
        j += run;
    }
}

// The overlay rule, one capture at a time. Outside the game's 304 x 208 view a capture is an
// overlay when at most 32 of its lines show and it starts 20-70 or 104-144 lines below the
// camera. Inside it, small captures wholly in the view take up to 4 words of band A (lines
// 20-70), then up to 4 of band B (104-144); once B is full the next capture stops the rest.
struct OverlayBudget {
    int a = 0, b = 0;   // words taken in band A and band B
    bool stop = false;
};

bool is_overlay(const WideCapture& c, int camera_x, int camera_y, OverlayBudget& budget)
{
    const int sx = c.x - camera_x, sy = c.y - camera_y, h = c.height;
    const int hv = sy < 0 ? h + sy : h;   // lines inside the view
    const bool band_a = sy >= 20 && sy <= 70, band_b = sy >= 104 && sy <= 144;
    if (sx > 303 || sx + 16 * c.width <= 0 || sy >= 208 || h + sy <= 0) return (band_a || band_b) && hv <= 32;
    if (sx < 0 || budget.stop) return false;
    budget.stop = false;
    if (sx + 16 * c.width > 304 || hv > 32) return false;
    if (budget.a <= 3 && sy < 20) return false;
    if (budget.a <= 3 && sy <= 70) {
        if (budget.a + c.width > 4) return false;
        budget.a += c.width;
        return true;
    }
    if (budget.b >= 4) {
        budget.stop = true;
        return false;
    }
    if (!band_b || budget.b + c.width > 4) return false;
    budget.b += c.width;
    return true;
}

}  // namespace

void wide_mark_overlays(const WideFrame& f, bool* overlay)
{
    std::fill(overlay, overlay + f.capture_count, false);
    if (f.flipped) return;
    const int camera_x = f.camera_x & ~15;   // the game's tests align the camera to a tile
    OverlayBudget budget;
    for (int layer = 0; layer <= 2; layer++)
        for (int n = 0; n < f.capture_count; n++) {
            const WideCapture& c = f.captures[n];
            if (c.layer == layer && c.mask != 0) overlay[n] = is_overlay(c, camera_x, f.camera_y, budget);
        }
}

namespace {

// The capture of prev that c moved from: same kind, nearest, less than 33 pixels away.
const WideCapture* match_in_prev(const WideFrame& prev, const WideCapture& c)
{
    const WideCapture* best = nullptr;
    int best_distance = 33;
    for (int n = 0; n < prev.capture_count; n++) {
        const WideCapture& p = prev.captures[n];
        if (p.strip != c.strip || (p.mask != 0) != (c.mask != 0)) continue;
        int distance;
        if (c.strip) {
            distance = std::abs(c.x - p.x) + std::abs((c.y + c.height) - (p.y + p.height));
        } else {
            if (p.width != c.width || p.height != c.height) continue;
            distance = std::abs(c.x - p.x) + std::abs(c.y - p.y);
        }
        if (distance < best_distance) {
            best_distance = distance;
            best = &p;
        }
    }
    return best;
}

// One capture into the index buffer. A layer pass writes every pixel the mask covers, colour 0
// included, and keeps its parallax bit. The overlay pass writes coloured pixels as colours
// 16-31: over everything when BPLCON2's PF2P (bits 5-3) is not 0, else only over index 0.
void draw_capture(const Scene s, const WideCapture c, bool overlay_pass, bool in_front)
{
    if (overlay_pass && c.flash < 0) return;
    int x = c.x, y = c.y, lines = c.height;
    if (s.interpolate)
        if (const WideCapture* p = match_in_prev(*s.prev, c)) {
            if (std::abs(c.x - p->x) <= 32) x = lerp(p->x, c.x, s.alpha);
            if (std::abs(c.y - p->y) <= 32) y = lerp(p->y, c.y, s.alpha);
            if (c.strip) {
                const int bottom_c = c.y + c.height, bottom_p = p->y + p->height;
                const int bottom = std::abs(bottom_c - bottom_p) <= 64 ? lerp(bottom_p, bottom_c, s.alpha) : bottom_c;
                lines = bottom - y < 0 ? c.height : bottom - y;
            }
        }
    const uint32_t stride = wide_capture_plane_stride(c);
    const int window_first = s.side, window_end = s.side + s.v.window_width;
    for (int k = 0; k < lines; k++) {
        int i = y - s.cy + k;
        if (s.v.backwards) i = (WIDE_HEIGHT - 1) - i;
        if (i < 0 || i >= WIDE_HEIGHT) continue;
        uint8_t* idx = wide_state.index_buffer + i * s.width;
        for (int word = 0; word < c.width; word++) {
            const int first = x - s.left + 16 * word;   // output column of the word's bit 15
            const int from = std::max(0, -first), to = std::min(16, s.width - first);
            if (from >= to) continue;
            const uint32_t w = wide_capture_word_offset(c, k, 16 * word);
            uint8_t shows[16], colours[16];
            const uint16_t mask[4] = {c.mask ? wide_chip_word(c.mask + w) : uint16_t(0xFFFF), 0, 0, 0};
            word_colours(mask, shows);
            if (c.flash == 0) {
                uint16_t planes[4];
                for (int p = 0; p < 4; p++) planes[p] = wide_chip_word(c.image + w + uint32_t(p) * stride);
                word_colours(planes, colours);
            } else {
                std::memset(colours, c.flash > 0 ? 15 : 0, sizeof colours);
            }
            for (int b = from; b < to; b++) {
                const int j = first + b;
                if (!shows[b] || (!s.force && j >= window_first && j < window_end)) continue;
                if (!overlay_pass) idx[j] = uint8_t(colours[b] | (idx[j] & WIDE_PLANE5));
                else if (colours[b] != 0 && (in_front || idx[j] == 0)) idx[j] = uint8_t(colours[b] + 16);
            }
        }
    }
}

// Line i of the index buffer through the palette of its raster line; the window's columns that
// were not redrawn come from the display's frame, a status-sprite pixel as its playfield colour.
// Then the status sprites move out: right by side in the upper half, left in the lower half.
void convert_line(const Scene s, int i, uint32_t* out)
{
    const WideParallaxView& v = s.v;
    const int line = v.window_y + i, row = line - DISPLAY_FIRST_LINE;
    if (row < 0 || row >= DISPLAY_HEIGHT) return;
    uint32_t palette[32];
    for (int n = 0; n < 32; n++) palette[n] = display_argb(display.line_palette[row * 32 + n]);
    const uint8_t* idx = wide_state.index_buffer + i * s.width;
    uint32_t* o = out + size_t(i) * size_t(s.width);
    auto redrawn = [&](int from, int to) {
        for (int j = from; j < to; j++) o[j] = palette[idx[j] & 31];
    };
    if (s.force) {
        redrawn(0, s.width);
    } else {
        const int window_end = s.side + v.window_width;
        redrawn(0, s.side);
        for (int j = s.side; j < window_end; j++) {
            // Positions outside the display's frame show the border, as outside the window.
            const int d = wide_display_index(line, v.window_x + j - s.side);
            if (d < 0) o[j] = palette[0];
            else if (display.sprite_pixels[d] & WIDE_STATUS_SPRITE) o[j] = palette[display.plane_bits[d] & 31];
            else o[j] = display.frame[d];
        }
        redrawn(window_end, s.width);
    }
    if (wide_state.no_hud) return;
    const int moved = line < 128 ? 2 * s.side : 0;
    // The window's columns inside the display's frame; the row is inside it.
    const int first = std::max(0, DISPLAY_FIRST_POS - v.window_x);
    const int end = std::min(v.window_width, DISPLAY_FIRST_POS + DISPLAY_WIDTH - v.window_x);
    const int at = row * DISPLAY_WIDTH + v.window_x - DISPLAY_FIRST_POS;
    for (int c = first; c < end; c++) {
        const uint8_t sprite = display.sprite_pixels[at + c];
        const int j = c + moved;
        if ((sprite & WIDE_STATUS_SPRITE) && j < s.width) o[j] = palette[sprite & 31];
    }
}

}  // namespace

bool wide_render(uint32_t* out, int width, double alpha, bool force)
{
    const WideFrame& cur = wide_state.frame_cur;
    const WideFrame& prev = wide_state.frame_prev;
    const WideParallaxView& v = cur.view;
    if (!wide_state.supported || !cur.ready || width < v.window_width || width > WIDE_MAX_WIDTH) return false;
    if (wide_state.no_hud < 0) wide_state.no_hud = std::getenv("VQ2_NO_HUD") != nullptr;
    if (!force) alpha = 1;

    Scene s{};
    s.prev = &prev;
    s.v = v;
    s.map_address = cur.map_address;
    s.map_width = cur.map_width;
    s.width = width;
    s.side = (width - v.window_width) / 2;
    s.level_width = cur.map_width * 16;
    s.alpha = alpha;

    // Camera, and plane 5's row, between the two frames when they are close enough to be one move.
    s.cx = cur.camera_x;
    s.cy = cur.camera_y;
    s.oy = v.origin_y;
    if (prev.ready) {
        if (std::abs(s.cx - prev.camera_x) <= 48) s.cx = lerp(prev.camera_x, cur.camera_x, alpha);
        if (std::abs(s.cy - prev.camera_y) <= 48) s.cy = lerp(prev.camera_y, cur.camera_y, alpha);
        if (alpha < 1) {
            const int d = int8_t(uint8_t(v.origin_y - prev.view.origin_y));
            if (d >= -48 && d <= 48) s.oy = int(std::lround(d * alpha + prev.view.origin_y));
        }
    }
    // Against a level end the output stops at the end and the game's window moves off centre.
    s.left = view_left(s, s.cx);
    s.shift = s.side + s.left - s.cx;
    s.force = force || s.shift != 0;
    s.interpolate = prev.ready && s.force && prev.capture_count > 0;

    // Plane 5's column: the parallax moves at the level's speed beside the window, and between
    // frames the shorter way round the bitmap's period.
    const int mode = wide_chip_word(game_parallax_mode);
    s.ox = frame_origin_x(s, cur, mode);
    if (prev.ready) {
        if (wide_state.parallax_period_tick != wide_state.tick_count) {
            wide_state.parallax_period = bitmap_period();
            wide_state.parallax_period_tick = wide_state.tick_count;
        }
        if (alpha < 1) {
            const int h = wide_state.parallax_period;
            const int j = ((h + h / 2 + (s.ox - frame_origin_x(s, prev, mode)) % h) % h) - h / 2;
            if (std::abs(j) <= 48) s.ox = int(std::lround(j * alpha + frame_origin_x(s, prev, mode)));
        }
    }
    if (std::getenv("VQ2_PARVIEW"))
        std::fprintf(stderr, "parview: alpha %.2f cam %d shift %d image column at the view's left %d\n", alpha, s.cx,
                     s.shift, s.ox - s.side);

    for (int i = 0; i < WIDE_HEIGHT; i++) {
        if (s.force) {
            draw_background(s, i, 0, width);
        } else {
            draw_background(s, i, 0, s.side);
            draw_background(s, i, s.side + v.window_width, width);
        }
    }

    bool overlay[WIDE_MAX_CAPTURES];
    wide_mark_overlays(cur, overlay);
    for (int layer = 4; layer >= 0; layer--)
        for (int n = 0; n < cur.capture_count; n++)
            if (cur.captures[n].layer == layer && !overlay[n]) draw_capture(s, cur.captures[n], false, false);
    const bool in_front = (custom_reg(REG_BPLCON2) & 0x38) != 0;
    for (int n = 0; n < cur.capture_count; n++)
        if (overlay[n]) draw_capture(s, cur.captures[n], true, in_front);

    for (int i = 0; i < WIDE_HEIGHT; i++) convert_line(s, i, out);
    return true;
}
