// Fixtures shared by the host tests: a full disk, a main program (the scratch folder is in
// tests/support/test_support.h).
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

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
