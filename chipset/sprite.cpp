#include "chipset/sprite.h"

void sprite_write_register(uint32_t, uint16_t) {}
void sprite_frame_reset() {}
void sprite_reset() {}
