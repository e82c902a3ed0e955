// The 68000's state as translated code, the interpreter and the dispatcher all see it:
// registers, condition codes as bytes, the cycle counter and the slice's budget. Host functions
// raise exceptions 5, 8 and 11 only; the interpreter raises the others. No trace, bus or
// address errors.
#pragma once
#include <cstddef>
#include <cstdint>

struct StateStream;

// One record, little-endian on the host; a version-1 save state stores its 104 bytes as they are.
struct CpuState {
    uint32_t d[8];          // D0-D7
    uint32_t a[8];          // A0-A7; A7 is always the active stack pointer
    uint32_t pc;            // 24 significant bits: where the next host function is entered
    uint32_t other_sp;      // inactive stack pointer: USP while s = 1, SSP while s = 0
    uint8_t x, n, z, v, c;  // condition codes, 0 or 1 (SR bits 4-0)
    uint8_t s;              // SR bit 13, supervisor
    uint8_t t;              // SR bit 15, trace: kept, never acted on
    uint8_t int_mask;       // SR bits 10-8, 0-7
    uint8_t stopped;        // 1 while STOP waits for an interrupt
    uint8_t fallback;       // host function asks for the instruction at pc to be interpreted
    uint8_t reserved[6];    // zero
    int64_t cycles;         // cycles run since recomp_start
    int64_t budget;         // host functions leave at their next budget test once cycles >= budget
};
static_assert(sizeof(CpuState) == 104);
static_assert(offsetof(CpuState, a) == 32);
static_assert(offsetof(CpuState, pc) == 64);
static_assert(offsetof(CpuState, other_sp) == 68);
static_assert(offsetof(CpuState, x) == 72);
static_assert(offsetof(CpuState, c) == 76);
static_assert(offsetof(CpuState, s) == 77);
static_assert(offsetof(CpuState, t) == 78);
static_assert(offsetof(CpuState, int_mask) == 79);
static_assert(offsetof(CpuState, stopped) == 80);
static_assert(offsetof(CpuState, fallback) == 81);
static_assert(offsetof(CpuState, cycles) == 88);
static_assert(offsetof(CpuState, budget) == 96);

// Defined with the interpreter (cpu/interp/interp.cpp), which works on it directly.
extern CpuState cpu_state;

// Register numbers of cpu_get_reg/cpu_set_reg: 0-7 D0-D7, 8-15 A0-A7 (15 = active SP), 16 PC,
// 17 (and above) SR.
enum : int { CPU_REG_PC = 16, CPU_REG_SR = 17 };

// The condition-code register as five bits, 000XNZVC, from and into any record with the flag
// bytes x, n, z, v, c: cpu_state, or a host function's own copy of the flags.
template<class Flags> inline uint32_t cpu_ccr(const Flags& f)
{
    return uint32_t(f.x << 4 | f.n << 3 | f.z << 2 | f.v << 1 | f.c);
}
template<class Flags> inline void cpu_set_ccr(Flags& f, uint32_t ccr)
{
    f.x = (ccr >> 4) & 1;
    f.n = (ccr >> 3) & 1;
    f.z = (ccr >> 2) & 1;
    f.v = (ccr >> 1) & 1;
    f.c = ccr & 1;
}

// Status register: T<<15 | S<<13 | mask<<8 | the CCR.
inline uint16_t cpu_compose_sr()
{
    const CpuState& c = cpu_state;
    return uint16_t(c.t << 15 | c.s << 13 | (c.int_mask & 7) << 8 | cpu_ccr(c));
}
// Takes bits 15, 13, 10-8 and 4-0, leaving the stack pointers alone: for values whose stack
// pointers are already in place.
inline void cpu_set_sr_fields(uint16_t sr)
{
    CpuState& c = cpu_state;
    c.t = (sr >> 15) & 1;
    c.s = (sr >> 13) & 1;
    c.int_mask = (sr >> 8) & 7;
    cpu_set_ccr(c, sr);
}
// The same fields; a change of S first exchanges A7 and other_sp, so A7 stays the active one.
inline void cpu_split_sr(uint16_t sr)
{
    CpuState& c = cpu_state;
    if (((sr >> 13) & 1) != c.s) {
        uint32_t a7 = c.a[7];
        c.a[7] = c.other_sp;
        c.other_sp = a7;
    }
    cpu_set_sr_fields(sr);
}

// Accessors for the host (hooks, harness, sound log).
uint32_t cpu_get_reg(int number);
void cpu_set_reg(int number, uint32_t value);
// RTS on behalf of a hook that replaces a game routine: pc = (A7).l & $FFFFFF, A7 += 4.
void cpu_return_from_subroutine();

// Exception entry for host functions (zero divide 5, privilege 8, line F 11): stacks PC and SR
// in supervisor mode (interp_exception_entry) and takes the handler from the game's vector
// table, whole; 34 cycles.
void cpu_raise_exception(int vector, uint32_t return_address);

// The CPU section of a save state, in either direction. A read takes the section only when all
// of it is there (and, for a version-1 record, sane), else fails the stream.
void cpu_state_transfer(StateStream& stream);
