// A host function's frame: the entry switch, the registers and flags in locals, the ways out,
// and the operands of its instructions.
#include "tools/translate/emitter.h"

#include <algorithm>
#include <cstdio>

// Formats into a 512-byte stack buffer with vsnprintf and returns it as a string, so any line
// longer than 511 characters comes back cut short.
std::string emit_format(const char* f, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, f);
    std::vsnprintf(buffer, sizeof buffer, f, args);
    va_end(args);
    return buffer;
}

namespace {

// (An)+ and -(An) step a byte operand of A7 by 2 to keep the stack even.
int step(const Operand& ea, int size) { return size == 1 && ea.reg == 7 ? 2 : size; }

}  // namespace

// Returns the local's name and records use: every used register is loaded from c.d on entry, and
// one ever requested with write set is stored back on each way out.
std::string Emitter::d(unsigned n, bool write)
{
    used_d[n] = true;
    written_d[n] = written_d[n] || write;
    return emit_format("d%u", n);
}

// Works like d() for the address registers, feeding the loads from c.a and the stores back to it.
std::string Emitter::a(unsigned n, bool write)
{
    used_a[n] = true;
    written_a[n] = written_a[n] || write;
    return emit_format("a%u", n);
}

// ---- Ways out -----------------------------------------------------------------------------------

void Emitter::exit_to(const std::string& pc)
{
    // Setting leaves makes the frame emit the leave label, which stores the written registers,
    // flags and cycles and sets c.pc to next.
    leaves = true;
    line("next = " + pc + "; goto leave;");
}

// Leaves with c.fallback set and pc at the instruction itself, so the dispatcher interprets it
// from its start.
void Emitter::fallback(uint32_t address)
{
    leaves = true;
    line("c.fallback = 1; next = " + emit_hex(address) + "; goto leave;");
}

// The raise label stores the state first, then calls cpu_raise_exception(vector, next), so
// return_address is the pc the exception frame records.
void Emitter::raise(int vector, uint32_t return_address)
{
    raises = true;
    line(emit_format("vector = %d; next = %s; goto raise;", vector, emit_hex(return_address).c_str()));
}

// An SR write always leaves through set_sr, which stores the locals before recomp_set_sr sees the
// new value.
void Emitter::set_sr(const std::string& value, uint32_t next)
{
    sets_sr = true;
    line("sr = " + value + "; next = " + emit_hex(next) + "; goto set_sr;");
}

// In user mode (c.s clear) this raises vector 8 with the instruction's own address, before any
// effect of the instruction.
void Emitter::privileged(const Instr& in)
{
    raises = true;
    line(emit_format("if (!c.s) { vector = 8; next = %s; goto raise; }", emit_hex(in.address).c_str()));
}

void Emitter::branch(uint32_t from, uint32_t target)
{
    // Targets are taken on the 24-bit address bus, e.g. 0xFF001000 becomes 0x001000.
    target &= 0xFFFFFF;
    // A target outside this function's instructions is reached through the dispatcher.
    if (!labels.count(target)) {
        exit_to(target);
        return;
    }
    // A write earlier in this instruction may have changed code on the function's pages, so that
    // is checked before jumping within it.
    if (wrote_memory) check_code_written(target);
    // Forward jumps go straight to the label; every loop needs a backward jump, so only backward
    // jumps test the budget.
    if (target > from) {
        line("goto " + arrival(target) + ";");
        return;
    }
    // A backward jump stays inside only while cy is under c.budget; after that the function
    // leaves, and the dispatcher regains control.
    line("if (cy < c.budget) goto " + arrival(target) + ";");
    exit_to(target);
}

// Checks the pages of 256 bytes that the function spans (first_page, page_count) and leaves to
// next if rc_code_written reports any of them.
void Emitter::check_code_written(uint32_t next)
{
    leaves = true;
    line(emit_format("if (rc_code_written(0x%X, %u)) { next = %s; goto leave; }", first_page, page_count,
                     emit_hex(next).c_str()));
}

// ---- Operands ---------------------------------------------------------------------------------

std::string Emitter::index_expr(const Operand& ea)
{
    // The brief extension word gives the index register: bit 15 chooses An or Dn, bits 14-12 its
    // number, and bit 11 a long index rather than a sign-extended word. For example, 0x9800 gives
    // A1, long.
    const unsigned r = ea.ext >> 12 & 7;
    const std::string reg = (ea.ext & 0x8000) ? a(r) : d(r);
    return (ea.ext & 0x800) ? reg : "cpu_sext<2>(" + reg + ")";
}

// The address of a memory operand; (An)+ and -(An) update An here, once.
std::string Emitter::address(const Operand& ea, int size)
{
    switch (ea.mode) {
    case InterpEa::Ai: return a(ea.reg);
    // The old An is copied to a temp before the step, so the operand uses the address before the
    // increment.
    case InterpEa::Pi: {
        std::string t = fresh("at");
        line(emit_format("uint32_t %s = %s; %s += %d;", t.c_str(), a(ea.reg).c_str(), a(ea.reg, true).c_str(),
                         step(ea, size)));
        return t;
    }
    // -(An) decrements first and then takes the address.
    case InterpEa::Pd: {
        std::string t = fresh("at");
        line(emit_format("%s -= %d; uint32_t %s = %s;", a(ea.reg, true).c_str(), step(ea, size), t.c_str(),
                         a(ea.reg).c_str()));
        return t;
    }
    // A negative displacement becomes its 32-bit two's complement, e.g. -4 is 0xFFFFFFFC, and it
    // wraps correctly in unsigned addition.
    case InterpEa::Di: return emit_format("(%s + %s)", a(ea.reg).c_str(), emit_hex(uint32_t(ea.disp)).c_str());
    case InterpEa::Ix:
        return emit_format("(%s + %s + %s)", a(ea.reg).c_str(), emit_hex(uint32_t(ea.disp)).c_str(),
                           index_expr(ea).c_str());
    // Absolute and PC-relative addresses were resolved to constants by the decoder.
    case InterpEa::Aw: case InterpEa::Al: case InterpEa::Pcdi: return emit_hex(ea.value);
    case InterpEa::Pcix:
        // The constant part, the extension word's address plus the displacement, is folded here;
        // only the index is added at run time.
        return emit_format("(%s + %s)", emit_hex(ea.value + uint32_t(ea.disp)).c_str(), index_expr(ea).c_str());
    // Modes with no memory address produce 0u.
    default: return "0u";
    }
}

// An address kept in a local, for operands read and then written.
std::string Emitter::address_local(const Operand& ea, int size)
{
    // Calling address() again for the write would step (An)+ or -(An) a second time, so their temp
    // is reused; other modes get the address fixed once in a local.
    std::string at = address(ea, size);
    if (ea.mode == InterpEa::Pi || ea.mode == InterpEa::Pd) return at;
    std::string t = fresh("at");
    line("uint32_t " + t + " = " + at + ";");
    return t;
}

// The operand's value, zero-extended from its size.
std::string Emitter::read(const Operand& ea, int size)
{
    switch (ea.mode) {
    // Immediates are constants already cut to size by the decoder.
    case InterpEa::Imm: return emit_hex(ea.value);
    case InterpEa::Dn: case InterpEa::An: {
        // Registers are read into a local: a destination's (An)+ or -(An) comes after.
        std::string v = fresh("src");
        std::string reg = ea.mode == InterpEa::Dn ? d(ea.reg) : a(ea.reg);
        // The register is masked to the operand size, e.g. a byte of 0x12345678 reads as 0x78.
        line(emit_format("uint32_t %s = %s & %s;", v.c_str(), reg.c_str(), emit_mask(size)));
        return v;
    }
    default: {
        std::string at = address(ea, size);
        std::string v = fresh("val");
        // The memory read goes through rc_read, which takes cy along with the address.
        line(emit_format("uint32_t %s = rc_read<%d>(%s, cy);", v.c_str(), size, at.c_str()));
        return v;
    }
    }
}

// Writes value to a register or to a memory operand (address: computed now unless given).
void Emitter::write(const Operand& ea, int size, const std::string& value, const std::string& at)
{
    // A data register keeps its bytes above the operand size (cpu_set_low). An address register
    // takes the whole value.
    if (ea.mode == InterpEa::Dn) {
        line(emit_format("cpu_set_low<%d>(%s, %s);", size, d(ea.reg, true).c_str(), value.c_str()));
    } else if (ea.mode == InterpEa::An) {
        line(emit_format("%s = %s;", a(ea.reg, true).c_str(), value.c_str()));
    } else {
        // A caller passes at when it has already computed the address, e.g. with address_local, so
        // (An)+ and -(An) are not stepped twice.
        std::string where = at.empty() ? address(ea, size) : at;
        line(emit_format("rc_write<%d>(%s, %s, cy);", size, where.c_str(), value.c_str()));
        // This flag makes the caller check for code written before the flow continues inside the
        // function.
        wrote_memory = true;
    }
}

void Emitter::push32(const std::string& value)
{
    // A7 is lowered before the write, so the long lands at the new top of the stack.
    line(emit_format("%s -= 4; rc_write<4>(%s, %s, cy);", a(7, true).c_str(), a(7).c_str(), value.c_str()));
    wrote_memory = true;
}

// ---- The function -----------------------------------------------------------------------------

bool instr_translated(const Instr& in) { return !in.interpret && !instr_is_fallback(in.op); }

// LINE F is charged 4 cycles whatever the table holds; every other instruction is charged by its
// opcode.
int instr_cost(const Instr& in, CostTable costs) { return in.op == InterpOp::LineF ? 4 : costs[in.opcode]; }

std::string emit_host_function(const HostFunctionPlan& plan, CostTable costs)
{
    // Every instruction address becomes a label, including instructions that overlap, so a branch
    // to any of them can stay inside the function.
    Emitter e(plan);
    uint32_t last_byte = 0;
    for (const Instr& in : plan.instrs) {
        e.labels.insert(in.address);
        // The highest byte covered, e.g. an instruction of 6 bytes at 0x1000 reaches 0x1005.
        last_byte = std::max(last_byte, in.address + in.length - 1);
    }
    // Hook tests are kept only for addresses that are labels here.
    for (uint32_t t : plan.tested)
        if (e.labels.count(t)) e.tested.insert(t);
    e.first_page = plan.instrs.empty() ? 0 : plan.instrs.front().address >> 8;
    // Page span in 256-byte pages: from 0x12F0 through a last byte of 0x1304 gives first_page 0x12
    // and page_count 2. An empty plan gives 0 and 0.
    e.page_count = plan.instrs.empty() ? 0 : (last_byte >> 8) - e.first_page + 1;

    std::set<uint32_t> fallen_into;   // tested addresses the instruction before falls into
    for (size_t i = 0; i < plan.instrs.size(); i++) {
        const Instr& in = plan.instrs[i];
        const uint32_t next = in.address + in.length;
        if (e.tested.count(in.address)) {
            // A hooked address reached by the function's own flow: the dispatcher calls the
            // hook before anything runs there, as it does when it enters the function there.
            e.out += emit_format("h%06X:\n", in.address);
            // The hook test below exits through leave; hook_flags is indexed by address >> 1, e.g.
            // 0x1234 gives 0x91A.
            e.leaves = true;
            e.line(emit_format("if (recomp_hooks.hook_flags[0x%X]) { next = %s; goto leave; }", in.address >> 1,
                               emit_hex(in.address).c_str()));
        }
        e.out += Emitter::label(in.address) + ":  // " + instr_name(in.op) + "\n";
        e.line("{");
        // Each body sits in its own braces, so temp names can restart per instruction.
        e.temp = 0;
        // The flag is per instruction: only a write by this instruction triggers the code-written
        // check after it.
        e.wrote_memory = false;
        if (!instr_translated(in)) e.fallback(in.address);
        else e.body(in, next, instr_cost(in, costs));
        e.line("}");
        // Falling through: to the next case when that is the next instruction, else by goto or out.
        const bool falls = instr_translated(in) && !instr_ends_flow(in) && !instr_is_call(in.op) &&
                           in.op != InterpOp::MoveToSr && in.op != InterpOp::OriToSr && in.op != InterpOp::AndiToSr &&
                           in.op != InterpOp::EoriToSr;
        if (!falls) continue;
        // After a memory write, continuing inside the function first requires that none of its
        // pages changed.
        if (e.wrote_memory) e.check_code_written(next);
        // When the next instruction's label follows directly in the text, control runs into it.
        // That address is recorded so its hook test line is kept.
        const bool next_is_following = i + 1 < plan.instrs.size() && plan.instrs[i + 1].address == next;
        if (next_is_following) {
            fallen_into.insert(next);
            continue;
        }
        // With overlapping instructions, next may be a label elsewhere in the function; if it is
        // no label, the flow leaves.
        if (e.labels.count(next)) e.line("goto " + e.arrival(next) + ";");
        else e.exit_to(next);
    }

    // A hook test no branch goes to loses its label, and one that nothing falls into its line.
    for (uint32_t t : e.tested) {
        // A tested address that some branch reaches keeps both its label and its test.
        if (e.tested_by_branch.count(t)) continue;
        // The text must match the earlier emission byte for byte (including e.line's four-space
        // indent), or find fails and nothing is removed.
        std::string unused = emit_format("h%06X:\n", t);
        if (!fallen_into.count(t))
            unused += emit_format("    if (recomp_hooks.hook_flags[0x%X]) { next = %s; goto leave; }\n", t >> 1, emit_hex(t).c_str());
        if (size_t at = e.out.find(unused); at != std::string::npos) e.out.erase(at, unused.size());
    }
    // Removing hook tests may have removed the only goto leave, so the leave label is emitted only
    // if some goto remains.
    e.leaves = e.out.find("goto leave;") != std::string::npos;

    // The frame around the body: registers it uses and the flags in locals.
    std::string loads, stores;
    // Only registers the body names are loaded, and only those it may write are stored back.
    for (unsigned n = 0; n < 8; n++) {
        if (e.used_d[n]) loads += emit_format("    uint32_t d%u = c.d[%u];\n", n, n);
        if (e.written_d[n]) stores += emit_format("    c.d[%u] = d%u;\n", n, n);
    }
    for (unsigned n = 0; n < 8; n++) {
        if (e.used_a[n]) loads += emit_format("    uint32_t a%u = c.a[%u];\n", n, n);
        if (e.written_a[n]) stores += emit_format("    c.a[%u] = a%u;\n", n, n);
    }
    // Flags and cycles are stored on every way out.
    stores += "    rc_store_flags(f);\n    c.cycles = cy;\n";

    std::string text = "void " + plan.name + "()\n{\n";
    text += "    CpuState& c = cpu_state;\n    int64_t cy = c.cycles;\n    RcFlags f = rc_load_flags();\n";
    text += "    uint32_t next;\n";
    // vector and sr are declared only when their labels, which read them, are emitted.
    if (e.raises) text += "    int vector;\n";
    if (e.sets_sr) text += "    uint32_t sr;\n";
    text += loads;
    // Entry goes by c.pc to any instruction of the function.
    text += "    switch (c.pc) {\n";
    for (const Instr& in : plan.instrs)
        text += emit_format("    case 0x%X: goto %s;\n", in.address, Emitter::label(in.address).c_str());
    // A pc that starts no instruction here sets c.fallback and returns before anything is stored.
    text += "    default: c.fallback = 1; return;\n    }\n";
    text += e.out;
    // Each exit stores the locals first and then does its own work; pc is set from next.
    if (e.leaves) text += "leave:\n" + stores + "    c.pc = next;\n    return;\n";
    if (e.raises) text += "raise:\n" + stores + "    cpu_raise_exception(vector, next);\n    return;\n";
    if (e.sets_sr) text += "set_sr:\n" + stores + "    recomp_set_sr(sr);\n    c.pc = next;\n    return;\n";
    text += "}\n";
    return text;
}
