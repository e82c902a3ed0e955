/*
 * Masks each 32-bit operand to its named width and passes it to the alu templates working on the
 * shared cpu_state, so the condition codes land where the interpreter keeps them. CMP, SUB and NEG
 * hand cpu_sub the destination first and the source second. The status register goes through
 * cpu_compose_sr and cpu_split_sr.
 */
#include "cpu/recomp/recomp_runtime.h"

#include "cpu/alu.h"
#include "cpu/cpu_state.h"

// Operands arrive as 32-bit values; each routine takes the width it names.
void recomp_cmp_b(uint32_t src, uint32_t dst) { cpu_sub<1, CpuCarry::Compare>(cpu_state, dst & 0xFF, src & 0xFF); }
uint32_t recomp_cmp_w(uint32_t src, uint32_t dst)
{
    return cpu_sub<2, CpuCarry::Compare>(cpu_state, dst & 0xFFFF, src & 0xFFFF);
}

uint32_t recomp_add_b(uint32_t a, uint32_t b) { return cpu_add<1>(cpu_state, a & 0xFF, b & 0xFF); }
uint32_t recomp_add_w(uint32_t a, uint32_t b) { return cpu_add<2>(cpu_state, a & 0xFFFF, b & 0xFFFF); }

uint32_t recomp_sub_b(uint32_t src, uint32_t dst) { return cpu_sub<1>(cpu_state, dst & 0xFF, src & 0xFF); }
uint32_t recomp_sub_w(uint32_t src, uint32_t dst) { return cpu_sub<2>(cpu_state, dst & 0xFFFF, src & 0xFFFF); }

// SUBX: Z is only ever cleared, so a multi-precision chain tests zero over all its longs.
uint32_t recomp_subx_l(uint32_t src, uint32_t dst) { return cpu_sub<4, CpuCarry::Extend>(cpu_state, dst, src); }

uint32_t recomp_neg_w(uint32_t value) { return cpu_sub<2>(cpu_state, 0, value & 0xFFFF); }

uint32_t recomp_lsl_w(uint32_t value, uint32_t count)
{
    return cpu_shift<CpuShift::Ls, true, 2>(cpu_state, value & 0xFFFF, count);
}
uint32_t recomp_lsl_l(uint32_t value, uint32_t count) { return cpu_shift<CpuShift::Ls, true, 4>(cpu_state, value, count); }
uint32_t recomp_asl_w(uint32_t value, uint32_t count)
{
    return cpu_shift<CpuShift::As, true, 2>(cpu_state, value & 0xFFFF, count);
}

uint32_t recomp_get_sr() { return cpu_compose_sr(); }
// Only the low 16 bits reach cpu_split_sr; higher bits of value are dropped.
void recomp_set_sr(uint32_t value) { cpu_split_sr(uint16_t(value)); }

uint32_t recomp_pop32()
{
    // The read uses A7 before the increment, so the long comes from the old stack top.
    uint32_t value = recomp_read32(cpu_state.a[7]);
    cpu_state.a[7] += 4;
    return value;
}
