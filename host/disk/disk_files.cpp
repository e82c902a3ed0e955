/*
 * Reads the game's file table out of disk images and hands out file bytes, packed sizes and the
 * unpacked main program. disk_file_span is the shared gate: every reader of disk_image goes
 * through it, so an entry whose sectors run past the image gives failure, never an out-of-range
 * read. The main program is found by scanning the start-up stub for its LEA and MOVE.L, which
 * locate a PP20 block that is then decrunched. When that fails, disk_release_message tells the
 * first release apart by a CRC of file 0. Entry reads and writes take any image vector, not only
 * disk_image.
 */
#include "host/disk/disk_files.h"

#include "base/checksum.h"
#include "host/disk/disk_image.h"
#include "host/disk/disk_pp20.h"

#include <cstring>

namespace {

uint32_t be32(const uint8_t* p)
{
    return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
}

void put_be32(uint8_t* p, uint32_t value)
{
    p[0] = uint8_t(value >> 24);
    p[1] = uint8_t(value >> 16);
    p[2] = uint8_t(value >> 8);
    p[3] = uint8_t(value);
}

// File n's place in the current image; false when it runs past the image's end.
bool disk_file_span(unsigned n, uint64_t& start, uint64_t& length)
{
    if (n >= DISK_FILE_COUNT || disk_image.empty()) return false;
    const DiskFileEntry entry = disk_file_entry(disk_image, n);
    // Only the low 24 bits name the sector: a start of 0x01000018 gives sector 24, byte 0x3000.
    // Both terms fit easily in 64 bits, so the sum below cannot overflow.
    start = uint64_t(entry.start & 0xFFFFFF) * DISK_SECTOR_SIZE;
    length = entry.length;
    return start + length <= disk_image.size();
}

// CRC-16/ARC of file 0 of the first release.
constexpr uint16_t FIRST_RELEASE_CRC16 = 0x6E83;

} // namespace

DiskFileEntry disk_file_entry(const std::vector<uint8_t>& image, unsigned n)
{
    const size_t at = DISK_FILE_TABLE + 8 * size_t(n);
    if (n >= DISK_FILE_COUNT || image.size() < at + 8) return {0, 0};
    return {be32(&image[at]), be32(&image[at + 4])};
}

void disk_set_file_entry(std::vector<uint8_t>& image, unsigned n, DiskFileEntry entry)
{
    const size_t at = DISK_FILE_TABLE + 8 * size_t(n);
    if (n >= DISK_FILE_COUNT || image.size() < at + 8) return;
    put_be32(&image[at], entry.start);
    put_be32(&image[at + 4], entry.length);
}

const std::vector<uint8_t>& disk_current_image()
{
    return disk_image;
}

bool disk_read_file(unsigned n, std::vector<uint8_t>& out)
{
    uint64_t start, length;
    if (!disk_file_span(n, start, length)) return false;
    out.assign(disk_image.begin() + start, disk_image.begin() + start + length);
    return true;
}

uint32_t disk_file_unpacked_size(unsigned n)
{
    uint64_t start, length;
    if (!disk_file_span(n, start, length) || length < 12) return 0;
    const uint8_t* file = &disk_image[start];
    const uint32_t end = be32(file);
    // The size long sits just before offset e. For e = 0x40 it is bytes 0x3C-0x3F, and a long of
    // 0x01234500 gives 0x012345.
    if (end <= 11 || end > length) return 0;
    return be32(file + end - 4) >> 8;
}

bool disk_unpack_main_program(std::vector<uint8_t>& out, std::string& error)
{
    out.clear();
    uint64_t start, length;
    if (!disk_file_span(0, start, length) || length < 64) {
        error = "no main program in the disk's file table";
        return false;
    }
    const uint8_t* file = &disk_image[start];

    // The stub points at the packed block with LEA d16(PC),A0 and gives its length with
    // MOVE.L #imm,D0, each at an even offset 2-56.
    int64_t lea_at = -1, move_at = -1;
    // The length of at least 64 checked above covers every byte read here and below: at most
    // file[59] for the LEA word and file[61] for the MOVE.L immediate.
    for (int at = 2; at <= 56; at += 2) {
        if (lea_at < 0 && file[at] == 0x41 && file[at + 1] == 0xFA) lea_at = at;
        if (move_at < 0 && file[at] == 0x20 && file[at + 1] == 0x3C) move_at = at;
    }
    if (lea_at < 0 || move_at < 0) {
        error = "main program isn't the expected packed layout";
        return false;
    }
    // The displacement is relative to the address of the displacement word itself.
    const int64_t block = lea_at + 2 + int16_t(file[lea_at + 2] << 8 | file[lea_at + 3]);
    const uint64_t block_length = be32(file + move_at + 2);
    if (block < 0 || block_length < 8 || uint64_t(block) + block_length > length ||
        std::memcmp(file + block, "PP20", 4) != 0) {
        error = "packed block not found";
        return false;
    }

    std::vector<uint8_t> unpacked;
    // The efficiency table follows the 4-byte "PP20" tag, and the block's last byte is the
    // trailer.
    if (!disk_pp20_decrunch(file, size_t(block) + 4, size_t(block + block_length), unpacked) ||
        unpacked.size() <= 4095) {
        error = "couldn't unpack the main program";
        return false;
    }
    // The size check above guarantees at least 4096 bytes, so subtracting the 6 dropped bytes
    // cannot wrap.
    if (unpacked.size() - 6 > DISK_MAIN_PROGRAM_MAX) {
        error = "the main program is too long to fit in chip RAM";
        return false;
    }
    out.assign(unpacked.begin() + 6, unpacked.end());
    return true;
}

std::string disk_release_message()
{
    uint64_t start, length;
    if (!disk_file_span(0, start, length) || length == 0)
        return "this isn't the Amiga (OCS) Velmar Quisk 2 disk";
    if (host_crc16(&disk_image[start], length) == FIRST_RELEASE_CRC16)
        return "this is the original Norvisette release, which isn't supported yet. The Zupp "
               "re-release, its WHDLoad install and the common cracked disks are";
    return "this isn't the Amiga (OCS) Velmar Quisk 2 disk";
}
