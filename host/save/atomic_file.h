// Atomic file replacement. The bytes go to a temporary file beside the target, created under a
// name of its own that no other file (and no link) holds, then flushed to the disk and renamed
// over the target; a failed or interrupted write leaves the previous file intact. A target that
// exists and is not a regular file (a folder, a device, a pipe, a link) is refused untouched.
// Every file the program writes goes this way. Messages name the path as host_printable gives it.
#pragma once
#include <cstddef>
#include <cstdio>
#include <string>

// A temporary file being written for one target.
struct AtomicFile {
    std::string path;           // the target
    std::string temp_path;      // beside it: path + ".tmp" + a unique ending
    std::FILE* file = nullptr;  // open for writing while the file is pending
};

// Creates the temporary file for path. False with a reason ("is a folder", ...) when the target
// can't be replaced or the temporary file can't be made.
bool atomic_file_open(AtomicFile& f, const std::string& path, std::string& error);
// Appends size bytes; false with a reason (the temporary file then removed) when they can't be.
bool atomic_file_write(AtomicFile& f, const void* data, size_t size, std::string& error);
// Flushes the temporary file to the disk, renames it over the target and flushes the folder.
// False with a reason when a step fails; the temporary file is then removed.
bool atomic_file_commit(AtomicFile& f, std::string& error);
// Closes and removes a pending temporary file (nothing when none is pending).
void atomic_file_discard(AtomicFile& f);

// The whole file in one call: open, write, commit.
bool host_write_file_atomic(const std::string& path, const void* data, size_t size, std::string& error);
bool host_write_file_atomic(const std::string& path, const void* data, size_t size);

// Temporary files of this writer's pattern (NAME.tmpPID-SALT-COUNT) that a process which is gone
// left behind in folder (killed while it wrote) and that nothing touched for this many seconds.
// The first write into a folder removes them; returns how many it removed.
constexpr long ATOMIC_STALE_SECONDS = 10;
size_t atomic_file_remove_stale(const std::string& folder);

// Why a path can't be read or replaced as a file: "is a folder", "is not a regular file" (a
// device, a pipe, a socket), "is a link", or the system's reason; empty for a regular file.
std::string host_file_kind_problem(const std::string& path, bool follow_links);
