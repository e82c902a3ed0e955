// The one serializer of every save-state section: the same calls write a section when a state
// is saved and read it back when a state is loaded.
#pragma once
#include <bit>
#include <cstdint>
#include <vector>

struct StateStream {
    std::vector<uint8_t>* out = nullptr;   // write mode: transfers append here
    const uint8_t* in = nullptr;           // read mode: the buffer being loaded
    uint64_t size = 0;                     // read mode: bytes at in
    uint64_t pos = 0;                      // read mode: next byte to read
    uint8_t ok = 1;                        // cleared by a read that finds too few bytes
};

// Version of the save being read while a load runs; 3 at all other times.
extern int32_t state_read_version;

StateStream state_stream_writer(std::vector<uint8_t>& out);
StateStream state_stream_reader(const uint8_t* data, uint64_t size);
bool state_stream_reading(const StateStream& s);

// Write mode: append n bytes. Read mode: copy n bytes when that many remain, else clear ok and
// leave both the destination and the position as they were.
void state_transfer(StateStream& s, void* data, uint64_t n);

// A value as it sits in memory: save files are little-endian.
static_assert(std::endian::native == std::endian::little, "save sections are stored little-endian");
template <typename T>
void state_transfer_value(StateStream& s, T& value)
{
    state_transfer(s, &value, sizeof value);
}
