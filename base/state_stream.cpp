/*
 * Sets up a stream in one of two modes, chosen by whether out is set, and moves bytes through it:
 * appending when saving, or copying out with a bounds check when loading.
 */
#include "base/state_stream.h"

#include <cstring>

int32_t state_read_version = 3;

StateStream state_stream_writer(std::vector<uint8_t>& out)
{
    StateStream s;
    s.out = &out;
    return s;
}

StateStream state_stream_reader(const uint8_t* data, uint64_t size)
{
    StateStream s;
    s.in = data;
    s.size = size;
    return s;
}

bool state_stream_reading(const StateStream& s) { return s.out == nullptr; }

void state_transfer(StateStream& s, void* data, uint64_t n)
{
    if (s.out) {
        const uint8_t* bytes = static_cast<const uint8_t*>(data);
        s.out->insert(s.out->end(), bytes, bytes + n);
        return;
    }
    // Subtracting instead of adding cannot overflow: size 10, pos 8 and n 3 fail.
    if (n > s.size - s.pos) {   // pos <= size always holds
        s.ok = 0;
        return;
    }
    // An empty read never hands a possibly null in to memcpy.
    if (n) std::memcpy(data, s.in + s.pos, n);
    s.pos += n;
}
