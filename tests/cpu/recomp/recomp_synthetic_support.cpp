#include "tests/cpu/recomp/recomp_synthetic.h"

#include "chipset/bus.h"
#include "cpu/cpu_state.h"
#include "cpu/recomp/recomp_runtime.h"
#include "tests/support/test_support.h"

#include <cstring>

namespace synthetic {

int calls[FUNCTIONS];
Disk disk;

namespace {

// ---- inline pieces of translated code ----

CpuState& c = cpu_state;

inline void set_word(uint32_t& reg, uint32_t value) { reg = (reg & 0xFFFF0000u) | (value & 0xFFFF); }
inline void move_flags_w(uint32_t value)
{
    c.n = (value >> 15) & 1;
    c.z = (value & 0xFFFF) == 0;
    c.v = c.c = 0;
}
inline void move_flags_l(uint32_t value)
{
    c.n = value >> 31;
    c.z = value == 0;
    c.v = c.c = 0;
}

// ---- host functions (68000 costs from the MC68000 instruction execution times) ----

void fn_main()
{
    calls[MAIN]++;
    switch (c.pc) {
    case 0x1000: goto i1000;
    case 0x1004: goto i1004;
    case 0x1008: goto i1008;
    case 0x100C: goto i100c;
    case 0x1010: goto i1010;
    case 0x1012: goto i1012;
    case 0x1014: goto i1014;
    case 0x1016: goto i1016;
    case 0x1018: goto i1018;
    case 0x101A: goto i101a;
    case 0x101C: goto i101c;
    case 0x1020: goto i1020;
    default: c.fallback = 1; return;
    }
i1000:  // LEA table(PC),A1
    c.cycles += 8;
    c.a[1] = 0x1024;
i1004:  // LEA $2000.W,A2
    c.cycles += 8;
    c.a[2] = 0x2000;
i1008:  // MOVEA.W #0,A3
    c.cycles += 8;
    c.a[3] = 0;
i100c:  // LEA 3(A3),A3
    c.cycles += 8;
    c.a[3] += 3;
i1010:  // BSR.S store: leaves the function
    c.cycles += 18;
    c.a[7] -= 4;
    bus_write32(c.a[7], 0x1012);
    c.pc = 0x1038;
    return;
i1012:  // MOVEA.L (A1)+,A0
    c.cycles += 12;
    c.a[0] = recomp_read32(c.a[1]);
    c.a[1] += 4;
i1014:  // JMP (A0): computed target, back through the dispatcher
    c.cycles += 8;
    c.pc = c.a[0] & 0xFFFFFF;
    return;
i1016:  // BRA.S loop: backward, so the budget is tested
    c.cycles += 10;
    if (c.cycles < c.budget) goto i100c;
    c.pc = 0x100C;
    return;
i1018:  // EXG D2,A3: not translated
    c.pc = 0x1018;
    c.fallback = 1;
    return;
i101a:  // SWAP D2
    c.cycles += 4;
    c.d[2] = c.d[2] << 16 | c.d[2] >> 16;
    move_flags_l(c.d[2]);
i101c:  // MOVE.L D2,$2100.W
    c.cycles += 16;
    move_flags_l(c.d[2]);
    bus_write32(0x2100, c.d[2]);
i1020:  // STOP #$2700: not translated
    c.pc = 0x1020;
    c.fallback = 1;
}

void fn_store()
{
    calls[STORE_FN]++;
    switch (c.pc) {
    case 0x1038: goto i1038;
    case 0x103A: goto i103a;
    default: c.fallback = 1; return;
    }
i1038:  // MOVE.W A3,(A2)+
    c.cycles += 8;
    move_flags_w(c.a[3]);
    bus_write16(c.a[2], uint16_t(c.a[3]));
    c.a[2] += 2;
i103a:  // RTS
    c.cycles += 16;
    c.pc = recomp_pop32() & 0xFFFFFF;
}

void fn_handler()
{
    calls[HANDLER_FN]++;
    switch (c.pc) {
    case 0x1100: goto i1100;
    case 0x1102: goto i1102;
    default: c.fallback = 1; return;
    }
i1100:  // MOVE SR,D6
    c.cycles += 6;
    set_word(c.d[6], recomp_get_sr());
i1102:  // RTE: privileged; SR word, then the PC long, then the split
    c.cycles += 20;
    if (!c.s) {
        cpu_raise_exception(8, 0x1102);
        return;
    }
    {
        uint16_t sr = recomp_read16(c.a[7]);
        c.a[7] += 2;
        uint32_t pc = recomp_pop32();
        recomp_set_sr(sr);
        c.pc = pc & 0xFFFFFF;
    }
}

void fn_count()
{
    calls[COUNT_FN]++;
    switch (c.pc) {
    case 0x1200: goto i1200;
    case 0x1202: goto i1202;
    case 0x1204: goto i1204;
    case 0x1208: goto i1208;
    default: c.fallback = 1; return;
    }
i1200:  // MOVEQ #9,D3
    c.cycles += 4;
    c.d[3] = 9;
    move_flags_l(9);
i1202:  // ADDQ.W #1,D6
    c.cycles += 4;
    set_word(c.d[6], recomp_add_w(1, c.d[6]));
i1204:  // DBRA D3,cloop: fixed cost 12, backward, so the budget is tested
    c.cycles += 12;
    set_word(c.d[3], c.d[3] - 1);
    if ((c.d[3] & 0xFFFF) != 0xFFFF) {
        if (c.cycles < c.budget) goto i1202;
        c.pc = 0x1202;
        return;
    }
i1208:  // RTS
    c.cycles += 16;
    c.pc = recomp_pop32() & 0xFFFFFF;
}

// The overlay area's first routine: MOVEQ #k,D0; RTS (k = the image index).
template <int K>
void fn_overlay()
{
    calls[OVERLAY_FN + K]++;
    switch (c.pc) {
    case 0x3000: goto i3000;
    case 0x3002: goto i3002;
    default: c.fallback = 1; return;
    }
i3000:
    c.cycles += 4;
    c.d[0] = K;
    move_flags_l(K);
i3002:
    c.cycles += 16;
    c.pc = recomp_pop32() & 0xFFFFFF;
}

// MOVEQ #7,D1; RTS: the same bytes in every image, one host function for all of them.
void fn_shared()
{
    calls[SHARED_FN]++;
    switch (c.pc) {
    case 0x3004: goto i3004;
    case 0x3006: goto i3006;
    default: c.fallback = 1; return;
    }
i3004:
    c.cycles += 4;
    c.d[1] = 7;
    move_flags_l(7);
i3006:
    c.cycles += 16;
    c.pc = recomp_pop32() & 0xFFFFFF;
}

// ---- the generated tables ----

struct Instruction {
    uint32_t address, length;
    Function function;
};

// The translator's listing of recomp_synthetic.s.
const Instruction main_instructions[] = {
    {0x1000, 4, MAIN}, {0x1004, 4, MAIN}, {0x1008, 4, MAIN}, {0x100C, 4, MAIN}, {0x1010, 2, MAIN},
    {0x1012, 2, MAIN}, {0x1014, 2, MAIN}, {0x1016, 2, MAIN}, {0x1018, 2, MAIN}, {0x101A, 2, MAIN},
    {0x101C, 4, MAIN}, {0x1020, 4, MAIN},
    {0x1038, 2, STORE_FN}, {0x103A, 2, STORE_FN},
    {0x1100, 2, HANDLER_FN}, {0x1102, 2, HANDLER_FN},
    {0x1200, 2, COUNT_FN}, {0x1202, 2, COUNT_FN}, {0x1204, 4, COUNT_FN}, {0x1208, 2, COUNT_FN},
    {0x3000, 2, OVERLAY_FN}, {0x3002, 2, OVERLAY_FN}, {0x3004, 2, SHARED_FN}, {0x3006, 2, SHARED_FN},
};

// Bitwise CRC-32, the slow obvious way (reflected polynomial 0xEDB88320).
uint32_t reference_crc32(const std::vector<uint8_t>& bytes)
{
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : bytes) {
        crc ^= b;
        for (int k = 0; k < 8; k++) crc = (crc >> 1) ^ ((crc & 1) ? 0xEDB88320u : 0);
    }
    return ~crc;
}

uint32_t reference_fnv1a(const uint8_t* bytes, uint32_t n)
{
    uint32_t h = 2166136261u;
    for (uint32_t i = 0; i < n; i++) h = (h ^ bytes[i]) * 16777619u;
    return h;
}

std::vector<uint8_t> images[IMAGE_COUNT];
std::vector<InstructionMapEntry> maps[IMAGE_COUNT];
CodeImage table[IMAGE_COUNT];

// As the translator would: each map entry carries the FNV-1a of its reference bytes, each
// image the CRC-32 of all its bytes.
void build_tables()
{
    if (!images[0].empty()) return;
    images[0] = load_m68k_program("recomp_synthetic");
    for (int k = 1; k < IMAGE_COUNT; k++) images[k] = {0x70, uint8_t(k), 0x4E, 0x75, 0x72, 0x07, 0x4E, 0x75};
    for (int k = 0; k < IMAGE_COUNT; k++) {
        uint32_t load = k == 0 ? START : OVERLAY;
        for (const Instruction& i : main_instructions) {
            if (i.address < load || i.address - load >= images[k].size()) continue;
            int f = i.function == OVERLAY_FN ? OVERLAY_FN + k : i.function;
            maps[k].push_back({i.address, i.length, functions[f],
                               reference_fnv1a(&images[k][i.address - load], i.length), 0});
        }
        table[k] = {k == 0 ? -1 : FIRST_OVERLAY_FILE + k - 1, load, uint32_t(images[k].size()),
                    reference_crc32(images[k]), maps[k].data(), uint32_t(maps[k].size()), 0};
    }
}

bool serve(int k, std::vector<uint8_t>& bytes)
{
    if (disk.missing[k]) return false;
    bytes = images[k];
    bytes.resize(bytes.size() - std::min<size_t>(disk.short_by[k], bytes.size()));
    return true;
}

bool read_main_program(std::vector<uint8_t>& bytes) { return serve(0, bytes); }
bool read_file(int32_t file, std::vector<uint8_t>& bytes)
{
    int k = file - FIRST_OVERLAY_FILE + 1;
    return k >= 1 && k < IMAGE_COUNT && serve(k, bytes);
}

}  // namespace

const HostFunction functions[FUNCTIONS] = {
    fn_main, fn_store, fn_handler, fn_count,
    fn_overlay<0>, fn_overlay<1>, fn_overlay<2>, fn_overlay<3>, fn_overlay<4>, fn_overlay<5>,
    fn_shared,
};

const std::vector<uint8_t>& image_bytes(int image)
{
    build_tables();
    return images[image];
}

std::vector<InstructionMapEntry>& image_map(int image)
{
    build_tables();
    return maps[image];
}

void install()
{
    build_tables();
    recomp_set_image_table(table, IMAGE_COUNT);
    recomp_set_image_source({read_main_program, read_file});
}

}  // namespace synthetic
