// Decimal arithmetic on packed BCD bytes: ABCD, SBCD, NBCD, by the rules of cpu/alu.h.
#include "cpu/interp/ops_alu.h"

namespace {

struct BcdAddOp { template<int S> static uint32_t run(uint32_t d, uint32_t s) { return cpu_abcd(cpu_state, d, s); } };
struct BcdSubOp { template<int S> static uint32_t run(uint32_t d, uint32_t s) { return cpu_sbcd(cpu_state, d, s); } };

}  // namespace

// ABCD/SBCD Dy,Dx and -(Ay),-(Ax), on bytes.
template<bool Memory, bool XA7, bool YA7> void interp_op_abcd() { interp_pair_op<BcdAddOp, 1, Memory, XA7, YA7>(); }
template<bool Memory, bool XA7, bool YA7> void interp_op_sbcd() { interp_pair_op<BcdSubOp, 1, Memory, XA7, YA7>(); }

// NBCD <ea>: nothing is written, not even to memory, when the result is the operand 0 with X
// clear.
template<InterpEa M> void interp_op_nbcd() {
    InterpOperand<M, 1> dst(interp_ry());
    uint32_t result;
    if (cpu_nbcd(cpu_state, dst.read(), result)) dst.write(result);
}

namespace {

// Dy,Dx (pattern registers) 6; -(Ay),-(Ax) (pattern memory) 18.
template<class H> constexpr auto bcd_pair_list(H h, InterpOp op, const char* registers, const char* memory) {
    InterpRecordList<5> list;
    list.add(h.template operator()<false, false, false>(), registers,
             {op, 1, interp_ry_operand(InterpEa::Dn), interp_rx_operand(InterpEa::Dn)}, 6);
    interp_add_pair_records(list, [&]<bool X7, bool Y7>() { return h.template operator()<true, X7, Y7>(); }, op, memory,
                            InterpEa::Pd, 1, 18);
    return list;
}
constexpr auto abcd_records = bcd_pair_list([]<bool Mem, bool X7, bool Y7>() { return interp_op_abcd<Mem, X7, Y7>; },
                                            InterpOp::Abcd, "1100 xxx1 0000 0yyy", "1100 xxx1 0000 1yyy");
constexpr auto sbcd_records = bcd_pair_list([]<bool Mem, bool X7, bool Y7>() { return interp_op_sbcd<Mem, X7, Y7>; },
                                            InterpOp::Sbcd, "1000 xxx1 0000 0yyy", "1000 xxx1 0000 1yyy");

// Dn 6; memory 8 plus the byte operand's time.
constexpr auto nbcd_records = [] {
    InterpRecordList<10> list;
    interp_for_each_ea(interp_data_alterable_byte, [&]<InterpEa M>() {
        list.add(interp_op_nbcd<M>, "0100 1000 00ee eeee", {InterpOp::Nbcd, 1, {}, interp_ea_operand(M)},
                 M == InterpEa::Dn ? 6 : 8 + interp_ea_time(M, 1));
    });
    return list;
}();

}  // namespace

std::span<const OpcodeRecord> interp_records_abcd() { return abcd_records.span(); }
std::span<const OpcodeRecord> interp_records_sbcd() { return sbcd_records.span(); }
std::span<const OpcodeRecord> interp_records_nbcd() { return nbcd_records.span(); }
