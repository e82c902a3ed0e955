// The game's own file system on its disk: a table of 128 files at byte 0x2C00 (sector 22), each
// a run of whole sectors. File 0 is the main program: a 68000 start-up stub, then a PowerPacker
// "PP20" block. Also the two ways a disk that doesn't unpack is named to the player.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr size_t DISK_FILE_TABLE = 0x2C00;
constexpr unsigned DISK_FILE_COUNT = 128;
// The unpacked main program is loaded at 0x300 and must fit below the end of chip RAM.
constexpr size_t DISK_MAIN_PROGRAM_MAX = 0x100000 - 0x300;

// Entry n of the table, 8 bytes big-endian at 0x2C00 + 8 x n.
struct DiskFileEntry {
    uint32_t start;    // bytes 0-3: first sector in the low 24 bits (the top byte is not read)
    uint32_t length;   // bytes 4-7: length in bytes, 0 = no file
};

// Entry n of image's table ({0, 0} when the image is too short to hold it).
DiskFileEntry disk_file_entry(const std::vector<uint8_t>& image, unsigned n);
// Stores entry n into image's table; nothing when the image is too short to hold it.
void disk_set_file_entry(std::vector<uint8_t>& image, unsigned n, DiskFileEntry entry);
// The current image, read-only (empty when there is no disk).
const std::vector<uint8_t>& disk_current_image();

// Reading files
// File n's bytes into out. False when n > 127, there is no image, or the file runs past the
// image's end; a file of length 0 gives true and an empty out.
bool disk_read_file(unsigned n, std::vector<uint8_t>& out);
// Unpacked size of the game-packed file n: its first long e is the end of the packed data and
// the 24 bits at e - 4 the unpacked size. 0 when the file doesn't read, is shorter than 12 bytes,
// or e is below 12 or past the file's end.
uint32_t disk_file_unpacked_size(unsigned n);

// The main program
// Unpacks file 0 into out (without the decrunched data's first 6 bytes). False with a message.
bool disk_unpack_main_program(std::vector<uint8_t>& out, std::string& error);
// What to tell the player about a disk whose main program doesn't unpack: the first release is
// recognised by the CRC-16/ARC of its file 0.
std::string disk_release_message();
