#include "host/disk/disk_image.h"

#include "host/save/atomic_file.h"
#include "host/save/data_dir.h"
#include "host/disk/disk_container.h"
#include "host/disk/disk_files.h"
#include "host/save/file_read.h"
#include "host/tools/printable.h"

#include <cstring>
#include <utility>

// The one disk in the drive, apart from any record: the boot fills it, the sector hook reads it.
std::vector<uint8_t> disk_image;

namespace {

// Where a WHDLoad install keeps its data files, tried in this order; a file's name is the prefix
// and its file number as three digits.
const char* const disk_whdload_prefixes[] = {"/data/vq2_", "/data/VQ2_", "/vq2_", "/VQ2_"};

// WHDLoad data files are laid out from sector 24 (byte 0x3000), after the file table's sectors.
constexpr size_t WHDLOAD_FIRST_SECTOR = 24;

std::string whdload_file_name(const std::string& base, unsigned n)
{
    char number[8];
    std::snprintf(number, sizeof number, "%03u", n);
    return base + number;
}

} // namespace

bool disk_load_image(const std::string& path, std::string& error)
{
    if (!disk_read_image(path, error)) return false;
    std::vector<uint8_t> program;
    std::string unpack_error;
    if (disk_unpack_main_program(program, unpack_error)) return true;
    error = disk_release_message();
    disk_image.clear();
    return false;
}

bool disk_read_image(const std::string& path, std::string& error)
{
    // No path names no disk; it must not make the WHDLoad search look in the root folder.
    if (path.empty()) {
        error = "no disk file was named";
        return false;
    }
    std::vector<uint8_t> bytes;
    for (const char* prefix : disk_whdload_prefixes) {
        if (!disk_read_host_file(path + prefix + "000", bytes)) continue;
        if (disk_assemble_whdload(path + prefix)) return true;
        error = "the WHDLoad files don't fit on one disk";
        return false;
    }
    std::string reason;
    if (!disk_read_host_file(path, bytes, reason)) {
        error = "can't read " + host_printable(path) + ": " + reason;
        return false;
    }
    return disk_unwrap_container(std::move(bytes), 0, error);
}

bool disk_assemble_whdload(const std::string& base)
{
    std::vector<uint8_t> image(DISK_IMAGE_SIZE, 0);
    size_t next_sector = WHDLOAD_FIRST_SECTOR;
    std::vector<uint8_t> file;
    for (unsigned n = 0; n < DISK_FILE_COUNT; n++) {
        if (!disk_read_host_file(whdload_file_name(base, n), file)) file.clear();
        const size_t at = next_sector * DISK_SECTOR_SIZE;
        if (at + file.size() > DISK_IMAGE_SIZE) {
            disk_image.clear();
            return false;
        }
        if (!file.empty()) std::memcpy(&image[at], file.data(), file.size());
        disk_set_file_entry(image, n, {uint32_t(next_sector), uint32_t(file.size())});
        next_sector += (file.size() + DISK_SECTOR_SIZE - 1) / DISK_SECTOR_SIZE;
    }
    disk_image = std::move(image);
    return true;
}

bool disk_read_host_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason)
{
    return host_read_file(path, DISK_HOST_FILE_MAX, "disk", bytes, reason);
}

bool disk_read_host_file(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::string ignored;
    return disk_read_host_file(path, bytes, ignored);
}

bool disk_write_image(const std::string& path, std::string& error)
{
    return host_write_file_atomic(path, disk_image.data(), disk_image.size(), error);
}

std::string disk_kept_path()
{
    const std::string dir = host_data_dir();
    return dir.empty() ? "" : dir + "disk.adf";
}
