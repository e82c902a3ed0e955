// Deliberate departures of the interpreter from the MC68000 as the vectors record it. Each
// row names its vector file, the interpreter's rule behind it, and a test that the mismatch
// is of exactly that kind and nothing else; a test a row explains counts as passed with a
// departure, shown apart from the plain passes.
#include "tools/sst/sst.h"

namespace {

constexpr uint32_t SR_N = 0x0008;

uint32_t initial_word(const SstTest& t, uint32_t address) {
    for (const SstRamWord& w : t.initial.ram)
        if (w.address == (address & 0xFFFFFF)) return w.value;
    return 0;
}
uint32_t opcode_of(const SstTest& t) { return initial_word(t, t.initial.pc - 4); }

bool only_cycles(const SstOutcome& o) { return !o.register_mismatch && !o.ram_mismatches && o.cycles_differ; }

// CHK that traps: the interpreter charges the exception's flat 40 cycles; the chip adds the
// effective-address time and takes 2 fewer when the value is above the bound.
bool chk_trap_flat_cost(const SstTest& t, const SstOutcome& o) { return only_cycles(o) && o.cycles == 40; }

// CHK within bounds: the interpreter leaves N as it was; the chip clears it (N is undefined
// in the manual for that case).
bool chk_in_bounds_keeps_n(const SstTest& t, const SstOutcome& o) {
    return o.register_mismatch == (1u << SST_REG_SR) && o.sr_diff == SR_N && !o.ram_mismatches &&
           !o.cycles_differ && (o.state.sr & SR_N);
}

// LINK A7: the interpreter pushes the already lowered A7 (the manual's order: SP - 4 -> SP,
// An -> (SP)); the chip pushes A7 from before the instruction. Only the pushed long differs.
bool link_a7_pushes_lowered_sp(const SstTest& t, const SstOutcome& o) {
    if (opcode_of(t) != 0x4E57 || o.register_mismatch || o.cycles_differ || !o.ram_mismatches) return false;
    const uint32_t old_sp = (t.initial.sr & 0x2000) ? t.initial.ssp : t.initial.usp;
    const uint32_t slot = (old_sp - 4) & 0xFFFFFF;
    uint32_t want = 0, got = 0;
    int words = 0;
    for (size_t i = 0; i < t.final.ram.size(); i++) {
        const uint32_t a = t.final.ram[i].address;
        const int shift = a == slot ? 16 : a == ((slot + 2) & 0xFFFFFF) ? 0 : -1;
        if (shift < 0) {
            if (t.final.ram[i].value != o.state.ram[i].value) return false;
            continue;
        }
        want |= uint32_t(t.final.ram[i].value) << shift;
        got |= uint32_t(o.state.ram[i].value) << shift;
        words++;
    }
    return words == 2 && want == old_sp && got == old_sp - 4;
}

}  // namespace

const SstDeparture sst_departures[] = {
    {"CHK", "a CHK that traps costs a flat 40 cycles whatever its addressing mode", chk_trap_flat_cost},
    {"CHK", "a CHK that does not trap leaves N as it was", chk_in_bounds_keeps_n},
    {"LINK", "LINK A7 writes the already lowered A7", link_a7_pushes_lowered_sp},
};
const int sst_departure_count = int(sizeof sst_departures / sizeof sst_departures[0]);
