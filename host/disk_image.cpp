#include "host/disk_image.h"

#include "host/atomic_file.h"
#include "host/data_dir.h"
#include "host/disk_container.h"
#include "host/disk_files.h"

#include <sys/stat.h>

#include <cstring>
#include <utility>

#ifdef _WIN32
#include <filesystem>
#endif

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
        error = "can't read " + path + ": " + reason;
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
#ifndef _WIN32
    // Only regular files are opened: opening a named pipe would wait for a writer.
    reason = host_file_kind_problem(path, true);
    if (!reason.empty()) return false;
#endif
    FILE* file = disk_fopen_utf8(path, "rb");
    if (!file) {
        reason = "can't be opened";
        return false;
    }
    // A folder or a device has no length to read up to.
    struct stat info;
    if (fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode)) reason = "is not a regular file";
    else if (info.st_size == 0) reason = "is empty";
    else if (uint64_t(info.st_size) > DISK_HOST_FILE_MAX) reason = "is larger than any disk";
    if (reason.empty()) {
        bytes.resize(size_t(info.st_size));
        if (std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) reason = "is shorter than its length";
    }
    std::fclose(file);
    return reason.empty();
}

bool disk_read_host_file(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::string ignored;
    return disk_read_host_file(path, bytes, ignored);
}

FILE* disk_fopen_utf8(const std::string& path, const char* mode)
{
    if (std::strlen(mode) > 7) return nullptr;
#ifdef _WIN32
    // The Windows file API takes UTF-16 paths.
    std::filesystem::path wide_path;
    try {
        wide_path = std::filesystem::path(std::u8string(path.begin(), path.end()));
    } catch (...) {
        return nullptr;
    }
    wchar_t wide_mode[8] = {};
    for (size_t i = 0; mode[i]; i++) wide_mode[i] = wchar_t(mode[i]);
    return _wfopen(wide_path.c_str(), wide_mode);
#else
    return std::fopen(path.c_str(), mode);
#endif
}

bool disk_write_image(const std::string& path)
{
    FILE* file = disk_fopen_utf8(path, "wb");
    if (!file) return false;
    const bool written = disk_image.empty() ||
        std::fwrite(disk_image.data(), 1, disk_image.size(), file) == disk_image.size();
    const bool closed = std::fclose(file) == 0;
    return written && closed;
}

std::string disk_kept_path()
{
    const std::string dir = host_data_dir();
    return dir.empty() ? "" : dir + "disk.adf";
}
