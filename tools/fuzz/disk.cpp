// Everything that reads a disk file: the container unwrapping (gzip, ZIP, refusals), the PP20
// decruncher, and the file table and main-program unpacking of an image. The first input byte
// picks the reader, the second a container depth, the rest is the reader's input.
// fuzz-options: -max_len=65536 -timeout=20
#include "host/disk/disk_container.h"
#include "host/disk/disk_files.h"
#include "host/disk/disk_image.h"
#include "host/disk/disk_pp20.h"

#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const uint8_t mode = data[0];
    const uint8_t* input = data + 2;
    const size_t length = size - 2;
    std::string error;
    std::vector<uint8_t> out;
    switch (mode % 3) {
    case 0:
        // A file's bytes, at a container depth of 0 to 2.
        disk_unwrap_container(std::vector<uint8_t>(input, input + length), data[1] % 3, error);
        break;
    case 1:
        // A PP20 block from its efficiency table on, copied so reads past it are caught.
        disk_pp20_decrunch(std::vector<uint8_t>(input, input + length).data(), 0, length, out);
        break;
    case 2: {
        // An image whose sectors from the file table on are the input.
        disk_image.assign(DISK_IMAGE_SIZE, 0);
        std::memcpy(&disk_image[DISK_FILE_TABLE], input,
                    std::min(length, DISK_IMAGE_SIZE - DISK_FILE_TABLE));
        disk_unpack_main_program(out, error);
        disk_release_message();
        for (unsigned n = 0; n <= DISK_FILE_COUNT; n++) {
            disk_read_file(n, out);
            disk_file_unpacked_size(n);
        }
        break;
    }
    }
    disk_image.clear();
    return 0;
}
