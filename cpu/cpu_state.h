// The 68000's state as translated code and the dispatcher see it: registers, condition codes
// as bytes, the cycle counter and the slice's budget. Exceptions other than 5, 8, 11 and the
// interrupts are the interpreter's; no trace, bus or address errors.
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

extern CpuState cpu_state;

// Register numbers of cpu_get_reg/cpu_set_reg: 0-7 D0-D7, 8-15 A0-A7 (15 = active SP), 16 PC,
// 17 (and above) SR.
enum : int { CPU_REG_PC = 16, CPU_REG_SR = 17 };

// Status register: T<<15 | S<<13 | mask<<8 | X<<4 | N<<3 | Z<<2 | V<<1 | C.
uint16_t cpu_compose_sr();
// Takes bits 15, 13, 10-8 and 4-0; a change of S exchanges A7 and other_sp first.
void cpu_split_sr(uint16_t sr);
// The same fields without the exchange, for values whose stack pointers are already in place.
void cpu_set_sr_fields(uint16_t sr);

// Accessors for the host (hooks, harness, sound log).
uint32_t cpu_get_reg(int number);
void cpu_set_reg(int number, uint32_t value);
// RTS on behalf of a hook that replaces a game routine: pc = (A7).l & $FFFFFF, A7 += 4.
void cpu_return_from_subroutine();

// Exception processing, first half: SR composed, supervisor mode entered (A7 exchanged when S
// was 0), T cleared, then the return address and the old SR pushed. The mask is unchanged.
void cpu_push_exception_frame(uint32_t return_address);
// Exception entry for host functions (zero divide 5, privilege 8, line F 11): stacks PC and SR
// in supervisor mode and takes the handler from the game's vector table; 34 cycles.
void cpu_raise_exception(int vector, uint32_t return_address);

// The CPU section of a save state, in either direction. A read takes the section only when all
// of it is there (and, for a version-1 record, sane), else fails the stream.
void cpu_state_transfer(StateStream& stream);
