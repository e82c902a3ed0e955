// The host's side of the game hooks: the callback the dispatcher calls before code at a hooked
// address runs. It replaces the game's sector reader by a copy from the disk image, observes the
// two file loads for the record tool, widens the object and item visibility tests for the wide
// view and hands the queued objects and items to it, and mends the game's faults (host/game/mends.h).
// Also the --cheat byte and the count of explosion sounds for the gamepad rumble.
#pragma once
#include <cstdint>

// CRC-32 digests that identify the supported release's data: the 64 bytes of the explosion
// sample at game_explosion_sample and the 512 bytes of the explosion image at
// game_explosion_image. Both are values of the game's own data, which no file of this project
// holds. 0 stands in their place, which the game's bytes match only by a 1 in 2^32 chance: the
// explosions do not count, and the gamepad does not rumble on them.
constexpr uint32_t HOST_EXPLOSION_SAMPLE_CRC = 0x00000000;
constexpr uint32_t HOST_EXPLOSION_IMAGE_CRC = 0x00000000;
// The single hook callback, registered by the boot with recomp_set_hook_callback.
void host_hook_callback(uint32_t pc);
// --cheat: byte 0xFF straight into chip RAM at the high byte of the cheat-mode word.
void host_enable_cheat();
// The sound model's DMA-start observer: counts channel starts on the explosion sample.
void host_count_explosion_sound(int channel, uint32_t location, uint16_t length);

// The widened tests, given the columns added left and right of the game's view. Each returns
// true when it took the game's visible path for an object or item only the wide view shows.
bool host_widen_object_test(int left, int right);
bool host_widen_item_test(int left, int right);
