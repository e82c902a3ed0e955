// The wide view over everything the game, the display or a loaded save can hand it: the
// display's latched window and bitplane registers, the game's camera, map, parallax and flip
// words, BPLCON2, the parallax blit registers, object and item records with their draw
// parameters, a save's wide section, and the display's side buffers and the
// game memory the redraw reads. Each input runs a few ticks, renders at widths and alphas the
// input picks, and runs the diagnostics.
// fuzz-options: -max_len=4096 -timeout=20 -close_fd_mask=1
#include "base/state_stream.h"
#include "chipset/bus.h"
#include "chipset/custom.h"
#include "chipset/display.h"
#include "game/game_addresses.h"
#include "host/save/state_file.h"
#include "host/wide/wide.h"

#include <cstring>
#include <vector>

namespace {

// Reads the input front to back; past its end every read is 0.
struct Input {
    const uint8_t* data;
    size_t size, at = 0;
    uint8_t u8() { return at < size ? data[at++] : 0; }
    uint16_t u16() { return uint16_t(u8() << 8 | u8()); }
    uint32_t u32() { return uint32_t(u16()) << 16 | u16(); }
};

uint32_t next(uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}

// Chip RAM around the places the wide view reads, and the display's side buffers, from a seed.
void fill_memory(Input& in)
{
    uint32_t seed = in.u32() | 1;
    const bool sparse = in.u8() & 1;
    auto fill = [&](uint8_t* p, size_t n) {
        for (size_t i = 0; i < n; i++) p[i] = uint8_t(next(seed) & (sparse ? next(seed) : 0xFF));
    };
    fill(chip_ram + game_parallax_bitmap, game_parallax_bitmap_bytes);
    fill(chip_ram + game_tile_graphics, 4 * 128);
    // The side buffers from the same seed: a few bytes of input, not one per pixel.
    const uint32_t plane_mask = in.u8(), sprite_every = 1 + in.u8();
    for (size_t i = 0; i < sizeof display.plane_bits; i++) display.plane_bits[i] = uint8_t(next(seed) & plane_mask);
    for (size_t i = 0; i < sizeof display.sprite_pixels; i += sprite_every) display.sprite_pixels[i] = uint8_t(next(seed) | 0x80);
    for (size_t i = 0; i < DISPLAY_HEIGHT * 32; i++) display.line_palette[i] = uint16_t(next(seed));
    // Often the window's plane 5 shows the bitmap from some origin, as a level's does, so that
    // the origin search finds it and the paths after it run.
    if (in.u8() & 1) {
        const int window_x = display.frame_latch.diwstrt & 0xFF, window_y = display.frame_latch.diwstrt >> 8;
        const int ox = in.u16(), oy = in.u8(), backwards = in.u8() & 1;
        for (int r = 0; r < 208; r++)
            for (int c = 0; c < 320; c++) {
                const int row = window_y + r - DISPLAY_FIRST_LINE, column = window_x + c - DISPLAY_FIRST_POS;
                if (row < 0 || row >= DISPLAY_HEIGHT || column < 0 || column >= DISPLAY_WIDTH) continue;
                const int x = (ox + c) & 511, y = (backwards ? oy - r : oy + r) & 255;
                const int bit = (chip_ram[game_parallax_bitmap + uint32_t(y) * 64 + uint32_t(x >> 3)] >> (7 - (x & 7))) & 1;
                uint8_t& bits = display.plane_bits[row * DISPLAY_WIDTH + column];
                bits = uint8_t((bits & ~16) | bit << 4);
            }
    }
}

void one_tick(Input& in)
{
    // Game variables.
    game_write16(game_scroll_x, in.u16());
    game_write16(game_scroll_y, in.u16());
    // Drawable maps most of the time, so that frames get published.
    game_write32(game_map_ptr, in.u8() & 1 ? in.u32() & 0xFFFFF : in.u32());
    game_write16(game_map_width, in.u8() & 1 ? uint16_t(8 + in.u16() % 1017) : in.u16());
    game_write16(game_parallax_mode, in.u8());
    game_write16(game_view_flipped, in.u8() & 1);
    game_write16(game_camera_x, in.u16());
    for (int n = 0; n < 4; n++) game_write16(in.u32() & 0xFFFFE, in.u16());   // the map, images, anything

    // Parallax blits.
    for (int n = in.u8() % 3; n > 0; n--) {
        custom_regs.reg[REG_BLTCON0 >> 1] = uint16_t(in.u16() | 0x09F0);
        custom_regs.reg[REG_BLTSIZE >> 1] = uint16_t((in.u16() & ~0x3F) | (in.u8() & 1 ? 19 : in.u8()));
        const uint32_t a = game_parallax_bitmap + in.u16() % (game_parallax_bitmap_bytes + 64) - 32;
        const uint32_t d = in.u8() & 1 ? game_parallax_bitmap_last_word : display.frame_latch.bplpt[4] - 2 * (in.u8() & 1);
        custom_regs.reg[REG_BLTAPTH >> 1] = uint16_t(a >> 16);
        custom_regs.reg[REG_BLTAPTL >> 1] = uint16_t(a);
        custom_regs.reg[REG_BLTDPTH >> 1] = uint16_t(d >> 16);
        custom_regs.reg[REG_BLTDPTL >> 1] = uint16_t(d);
        wide_note_parallax_blit();
    }

    // Objects and items: a frame record and the draw parameters, anywhere in chip RAM.
    for (int n = in.u8() % 12; n > 0; n--) {
        const uint32_t frame = in.u32();
        for (uint32_t i = 0; i < 20; i++) game_write8(frame + i, in.u8());
        for (uint32_t i = 0; i < game_draw_params_end - game_draw_params; i += 2) game_write16(game_draw_params + i, in.u16());
        if (in.u8() & 1) wide_capture_item(in.u32());
        else wide_capture_object(frame, in.u32());
    }
    custom_regs.reg[REG_BPLCON2 >> 1] = in.u16();
    wide_end_tick();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static std::vector<uint32_t> out(WIDE_MAX_WIDTH * WIDE_HEIGHT);
    Input in{data, size};
    wide_reset();
    std::memset(chip_ram, 0, CHIP_RAM_SIZE);
    std::memset(display.plane_bits, 0, sizeof display.plane_bits);
    std::memset(display.sprite_pixels, 0, sizeof display.sprite_pixels);
    wide_set_supported(in.u8() & 1 ? true : false);
    wide_set_extra_columns(int8_t(in.u8()));

    // The latch of the frame on screen: any registers, five low-resolution planes most often.
    DisplayFrameLatch& l = display.frame_latch;
    l.first_line = int8_t(in.u8());
    for (uint32_t& p : l.bplpt) p = in.u32();
    l.bplcon0 = in.u8() & 1 ? 0x5200 : in.u16();
    l.bplcon1 = in.u16();
    l.diwstrt = in.u16();
    l.diwstop = in.u16();
    l.ddfstrt = in.u16();
    l.ddfstop = in.u16();
    l.bpl1mod = in.u16();
    l.bpl2mod = in.u16();
    fill_memory(in);

    // A save's wide section, then the ticks.
    std::vector<uint8_t> section(state_section_size(wide_state_transfer));
    for (uint8_t& b : section) b = in.u8();
    if (in.u8() & 1) {
        StateStream stream = state_stream_reader(section.data(), in.u8() & 1 ? section.size() : in.u8() % section.size());
        wide_state_transfer(stream);
    }
    for (int t = 2 + in.u8() % 5; t > 0; t--) one_tick(in);

    for (int n = in.u8() % 4; n >= 0; n--) {
        const int width = int16_t(in.u16()) % 600;
        const double alpha = int8_t(in.u8()) / 64.0;
        wide_render(out.data(), width, alpha, in.u8() & 1);
    }
    wide_log_flicker();
    // The image is made whole; the writer then refuses the device, as it refuses any.
    std::string error;
    wide_write_compare_image("/dev/null", error);
    for (int n = in.u8() % 51; n > 0; n--) wide_self_check();
    return 0;
}
