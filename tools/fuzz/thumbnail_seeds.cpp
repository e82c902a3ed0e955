// Starting corpus of the thumbnail target: a thumbnail of a game frame, and one of 4 x 2 pixels.
#include "host/save/slots.h"
#include "tools/diskkit/diskkit.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: fuzz_thumbnail_seeds FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    std::vector<uint32_t> frame(320 * 256);
    for (size_t i = 0; i < frame.size(); i++) frame[i] = uint32_t(i * 2654435761u);
    kit_write_file(folder + "/game", slot_make_thumbnail(frame.data(), 320, 256));
    KitBytes small = {'V', 'Q', '2', 'T', 4, 0, 2, 0};
    small.resize(8 + 4 * 2 * 4, 0x7F);
    kit_write_file(folder + "/small", small);
    return 0;
}
