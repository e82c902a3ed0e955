// Boot from the player's disk: the machine as the game's start-up code expects it after the
// Amiga's own boot (no system software): the unpacked main program at 0x300 in cleared chip
// RAM, CIA-A's port and the memory list set, the loader hooked, the CPU started at 0x500.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "cpu/recomp/code_image.h"

// False with a message when the disk does not load or its loader is not the expected one (the
// machine is then half prepared and must not be run); true once the CPU has been started.
bool boot_from_disk(const std::string& path, std::string& error);

// The loader's and the view routines' addresses the boot hooks: the translator begins a host
// function at each.
std::vector<uint32_t> boot_hooked_addresses();
// The addresses the boot hooks for the mends (host/game/mends.h): they begin no host function of
// their own; a host function that reaches one by its own flow tests the hook flag there and
// leaves while it is set, so that the dispatcher calls the hook first.
std::vector<uint32_t> boot_mended_addresses();

// The bytes that must stand at a hooked address before the boot hooks it (six, from the
// address), or null for any other address; the view routines' bytes vouch for the mends'
// routines. The translator tells the game's release by them.
const uint8_t* boot_hooked_bytes(uint32_t address);

// The inserted disk as the source of code images: disk_unpack_main_program and disk_read_file.
extern const CodeImageSource boot_disk_image_source;
// Installs the program's own table of code images (game/code_images.h) read from the inserted
// disk, for the CPU to load at each boot; host_main does this once.
void boot_use_game_images();
