// A ".thumb" file beside a save: any bytes, read from a file as the program reads it (no more
// than a 192 x 108 thumbnail's bytes). A file that parses has exactly the size its header gives,
// and a thumbnail made from the parsed pixels parses again at 192 x 108.
// fuzz-options: -max_len=90000
#include "host/save/slots.h"
#include "tools/fuzz/input_file.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz_input_file("state.thumb", data, size);
    int width = 0, height = 0;
    std::vector<uint32_t> pixels;
    if (!slot_read_thumbnail(fuzz_input_folder() + "/state", width, height, pixels)) return 0;
    if (size > THUMB_FILE_MAX || size != THUMB_HEADER_SIZE + size_t(width) * size_t(height) * 4 ||
        pixels.size() != size_t(width) * size_t(height)) {
        std::fputs("a thumbnail read at a size its header doesn't give, or beyond the largest\n", stderr);
        std::abort();
    }
    if (width == 0 || height == 0) return 0;
    const std::vector<uint8_t> made = slot_make_thumbnail(pixels.data(), width, height);
    std::vector<uint32_t> again;
    if (!slot_parse_thumbnail(made, width, height, again) || width != THUMB_WIDTH || height != THUMB_HEIGHT) {
        std::fputs("a thumbnail made from parsed pixels doesn't parse\n", stderr);
        std::abort();
    }
    return 0;
}
