#include "host/disk/disk_pp20.h"

namespace {

// The packed stream is a run of big-endian longs read from the last towards the first; each long
// gives its bits least significant first. A k-bit value takes its first bit as its top bit.
struct Pp20Bits {
    const uint8_t* data;
    size_t first_long;   // lowest byte offset a long may start at: the table + 4
    size_t next_long;    // offset one past the next long to read (its last byte + 1)
    uint32_t current = 0;
    int left = 0;        // bits of current not taken yet
    bool exhausted = false;

    // Values wider than 32 bits (a hostile efficiency byte) stay at 2^40 or more once they pass
    // it, which no output size reaches.
    uint64_t take(int count)
    {
        uint64_t value = 0;
        for (int i = 0; i < count; i++) {
            if (left == 0) {
                if (exhausted || next_long < first_long + 4) {
                    exhausted = true;
                    return 0;
                }
                next_long -= 4;
                const uint8_t* p = data + next_long;
                current = uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
                left = 32;
            }
            value = value << 1 | (current & 1);
            if (value > (uint64_t(1) << 40)) value = uint64_t(1) << 40;
            current >>= 1;
            left--;
        }
        return value;
    }
};

} // namespace

bool disk_pp20_decrunch(const uint8_t* data, size_t table_at, size_t end,
                        std::vector<uint8_t>& out)
{
    out.clear();
    if (end < table_at + 4) return false;   // no room for the trailer inside the block
    const uint8_t* trailer = data + end - 4;
    const size_t size = size_t(trailer[0]) << 16 | size_t(trailer[1]) << 8 | trailer[2];
    const uint8_t* eff = data + table_at;   // offset widths of match lengths 2, 3, 4 and 5+

    // The first long read ends just before the trailer.
    Pp20Bits bits{data, table_at + 4, end - 4};
    bits.take(trailer[3]);
    if (bits.exhausted) return false;
    out.assign(size, 0);

    // Output is produced from the end towards the start.
    size_t pos = size;
    while (pos > 0) {
        if (bits.take(1) == 0) {
            // Literal run: 1 + a chain of 2-bit counts, continued while a count is 3.
            size_t run = 1;
            uint64_t x;
            do {
                x = bits.take(2);
                run += x;
            } while (x == 3 && !bits.exhausted);
            for (size_t i = 0; i < run && pos > 0 && !bits.exhausted; i++)
                out[--pos] = static_cast<uint8_t>(bits.take(8));
            if (bits.exhausted) break;
            if (pos == 0) break;
        }
        // Match: a 2-bit length code; code 3 has a long length and a choice of offset width.
        const uint64_t code = bits.take(2);
        uint64_t count = code + 2;
        uint64_t offset;
        if (code == 3) {
            offset = bits.take(bits.take(1) ? eff[3] : 7);
            uint64_t y;
            do {
                y = bits.take(3);
                count += y;
            } while (y == 7 && !bits.exhausted);
        } else {
            offset = bits.take(eff[code]);
        }
        if (bits.exhausted) break;
        for (uint64_t i = 0; i < count && pos > 0; i++) {
            if (pos + offset >= size) return false;   // reaches before the output's start
            out[pos - 1] = out[pos + offset];
            pos--;
        }
    }
    return !bits.exhausted;
}
