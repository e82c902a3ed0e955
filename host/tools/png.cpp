#include "host/tools/png.h"

#include "base/checksum.h"
#include "host/save/atomic_file.h"

namespace {

// RFC 1950: Adler-32, two sums modulo 65521 starting at 1 and 0. 5552 bytes is the longest run
// whose sums cannot overflow 32 bits before the reduction.
uint32_t adler32(const uint8_t* data, size_t length)
{
    uint32_t a = 1, b = 0;
    while (length > 0) {
        size_t run = length < 5552 ? length : 5552;
        length -= run;
        while (run--) {
            a += *data++;
            b += a;
        }
        a %= 65521;
        b %= 65521;
    }
    return b << 16 | a;
}

// RFC 1951 stored blocks hold at most 65535 bytes each.
constexpr size_t STORED_BLOCK_MAX = 65535;

}  // namespace

void png_put_u32_be(std::vector<uint8_t>& out, uint32_t value)
{
    out.push_back(uint8_t(value >> 24));
    out.push_back(uint8_t(value >> 16));
    out.push_back(uint8_t(value >> 8));
    out.push_back(uint8_t(value));
}

void png_write_chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data)
{
    png_put_u32_be(out, uint32_t(data.size()));
    size_t crc_start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data.begin(), data.end());
    // The chunk CRC is the ISO 3309 CRC-32 (zlib's), over type and data.
    png_put_u32_be(out, host_crc32(out.data() + crc_start, out.size() - crc_start));
}

bool png_write(const std::string& path, const uint32_t* pixels, int width, int height, int stride, std::string& error)
{
    if (width <= 0 || height <= 0 || stride < width || !pixels) {
        error = "a " + std::to_string(width) + " x " + std::to_string(height) + " picture has nothing to write";
        return false;
    }

    // Raw image data: each row is filter type 0 (None) and then R, G, B per pixel.
    const size_t row_bytes = size_t(width) * 3 + 1;
    std::vector<uint8_t> raw;
    raw.reserve(row_bytes * size_t(height));
    for (int y = 0; y < height; y++) {
        const uint32_t* row = pixels + size_t(y) * size_t(stride);
        raw.push_back(0);
        for (int x = 0; x < width; x++) {
            raw.push_back(uint8_t(row[x] >> 16));
            raw.push_back(uint8_t(row[x] >> 8));
            raw.push_back(uint8_t(row[x]));
        }
    }

    // zlib stream: CMF 0x78 (deflate, 32K window), FLG 0x01 (no dictionary, check bits), the
    // stored blocks (BFINAL on the last, BTYPE 00, LEN and NLEN little-endian), Adler-32.
    std::vector<uint8_t> zlib;
    size_t blocks = (raw.size() + STORED_BLOCK_MAX - 1) / STORED_BLOCK_MAX;
    zlib.reserve(2 + raw.size() + blocks * 5 + 4);
    zlib.push_back(0x78);
    zlib.push_back(0x01);
    for (size_t pos = 0; pos < raw.size();) {
        size_t len = raw.size() - pos < STORED_BLOCK_MAX ? raw.size() - pos : STORED_BLOCK_MAX;
        bool last = pos + len == raw.size();
        zlib.push_back(last ? 0x01 : 0x00);
        zlib.push_back(uint8_t(len));
        zlib.push_back(uint8_t(len >> 8));
        zlib.push_back(uint8_t(~len));
        zlib.push_back(uint8_t(~len >> 8));
        zlib.insert(zlib.end(), raw.begin() + long(pos), raw.begin() + long(pos + len));
        pos += len;
    }
    png_put_u32_be(zlib, adler32(raw.data(), raw.size()));

    std::vector<uint8_t> ihdr;
    png_put_u32_be(ihdr, uint32_t(width));
    png_put_u32_be(ihdr, uint32_t(height));
    // Bit depth 8, colour type 2 (RGB), compression 0, filter 0, no interlace.
    ihdr.insert(ihdr.end(), {8, 2, 0, 0, 0});

    std::vector<uint8_t> file = {0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A};
    file.reserve(8 + 25 + 12 + zlib.size() + 12);
    png_write_chunk(file, "IHDR", ihdr);
    png_write_chunk(file, "IDAT", zlib);
    png_write_chunk(file, "IEND", {});

    return host_write_file_atomic(path, file.data(), file.size(), error);
}

bool png_write(const std::string& path, const uint32_t* pixels, int width, int height, int stride)
{
    std::string ignored;
    return png_write(path, pixels, width, height, stride, ignored);
}
