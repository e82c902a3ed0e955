#include "base/checksum.h"

#include <array>

namespace {

// Byte-at-a-time table of a reflected CRC: entry b is b shifted out through eight steps of the
// polynomial, least significant bit first.
template <typename T>
std::array<T, 256> crc_table(T polynomial)
{
    std::array<T, 256> table{};
    for (uint32_t b = 0; b < 256; b++) {
        T crc = static_cast<T>(b);
        for (int bit = 0; bit < 8; bit++)
            crc = static_cast<T>((crc & 1) ? (crc >> 1) ^ polynomial : crc >> 1);
        table[b] = crc;
    }
    return table;
}

} // namespace

uint32_t host_crc32(const uint8_t* data, size_t length)
{
    static const std::array<uint32_t, 256> table = crc_table<uint32_t>(0xEDB88320u);
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < length; i++) crc = table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

uint16_t host_crc16(const uint8_t* data, size_t length)
{
    static const std::array<uint16_t, 256> table = crc_table<uint16_t>(0xA001);
    uint16_t crc = 0;
    for (size_t i = 0; i < length; i++)
        crc = static_cast<uint16_t>(table[(crc ^ data[i]) & 0xFF] ^ (crc >> 8));
    return crc;
}
