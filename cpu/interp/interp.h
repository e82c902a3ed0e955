// Table-driven MC68000 interpreter: one handler call per instruction through a 65,536-entry
// table, MC68000 exception frames and times. No trace, bus or address errors, no prefetch queue.
#pragma once
#include <cstdint>

// The processor record. Flags are kept raw: see each field; the SR is never stored as a word.
struct InterpCpu {
    uint32_t d[8];       // D0-D7
    uint32_t a[8];       // A0-A7; A7 is the active stack pointer
    uint32_t instr_pc;   // address of the instruction being executed
    uint32_t pc;         // during a handler: past the words already fetched
    uint32_t usp, ssp;   // stack-pointer slots; the active mode's slot is stale
    uint32_t opcode;     // opcode word of the current instruction
    uint32_t t;          // SR bit 15 (T): 0x8000 or 0; stacked, never acted on
    uint32_t s;          // SR bit 13 (S): 4 in supervisor mode, 0 in user mode
    uint32_t x;          // X in bit 8
    uint32_t n;          // N in bit 7
    uint32_t nz;         // Z is set exactly when this is 0
    uint32_t v;          // V in bit 7
    uint32_t c;          // C in bit 8
    uint32_t mask;       // interrupt mask (SR bits 10-8) times 256
    uint32_t irq;        // pending interrupt level times 256
    uint32_t stopped;    // 1 while stopped by STOP
    uint32_t addr_mask;  // 0xFFFFFF: 24-bit address bus
    uint32_t sr_valid;   // 0xA71F: SR bits that exist on the 68000
    int32_t reset_due;   // reset exception cycles still to be charged
    uint32_t nmi;        // level 7 raised from below 7, not yet taken
};

extern InterpCpu interp_cpu;
// Cycles still to run in the current interp_execute call; handlers lower it for data-dependent costs.
extern int32_t interp_cycles_left;

// Register ids of interp_get_reg / interp_set_reg.
enum InterpReg : int {
    INTERP_REG_D0 = 0,    // 0-7: D0-D7
    INTERP_REG_A0 = 8,    // 8-15: A0-A7 (15 = active stack pointer)
    INTERP_REG_PC = 16,
    INTERP_REG_SR = 17,   // write: no stack pointer moves, no interrupt check
    INTERP_REG_SP = 18,   // active stack pointer (A7)
    INTERP_REG_USP = 19,  // the usp slot in supervisor mode, else A7
    INTERP_REG_SSP = 20,  // A7 in supervisor mode, else the ssp slot
};

// Processor class numbers of interp_set_cpu_type.
constexpr int INTERP_CPU_68000 = 1;

// Set-up: builds the opcode table once per process; selects the processor; processor reset.
void interp_init();
void interp_set_cpu_type(int type);
void interp_reset();

// Runs instructions until at least `cycles` are used; returns the cycles used.
int32_t interp_execute(int32_t cycles);
// Pending interrupt level 0-7 (autovectored).
void interp_set_irq(int level);

uint32_t interp_get_reg(int id);
void interp_set_reg(int id, uint32_t value);
