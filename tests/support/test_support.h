// Helpers shared by the tests.
#pragma once
#include <cstdint>
#include <initializer_list>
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

// Bytes of a 68000 program assembled at build time from tests/m68k/<name>.s.
std::vector<uint8_t> load_m68k_program(const std::string& name);
// Whole file as bytes; empty when it cannot be read.
std::vector<uint8_t> read_file_bytes(const std::string& path);

// Words straight into chip RAM, big-endian, as the 68000 and chip DMA see them (no code marks).
void put_chip_word(uint32_t address, uint16_t value);
void put_chip_words(uint32_t address, std::initializer_list<uint16_t> words);

// An RGB PNG with unfiltered rows, as the PNG writer makes it, as 0xRRGGBB pixels; 0 x 0 when the
// file does not read.
struct Picture {
    uint32_t width = 0, height = 0;
    std::vector<uint32_t> pixels;
    uint32_t at(uint32_t x, uint32_t y) const { return pixels.at(y * width + x); }
};
Picture read_png(const std::string& path);
