#include "cpu/cpu.h"

#include "chipset/bus.h"
#include "chipset/cpu_tie.h"
#include "chipset/custom.h"
#include "cpu/cpu_state.h"
#include "cpu/interp/interp.h"
#include "cpu/recomp/code_image.h"
#include "cpu/recomp/hooks.h"
#include "cpu/recomp/recomp_runtime.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// The dispatcher's own state between calls.
struct Dispatcher {
    int64_t slice_start_cycles;   // cycles when the current cpu_run call began
    // Until the first recomp_start the interpreter has no table and there is no program: the
    // CPU then sits idle, spending each slice as a stopped one does.
    bool started;
    // True while interpreted instructions run: cpu_state.pc then points past the words already
    // fetched, and the instruction's own address is interp.interp_cpu.instr_pc.
    bool interpreting;
    int stall_messages;           // hook-chain messages printed so far
};
Dispatcher dispatcher = {0, false, false, 0};

constexpr uint32_t CHIP_PC_LIMIT = 0xFFFFF;      // code above chip RAM always runs interpreted
constexpr int32_t INTERRUPT_CYCLES = 44;          // MC68000 autovector interrupt acknowledge
// Dispatch steps in a row that add no cycles (hooks moving the PC from hooked code to hooked
// code) before the slice is given up: hooks cost nothing, so such a chain would never end.
constexpr int STALL_LIMIT = 64;
constexpr int STALL_MESSAGE_CAP = 8;

// Level-n autovector interrupt: SR and PC stacked in supervisor mode, handler from the low 24
// bits of the long at $60 + 4n, taken as it stands even when it is 0.
void take_interrupt(int level)
{
    CpuState& c = cpu_state;
    c.pc = interp_interrupt_entry(level, InterpZeroAutovector::AsIs) & 0xFFFFFF;
    c.cycles += INTERRUPT_CYCLES;
}

// True when the dispatcher has work at pc (a chip-RAM address) before anything runs there: a
// hook flag, or a host function of some image with an entry for it.
bool dispatcher_stops_at(uint32_t pc)
{
    if (recomp_hooks.hook_flags[pc >> 1]) return true;
    uint32_t page = pc >> 8;
    for (int i = 0; i < recomp_images.page_image_count[page]; i++) {
        const CodeImageState& state = recomp_images.code_image_states[recomp_images.page_images[page][i]];
        uint32_t offset = pc - state.load_address;
        if (offset < state.length && state.slots[offset / 2].function) return true;
    }
    return false;
}

// Interpreted instructions from pc, with no copy of the registers: the interpreter works on
// cpu_state. The first always runs; the next ones only while the dispatcher would pick the
// interpreter for them without looking at anything else: cycles below the budget (every change
// of the interrupt level calls cpu_yield, which lowers it), no SR write (mask, STOP), and no
// hook or host function at the new pc. The first call after interp_reset runs nothing and
// only charges the reset's cycles.
void interpret()
{
    CpuState& c = cpu_state;
    if (int32_t reset = interp_take_reset_cycles()) {
        c.cycles += reset;
        return;
    }
    interp.interp_cpu.sr_written = 0;
    dispatcher.interpreting = true;
    for (;;) {
        recomp_note_interpreted(c.pc);
        c.cycles += interp_step();
        c.pc &= 0xFFFFFF;
        if (c.cycles >= c.budget || interp.interp_cpu.sr_written) break;
        if (c.pc <= CHIP_PC_LIMIT && dispatcher_stops_at(c.pc)) break;
    }
    dispatcher.interpreting = false;
}

// Runs the first verified host function that covers pc; false when none may run.
bool run_translated()
{
    CpuState& c = cpu_state;
    uint32_t page = c.pc >> 8;
    for (int i = 0; i < recomp_images.page_image_count[page]; i++) {
        CodeImageState& state = recomp_images.code_image_states[recomp_images.page_images[page][i]];
        uint32_t offset = c.pc - state.load_address;
        if (offset >= state.length) continue;
        const CodeSlot& slot = state.slots[offset / 2];
        if (!slot.function) continue;
        recomp_validate_group(slot.group);
        if (recomp_images.code_groups[slot.group].unverified != 0) continue;
        slot.function();
        // A host function without an entry for pc, or one at an instruction it does not
        // translate, asks for that instruction to be interpreted.
        if (c.fallback) interpret();
        return true;
    }
    return false;
}

// Runs code at pc: the hook, a host function or interpreted instructions.
void dispatch_step()
{
    CpuState& c = cpu_state;
    c.fallback = 0;
    if (c.pc > CHIP_PC_LIMIT) {
        interpret();
        return;
    }
    if (recomp_hooks.hook_flags[c.pc >> 1] && recomp_hooks.hook_callback) {
        uint32_t hooked = c.pc;
        recomp_hooks.hook_callback(hooked);
        if (c.pc != hooked) return;   // the hook returned from or jumped out of the routine
    }
    if (!run_translated()) interpret();
}

void report_stall()
{
    if (dispatcher.stall_messages >= STALL_MESSAGE_CAP) return;
    dispatcher.stall_messages++;
    std::fprintf(stderr, "[recomp] no progress at $%06X: hooks keep moving the program counter; slice ended\n",
                 cpu_state.pc);
}

}  // namespace

void recomp_start(uint32_t start_pc, uint32_t stack_pointer)
{
    interp_init();
    interp_set_cpu_type(INTERP_CPU_68000);
    interp_reset();
    interp.interp_cpu.irq = interp.interp_cpu.nmi = 0;   // interrupts are the dispatcher's
    dispatcher.started = true;
    std::memset(&cpu_state, 0, sizeof cpu_state);
    cpu_state.s = 1;
    cpu_state.int_mask = 7;
    cpu_state.a[7] = stack_pointer;
    cpu_state.pc = start_pc;
    std::string message;
    recomp_load_images(message);
    if (!message.empty()) std::fprintf(stderr, "[recomp] %s\n", message.c_str());
}

void cpu_run(int32_t n)
{
    CpuState& c = cpu_state;
    dispatcher.slice_start_cycles = c.cycles;
    int64_t end = c.cycles + n;
    if (!dispatcher.started) {
        c.cycles = std::max(c.cycles, end);
        return;
    }
    int stalled = 0;
    while (c.cycles < end) {
        c.budget = end;
        int64_t before = c.cycles;
        int level = chip_interrupt_level();
        if (level > c.int_mask) {
            take_interrupt(level);
        } else if (c.stopped) {
            c.cycles = end;   // STOP spends the rest of the slice
            return;
        }
        dispatch_step();
        if (c.cycles != before) {
            stalled = 0;
        } else if (++stalled >= STALL_LIMIT) {
            report_stall();
            c.cycles = end;
            return;
        }
    }
}

// The chipset's calls into the CPU (chipset/cpu_tie.h), in place before main wherever this file
// is linked: the chipset then runs this CPU in every raster line's slice.
const bool chip_cpu_installed = (chip_hooks.cpu = {cpu_run, cpu_yield, cpu_cycles_in_slice, cpu_pc}, true);

uint32_t cpu_pc() { return dispatcher.interpreting ? interp.interp_cpu.instr_pc : cpu_state.pc; }
void cpu_yield() { cpu_state.budget = cpu_state.cycles; }
int32_t cpu_cycles_in_slice()
{
    return int32_t(uint32_t(uint64_t(cpu_state.cycles) - uint64_t(dispatcher.slice_start_cycles)));
}
