// Table-driven MC68000 interpreter: one handler call per instruction through a 65,536-entry
// table, MC68000 exception frames and times. No trace, bus or address errors, no prefetch queue.
// It works on the one register record that translated code and the dispatcher use, cpu_state
// (cpu/cpu_state.h): registers, flag bytes, S, T, mask and the stopped byte live only there.
#pragma once
#include <cstdint>

#include "chipset/cpu_tie.h"
#include "cpu/cpu_state.h"
#include "cpu/interp/interp_records.h"

// What the interpreter keeps beside the registers.
struct InterpCpu {
    // opcode and instr_pc are written together before every handler, which reads opcode back
    // at once: kept apart, the two writes stay two plain stores the read is forwarded from, not
    // one merged vector store it would wait behind.
    uint32_t opcode;      // opcode word of the current instruction
    uint32_t irq;         // pending interrupt level times 256 (interp_set_irq)
    uint32_t instr_pc;    // address of the instruction being executed
    uint32_t nmi;         // level 7 raised from below 7, not yet taken
    uint32_t addr_mask;   // 0xFFFFFF: 24-bit address bus
    uint32_t sr_valid;    // 0xA71F: SR bits that exist on the 68000
    int32_t reset_due;    // reset exception cycles still to be charged
    uint32_t sr_written;  // set by every SR write (mask, S, STOP); cleared by whoever watches it
};

// The interpreter's state beside the registers, and its tables (built once by interp_init).
struct Interp {
    InterpCpu interp_cpu;
    // Cycles still to run in the current request; handlers lower it for data-dependent costs.
    int32_t interp_cycles_left;
    int32_t requested;     // count asked of the current interp_execute call
    bool table_built;
    // The opcode table: a handler and a base cycle count per opcode word.
    InterpHandler interp_opcode_table[65536];
    uint8_t interp_cycle_tables[65536];
    uint8_t interp_exception_cycles[256];   // 68000 exception times by vector number
    // All records in mask-group order, ended by an all-zero record.
    OpcodeRecord interp_opcode_records[INTERP_MAX_RECORDS + 1];
    size_t interp_record_count;
};
extern Interp interp;

// The 68000's 24 address lines. It is the only processor class configured, so handlers mask
// with this constant; interp.interp_cpu.addr_mask holds the same value.
constexpr uint32_t INTERP_ADDR_MASK = 0xFFFFFF;

// Register ids of interp_get_reg / interp_set_reg.
enum InterpReg : int {
    INTERP_REG_D0 = 0,    // 0-7: D0-D7
    INTERP_REG_A0 = 8,    // 8-15: A0-A7 (15 = active stack pointer)
    INTERP_REG_PC = 16,
    INTERP_REG_SR = 17,   // write: no stack pointer moves, no interrupt check
    INTERP_REG_SP = 18,   // active stack pointer (A7)
    INTERP_REG_USP = 19,  // other_sp in supervisor mode, else A7
    INTERP_REG_SSP = 20,  // A7 in supervisor mode, else other_sp
};

// Processor class numbers of interp_set_cpu_type.
constexpr int INTERP_CPU_68000 = 1;

// Set-up: builds the opcode table once per process; selects the processor; processor reset.
void interp_init();
void interp_set_cpu_type(int type);
void interp_reset();

// Runs instructions until at least `cycles` are used; returns the cycles used.
int32_t interp_execute(int32_t cycles);
// Pending interrupt level 0-7 (autovectored), taken by interp_execute and SR writes.
void interp_set_irq(int level);

uint32_t interp_get_reg(int id);
void interp_set_reg(int id, uint32_t value);

// ---- The dispatcher's entry: single instructions on cpu_state ----

// The cycles of a reset not yet charged (40 after interp_reset, else 0), now counted as spent.
int32_t interp_take_reset_cycles();

// Runs the instruction at cpu_state.pc exactly as interp_execute(1) would (so no idle-loop
// skip) and returns its cycles. No reset is due and the CPU is not stopped.
inline int32_t interp_step()
{
    CpuState& c = cpu_state;
    const uint32_t pc = c.pc;
    const uint32_t op = interp_read<2>(pc & INTERP_ADDR_MASK);
    interp.interp_cpu.instr_pc = pc;
    interp.interp_cpu.opcode = op;
    c.pc = pc + 2;
    interp.interp_cycles_left = 1;
    interp.interp_opcode_table[op]();
    return 1 - interp.interp_cycles_left + interp.interp_cycle_tables[op];
}

// ---- Exception processing on cpu_state ----
// The one exception entry of the program: the interpreter's exceptions and interrupts, the
// dispatcher's interrupts and the exceptions of host functions all go through it.

// SR composed (old S and T), supervisor mode entered (A7 and other_sp exchanged when S was 0),
// T cleared, then the return address (long) and the composed SR (word) pushed: the MC68000's
// short frame. The mask is unchanged. Returns the long at vector * 4, whole.
uint32_t interp_exception_entry(uint32_t vector, uint32_t return_address);

// What an autovector holding 0 means: the interpreter's own interrupts take the uninitialised-
// interrupt vector 15 instead; the dispatcher's take the 0 as it stands.
enum class InterpZeroAutovector : uint8_t { Vector15, AsIs };

// Interrupt acknowledge of `level` (1-7): the exception entry with cpu_state.pc through
// autovector 24 + level, then mask = level and the stopped state cleared. Returns the
// handler's address (no cycles charged: each caller counts the 44 its own way).
uint32_t interp_interrupt_entry(int level, InterpZeroAutovector zero);
