#include <gtest/gtest.h>

#include "base/checksum.h"

#include <zlib.h>

#include <cstring>
#include <vector>

namespace {

const uint8_t* bytes(const char* text) { return reinterpret_cast<const uint8_t*>(text); }

// CRC-16/ARC the slow way: one bit at a time through the reflected polynomial.
uint16_t crc16_bitwise(const uint8_t* data, size_t length)
{
    uint16_t crc = 0;
    for (size_t i = 0; i < length; i++) {
        crc ^= data[i];
        for (int bit = 0; bit < 8; bit++)
            crc = (crc & 1) ? uint16_t((crc >> 1) ^ 0xA001) : uint16_t(crc >> 1);
    }
    return crc;
}

} // namespace

// Check values of the CRC catalogue: the checksum of the nine ASCII digits "123456789".
TEST(Checksum, CatalogueCheckValues)
{
    EXPECT_EQ(host_crc32(bytes("123456789"), 9), 0xCBF43926u);
    EXPECT_EQ(host_crc16(bytes("123456789"), 9), 0xBB3D);
    EXPECT_EQ(host_crc32(bytes(""), 0), 0u);
    EXPECT_EQ(host_crc16(bytes(""), 0), 0);
    EXPECT_EQ(host_crc32(bytes("The quick brown fox jumps over the lazy dog"), 43), 0x414FA339u);
}

// Every byte value through the tables, against zlib's CRC-32 and a bitwise CRC-16.
TEST(Checksum, AgreesWithReferencesOverAllByteValues)
{
    std::vector<uint8_t> data(4096);
    for (size_t i = 0; i < data.size(); i++) data[i] = uint8_t(i * 7 + i / 256);
    for (size_t length : {size_t(1), size_t(255), data.size()}) {
        EXPECT_EQ(host_crc32(data.data(), length), crc32(0, data.data(), uInt(length))) << length;
        EXPECT_EQ(host_crc16(data.data(), length), crc16_bitwise(data.data(), length)) << length;
    }
}
