#include "chipset/audio.h"

void audio_write_register(uint32_t, uint16_t) {}
void audio_dmacon_changed(uint16_t, uint16_t) {}
void audio_step_line() {}
void audio_reset() {}
