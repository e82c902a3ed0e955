// Decimal arithmetic on packed BCD bytes: ABCD, SBCD, NBCD. C and X are the decimal carry or
// borrow; Z is cleared by a nonzero result and otherwise kept. The manual leaves N and V
// undefined and says nothing of digits above 9: both follow the correction steps below.
#include "cpu/interp/ops_alu.h"

namespace {

// ABCD: d + s + X. The low digit is corrected by 6 above 9; a sum above 0x99 carries and
// loses 0xA0. V is bit 7 of the sum without the bits of the uncorrected low digit (so V = N).
uint32_t bcd_add(uint32_t d, uint32_t s) {
    CpuState& c = cpu_state;
    const uint32_t low = (s & 0x0F) + (d & 0x0F) + c.x;
    uint32_t sum = (s & 0xF0) + (d & 0xF0) + (low > 9 ? low + 6 : low);
    const bool carry = sum > 0x99;
    if (carry) sum -= 0xA0;
    c.c = c.x = carry;
    c.n = (sum >> 7) & 1;
    c.v = ((sum & ~low) >> 7) & 1;
    if (sum & 0xFF) c.z = 0;
    return sum & 0xFF;
}

// SBCD: d - s - X. A low digit above 9 as an unsigned number (any borrow) loses 6; a result
// above 0x99 as an unsigned number (any borrow) borrows and gains 0xA0. V is bit 7 of the
// byte without the bits of the uncorrected low digit, so 0 whenever the low digit borrowed.
uint32_t bcd_sub(uint32_t d, uint32_t s) {
    CpuState& c = cpu_state;
    const uint32_t low = (d & 0x0F) - (s & 0x0F) - c.x;
    uint32_t diff = (d & 0xF0) - (s & 0xF0) + (low > 9 ? low - 6 : low);
    const bool borrow = diff > 0x99;
    if (borrow) diff += 0xA0;
    const uint32_t r = diff & 0xFF;
    c.c = c.x = borrow;
    c.n = uint8_t(r >> 7);
    c.v = ((r & ~low) >> 7) & 1;
    if (r) c.z = 0;
    return r;
}

struct BcdAddOp { template<int S> static uint32_t run(uint32_t d, uint32_t s) { return bcd_add(d, s); } };
struct BcdSubOp { template<int S> static uint32_t run(uint32_t d, uint32_t s) { return bcd_sub(d, s); } };

}  // namespace

// ABCD/SBCD Dy,Dx and -(Ay),-(Ax), on bytes.
template<bool Memory, bool XA7, bool YA7> void interp_op_abcd() { interp_pair_op<BcdAddOp, 1, Memory, XA7, YA7>(); }
template<bool Memory, bool XA7, bool YA7> void interp_op_sbcd() { interp_pair_op<BcdSubOp, 1, Memory, XA7, YA7>(); }

// NBCD <ea>: 0 - operand - X as a decimal number, from r = 0x9A - operand - X. When r is 0x9A
// (operand 0, X clear) nothing is written, not even to memory: C = X = V = 0 and N is 1 (taken
// from 0x9A). Otherwise a low digit of 0xA carries into the high digit, C = X = 1, and V is
// set when the correction turned bit 7 on.
template<InterpEa M> void interp_op_nbcd() {
    CpuState& c = cpu_state;
    InterpOperand<M, 1> dst(interp_ry());
    const uint32_t r = (0x9A - dst.read() - c.x) & 0xFF;
    if (r == 0x9A) {
        c.c = c.x = 0;
        c.v = 0;
        c.n = 1;
        return;
    }
    const uint32_t result = (r & 0x0F) == 0x0A ? (r + 0x10) & 0xF0 : r;
    dst.write(result);
    c.c = c.x = 1;
    c.n = uint8_t(result >> 7);
    c.v = ((~r & result) >> 7) & 1;
    if (result) c.z = 0;
}

namespace {

// Dy,Dx 6; -(Ay),-(Ax) 18.
template<class H> constexpr auto bcd_pair_list(H h, uint32_t base) {
    InterpRecordList<5> list;
    list.add(h.template operator()<false, false, false>(), 0xF1F8, base, 6);
    interp_add_pair_records(list, [&]<bool X7, bool Y7>() { return h.template operator()<true, X7, Y7>(); }, base | 0x08, 1,
                            18);
    return list;
}
constexpr auto abcd_records = bcd_pair_list([]<bool Mem, bool X7, bool Y7>() { return interp_op_abcd<Mem, X7, Y7>; }, 0xC100);
constexpr auto sbcd_records = bcd_pair_list([]<bool Mem, bool X7, bool Y7>() { return interp_op_sbcd<Mem, X7, Y7>; }, 0x8100);

// Dn 6; memory 8 plus the byte operand's time.
constexpr auto nbcd_records = [] {
    InterpRecordList<10> list;
    interp_for_each_ea(interp_data_alterable_byte, [&]<InterpEa M>() {
        list.add_ea(interp_op_nbcd<M>, 0x4800, M, M == InterpEa::Dn ? 6 : 8 + interp_ea_time(M, 1));
    });
    return list;
}();

}  // namespace

std::span<const OpcodeRecord> interp_records_abcd() { return abcd_records.span(); }
std::span<const OpcodeRecord> interp_records_sbcd() { return sbcd_records.span(); }
std::span<const OpcodeRecord> interp_records_nbcd() { return nbcd_records.span(); }
