// Reading a file the program did not write itself (settings, the user-folder list, disks, saves,
// thumbnails, entry lists): only a regular file is read, opened without blocking so that a named
// pipe swapped in at the last moment can't stall the program, and only up to the size the file
// can have. Links are followed: a regular file behind one is read.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The whole file of 1 to max_size bytes into bytes. False with the reason: "doesn't exist",
// "is a folder", "is not a regular file", "is empty", "is larger than any " + what, "is shorter
// than its length" (it shrank while being read) or the system's reason.
bool host_read_file(const std::string& path, size_t max_size, const char* what, std::vector<uint8_t>& bytes,
                    std::string& reason);

// The system's reason for errno value error, starting lower case as the rest of a message does
// ("doesn't exist" for ENOENT).
std::string host_system_reason(int error);

// The path with every link and "." or ".." resolved; path itself when it can't be resolved.
std::string host_real_path(const std::string& path);

// Whether folder is a folder that exists; false with the reason ("doesn't exist", "is not a
// folder", the system's reason).
bool host_folder_exists(const std::string& folder, std::string& reason);
