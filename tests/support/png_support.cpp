/*
 * Reads back RGB PNGs for picture checks. It keeps IHDR's size, joins every IDAT's data, inflates
 * it with zlib and unpacks each row into 0xRRGGBB pixels. A short file or a failed or wrongly
 * sized inflate gives an empty Picture.
 */
#include "tests/support/test_support.h"

#include <zlib.h>

namespace {

uint32_t be32(const std::vector<uint8_t>& b, size_t at)
{
    return uint32_t(b[at]) << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3];
}

}  // namespace

Picture read_png(const std::string& path)
{
    Picture p;
    std::vector<uint8_t> b = read_file_bytes(path), zdata;
    if (b.size() < 8) return p;
    // Each chunk is a 4-byte length, a 4-byte type, its data and a 4-byte CRC, hence the step of
    // 12 + length; the 8-byte signature is skipped unread.
    for (size_t at = 8; at + 12 <= b.size();) {
        uint32_t length = be32(b, at);
        std::string type(b.begin() + long(at) + 4, b.begin() + long(at) + 8);
        if (type == "IHDR") p.width = be32(b, at + 8), p.height = be32(b, at + 12);
        if (type == "IDAT") zdata.insert(zdata.end(), b.begin() + long(at) + 8, b.begin() + long(at + 8 + length));
        at += 12 + length;
    }
    // A row is one filter byte, which is skipped, then 3 bytes per pixel: width 4 gives 13 bytes.
    std::vector<uint8_t> raw(size_t(1 + 3 * p.width) * p.height);
    uLongf size = raw.size();
    if (uncompress(raw.data(), &size, zdata.data(), zdata.size()) != Z_OK || size != raw.size()) return Picture{};
    for (uint32_t y = 0; y < p.height; y++) {
        const uint8_t* row = raw.data() + size_t(y) * (1 + 3 * p.width);
        for (uint32_t x = 0; x < p.width; x++)
            p.pixels.push_back(uint32_t(row[1 + 3 * x]) << 16 | row[2 + 3 * x] << 8 | row[3 + 3 * x]);
    }
    return p;
}
