#include "host/game/boot.h"

#include "chipset/blitter.h"
#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/cia.h"
#include "cpu/cpu.h"
#include "cpu/recomp/code_image.h"
#include "cpu/recomp/hooks.h"
#include "game/code_images.h"
#include "game/game_addresses.h"
#include "host/disk/disk_files.h"
#include "host/disk/disk_image.h"
#include "host/game/hooks.h"
#include "host/game/mends.h"
#include "host/wide/wide.h"

#include <cstring>
#include <vector>

namespace {

// Routines the host hooks, in the order the hooks are registered, with the six bytes that must
// stand at each before it is hooked. The loader group is required; the view group decides
// whether the wide view is supported.
struct HookedRoutine {
    uint32_t address;
    const GameCodeBytes& bytes;
    bool view;
};
const HookedRoutine hooked_routines[] = {
    {game_loader_read_sectors, game_loader_read_sectors_bytes, false},
    {game_loader_load_packed, game_loader_load_packed_bytes, false},
    {game_loader_load, game_loader_load_bytes, false},
    {game_draw_list_add_bob, game_draw_list_add_bob_bytes, true},
    {game_draw_list_add_item, game_draw_list_add_item_bytes, true},
    {game_draw_list_add_bob_high, game_draw_list_add_bob_bytes, true},
    {game_item_in_view_test, game_item_in_view_test_bytes, true},
    {game_object_on_screen_test, game_object_on_screen_test_bytes, true},
};

// The code images come from the inserted disk; the unpacker's own error text is not used.
bool disk_main_program(std::vector<uint8_t>& bytes)
{
    std::string error;
    return disk_unpack_main_program(bytes, error);
}
bool disk_file(int32_t file_number, std::vector<uint8_t>& bytes)
{
    return file_number >= 0 && disk_read_file(unsigned(file_number), bytes);
}

bool group_matches(bool view)
{
    for (const HookedRoutine& r : hooked_routines)
        if (r.view == view && !game_code_matches(r.address, r.bytes)) return false;
    return true;
}

}  // namespace

const CodeImageSource boot_disk_image_source = {disk_main_program, disk_file};

void boot_use_game_images()
{
    recomp_set_image_table(code_images, code_image_count);
    recomp_set_image_source(boot_disk_image_source);
}

std::vector<uint32_t> boot_hooked_addresses()
{
    std::vector<uint32_t> addresses;
    for (const HookedRoutine& r : hooked_routines) addresses.push_back(r.address);
    return addresses;
}

std::vector<uint32_t> boot_mended_addresses()
{
    std::vector<uint32_t> addresses(host_mend_addresses().begin(), host_mend_addresses().end());
    addresses.insert(addresses.end(), host_mend_inner_addresses().begin(), host_mend_inner_addresses().end());
    return addresses;
}

const uint8_t* boot_hooked_bytes(uint32_t address)
{
    for (const HookedRoutine& r : hooked_routines)
        if (r.address == address) return r.bytes.data();
    return nullptr;
}

bool boot_from_disk(const std::string& path, std::string& error)
{
    if (!disk_load_image(path, error)) return false;
    std::vector<uint8_t> program;
    if (!disk_unpack_main_program(program, error)) return false;
    if (program.size() > CHIP_RAM_SIZE - game_program_base) {
        error = "the main program doesn't fit in chip RAM";
        return false;
    }

    chip_reset();   // registers, interrupts and CIAs reset, chip RAM cleared
    std::memcpy(chip_ram + game_program_base, program.data(), program.size());
    // CIA-A port A: bits 0 and 1 outputs (overlay and power LED), both low.
    cia_write_register(0, 2, game_boot_cia_a_ddra);
    cia_write_register(0, 0, game_boot_cia_a_pra);
    for (uint32_t i = 0; i < game_boot_param_values.size(); i++)
        bus_write32(game_boot_params + 4 * i, game_boot_param_values[i]);

    if (!group_matches(false)) {
        error = "this release of Velmar Quisk 2 has a different loader; it isn't supported yet";
        return false;
    }
    bool supported = group_matches(true);
    wide_set_supported(supported);
    chip_hooks.blitter_parallax = wide_note_parallax_blit;

    // Every hook is set or cleared, so a disk without the view code drops an earlier boot's.
    // The mends go with the view group: their routines have no check bytes of their own, and
    // the view routines, spread over the hero and object code, show the program is the one
    // whose addresses they act on.
    recomp_set_hook_callback(host_hook_callback);
    for (const HookedRoutine& r : hooked_routines) recomp_set_hook(r.address, r.view ? supported : 1);
    for (uint32_t address : host_mend_addresses()) recomp_set_hook(address, supported);
    for (uint32_t address : host_mend_inner_addresses()) recomp_set_hook(address, supported);

    recomp_start(game_entry, game_boot_stack);
    return true;
}
