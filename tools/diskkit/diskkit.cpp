// The kit's main program, file 0 and ADF builders.
#include "tools/diskkit/diskkit.h"

#include "host/disk/disk_files.h"
#include "host/disk/disk_image.h"

#include <algorithm>
#include <stdexcept>

// The first six bytes of each routine the boot checks before hooking it.
const KitCodeCheck kit_loader_checks[3] = {
    {0x16E00, {0x4D, 0xF9, 0x00, 0xDF, 0xF0, 0x00}},   // LEA $DFF000,A6: sector reader
    {0x16D66, {0x23, 0xC8, 0x00, 0x01, 0x75, 0x8E}},   // MOVE.L A0,$0001758E: packed-file load
    {0x16D9A, {0x23, 0xC8, 0x00, 0x01, 0x75, 0x8E}},   // the same: raw-file load
};
const KitCodeCheck kit_view_checks[5] = {
    {0x11B18, {0x38, 0x38, 0x0A, 0xA4, 0x02, 0x44}},   // MOVE.W $0AA4.W,D4; ANDI.W: on-screen test
    {0x1490C, {0x20, 0x28, 0x00, 0x1A, 0x67, 0x3A}},   // MOVE.L 26(A0),D0; BEQ.S: item in view
    {0x13DC6, {0x2C, 0x78, 0x14, 0x1A, 0xBD, 0xFC}},   // MOVEA.L $141A.W,A6; CMPA.L: bob append
    {0x152C2, {0x2C, 0x78, 0x14, 0x1A, 0xBD, 0xFC}},   // the same: item append
    {0x4BA24, {0x2C, 0x78, 0x14, 0x1A, 0xBD, 0xFC}},   // the same: second bob append
};

namespace {

void put_be32(uint8_t* p, uint32_t value)
{
    for (int i = 0; i < 4; i++) p[i] = uint8_t(value >> (24 - 8 * i));
}

} // namespace

KitBytes kit_main_program(const KitBytes& code, bool view, const std::vector<KitPoke>& pokes,
                          size_t min_length)
{
    std::vector<KitPoke> all = {{KIT_ENTRY_ADDRESS, code}};
    for (const KitCodeCheck& check : kit_loader_checks)
        all.push_back({check.address, KitBytes(check.bytes.begin(), check.bytes.end())});
    if (view) {
        for (const KitCodeCheck& check : kit_view_checks)
            all.push_back({check.address, KitBytes(check.bytes.begin(), check.bytes.end())});
    }
    all.insert(all.end(), pokes.begin(), pokes.end());

    size_t length = min_length;
    for (const KitPoke& poke : all) {
        if (poke.address < KIT_LOAD_ADDRESS)
            throw std::runtime_error("poke below the program's load address");
        length = std::max(length, poke.address - KIT_LOAD_ADDRESS + poke.bytes.size());
    }
    KitBytes program(length, 0);
    for (const KitPoke& poke : all)
        std::copy(poke.bytes.begin(), poke.bytes.end(),
                  program.begin() + (poke.address - KIT_LOAD_ADDRESS));
    return program;
}

KitBytes kit_stub_file(const KitBytes& block)
{
    constexpr size_t BLOCK_AT = 16;
    KitBytes file = {
        0x4E, 0x71,               // 0: NOP
        0x41, 0xFA, 0x00, 0x0C,   // 2: LEA block(PC),A0: the displacement word at 4, + 12 = 16
        0x20, 0x3C, 0, 0, 0, 0,   // 6: MOVE.L #block length,D0
        0x4E, 0x75,               // 12: RTS
        0x4E, 0x71,               // 14: NOP
    };
    put_be32(&file[8], uint32_t(block.size()));
    file.resize(BLOCK_AT);
    file.insert(file.end(), block.begin(), block.end());
    return file;
}

KitBytes kit_main_file(const KitBytes& program)
{
    // The decrunched data begins with 6 bytes that are not part of the program.
    if (program.size() > 0xFFFFFF - 6)
        throw std::runtime_error("PP20 data is limited to 16 MiB - 1");
    KitBytes data(6 + program.size(), 0);
    std::copy(program.begin(), program.end(), data.begin() + 6);
    return kit_stub_file(kit_pp20_pack(data));
}

void kit_set_file_entry(KitBytes& image, unsigned n, uint32_t start_sector, uint32_t length)
{
    if (n >= DISK_FILE_COUNT || image.size() < DISK_FILE_TABLE + 8 * DISK_FILE_COUNT)
        throw std::runtime_error("no such file table entry");
    put_be32(&image[DISK_FILE_TABLE + 8 * n], start_sector);
    put_be32(&image[DISK_FILE_TABLE + 8 * n + 4], length);
}

KitBytes kit_adf(const std::vector<KitBytes>& files)
{
    if (files.size() > DISK_FILE_COUNT) throw std::runtime_error("the file table holds 128 files");
    KitBytes image(DISK_IMAGE_SIZE, 0);
    size_t sector = 24;   // the first sector after the file table (sectors 22-23)
    for (unsigned n = 0; n < DISK_FILE_COUNT; n++) {
        const KitBytes empty;
        const KitBytes& file = n < files.size() ? files[n] : empty;
        const size_t at = sector * DISK_SECTOR_SIZE;
        if (at + file.size() > DISK_IMAGE_SIZE)
            throw std::runtime_error("the files don't fit on one disk");
        std::copy(file.begin(), file.end(), image.begin() + at);
        kit_set_file_entry(image, n, uint32_t(sector), uint32_t(file.size()));
        sector += (file.size() + DISK_SECTOR_SIZE - 1) / DISK_SECTOR_SIZE;
    }
    return image;
}

KitBytes kit_game_adf(const KitBytes& program, const std::vector<KitBytes>& more_files)
{
    std::vector<KitBytes> files = {kit_main_file(program)};
    files.insert(files.end(), more_files.begin(), more_files.end());
    return kit_adf(files);
}
