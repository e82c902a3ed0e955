// PowerPacker "PP20" decrunching: the packed main program on the game's disk.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Decrunches the PP20 block whose four efficiency bytes start at data + table_at and whose last
// byte is data[end - 1] (the trailer: unpacked size as 24 bits, then the bits to skip). Reads only
// bytes table_at..end-1 and writes only inside out, which is resized to the unpacked size. False
// when the stream runs out or a match reaches past the bytes already produced.
bool disk_pp20_decrunch(const uint8_t* data, size_t table_at, size_t end,
                        std::vector<uint8_t>& out);
