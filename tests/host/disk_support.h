// Fixtures shared by the host tests: a scratch folder and whole-file writes; a main program.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// A fresh folder under the system's temporary folder, removed with everything in it.
struct ScratchFolder {
    std::string path;
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    // path + "/" + name, its bytes written (folders on the way created).
    std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const;
};

// A full disk as writes see it: while one lives, files can't grow past limit bytes (writes past
// it fail with "file too large").
struct FileSizeLimit {
    explicit FileSizeLimit(uint64_t limit);
    ~FileSizeLimit();
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    uint64_t previous;
    void (*previous_handler)(int);
};

// A main program the boot's checks accept, with a few bytes of code at 0x500.
std::vector<uint8_t> disk_test_program();
