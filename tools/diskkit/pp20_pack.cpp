// PP20 packing: the inverse of disk_pp20_decrunch. The decruncher rebuilds the data from its end
// towards its start, reading bits from the stream's last long backwards, so the packer walks the
// data the same way, writes the bits in the order they will be read, and lays the longs out in
// reverse at the end.
#include "tools/diskkit/diskkit.h"

#include <algorithm>
#include <stdexcept>

namespace {

// Bits in reading order; a k-bit value goes top bit first.
struct BitList {
    std::vector<uint8_t> bits;
    void put(uint32_t value, int count)
    {
        for (int i = count - 1; i >= 0; i--) bits.push_back(uint8_t(value >> i & 1));
    }
};

struct Match {
    size_t length = 0;
    size_t offset = 0;   // the byte at pos - 1 is copied from pos + offset
};

// Packer state over the data: hash chains of two-byte keys, each position linked to the next
// higher position with the same key (the decruncher copies from bytes already produced, which lie
// above the write position).
struct Pp20Packer {
    const KitBytes& data;
    std::array<uint8_t, 4> eff;
    std::vector<int64_t> head = std::vector<int64_t>(65536, -1);
    std::vector<int64_t> next_higher;
    BitList out;

    static constexpr int CHAIN_DEPTH = 256;

    Pp20Packer(const KitBytes& d, std::array<uint8_t, 4> e)
        : data(d), eff(e), next_higher(d.size(), -1) {}

    uint32_t key(size_t i) const { return uint32_t(data[i]) << 8 | data[i - 1]; }

    // Position i (at least 1) has been produced and may be a match source.
    void add_source(size_t i)
    {
        if (i == 0) return;
        next_higher[i] = head[key(i)];
        head[key(i)] = int64_t(i);
    }

    size_t max_offset() const { return (size_t(1) << std::max(eff[3], uint8_t(7))) - 1; }

    // The longest usable match producing data[pos - 1], data[pos - 2], ...: a length of 2, 3
    // or 4 needs its offset to fit that length's width; 5 and more take eff[3] bits (or 7).
    Match best_match(size_t pos) const
    {
        Match best;
        if (pos < 2) return best;
        int depth = 0;
        for (int64_t source = head[key(pos - 1)]; source >= 0 && depth < CHAIN_DEPTH;
             source = next_higher[size_t(source)], depth++) {
            const size_t offset = size_t(source) - pos;
            if (offset > max_offset()) break;
            size_t length = 0;
            while (length < pos && data[pos - 1 - length] == data[size_t(source) - length])
                length++;
            while (length >= 2 && length <= 4 && offset >= (size_t(1) << eff[length - 2])) length--;
            if (length >= 2 && length > best.length) best = {length, offset};
            if (best.length == pos) break;
        }
        return best;
    }

    void put_literals(size_t end, size_t count)
    {
        // 1 + a chain of 2-bit counts, continued while a count is 3.
        size_t rest = count - 1;
        for (; rest >= 3; rest -= 3) out.put(3, 2);
        out.put(uint32_t(rest), 2);
        for (size_t i = 1; i <= count; i++) out.put(data[end - i], 8);
    }

    void put_match(const Match& m)
    {
        if (m.length <= 4) {
            const uint32_t code = uint32_t(m.length - 2);
            out.put(code, 2);
            out.put(uint32_t(m.offset), eff[code]);
            return;
        }
        out.put(3, 2);
        if (m.offset < 128) {
            out.put(0, 1);
            out.put(uint32_t(m.offset), 7);
        } else {
            out.put(1, 1);
            out.put(uint32_t(m.offset), eff[3]);
        }
        size_t rest = m.length - 5;
        for (; rest >= 7; rest -= 7) out.put(7, 3);
        out.put(uint32_t(rest), 3);
    }

    // Each step is a literal run (flag 0) or nothing (flag 1), then a match; a literal run that
    // reaches the start ends the data.
    void pack()
    {
        size_t pos = data.size();
        size_t literals = 0;   // pending literal bytes, ending at pos + literals
        while (pos > 0) {
            const Match m = best_match(pos);
            if (m.length == 0) {
                add_source(pos - 1);
                pos--;
                literals++;
                continue;
            }
            if (literals) {
                out.put(0, 1);
                put_literals(pos + literals, literals);
                literals = 0;
            } else {
                out.put(1, 1);
            }
            put_match(m);
            for (size_t i = 0; i < m.length; i++) add_source(pos - 1 - i);
            pos -= m.length;
        }
        if (literals) {
            out.put(0, 1);
            put_literals(literals, literals);
        }
    }
};

} // namespace

KitBytes kit_pp20_pack(const KitBytes& data, std::array<uint8_t, 4> eff)
{
    if (data.size() > 0xFFFFFF) throw std::runtime_error("PP20 data is limited to 16 MiB - 1");
    Pp20Packer packer(data, eff);
    packer.pack();

    // The bits to skip pad the stream to whole longs; they come first in reading order.
    const std::vector<uint8_t>& bits = packer.out.bits;
    const size_t skip = (32 - bits.size() % 32) % 32;
    const size_t longs = (skip + bits.size()) / 32;
    KitBytes block = {'P', 'P', '2', '0', eff[0], eff[1], eff[2], eff[3]};
    block.resize(8 + longs * 4);
    // Long k in reading order sits k longs before the trailer; its bit 0 is read first.
    for (size_t k = 0; k < longs; k++) {
        uint32_t value = 0;
        for (int b = 0; b < 32; b++) {
            const size_t index = k * 32 + size_t(b);
            if (index >= skip && bits[index - skip]) value |= uint32_t(1) << b;
        }
        uint8_t* p = &block[8 + (longs - 1 - k) * 4];
        for (int i = 0; i < 4; i++) p[i] = uint8_t(value >> (24 - 8 * i));
    }
    block.push_back(uint8_t(data.size() >> 16));
    block.push_back(uint8_t(data.size() >> 8));
    block.push_back(uint8_t(data.size()));
    block.push_back(uint8_t(skip));
    return block;
}
