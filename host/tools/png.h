// PNG writer: 24-bit truecolour, the image data in stored (uncompressed) DEFLATE blocks, so no
// compression library is needed. Keeps no state between calls (host_crc32's table is a
// function-local static, built once under the language's initialisation guard): safe on
// several threads at once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes pixels 0x00RRGGBB (top byte ignored), `width` of each row of `stride` pixels, to path
// through the atomic writer (atomic_file.h): a link at path is refused, never written through,
// and a failed write leaves no partial file. False with the reason in error.
bool png_write(const std::string& path, const uint32_t* pixels, int width, int height, int stride, std::string& error);
bool png_write(const std::string& path, const uint32_t* pixels, int width, int height, int stride);

// Building blocks of the file.
void png_put_u32_be(std::vector<uint8_t>& out, uint32_t value);
// Appends one chunk: length, four-letter type, data, CRC-32 of type and data.
void png_write_chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data);
