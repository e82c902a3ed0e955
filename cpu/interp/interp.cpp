// Interpreter core: the execution loop, reset, the status register, interrupts and the
// MC68000 exception frame (PC long, then SR word: six bytes), all on cpu_state.
#include "cpu/interp/interp.h"

#include "cpu/interp/interp_ops.h"
#include "cpu/interp/interp_table.h"

// The one register record of the program: the interpreter's, the dispatcher's and translated
// code's.
CpuState cpu_state;

Interp interp;

namespace {


// MC68000 exception processing times by vector (M68000 User's Manual, exception times).
void set_68000_exception_cycles() {
    for (int v = 0; v < 256; v++) interp.interp_exception_cycles[v] = 4;
    interp.interp_exception_cycles[0] = 40;                                     // reset
    interp.interp_exception_cycles[2] = interp.interp_exception_cycles[3] = 50;        // bus, address error
    interp.interp_exception_cycles[4] = 34;                                     // illegal instruction
    interp.interp_exception_cycles[5] = 38;                                     // zero divide
    interp.interp_exception_cycles[6] = 40;                                     // CHK
    interp.interp_exception_cycles[7] = 34;                                     // TRAPV
    interp.interp_exception_cycles[8] = 34;                                     // privilege violation
    interp.interp_exception_cycles[9] = 34;                                     // trace
    interp.interp_exception_cycles[10] = interp.interp_exception_cycles[11] = 34;      // line A, line F
    interp.interp_exception_cycles[15] = 44;                                    // uninitialised interrupt
    for (int v = 24; v <= 31; v++) interp.interp_exception_cycles[v] = 44;     // spurious, autovectors
    for (int v = 32; v <= 47; v++) interp.interp_exception_cycles[v] = 34;     // TRAP #0-15
}

// Supervisor mode: the user stack pointer goes to other_sp and A7 becomes the SSP.
void enter_supervisor() {
    CpuState& c = cpu_state;
    if (c.s) return;
    const uint32_t usp = c.a[7];
    c.a[7] = c.other_sp;
    c.other_sp = usp;
    c.s = 1;
}

// The interpreter's own interrupt of level `level` (interp_set_irq): the acknowledge clears
// the request and costs the autovector's 44 cycles.
void take_interrupt(uint32_t level) {
    cpu_state.pc = interp_interrupt_entry(int(level), InterpZeroAutovector::Vector15);
    interp.interp_cycles_left -= interp.interp_exception_cycles[24 + level];
    interp.interp_cpu.irq = 0;
}

void check_interrupts() {
    InterpCpu& c = interp.interp_cpu;
    if (c.nmi) {
        c.nmi = 0;
        take_interrupt(7);
    } else if (c.irq > uint32_t(cpu_state.int_mask) << 8) {
        take_interrupt(c.irq >> 8);
    }
}

// An instruction exception: the instruction costs exactly the exception's time, once the
// loop has subtracted its table cycles. The interrupt mask is not changed.
void instruction_exception(uint32_t vector, uint32_t pushed_pc) {
    cpu_state.pc = interp_exception_entry(vector, pushed_pc);
    interp.interp_cycles_left +=
        int32_t(interp.interp_cycle_tables[interp.interp_cpu.opcode & 0xFFFF]) - interp.interp_exception_cycles[vector];
}

}  // namespace

uint32_t interp_exception_entry(uint32_t vector, uint32_t return_address) {
    const uint32_t sr = cpu_compose_sr();
    enter_supervisor();
    cpu_state.t = 0;
    interp_push32(return_address);
    interp_push16(sr);
    return interp_mem_read<4>(vector * 4);
}

uint32_t interp_interrupt_entry(int level, InterpZeroAutovector zero) {
    uint32_t target = interp_exception_entry(24 + uint32_t(level), cpu_state.pc);
    if (target == 0 && zero == InterpZeroAutovector::Vector15) target = interp_mem_read<4>(15 * 4);
    cpu_state.int_mask = uint8_t(level);
    cpu_state.stopped = 0;
    return target;
}

void interp_set_sr(uint32_t value) {
    cpu_split_sr(uint16_t(value & interp.interp_cpu.sr_valid));
    interp.interp_cpu.sr_written = 1;
    check_interrupts();
}

void interp_exception_illegal() { instruction_exception(4, interp.interp_cpu.instr_pc); }
void interp_exception_line_f() { instruction_exception(11, interp.interp_cpu.instr_pc); }
void interp_exception_privilege() { instruction_exception(8, interp.interp_cpu.instr_pc); }
void interp_exception_trap(uint32_t vector) { instruction_exception(vector, cpu_state.pc); }
void interp_exception_line_a() { instruction_exception(10, interp.interp_cpu.instr_pc); }

void interp_init() {
    if (interp.table_built) return;
    interp.table_built = true;
    interp_build_opcode_table();
}

void interp_set_cpu_type(int type) {
    if (type != INTERP_CPU_68000) return;  // the 68000 is the only class this program runs
    interp.interp_cpu.addr_mask = INTERP_ADDR_MASK;
    interp.interp_cpu.sr_valid = 0xA71F;
    set_68000_exception_cycles();
}

void interp_reset() {
    CpuState& c = cpu_state;
    c.stopped = 0;
    interp.interp_cycles_left = 0;
    c.t = 0;
    c.int_mask = 7;
    interp.interp_cpu.irq = 0;
    enter_supervisor();
    c.a[7] = interp_mem_read<4>(0);
    c.pc = interp_mem_read<4>(4);
    interp.interp_cpu.reset_due = interp.interp_exception_cycles[0];
}

int32_t interp_take_reset_cycles() {
    const int32_t due = interp.interp_cpu.reset_due;
    interp.interp_cpu.reset_due = 0;
    return due;
}

int32_t interp_execute(int32_t cycles) {
    CpuState& c = cpu_state;
    const int32_t reset_cycles = interp_take_reset_cycles();
    if (reset_cycles != 0) {
        cycles -= reset_cycles;
        if (cycles <= 0) return reset_cycles;
    }
    interp.interp_cycles_left = cycles;
    interp.requested = cycles;
    check_interrupts();
    if (c.stopped) {
        interp.interp_cycles_left = 0;
        return interp.requested + reset_cycles;
    }
    do {
        const uint32_t pc = c.pc;
        const uint32_t op = interp_read<2>(pc & INTERP_ADDR_MASK);
        interp.interp_cpu.instr_pc = pc;
        interp.interp_cpu.opcode = op;
        c.pc = pc + 2;
        interp.interp_opcode_table[op]();
        interp.interp_cycles_left -= interp.interp_cycle_tables[op];
    } while (interp.interp_cycles_left > 0);
    return interp.requested - interp.interp_cycles_left + reset_cycles;
}

void interp_set_irq(int level) {
    InterpCpu& c = interp.interp_cpu;
    uint32_t irq = uint32_t(level & 7) << 8;
    if (irq == 0x700 && c.irq != 0x700) c.nmi = 1;
    c.irq = irq;
}

uint32_t interp_get_reg(int id) {
    const CpuState& c = cpu_state;
    if (id >= 0 && id < 8) return c.d[id];
    if (id >= 8 && id < 16) return c.a[id - 8];
    switch (id) {
    case INTERP_REG_PC: return c.pc;
    case INTERP_REG_SR: return cpu_compose_sr();
    case INTERP_REG_SP: return c.a[7];
    case INTERP_REG_USP: return c.s ? c.other_sp : c.a[7];
    case INTERP_REG_SSP: return c.s ? c.a[7] : c.other_sp;
    }
    return 0;
}

void interp_set_reg(int id, uint32_t value) {
    CpuState& c = cpu_state;
    if (id >= 0 && id < 8) { c.d[id] = value; return; }
    if (id >= 8 && id < 16) { c.a[id - 8] = value; return; }
    switch (id) {
    case INTERP_REG_PC: c.pc = value; break;
    case INTERP_REG_SR: cpu_set_sr_fields(uint16_t(value & interp.interp_cpu.sr_valid)); break;
    case INTERP_REG_SP: c.a[7] = value; break;
    case INTERP_REG_USP: (c.s ? c.other_sp : c.a[7]) = value; break;
    case INTERP_REG_SSP: (c.s ? c.a[7] : c.other_sp) = value; break;
    }
}
