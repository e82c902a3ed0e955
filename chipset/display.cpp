#include "chipset/display.h"

void display_line_start(int) {}
void display_catch_up(int) {}
void display_line_end() {}
