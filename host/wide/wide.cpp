#include "host/wide/wide.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "chipset/blitter.h"
#include "chipset/blitter_internal.h"
#include "chipset/custom.h"
#include "base/checksum.h"
#include "host/game/game_drive.h"
#include "host/game/hooks.h"
#include "host/wide/wide_internal.h"

WideState wide_state;

namespace {

// The game's play view is 288 pixels wide between the side borders the wide view fills.
constexpr int PLAY_VIEW_WIDTH = 288;

// A blit D = A, channels A and D only (minterm 0xF0), 19 words wide, reading inside the
// parallax bitmap: the game copying the part of the background it shows into bitplane 5.
bool is_parallax_blit(uint16_t bltcon0, uint16_t bltsize, uint32_t a)
{
    return (bltcon0 & 0x0FFF) == game_parallax_blit_bltcon0 && (bltsize & 0x3F) == game_parallax_blit_words &&
           a >= game_parallax_bitmap && a < game_parallax_bitmap + game_parallax_bitmap_bytes;
}

void copy_blit(WideTick& to, const WideTick& from)
{
    to.blit_noted = from.blit_noted;
    to.blit_a = from.blit_a;
    to.blit_d = from.blit_d;
    to.blit_shift = from.blit_shift;
}

// A blit leaving the history stays known by its D pointer: the entry already holding that D,
// else the older of the two.
void file_in_blit_cache(const WideTick& leaving)
{
    int e = wide_state.blit_cache_next;
    if (wide_state.blit_cache[1].blit_noted && wide_state.blit_cache[1].blit_d == leaving.blit_d) e = 1;
    else if (wide_state.blit_cache[0].blit_noted && wide_state.blit_cache[0].blit_d == leaving.blit_d) e = 0;
    if (e == wide_state.blit_cache_next) wide_state.blit_cache_next ^= 1;
    copy_blit(wide_state.blit_cache[e], leaving);
    wide_state.blit_cache[e].blit_noted = 1;
}

// Explosion images captured this tick; a rise over the last tick adds to the total, but only
// while the image at its address is the supported release's (whose digest no file here holds:
// see host/game/hooks.h).
void count_explosions(const WideTick& tick)
{
    int n = 0;
    for (int i = 0; i < tick.capture_count; i++) n += tick.captures[i].image == game_explosion_image;
    if (n > wide_state.explosion_last &&
        host_crc32(chip_ram + game_explosion_image, game_explosion_image_bytes) == host_game.host_explosion_image_digest)
        wide_state.explosion_total += n - wide_state.explosion_last;
    wide_state.explosion_last = n;
}

void log_parallax()
{
    WideParallaxView view{};
    if (!wide_find_parallax_origin(view)) return;
    const DisplayFrameLatch& latch = display.frame_latch;
    std::fprintf(stderr, "par: cam %d bpl5 %06X bplcon1 %04X blit %d -> origin %d,%d  D: %06X %06X %06X %06X\n",
                 wide_state.ticks[3].camera_x, unsigned(latch.bplpt[4]), unsigned(latch.bplcon1),
                 wide_blit_into(latch.bplpt[4]) != nullptr, view.origin_x, view.origin_y,
                 unsigned(wide_state.ticks[1].blit_d), unsigned(wide_state.ticks[2].blit_d), unsigned(wide_state.ticks[3].blit_d),
                 unsigned(wide_state.ticks[4].blit_d));
}

// After a load the parallax bitmap's last word may be missing (the game's copy into it is
// skipped): when the bitmap's two 256-pixel halves agree everywhere else, the word is the one
// 32 bytes before it. Written the way the blitter writes.
void repair_bitmap_last_word()
{
    constexpr uint32_t last = game_parallax_bitmap_last_word, twin = last - 0x20;
    const uint16_t value = wide_chip_word(twin);
    if (wide_chip_word(last) == value) return;
    for (uint32_t a = game_parallax_bitmap; a < last; a += 2)
        if ((a & 0x20) == 0 && a != twin && wide_chip_word(a) != wide_chip_word(a + 0x20)) return;
    blitter_write_word(last, value);
}

}  // namespace

void wide_reset()
{
    std::memset(wide_state.ticks, 0, sizeof wide_state.ticks);
    std::memset(wide_state.blit_cache, 0, sizeof wide_state.blit_cache);
    wide_state.blit_cache_next = 0;
    wide_state.frame_cur = WideFrame{};
    wide_state.frame_prev = WideFrame{};
    wide_state.supported = 0;
    wide_state.extra_cols = 0;
    wide_state.tick_count = 0;
    wide_state.explosion_total = wide_state.explosion_last = 0;
    std::memset(wide_state.origin_candidates, 0, sizeof wide_state.origin_candidates);
    wide_state.candidate_next = 0;
    wide_state.last_origin_known = 0;
    wide_state.last_origin_x = wide_state.last_origin_y = 0;
    wide_state.plane5_backwards = 0;
    wide_state.scan_row = 0;
    wide_state.retry_tick = 0;
    wide_state.scan_all = 0;
    wide_state.parallax_period = 256;
    wide_state.parallax_period_tick = -1;
    wide_state.no_hud = -1;
    WideCheck& check = wide_state.check;
    check.flicker_started = check.last_render_valid = 0;
    check.worst_join = 0;
    check.joins = check.calls = 0;
    check.window_colours_width = 0;
}

void wide_note_parallax_blit()
{
    const uint16_t bltcon0 = custom_reg(REG_BLTCON0);
    const uint32_t a = uint32_t(custom_reg(REG_BLTAPTH)) << 16 | custom_reg(REG_BLTAPTL);
    if (!is_parallax_blit(bltcon0, custom_reg(REG_BLTSIZE), a)) return;
    const uint32_t d = uint32_t(custom_reg(REG_BLTDPTH)) << 16 | custom_reg(REG_BLTDPTL);
    // Whichever blit of the tick it is, the bitmap's own last word is left unwritten.
    if (d == game_parallax_bitmap_last_word) blitter.skip_address = game_parallax_bitmap_last_word;
    WideTick& tick = wide_state.ticks[0];
    if (tick.blit_noted) return;
    tick.blit_noted = 1;
    tick.blit_a = a;
    tick.blit_d = d;
    tick.blit_shift = bltcon0 >> 12;
    std::memset(wide_state.origin_candidates, 0, sizeof wide_state.origin_candidates);
}

void wide_push_capture(const WideCapture& capture)
{
    WideTick& tick = wide_state.ticks[0];
    if (tick.capture_count >= WIDE_MAX_CAPTURES) return;
    tick.captures[tick.capture_count++] = capture;
}

void wide_capture_object(uint32_t frame, uint32_t base)
{
    const uint32_t f = frame & 0xFFFFFF;
    // The record's 20 bytes and the word after them lie inside chip RAM.
    if (f > 0xFFFEB || wide_state.ticks[0].capture_count >= WIDE_MAX_CAPTURES) return;
    const int8_t w8 = int8_t(game_read8(f + GameBobFrame::width));
    WideCapture c{};
    c.strip = w8 < 0;
    c.width = w8 < 0 ? 1 : w8;
    c.height = game_read8(f + GameBobFrame::height);
    if (c.width < 1 || c.width > 8 || c.height == 0) return;
    c.x = int16_t(game_read16(game_draw_params + GameDrawParams::x));
    c.y = int16_t(game_read16(game_draw_params + GameDrawParams::y)) + int8_t(game_read8(f + GameBobFrame::y_offset));
    const int xoff = int8_t(game_read8(f + GameBobFrame::x_offset));

    // A mirrored frame uses its second pair when that is not negative, placed from the type's
    // right edge: x - (16 x width byte + xoff) + type width (x stays when xoff is 0).
    uint32_t image, mask;
    const bool mirrored = game_read8(game_draw_params + GameDrawParams::flags) & game_draw_flag_mirrored;
    if (mirrored && game_read8(f + GameBobFrame::mirror_image) < 0x80) {
        image = game_read32(f + GameBobFrame::mirror_image);
        mask = game_read32(f + GameBobFrame::mirror_mask);
        if (xoff != 0) c.x = c.x - (16 * w8 + xoff) + int16_t(game_read16(game_draw_params + GameDrawParams::width));
    } else {
        image = game_read32(f + GameBobFrame::image);
        mask = game_read32(f + GameBobFrame::mask);
        c.x += xoff;
    }
    // A first word of 0: both addresses are offsets from the long at base.
    if (game_read16(f) == 0) {
        const uint32_t b = game_read32(base);
        image += b;
        mask += b;
    }
    c.image = image & 0xFFFFFF;
    c.mask = int32_t(mask) > 0 ? mask & 0xFFFFFF : 0;
    c.flash = int16_t(game_read16(game_draw_params + GameDrawParams::mode));
    c.layer = int16_t(game_read16(game_draw_params + GameDrawParams::layer));
    wide_push_capture(c);
    if (std::getenv("VQ2_OBJLOG"))
        std::fprintf(stderr, "object %06X mask %06X %dx%d at %d,%d layer %d\n", unsigned(c.image), unsigned(c.mask),
                     16 * c.width, c.height, c.x, c.y, c.layer);
}

void wide_capture_item(uint32_t image)
{
    if (wide_state.ticks[0].capture_count >= WIDE_MAX_CAPTURES) return;
    WideCapture c{};
    c.image = image & 0xFFFFFF;
    c.x = int16_t(game_read16(game_draw_params + GameDrawParams::x));
    c.y = int16_t(game_read16(game_draw_params + GameDrawParams::y));
    c.width = 1;
    c.height = 16;
    c.layer = int16_t(game_read16(game_draw_params + GameDrawParams::layer));
    wide_push_capture(c);
    if (std::getenv("VQ2_OBJLOG"))
        std::fprintf(stderr, "item %06X at %d,%d layer %d (camera %d,%d)\n", unsigned(c.image), c.x, c.y, c.layer,
                     int(int16_t(game_read16(game_scroll_x))), int(int16_t(game_read16(game_scroll_y))));
}

void wide_end_tick()
{
    wide_state.tick_count++;
    WideTick& tick = wide_state.ticks[0];
    tick.camera_x = int16_t(game_read16(game_scroll_x));
    tick.camera_y = int16_t(game_read16(game_scroll_y));
    tick.map_address = game_read32(game_map_ptr) & 0xFFFFFF;
    tick.map_width = game_read16(game_map_width);
    tick.map_ok = tick.map_width >= game_map_width_min && tick.map_width <= game_map_width_max &&
                  tick.map_address < game_map_ptr_limit;
    tick.flipped = game_read16(game_view_flipped) != 0;
    // A tick without a parallax blit shows the background the last one copied.
    if (!tick.blit_noted && wide_state.ticks[1].blit_noted) copy_blit(tick, wide_state.ticks[1]);
    if (wide_state.ticks[4].blit_noted) file_in_blit_cache(wide_state.ticks[4]);
    count_explosions(tick);

    for (int i = 4; i > 0; i--) wide_state.ticks[i] = wide_state.ticks[i - 1];
    tick = WideTick{};
    wide_state.frame_prev = wide_state.frame_cur;
    wide_state.frame_cur = WideFrame{};

    if (std::getenv("VQ2_PARLOG")) log_parallax();
    WideParallaxView view{};
    if (!wide_find_parallax_origin(view)) return;
    // The game shows a frame's drawing two ticks later: the camera, map and captures that go
    // with the picture on screen are history entry 3's, the window and plane 5 this frame's.
    const WideTick& shown = wide_state.ticks[3];
    WideFrame& f = wide_state.frame_cur;
    f.ready = 1;
    f.view = view;
    f.camera_x = shown.camera_x;
    f.camera_y = shown.camera_y;
    f.map_address = shown.map_address;
    f.map_width = shown.map_width;
    f.capture_count = shown.capture_count;
    std::copy(shown.captures, shown.captures + shown.capture_count, f.captures);
    f.flipped = shown.flipped;
}

bool wide_frame_ready() { return wide_state.frame_cur.ready != 0; }

void wide_state_transfer(StateStream& stream)
{
    // History entries 1-4, then the current tick: the blit notes only. A read fills scratch
    // copies and takes them only when the whole section is there.
    static const int order[5] = {1, 2, 3, 4, 0};
    WideTick notes[5];
    for (int i : order) {
        WideTick& t = notes[i];
        copy_blit(t, wide_state.ticks[i]);
        state_transfer_value(stream, t.blit_noted);
        state_transfer_value(stream, t.blit_a);
        state_transfer_value(stream, t.blit_d);
        state_transfer_value(stream, t.blit_shift);
    }
    if (!state_stream_reading(stream) || !stream.ok) return;
    for (int i : order) copy_blit(wide_state.ticks[i], notes[i]);
}

void wide_state_loaded()
{
    // The loaded machine's blits are unknown: forget the cached ones and search afresh, over
    // every row at once.
    std::memset(wide_state.blit_cache, 0, sizeof wide_state.blit_cache);
    std::memset(wide_state.origin_candidates, 0, sizeof wide_state.origin_candidates);
    wide_state.last_origin_known = 0;
    wide_state.scan_row = 0;
    wide_state.retry_tick = 0;
    wide_state.scan_all = 1;
    repair_bitmap_last_word();
}

void wide_set_supported(bool on) { wide_state.supported = on; }
void wide_set_extra_columns(int n) { wide_state.extra_cols = n; }
int wide_extra_columns() { return wide_state.extra_cols; }
int wide_explosion_object_count() { return wide_state.explosion_total; }

void wide_side_extents(int camera_x, int& left, int& right)
{
    const int e = wide_state.extra_cols;
    left = right = e;
    const int level_width = 16 * game_read16(game_map_width);
    if (camera_x < e) {
        left = std::max(camera_x, 0);
        right = 2 * e - left;
    } else if (level_width != 0 && camera_x + e + PLAY_VIEW_WIDTH > level_width) {
        right = std::max(level_width - camera_x - PLAY_VIEW_WIDTH, 0);
        left = 2 * e - right;
    }
}
