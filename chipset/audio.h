// Paula's four sound channels. Not modelled yet: register writes and lines do nothing.
#pragma once
#include <cstdint>

// A write to a custom register in $0A0-$0DF (AUDxLCH ... AUDxDAT).
void audio_write_register(uint32_t offset, uint16_t value);
// DMACON changed from old_value to new_value (both after SET/CLR).
void audio_dmacon_changed(uint16_t old_value, uint16_t new_value);
// One raster line of sound.
void audio_step_line();
// Boot state of the four channels: stopped, no DMA, nothing pending.
void audio_reset();
