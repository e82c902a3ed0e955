// Multiplication and division: MULU, MULS (16 x 16 -> 32 bits) and DIVU, DIVS (32 / 16 bits,
// quotient in the low word, remainder in the high word of Dx), by the rules of cpu/alu.h, and
// their cycles.
#include <bit>

#include "cpu/interp/ops_alu.h"

// MULU <ea>,Dx: unsigned; 38 cycles plus the source's time plus 2 per set bit of the source.
template<InterpEa M> void interp_op_mulu() {
    CpuState& c = cpu_state;
    const uint32_t src = interp_ea_read<M, 2>(interp_ry());
    cpu_mulu(c, c.d[interp_rx()], src);
    interp.interp_cycles_left -= 2 * std::popcount(src);
}

// MULS <ea>,Dx: signed. Extra cost: 2 cycles for every change between neighbouring bits of the
// sign-extended source, walking up from a 0 below bit 0 and stopping after its highest set bit.
// For a negative source that is Motorola's rule (01 and 10 pairs in the source with a 0 below
// it); for a positive one the change above its top bit is not counted.
template<InterpEa M> void interp_op_muls() {
    CpuState& c = cpu_state;
    const uint32_t src = cpu_sext<2>(interp_ea_read<M, 2>(interp_ry()));
    cpu_muls(c, c.d[interp_rx()], src);
    const int changes = std::popcount(src ^ (src << 1)) - (int32_t(src) > 0 ? 1 : 0);
    interp.interp_cycles_left -= 2 * changes;
}

// DIVU <ea>,Dx: a zero divisor takes the zero-divide exception (vector 5) with no flag changed.
// Fixed cost.
template<InterpEa M> void interp_op_divu() {
    CpuState& c = cpu_state;
    const uint32_t divisor = interp_ea_read<M, 2>(interp_ry());
    if (divisor == 0) { interp_exception_trap(5); return; }
    cpu_divu(c, c.d[interp_rx()], divisor);
}

// DIVS <ea>,Dx: signed; the zero divisor as DIVU.
template<InterpEa M> void interp_op_divs() {
    CpuState& c = cpu_state;
    const uint32_t divisor = interp_ea_read<M, 2>(interp_ry());
    if (divisor == 0) { interp_exception_trap(5); return; }
    cpu_divs(c, c.d[interp_rx()], divisor);
}

namespace {

// Word source from the data forms: MULU and MULS 38, DIVU 140, DIVS 158, plus its time.
template<class H> constexpr auto muldiv_list(H h, InterpOp op, const char* pattern, int cycles) {
    InterpRecordList<11> list;
    interp_for_each_ea(interp_data_forms, [&]<InterpEa M>() {
        list.add(h.template operator()<M>(), pattern, {op, 2, interp_ea_operand(M), interp_rx_operand(InterpEa::Dn)},
                 cycles + interp_ea_time(M, 2));
    });
    return list;
}
constexpr auto mulu_records =
    muldiv_list([]<InterpEa M>() { return interp_op_mulu<M>; }, InterpOp::Mulu, "1100 xxx0 11ee eeee", 38);
constexpr auto muls_records =
    muldiv_list([]<InterpEa M>() { return interp_op_muls<M>; }, InterpOp::Muls, "1100 xxx1 11ee eeee", 38);
constexpr auto divu_records =
    muldiv_list([]<InterpEa M>() { return interp_op_divu<M>; }, InterpOp::Divu, "1000 xxx0 11ee eeee", 140);
constexpr auto divs_records =
    muldiv_list([]<InterpEa M>() { return interp_op_divs<M>; }, InterpOp::Divs, "1000 xxx1 11ee eeee", 158);

}  // namespace

std::span<const OpcodeRecord> interp_records_mulu() { return mulu_records.span(); }
std::span<const OpcodeRecord> interp_records_muls() { return muls_records.span(); }
std::span<const OpcodeRecord> interp_records_divu() { return divu_records.span(); }
std::span<const OpcodeRecord> interp_records_divs() { return divs_records.span(); }
