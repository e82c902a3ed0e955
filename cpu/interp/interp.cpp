// Interpreter core: the execution loop, reset, the status register, interrupts and the
// MC68000 exception frame (PC long, then SR word: six bytes).
#include "cpu/interp/interp.h"

#include "cpu/interp/interp_ops.h"
#include "cpu/interp/interp_table.h"

InterpCpu interp_cpu;
int32_t interp_cycles_left;
uint8_t interp_exception_cycles[256];

namespace {

int32_t requested;       // count asked of the current interp_execute call
bool table_built;

// MC68000 exception processing times by vector (M68000 User's Manual, exception times).
void set_68000_exception_cycles() {
    for (int v = 0; v < 256; v++) interp_exception_cycles[v] = 4;
    interp_exception_cycles[0] = 40;                                     // reset
    interp_exception_cycles[2] = interp_exception_cycles[3] = 50;        // bus, address error
    interp_exception_cycles[4] = 34;                                     // illegal instruction
    interp_exception_cycles[5] = 38;                                     // zero divide
    interp_exception_cycles[6] = 40;                                     // CHK
    interp_exception_cycles[7] = 34;                                     // TRAPV
    interp_exception_cycles[8] = 34;                                     // privilege violation
    interp_exception_cycles[9] = 34;                                     // trace
    interp_exception_cycles[10] = interp_exception_cycles[11] = 34;      // line A, line F
    interp_exception_cycles[15] = 44;                                    // uninitialised interrupt
    for (int v = 24; v <= 31; v++) interp_exception_cycles[v] = 44;     // spurious, autovectors
    for (int v = 32; v <= 47; v++) interp_exception_cycles[v] = 34;     // TRAP #0-15
}

// A7 goes to the slot of the current mode, then A7 comes from the SSP.
void enter_supervisor() {
    InterpCpu& c = interp_cpu;
    if (c.s) c.ssp = c.a[7]; else c.usp = c.a[7];
    c.s = 4;
    c.a[7] = c.ssp;
}

void push_frame(uint32_t pc, uint32_t sr) {
    interp_push32(pc);
    interp_push16(sr);
}

// Interrupt of level `level`, autovectored; an autovector holding 0 is replaced by vector 15.
void take_interrupt(uint32_t level) {
    InterpCpu& c = interp_cpu;
    uint32_t sr = interp_get_sr();
    c.t = 0;
    enter_supervisor();
    c.mask = level << 8;
    uint32_t vector = 24 + level;
    uint32_t target = interp_mem_read<4>(vector * 4);
    if (target == 0) target = interp_mem_read<4>(15 * 4);
    push_frame(c.pc, sr);
    c.pc = target;
    interp_cycles_left -= interp_exception_cycles[vector];
    c.irq = 0;
    c.stopped = 0;
}

void check_interrupts() {
    InterpCpu& c = interp_cpu;
    if (c.nmi) {
        c.nmi = 0;
        take_interrupt(7);
    } else if (c.irq > c.mask) {
        take_interrupt(c.irq >> 8);
    }
}

// An instruction exception: the instruction costs exactly the exception's time, once the
// loop has subtracted its table cycles. The interrupt mask is not changed.
void instruction_exception(uint32_t vector, uint32_t pushed_pc) {
    InterpCpu& c = interp_cpu;
    uint32_t sr = interp_get_sr();
    c.t = 0;
    enter_supervisor();
    push_frame(pushed_pc, sr);
    c.pc = interp_mem_read<4>(vector * 4);
    interp_cycles_left += int32_t(interp_cycle_tables[c.opcode & 0xFFFF]) - interp_exception_cycles[vector];
}

// Splits an SR value into the fields, leaving A7 and the stack slots alone.
void split_sr(uint32_t value) {
    InterpCpu& c = interp_cpu;
    value &= c.sr_valid;
    c.t = value & 0x8000;
    c.s = (value >> 11) & 4;
    c.mask = value & 0x700;
    interp_set_ccr(value);
}

}  // namespace

uint32_t interp_get_sr() {
    const InterpCpu& c = interp_cpu;
    return c.t | (c.s << 11) | c.mask | ((c.x >> 4) & 0x10) | ((c.n >> 4) & 8) | (c.nz == 0 ? 4 : 0) |
           ((c.v >> 6) & 2) | ((c.c >> 8) & 1);
}

void interp_set_sr(uint32_t value) {
    InterpCpu& c = interp_cpu;
    if (c.s) c.ssp = c.a[7]; else c.usp = c.a[7];
    split_sr(value);
    c.a[7] = c.s ? c.ssp : c.usp;
    check_interrupts();
}

void interp_exception_illegal() { instruction_exception(4, interp_cpu.instr_pc); }
void interp_exception_line_f() { instruction_exception(11, interp_cpu.instr_pc); }
void interp_exception_privilege() { instruction_exception(8, interp_cpu.instr_pc); }
void interp_exception_trap(uint32_t vector) { instruction_exception(vector, interp_cpu.pc); }
void interp_exception_line_a() { instruction_exception(10, interp_cpu.instr_pc); }

void interp_init() {
    if (table_built) return;
    table_built = true;
    interp_build_opcode_table();
}

void interp_set_cpu_type(int type) {
    if (type != INTERP_CPU_68000) return;  // the 68000 is the only class this program runs
    interp_cpu.addr_mask = INTERP_ADDR_MASK;
    interp_cpu.sr_valid = 0xA71F;
    set_68000_exception_cycles();
}

void interp_reset() {
    InterpCpu& c = interp_cpu;
    c.stopped = 0;
    interp_cycles_left = 0;
    c.t = 0;
    c.mask = 0x700;
    c.irq = 0;
    enter_supervisor();
    c.a[7] = interp_mem_read<4>(0);
    c.pc = interp_mem_read<4>(4);
    c.reset_due = interp_exception_cycles[0];
}

int32_t interp_execute(int32_t cycles) {
    InterpCpu& c = interp_cpu;
    int32_t reset_cycles = 0;
    if (c.reset_due != 0) {
        reset_cycles = c.reset_due;
        c.reset_due = 0;
        cycles -= reset_cycles;
        if (cycles <= 0) return reset_cycles;
    }
    interp_cycles_left = cycles;
    requested = cycles;
    check_interrupts();
    if (c.stopped) {
        interp_cycles_left = 0;
        return requested + reset_cycles;
    }
    do {
        c.instr_pc = c.pc;
        const uint32_t op = interp_read16(c.pc & INTERP_ADDR_MASK);
        c.opcode = op;
        c.pc += 2;
        interp_opcode_table[op]();
        interp_cycles_left -= interp_cycle_tables[op];
    } while (interp_cycles_left > 0);
    return requested - interp_cycles_left + reset_cycles;
}

void interp_set_irq(int level) {
    InterpCpu& c = interp_cpu;
    uint32_t irq = uint32_t(level & 7) << 8;
    if (irq == 0x700 && c.irq != 0x700) c.nmi = 1;
    c.irq = irq;
}

uint32_t interp_get_reg(int id) {
    const InterpCpu& c = interp_cpu;
    if (id >= 0 && id < 8) return c.d[id];
    if (id >= 8 && id < 16) return c.a[id - 8];
    switch (id) {
    case INTERP_REG_PC: return c.pc;
    case INTERP_REG_SR: return interp_get_sr();
    case INTERP_REG_SP: return c.a[7];
    case INTERP_REG_USP: return c.s ? c.usp : c.a[7];
    case INTERP_REG_SSP: return c.s ? c.a[7] : c.ssp;
    }
    return 0;
}

void interp_set_reg(int id, uint32_t value) {
    InterpCpu& c = interp_cpu;
    if (id >= 0 && id < 8) { c.d[id] = value; return; }
    if (id >= 8 && id < 16) { c.a[id - 8] = value; return; }
    switch (id) {
    case INTERP_REG_PC: c.pc = value; break;
    case INTERP_REG_SR: split_sr(value); break;
    case INTERP_REG_SP: c.a[7] = value; break;
    case INTERP_REG_USP: (c.s ? c.usp : c.a[7]) = value; break;
    case INTERP_REG_SSP: (c.s ? c.a[7] : c.ssp) = value; break;
    }
}
