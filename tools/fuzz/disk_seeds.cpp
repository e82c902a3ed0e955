// Starting corpus of the disk target: kit disks in each container, and PP20 blocks. Each seed
// begins with the target's two selector bytes.
#include "tools/diskkit/diskkit.h"

#include "host/disk/disk_files.h"

#include <cstdio>
#include <string>

namespace {

void seed(const std::string& folder, const std::string& name, uint8_t mode, uint8_t depth,
          const KitBytes& bytes)
{
    KitBytes out = {mode, depth};
    out.insert(out.end(), bytes.begin(), bytes.end());
    kit_write_file(folder + "/" + name, out);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: fuzz_disk_seeds FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    KitBytes code = {0x70, 0x01, 0x60, 0xFE};
    KitBytes program = kit_main_program(code, false, {}, 0x1000);
    program.resize(0x1000);   // a short program keeps the seeds small
    const KitBytes adf = kit_game_adf(program, {{1, 2, 3}});
    const KitBytes adz = kit_gzip(adf, "vq2.adf");
    seed(folder, "adz", 0, 0, adz);
    seed(folder, "zip", 0, 0, kit_zip({{"a.txt", {'h', 'i'}}, {"vq2.adf", adf}}));
    seed(folder, "zip-stored-adz", 0, 0, kit_zip({{"vq2.adz", adz, false}}));
    seed(folder, "zip-in-gzip", 0, 0, kit_gzip(kit_zip({{"vq2.adf", adf}})));
    seed(folder, "dms", 0, 1, {'D', 'M', 'S', '!', 0, 0, 0, 0});
    const KitBytes block = kit_pp20_pack(program);
    seed(folder, "pp20", 1, 0, KitBytes(block.begin() + 4, block.end()));
    // The file table onwards: entries, then the files from sector 24.
    seed(folder, "table", 2, 0,
         KitBytes(adf.begin() + DISK_FILE_TABLE, adf.begin() + 0x3000 + 8192));
    return 0;
}
