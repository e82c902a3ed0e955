// The synthetic disk kit: builds the disks the tests (and a person, through vq2-diskkit) boot
// from, since no copy of the game's disk is at hand. A main program with chosen bytes at chosen
// 68000 addresses is packed into a PowerPacker "PP20" block behind a 68000 stub as file 0 of an
// ADF with the game's file table, which can then be wrapped as ADZ, ZIP or a WHDLoad folder.
// Failures (a disk that doesn't fit, a file that can't be written) throw std::runtime_error.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

using KitBytes = std::vector<uint8_t>;

// Main program
// Where the boot loads the main program, and where the game's code starts.
constexpr uint32_t KIT_LOAD_ADDRESS = 0x300;
constexpr uint32_t KIT_ENTRY_ADDRESS = 0x500;

struct KitPoke {
    uint32_t address;   // 68000 address, at least KIT_LOAD_ADDRESS
    KitBytes bytes;
};

// The six bytes the boot checks at each of the game's hooked routines.
struct KitCodeCheck {
    uint32_t address;
    std::array<uint8_t, 6> bytes;
};
extern const KitCodeCheck kit_loader_checks[3];   // the disk loader's three routines
extern const KitCodeCheck kit_view_checks[5];     // the routines the wide view hooks

// An unpacked main program (its byte i at 68000 address 0x300 + i): code at 0x500, the loader's
// check bytes, the wide view's check bytes when view is set, then pokes (which may overwrite
// them). At least min_length bytes long and long enough for every byte placed.
KitBytes kit_main_program(const KitBytes& code, bool view = false,
                          const std::vector<KitPoke>& pokes = {}, size_t min_length = 0);

// PP20 packing
// Offset widths of match lengths 2, 3, 4 and 5+: PowerPacker's "very good" efficiency.
constexpr std::array<uint8_t, 4> KIT_PP20_EFFICIENCY = {9, 10, 12, 12};
// A PP20 block ("PP20", efficiency bytes, stream, trailer) that decrunches to data (at most
// 0xFFFFFF bytes), built from literal runs and repeat matches.
KitBytes kit_pp20_pack(const KitBytes& data, std::array<uint8_t, 4> eff = KIT_PP20_EFFICIENCY);
// File 0 as the disk stores it: a 68000 stub (LEA block(PC),A0 at offset 2, MOVE.L #length,D0
// at offset 6) and the block at offset 16.
KitBytes kit_stub_file(const KitBytes& block);
// File 0 for a main program: the stub and the PP20 block of 6 header bytes followed by program.
KitBytes kit_main_file(const KitBytes& program);

// Disk images
// A 901,120-byte image holding files 0, 1, ... laid from sector 24 on, each from a sector start,
// with the file table at 0x2C00 (unused entries start at the next free sector with length 0).
KitBytes kit_adf(const std::vector<KitBytes>& files);
// kit_adf with file 0 = kit_main_file (program), then the further files.
KitBytes kit_game_adf(const KitBytes& program, const std::vector<KitBytes>& more_files = {});
// Rewrites entry n of an image's file table.
void kit_set_file_entry(KitBytes& image, unsigned n, uint32_t start_sector, uint32_t length);

// Containers
// Raw DEFLATE (RFC 1951) of data.
KitBytes kit_deflate(const KitBytes& data);
// A gzip member (RFC 1952): the ADZ format. With a name, the header carries it (FNAME).
KitBytes kit_gzip(const KitBytes& data, const std::string& name = "");
struct KitZipMember {
    std::string name;
    KitBytes bytes;
    bool deflate = true;   // method 8; false stores the bytes (method 0)
};
// A ZIP archive of the members, in order.
KitBytes kit_zip(const std::vector<KitZipMember>& members);
// Writes files 0, 1, ... as a WHDLoad install's data files folder + prefix + "%03d"; an empty
// file is left out. Creates the folders on the way.
void kit_write_whdload(const std::string& folder, const std::vector<KitBytes>& files,
                       const std::string& prefix = "/data/vq2_");
// Whole file out; creates no folders.
void kit_write_file(const std::string& path, const KitBytes& bytes);
