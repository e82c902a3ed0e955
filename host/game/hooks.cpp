#include "host/game/hooks.h"

#include "chipset/bus.h"
#include "cpu/cpu_state.h"
#include "game/game_addresses.h"
#include "base/checksum.h"
#include "host/game/game_drive.h"
#include "host/disk/disk_files.h"
#include "host/game/mends.h"
#include "host/tools/record.h"
#include "host/wide/wide.h"

#include <cstdio>
#include <cstdlib>
#include <vector>


namespace {

constexpr int CPU_D0 = 0, CPU_D1 = 1, CPU_D4 = 4, CPU_D5 = 5;
constexpr int CPU_A0 = 8, CPU_A1 = 9, CPU_A2 = 10, CPU_A4 = 12, CPU_A6 = 14;

// Dn.w := value: only the low word changes.
void set_low_word(int reg, uint32_t value)
{
    cpu_set_reg(reg, (cpu_get_reg(reg) & 0xFFFF0000u) | (value & 0xFFFF));
}

// The game's sector reader: D0.w = first 512-byte sector (signed), D1 = byte count, A0 =
// destination. Bytes outside the image read as 0 and the destination wraps inside chip RAM.
// Only the last CHIP_RAM_SIZE bytes of a longer count can survive the wrap, so only those are
// copied: the memory left behind is the same, without looping over billions of bytes.
void read_sectors()
{
    const std::vector<uint8_t>& image = disk_current_image();
    const int64_t offset = int64_t(int16_t(cpu_get_reg(CPU_D0))) * 512;
    const uint32_t count = cpu_get_reg(CPU_D1);
    const uint32_t dest = cpu_get_reg(CPU_A0);
    const uint32_t first = count > CHIP_RAM_SIZE ? count - CHIP_RAM_SIZE : 0;
    for (uint32_t i = first; i < count; i++) {
        // Source positions are exact (64-bit): a read never wraps around into the image.
        int64_t source = offset + int64_t(i);
        bool inside = source >= 0 && source < int64_t(image.size());
        chip_ram[(dest + i) & (CHIP_RAM_SIZE - 1)] = inside ? image[size_t(source)] : 0;
    }
    bus_mark_code_range(dest + first, int32_t(count - first));
    cpu_set_reg(CPU_A6, game_loader_return_a6);
    cpu_set_reg(CPU_A4, game_loader_return_a4);
    cpu_set_reg(CPU_D4, 0);
    cpu_return_from_subroutine();
}

// The two file loads: file D0.w to A0, noted for the record tool; the routine runs on.
void observe_file_load(bool packed)
{
    if (!record_tool.record_on) return;
    unsigned n = cpu_get_reg(CPU_D0) & 0xFFFF;
    uint32_t size = 0;
    if (packed) {
        size = disk_file_unpacked_size(n);
    } else {
        std::vector<uint8_t> bytes;
        if (disk_read_file(n, bytes)) size = uint32_t(bytes.size());
    }
    record_file_load(int32_t(n), cpu_get_reg(CPU_A0), size, packed);
}

void item_test()
{
    bool widened = false;
    if (wide_extra_columns() != 0) {
        int left = 0, right = 0;
        wide_side_extents(int16_t(bus_read16(game_camera_x)), left, right);
        widened = host_widen_item_test(left, right);
    }
    if (std::getenv("VQ2_VIEWLOG")) {
        uint32_t a0 = cpu_get_reg(CPU_A0);
        uint32_t entry = bus_read32(a0 + GameItem::level_entry);
        std::fprintf(stderr, "in-view test: obj %06X x %d y %d cam %d,%d%s\n", unsigned(entry),
                     int(int16_t(bus_read16(entry))), int(int16_t(bus_read16(entry + 2))),
                     int(int16_t(bus_read16(game_camera_x))), int(int16_t(bus_read16(game_camera_y))),
                     widened ? "  -> visible (widened)" : "");
    }
}

}  // namespace

bool host_widen_object_test(int left, int right)
{
    const uint32_t object = cpu_get_reg(CPU_A0);
    const uint32_t type = cpu_get_reg(CPU_A1);
    // The game's test works with the camera x aligned down to a 16-pixel tile.
    const uint16_t camera_x = bus_read16(game_camera_x) & 0xFFF0;
    const uint16_t camera_y = bus_read16(game_camera_y);
    const int w = int16_t(bus_read16(type + GameObjectType::width));
    const int h = int16_t(bus_read16(type + GameObjectType::height));
    const int dx = int16_t(uint16_t(bus_read16(object + GameObject::x) - camera_x));
    const int dy = int16_t(uint16_t(bus_read16(object + GameObject::y) - camera_y));

    // Touching the game's own view across: the game's test decides.
    if ((dx >= 0 && dx <= game_view_width) || (dx < 0 && dx + w - 1 >= 0)) return false;
    bool across = (dx >= 0 && dx - game_view_width <= right) || (dx < 0 && dx + w > -left);
    if (!across) return false;
    int y_distance;
    if (dy >= 0 && dy <= game_view_height) y_distance = dy - game_view_height;
    else if (dy < 0 && h + dy > 0) y_distance = -(h + dy);
    else return false;

    // The routine's visible path: draw flag set, D4.w = camera y, D0.w = y distance, and out
    // through its own RTS.
    bus_write16(game_draw_params + GameDrawParams::visible, 1);
    set_low_word(CPU_D4, camera_y);
    set_low_word(CPU_D0, uint32_t(y_distance));
    cpu_set_reg(CPU_REG_PC, game_object_on_screen_test_return);
    return true;
}

bool host_widen_item_test(int left, int right)
{
    const uint32_t item = cpu_get_reg(CPU_A0);
    const uint32_t entry = bus_read32(item + GameItem::level_entry);
    if (entry == 0) return false;
    const uint16_t x = bus_read16(entry);
    const uint16_t y = bus_read16(entry + 2);
    const uint16_t w = bus_read16(game_view_box_w);
    const uint16_t h = bus_read16(game_view_box_h);
    const uint16_t camera_x = bus_read16(game_camera_x);
    const uint16_t camera_y = bus_read16(game_camera_y);

    // Touching the game's own view across (its unsigned compares): the game's test decides.
    if (x <= uint16_t(camera_x + game_view_width) && uint16_t(x + w) >= camera_x) return false;
    bool across = int16_t(x) <= int16_t(camera_x) + right + game_view_width &&
                  int16_t(x) + int16_t(w) >= int16_t(camera_x) - left;
    bool down = y <= uint16_t(camera_y + game_view_height) && uint16_t(y + h) >= camera_y;
    if (!across || !down) return false;

    // The routine's visible path up to its effects: visible flag, A6 = entry, D4.w = x + w,
    // D0 = entry's high word and camera y + 208, D5.w = y + h, and the condition codes of
    // CMP.W of camera y with D5 (C cleared, X kept); then return from the routine.
    bus_write8(item + GameItem::visible, game_item_visible_on);
    cpu_set_reg(CPU_A6, entry);
    set_low_word(CPU_D4, uint32_t(x + w));
    cpu_set_reg(CPU_D0, (entry & 0xFFFF0000u) | uint16_t(camera_y + game_view_height));
    const uint16_t bottom = uint16_t(y + h);
    set_low_word(CPU_D5, bottom);
    const uint16_t diff = uint16_t(bottom - camera_y);
    const bool n = diff & 0x8000;
    const bool z = diff == 0;
    const bool v = ((bottom ^ camera_y) & (bottom ^ diff) & 0x8000) != 0;
    uint16_t sr = uint16_t(cpu_get_reg(CPU_REG_SR));
    sr = uint16_t((sr & ~0x000F) | (n << 3) | (z << 2) | (v << 1));
    cpu_set_reg(CPU_REG_SR, sr);
    cpu_return_from_subroutine();
    return true;
}

void host_hook_callback(uint32_t pc)
{
    switch (pc) {
    case game_loader_read_sectors: read_sectors(); break;
    case game_loader_load_packed: observe_file_load(true); break;
    case game_loader_load: observe_file_load(false); break;
    case game_object_on_screen_test:
        if (wide_extra_columns() != 0) {
            int left = 0, right = 0;
            wide_side_extents(int16_t(bus_read16(game_camera_x) & 0xFFF0), left, right);
            host_widen_object_test(left, right);
        }
        break;
    case game_item_in_view_test: item_test(); break;
    case game_draw_list_add_bob:
    case game_draw_list_add_bob_high: wide_capture_object(cpu_get_reg(CPU_A2), cpu_get_reg(CPU_A1)); break;
    case game_draw_list_add_item: wide_capture_item(cpu_get_reg(CPU_A1)); break;
    default: host_mend(pc); break;
    }
}

void host_enable_cheat() { game_write8(game_cheat_mode, game_cheat_mode_boot_byte); }

void host_count_explosion_sound(int, uint32_t location, uint16_t)
{
    // The replay starts the sample at 0x3CC98 or 0x3CC99; only the release's own sample counts.
    if ((location & ~1u) != game_explosion_sample) return;
    if (host_crc32(chip_ram + game_explosion_sample, game_explosion_sample_crc_bytes) == host_game.host_explosion_sample_digest)
        host_game.host_explosion_sound_count++;
}
