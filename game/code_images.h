// The program's table of code images: generated with the translation of the game's code, and
// empty until that exists (everything then runs in the interpreter).
#pragma once
#include <cstdint>

#include "cpu/recomp/code_image.h"

extern const CodeImage* const code_images;
extern const int32_t code_image_count;
