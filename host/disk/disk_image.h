// The current disk image and how the disk a player points at becomes it: a file (an ADF, or an
// ADF inside gzip or ZIP containers, see disk_container.h) or a WHDLoad install folder, whose
// numbered data files are assembled into an image with the game's file table.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// An image is 80 cylinders x 2 heads x 11 sectors x 512 bytes, sector n at byte n x 512.
constexpr size_t DISK_IMAGE_SIZE = 901120;
constexpr size_t DISK_SECTOR_SIZE = 512;
// Files are read whole: 1 to 0x3FFFFFF bytes.
constexpr size_t DISK_HOST_FILE_MAX = 0x3FFFFFF;

// The current image: empty (no disk) or exactly DISK_IMAGE_SIZE bytes. Replaced only by
// disk_load_image and disk_unwrap_container.
extern std::vector<uint8_t> disk_image;

// Loading
// Loads the disk at path (a file or a WHDLoad folder) and checks that its main program unpacks.
// False with a message: disk_image is unchanged when the file was unreadable or refused, and
// empty when the WHDLoad files didn't fit or the main program didn't unpack.
bool disk_load_image(const std::string& path, std::string& error);
// The first half of disk_load_image: adopts the disk at path as disk_image without looking for
// the main program.
bool disk_read_image(const std::string& path, std::string& error);
// Assembles the WHDLoad data files base + "000" ... base + "127" into disk_image; false (and
// disk_image empty) when they run past the image's end.
bool disk_assemble_whdload(const std::string& base);

// Host files
// Whole regular file of 1 to DISK_HOST_FILE_MAX bytes into bytes (file_read.h). False with the
// reason ("is a folder", "is empty", "is not a regular file", "is larger than any disk",
// "doesn't exist", ...).
bool disk_read_host_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason);
bool disk_read_host_file(const std::string& path, std::vector<uint8_t>& bytes);
// Writes all of disk_image to path through the atomic writer (atomic_file.h): a link or anything
// else that is not a regular file at path is refused, never written through. False with the
// reason.
bool disk_write_image(const std::string& path, std::string& error);
// host_data_dir() + "disk.adf", the copy of the last disk the player chose; empty without a
// data folder.
std::string disk_kept_path();

// Keeping the chosen disk (disk_keep.cpp)
// boot_from_disk (path); when it succeeds, a plain copy of the image is written to
// disk_kept_path() unless that is empty or path itself. A failed write is only reported on
// standard error. The result is the boot's.
bool boot_and_keep_disk(const std::string& path, std::string& error);
