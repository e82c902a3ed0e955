// Bitplane display into the 384 x 288 frame. Not modelled yet: the line steps do nothing.
#pragma once
#include <cstdint>

void display_line_start(int line);
// The copper is about to write a register at this position (colour clocks): draw up to it.
void display_catch_up(int position);
void display_line_end();
