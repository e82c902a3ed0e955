// Reader of the single-step vector files (all integers little-endian, checked against the
// section magic numbers; a file that runs short or carries a wrong magic is refused).
#include <cstdio>
#include <fstream>
#include <iterator>

#include "tools/sst/sst.h"

namespace {

constexpr uint32_t FILE_MAGIC = 0x1A3F5D71;
constexpr uint32_t TEST_MAGIC = 0xABC12367;
constexpr uint32_t NAME_MAGIC = 0x89ABCDEF;
constexpr uint32_t STATE_MAGIC = 0x01234567;
constexpr uint32_t TRANSACTIONS_MAGIC = 0x456789AB;
// Upper bound on a state's RAM word count; a larger count marks the file malformed before any word
// is read, so a corrupt count cannot start a loop of that length.
constexpr uint32_t MAX_RAM_WORDS = 1 << 20;

struct Reader {
    const std::vector<uint8_t>& bytes;
    size_t pos = 0;
    bool ok = true;

    // Compares the bytes left (size minus pos) with n rather than adding to pos, and pos only
    // advances after a check passes, so the subtraction never wraps. Once ok is false every read
    // returns 0 and consumes nothing, so the first error sticks.
    bool need(size_t n) {
        if (!ok || bytes.size() - pos < n) ok = false;
        return ok;
    }
    uint32_t u32() {
        if (!need(4)) return 0;
        // Little-endian: the byte at pos is lowest. The top byte is widened to uint32_t before the
        // 24-bit shift, which would otherwise shift into the sign bit of an int.
        uint32_t v = bytes[pos] | bytes[pos + 1] << 8 | bytes[pos + 2] << 16 | uint32_t(bytes[pos + 3]) << 24;
        pos += 4;
        return v;
    }
    uint16_t u16() {
        if (!need(2)) return 0;
        uint16_t v = uint16_t(bytes[pos] | bytes[pos + 1] << 8);
        pos += 2;
        return v;
    }
    uint8_t u8() { return need(1) ? bytes[pos++] : 0; }
    void expect(uint32_t magic) {
        if (u32() != magic) ok = false;
    }
};

void read_state(Reader& r, SstState& s) {
    // Each section opens with a byte count that is skipped; only the magic after it is checked.
    r.u32();  // byte count
    r.expect(STATE_MAGIC);
    for (uint32_t& v : s.d) v = r.u32();
    for (uint32_t& v : s.a) v = r.u32();
    s.usp = r.u32();
    s.ssp = r.u32();
    s.sr = r.u32();
    s.pc = r.u32();
    s.prefetch[0] = r.u32();
    s.prefetch[1] = r.u32();
    const uint32_t n = r.u32();
    if (n > MAX_RAM_WORDS) { r.ok = false; return; }
    s.ram.clear();
    for (uint32_t i = 0; i < n && r.ok; i++) {
        SstRamWord w;
        // Masked to 24 bits so each address indexes inside the runner's 16 MB memory.
        w.address = r.u32() & 0xFFFFFF;
        w.value = r.u16();
        s.ram.push_back(w);
    }
}

void read_test(Reader& r, SstTest& t) {
    r.u32();  // byte count
    r.expect(TEST_MAGIC);
    r.u32();
    r.expect(NAME_MAGIC);
    const uint32_t length = r.u32();
    // A name longer than the bytes left fails here and returns with t half filled; the caller
    // drops it because ok is false.
    if (!r.need(length)) return;
    t.name.assign(reinterpret_cast<const char*>(&r.bytes[r.pos]), length);
    r.pos += length;
    read_state(r, t.initial);
    read_state(r, t.final);
    r.u32();
    r.expect(TRANSACTIONS_MAGIC);
    t.cycles = r.u32();
    const uint32_t n = r.u32();
    t.address_error = false;
    for (uint32_t i = 0; i < n && r.ok; i++) {
        const uint8_t kind = r.u8();
        r.u32();  // cycles
        // A kind-0 transaction carries only its cycle count; any other kind carries five more
        // longwords.
        if (kind == 0) continue;
        for (int k = 0; k < 5; k++) r.u32();  // function code, address, data, UDS, LDS
        if (kind == 4 || kind == 5) t.address_error = true;
    }
}

}  // namespace

bool sst_read_file(const std::string& path, std::vector<SstTest>& tests, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot open " + path;
        return false;
    }
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Reader r{bytes};
    r.expect(FILE_MAGIC);
    const uint32_t count = r.u32();
    tests.clear();
    for (uint32_t i = 0; i < count && r.ok; i++) {
        SstTest t;
        read_test(r, t);
        // Only completely read tests are kept, and the loop stops at the first error, whose byte
        // offset the message reports.
        if (r.ok) tests.push_back(std::move(t));
    }
    if (!r.ok) {
        error = "malformed vector file " + path + " (at byte " + std::to_string(r.pos) + ")";
        return false;
    }
    return true;
}
