// The host's two checksums: CRC-32 (zlib, gzip and PNG) for save headers, code images and the
// recognition of game data; CRC-16/ARC for identifying a disk release.
#pragma once
#include <cstddef>
#include <cstdint>

// CRC-32: reflected polynomial 0xEDB88320, initial value and final XOR 0xFFFFFFFF.
// Length 0 gives 0.
uint32_t host_crc32(const uint8_t* data, size_t length);

// CRC-16/ARC: reflected polynomial 0xA001, initial value 0, no final XOR.
uint16_t host_crc16(const uint8_t* data, size_t length);
