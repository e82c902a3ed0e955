// PNG writer: 24-bit truecolour, the image data in stored (uncompressed) DEFLATE blocks, so no
// compression library is needed. Keeps no state between calls (host_crc32's table is a
// function-local static, built once under the language's initialisation guard): safe on
// several threads at once.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Writes pixels 0x00RRGGBB (top byte ignored), `width` of each row of `stride` pixels, to path
// (created or truncated). True when every byte was written and the file closed without error.
bool png_write(const std::string& path, const uint32_t* pixels, int width, int height, int stride);

// Building blocks of the file.
void png_put_u32_be(std::vector<uint8_t>& out, uint32_t value);
// Appends one chunk: length, four-letter type, data, CRC-32 of type and data.
void png_write_chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data);
