// The opcode table: every family's records sorted into the seven mask groups and spread over
// the 65,536 opcodes, a later record overwriting an earlier one.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "cpu/interp/interp_ops.h"
#include "cpu/interp/interp_table.h"

#define INTERP_FAMILY(name) std::span<const OpcodeRecord> interp_records_##name();
#include "cpu/interp/interp_families.h"
#undef INTERP_FAMILY

namespace {

using RecordSource = std::span<const OpcodeRecord> (*)();
constexpr RecordSource family_sources[] = {
#define INTERP_FAMILY(name) interp_records_##name,
#include "cpu/interp/interp_families.h"
#undef INTERP_FAMILY
};

// f(op) for every opcode the record matches: its match with any combination of the open bits.
template<class F> void for_each_opcode(const OpcodeRecord& r, F f) {
    const uint32_t open = ~r.mask & 0xFFFF;
    uint32_t sub = 0;
    do {
        f(r.match | sub);
        sub = (sub - open) & open;
    } while (sub != 0);
}

}  // namespace

int interp_mask_group(uint32_t mask) {
    switch (mask) {
    case 0xF000: case 0xF100: return 1;  // line A, line F, MOVEQ
    case 0xFF00: return 2;               // 8-bit branch displacement
    case 0xF1F8: return 3;               // register in bits 11-9 and in bits 2-0
    case 0xFFF0: return 4;               // TRAP #0-15
    case 0xF1FF: return 5;               // register in bits 11-9 only
    case 0xFFF8: return 6;               // register in bits 2-0 only
    case 0xFFFF: return 7;               // single opcodes
    }
    return 0;
}

void interp_collect_records() {
    size_t n = 0;
    for (int group = 1; group <= INTERP_MASK_GROUPS; group++) {
        for (RecordSource source : family_sources) {
            for (const OpcodeRecord& r : source()) {
                if (interp_mask_group(r.mask) != group) continue;
                if (n == INTERP_MAX_RECORDS) {
                    std::fprintf(stderr, "interp: more than %zu opcode records\n", INTERP_MAX_RECORDS);
                    std::abort();
                }
                interp.interp_opcode_records[n++] = r;
            }
        }
    }
    interp.interp_opcode_records[n] = OpcodeRecord{};
    interp.interp_record_count = n;
}

void interp_build_opcode_table() {
    interp_collect_records();
    for (uint32_t op = 0; op < 65536; op++) {
        interp.interp_opcode_table[op] = interp_op_illegal;
        interp.interp_cycle_tables[op] = 0;
    }
    for (size_t i = 0; i < interp.interp_record_count; i++) {
        const OpcodeRecord& r = interp.interp_opcode_records[i];
        for_each_opcode(r, [&r](uint32_t op) {
            interp.interp_opcode_table[op] = r.handler;
            interp.interp_cycle_tables[op] = r.cycles;
        });
    }
}

const OpcodeRecord* interp_opcode_record(uint16_t opcode) {
    // Record index + 1 per opcode in fill order, 0 where none: the table's choice of handler.
    static const std::vector<uint16_t> index = [] {
        std::vector<uint16_t> of(65536, 0);
        for (size_t i = 0; i < interp.interp_record_count; i++)
            for_each_opcode(interp.interp_opcode_records[i], [&](uint32_t op) { of[op] = uint16_t(i + 1); });
        return of;
    }();
    return index[opcode] ? &interp.interp_opcode_records[index[opcode] - 1] : nullptr;
}
