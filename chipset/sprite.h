// The eight hardware sprites. Not modelled yet: register writes do nothing.
#pragma once
#include <cstdint>

// A write to SPRxPOS/SPRxCTL/SPRxDATA/SPRxDATB ($140-$17F), after the value is stored.
void sprite_write_register(uint32_t offset, uint16_t value);
// Frame start: sprite DMA state and the display latch.
void sprite_frame_reset();
// Boot state of the eight channels: none armed.
void sprite_reset();
