// Multiplication and division: MULU, MULS (16 x 16 -> 32 bits) and DIVU, DIVS (32 / 16 bits,
// quotient in the low word, remainder in the high word of Dx).
#include <bit>

#include "cpu/interp/ops_alu.h"

// MULU <ea>,Dx: unsigned. N from bit 31, Z from the product, V = C = 0, X unchanged.
// 38 cycles plus the source's time plus 2 per set bit of the source.
template<InterpEa M> void interp_op_mulu() {
    CpuState& c = cpu_state;
    const uint32_t src = interp_ea_read<M, 2>(interp_ry());
    const uint32_t x = interp_rx();
    const uint32_t product = (c.d[x] & 0xFFFF) * src;
    c.d[x] = product;
    interp_set_logic_flags<4>(product);
    interp_cycles_left -= 2 * std::popcount(src);
}

// MULS <ea>,Dx: signed, flags as MULU. Extra cost: 2 cycles for every change between
// neighbouring bits of the sign-extended source, walking up from a 0 below bit 0 and
// stopping after its highest set bit. For a negative source that is Motorola's rule (01 and
// 10 pairs in the source with a 0 below it); for a positive one the change above its top bit
// is not counted.
template<InterpEa M> void interp_op_muls() {
    CpuState& c = cpu_state;
    const uint32_t src = interp_sext<2>(interp_ea_read<M, 2>(interp_ry()));
    const uint32_t x = interp_rx();
    const uint32_t product = uint32_t(int32_t(int16_t(c.d[x])) * int32_t(src));
    c.d[x] = product;
    interp_set_logic_flags<4>(product);
    const int changes = std::popcount(src ^ (src << 1)) - (int32_t(src) > 0 ? 1 : 0);
    interp_cycles_left -= 2 * changes;
}

// DIVU <ea>,Dx: a zero divisor takes the zero-divide exception (vector 5) with no flag changed.
// A quotient above 0xFFFF sets V and changes nothing else (C is kept, N and Z too). Otherwise
// Dx = remainder:quotient, N from bit 15 and Z from the quotient, V = C = 0. Fixed cost.
template<InterpEa M> void interp_op_divu() {
    CpuState& c = cpu_state;
    const uint32_t divisor = interp_ea_read<M, 2>(interp_ry());
    if (divisor == 0) { interp_exception_trap(5); return; }
    const uint32_t x = interp_rx();
    const uint32_t quotient = c.d[x] / divisor;
    if (quotient > 0xFFFF) { c.v = 1; return; }
    c.d[x] = (c.d[x] % divisor) << 16 | quotient;
    interp_set_logic_flags<2>(quotient);
}

// DIVS <ea>,Dx: signed; the quotient is truncated toward zero and the remainder takes the
// dividend's sign. Overflow (a quotient outside -32768..32767, 0x80000000 / -1 among them)
// and the zero divisor as DIVU. Worked in 64 bits, so no host division can overflow.
template<InterpEa M> void interp_op_divs() {
    CpuState& c = cpu_state;
    const int64_t divisor = int16_t(interp_ea_read<M, 2>(interp_ry()));
    if (divisor == 0) { interp_exception_trap(5); return; }
    const uint32_t x = interp_rx();
    const int64_t dividend = int32_t(c.d[x]);
    const int64_t quotient = dividend / divisor;
    if (quotient < -32768 || quotient > 32767) { c.v = 1; return; }
    const uint32_t q = uint32_t(quotient) & 0xFFFF;
    c.d[x] = uint32_t(dividend % divisor) << 16 | q;
    interp_set_logic_flags<2>(q);
}

namespace {

// Word source from the data forms: MULU and MULS 38, DIVU 140, DIVS 158, plus its time.
template<class H> constexpr auto muldiv_list(H h, uint32_t base, int cycles) {
    InterpRecordList<11> list;
    interp_for_each_ea(interp_data_forms, [&]<InterpEa M>() {
        list.add_rx_ea(h.template operator()<M>(), base, M, cycles + interp_ea_time(M, 2));
    });
    return list;
}
constexpr auto mulu_records = muldiv_list([]<InterpEa M>() { return interp_op_mulu<M>; }, 0xC0C0, 38);
constexpr auto muls_records = muldiv_list([]<InterpEa M>() { return interp_op_muls<M>; }, 0xC1C0, 38);
constexpr auto divu_records = muldiv_list([]<InterpEa M>() { return interp_op_divu<M>; }, 0x80C0, 140);
constexpr auto divs_records = muldiv_list([]<InterpEa M>() { return interp_op_divs<M>; }, 0x81C0, 158);

}  // namespace

std::span<const OpcodeRecord> interp_records_mulu() { return mulu_records.span(); }
std::span<const OpcodeRecord> interp_records_muls() { return muls_records.span(); }
std::span<const OpcodeRecord> interp_records_divu() { return divu_records.span(); }
std::span<const OpcodeRecord> interp_records_divs() { return divs_records.span(); }
