// Replaced by the translator's output: the image records, their instruction maps and the
// host functions they name.
#include "game/code_images.h"

const CodeImage* const code_images = nullptr;
const int32_t code_image_count = 0;
