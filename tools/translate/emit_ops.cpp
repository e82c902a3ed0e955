// The bodies of translated instructions: each one's effect on the locals, memory and flags,
// results and condition codes by the rules of cpu/alu.h.
#include "tools/translate/emitter.h"

namespace {

// Picks the carry rule that becomes cpu_add/cpu_sub's second template argument: Extend for the X
// forms, Compare for the compares, Plain otherwise.
const char* carry_of(InterpOp op)
{
    switch (op) {
    case InterpOp::Addx: case InterpOp::Subx: case InterpOp::Negx: return "CpuCarry::Extend";
    case InterpOp::Cmp: case InterpOp::Cmpi: case InterpOp::Cmpa: case InterpOp::Cmpm: return "CpuCarry::Compare";
    default: return "CpuCarry::Plain";
    }
}

// Chooses between cpu_add and cpu_sub for the arithmetic forms in binary().
bool is_add(InterpOp op)
{
    return op == InterpOp::Add || op == InterpOp::Addi || op == InterpOp::Addq || op == InterpOp::Addx;
}

// Gives the C operator for the logical forms, including the CCR and SR immediates. binary() takes
// 0 to mean arithmetic.
char logic_of(InterpOp op)
{
    switch (op) {
    case InterpOp::And: case InterpOp::Andi: case InterpOp::AndiToCcr: case InterpOp::AndiToSr: return '&';
    case InterpOp::Or: case InterpOp::Ori: case InterpOp::OriToCcr: case InterpOp::OriToSr: return '|';
    case InterpOp::Eor: case InterpOp::Eori: case InterpOp::EoriToCcr: case InterpOp::EoriToSr: return '^';
    default: return 0;
    }
}

// The shift's rule: operation and direction.
const char* shift_of(InterpOp op)
{
    // Returns two template arguments at once, spliced into cpu_shift<rule, size>. The default
    // covers ROR.
    switch (op) {
    case InterpOp::Asl: return "CpuShift::As, true";
    case InterpOp::Asr: return "CpuShift::As, false";
    case InterpOp::Lsl: return "CpuShift::Ls, true";
    case InterpOp::Lsr: return "CpuShift::Ls, false";
    case InterpOp::Roxl: return "CpuShift::Rox, true";
    case InterpOp::Roxr: return "CpuShift::Rox, false";
    case InterpOp::Rol: return "CpuShift::Ro, true";
    default: return "CpuShift::Ro, false";
    }
}

}  // namespace

// ADD, SUB, AND, OR, EOR, CMP and their immediate and quick forms.
void Emitter::binary(const Instr& in)
{
    const int S = in.size;
    const InterpOp op = in.op;
    // Compares only set flags: destination minus source, with no write back. The source is read
    // first, so its (An)+ or -(An) happens before the destination's.
    if (op == InterpOp::Cmp || op == InterpOp::Cmpi) {
        std::string s = read(in.src, S);
        std::string v = read(in.dst, S);
        line(emit_format("cpu_sub<%d, CpuCarry::Compare>(f, %s, %s);", S, v.c_str(), s.c_str()));
        return;
    }
    // ADDQ and SUBQ to An change the whole register and no flags, e.g. SUBQ #2,A0 emits a0 -= 2.
    if ((op == InterpOp::Addq || op == InterpOp::Subq) && in.dst.mode == InterpEa::An) {
        line(emit_format("%s %c= %u;", a(in.dst.reg, true).c_str(), op == InterpOp::Addq ? '+' : '-', in.src.value));
        return;
    }
    // The source is read before the destination, keeping the order of their address-register side
    // effects.
    std::string s = read(in.src, S);
    // The lambda receives the name holding the destination's current value and returns the
    // expression to store back.
    modify(in.dst, S, [&](const std::string& v) {
        std::string r = fresh("res");
        // For logical forms, the flags come from the result through cpu_logic_flags; arithmetic
        // forms get result and flags from cpu_add or cpu_sub.
        if (const char l = logic_of(op))
            line(emit_format("uint32_t %s = %s %c %s; cpu_logic_flags<%d>(f, %s);", r.c_str(), v.c_str(), l, s.c_str(), S,
                             r.c_str()));
        else
            line(emit_format("uint32_t %s = cpu_%s<%d>(f, %s, %s);", r.c_str(), is_add(op) ? "add" : "sub", S, v.c_str(),
                             s.c_str()));
        return r;
    });
}

// BTST, BCHG, BCLR, BSET: the bit number modulo 32 on Dn, modulo 8 on a memory byte.
void Emitter::bits(const Instr& in)
{
    // The bit number is Dn at run time or the immediate; it is reduced by the mask below, not
    // here.
    const std::string number = in.src.mode == InterpEa::Dn ? d(in.src.reg) : emit_hex(in.src.value);
    const char* rule = in.op == InterpOp::Btst   ? "cpu_bit<CpuBit::Tst>"
                       : in.op == InterpOp::Bchg ? "cpu_bit<CpuBit::Chg>"
                       : in.op == InterpOp::Bclr ? "cpu_bit<CpuBit::Clr>"
                                                 : "cpu_bit<CpuBit::Set>";
    // On a data register the number is taken modulo 32, e.g. 35 selects bit 3. BTST neither marks
    // the register written nor assigns it.
    if (in.dst.mode == InterpEa::Dn) {
        const std::string r = d(in.dst.reg, in.op != InterpOp::Btst);
        line(emit_format("%s%s(f, %s, 1u << (%s & 31));", in.op == InterpOp::Btst ? "" : (r + " = ").c_str(), rule,
                         r.c_str(), number.c_str()));
        return;
    }
    // BTST on memory only reads the byte.
    if (in.op == InterpOp::Btst) {
        std::string v = read(in.dst, 1);
        line(emit_format("%s(f, %s, 1u << (%s & 7));", rule, v.c_str(), number.c_str()));
        return;
    }
    // BCHG, BCLR and BSET on memory read, change and write one byte, with the number modulo 8,
    // e.g. 10 selects bit 2.
    modify(in.dst, 1, [&](const std::string& v) {
        return emit_format("%s(f, %s, 1u << (%s & 7))", rule, v.c_str(), number.c_str());
    });
}

// MOVEM: to memory from A7 down to D0 through -(An), else from D0 up; to registers from D0 up,
// words sign-extended.
void Emitter::movem(const Instr& in)
{
    const int S = in.size;
    const uint32_t list = in.src.value;
    // List bits 0-7 name D0-D7 and bits 8-15 name A0-A7.
    auto reg = [&](int r, bool w) { return r < 8 ? d(unsigned(r), w) : a(unsigned(r - 8), w); };
    if (in.op == InterpOp::MovemToMemory) {
        const bool pd = in.dst.mode == InterpEa::Pd;
        // -(An) starts from An itself. address() is not called because it would step An once for
        // the whole transfer.
        line("uint32_t m = " + (pd ? a(in.dst.reg) : address(in.dst, S)) + ";");
        for (int i = 0; i < 16; i++) {
            if (!(list >> i & 1)) continue;
            // In the -(An) form the mask is reversed: bit 0 is A7 and bit 15 is D0. Writing
            // downward from A7 leaves D0 at the lowest address.
            const int r = pd ? 15 - i : i;
            if (pd) line(emit_format("m -= %d; rc_write<%d>(m, %s, cy);", S, S, reg(r, false).c_str()));
            else line(emit_format("rc_write<%d>(m, %s, cy); m += %d;", S, reg(r, false).c_str(), S));
            wrote_memory = true;
        }
        // An ends at the last, lowest address written.
        if (pd) line(emit_format("%s = m;", a(in.dst.reg, true).c_str()));
        return;
    }
    const bool pi = in.dst.mode == InterpEa::Pi;
    // (An)+ likewise starts at An and writes the final address back after the loop.
    line("uint32_t m = " + (pi ? a(in.dst.reg) : address(in.dst, S)) + ";");
    for (int r = 0; r < 16; r++) {
        if (!(list >> r & 1)) continue;
        // Each register loaded receives 32 bits, so word transfers are sign-extended by
        // cpu_sext<2>.
        line(emit_format("%s = cpu_sext<%d>(rc_read<%d>(m, cy)); m += %d;", reg(r, true).c_str(), S, S, S));
    }
    if (pi) line(emit_format("%s = m;", a(in.dst.reg, true).c_str()));
}

void Emitter::flow(const Instr& in, uint32_t next)
{
    uint32_t target = 0;
    switch (in.op) {
    // The decoder resolved the branch target into src.value.
    case InterpOp::Bra: branch(in.address, in.src.value); return;
    case InterpOp::Bsr:
        // BSR pushes the address of the following instruction, then branches like BRA.
        push32(emit_hex(next));
        branch(in.address, in.src.value);
        return;
    case InterpOp::Bcc:
        // A false condition skips the braces and falls through to next.
        line(emit_format("if (cpu_condition<%d>(f)) {", in.cond));
        branch(in.address, in.src.value);
        line("}");
        return;
    case InterpOp::Dbcc: {
        const std::string counter = d(in.src.reg, true);
        // The counter is marked written because it is decremented whenever the condition is false,
        // whether the branch is taken or not.
        line(emit_format("if (!cpu_condition<%d>(f) && cpu_count_down(%s)) {", in.cond, counter.c_str()));
        branch(in.address, in.dst.value);
        line("}");
        return;
    }
    case InterpOp::Jmp: case InterpOp::Jsr: {
        // A computed target is evaluated before JSR's push, so an address using A7 sees A7 before
        // it is lowered.
        const bool constant = instr_constant_target(in, target);
        std::string t;
        if (!constant) {
            t = fresh("target");
            line("uint32_t " + t + " = " + address(in.src, 4) + ";");
        }
        if (in.op == InterpOp::Jsr) push32(emit_hex(next));
        if (constant) branch(in.address, target);
        else exit_to(t + " & 0xFFFFFFu");
        return;
    }
    case InterpOp::Rts:
        // RTS pops a long and always leaves, since its target is known only at run time.
        line(emit_format("uint32_t t = rc_read<4>(%s, cy); %s += 4;", a(7).c_str(), a(7, true).c_str()));
        exit_to("t & 0xFFFFFFu");
        return;
    case InterpOp::Rtr:
        // RTR pops the CCR word first, then the return address above it.
        line(emit_format("uint32_t ccr = rc_read<2>(%s, cy); %s += 2;", a(7).c_str(), a(7, true).c_str()));
        line(emit_format("uint32_t t = rc_read<4>(%s, cy); %s += 4;", a(7).c_str(), a(7, true).c_str()));
        line("cpu_set_ccr(f, ccr);");
        exit_to("t & 0xFFFFFFu");
        return;
    case InterpOp::Rte:
        // The privilege check comes first; the popped SR and pc are then handed to set_sr.
        privileged(in);
        line(emit_format("uint32_t value = rc_read<2>(%s, cy); %s += 2;", a(7).c_str(), a(7, true).c_str()));
        line(emit_format("uint32_t t = rc_read<4>(%s, cy); %s += 4;", a(7).c_str(), a(7, true).c_str()));
        sets_sr = true;
        line("sr = value; next = t & 0xFFFFFFu; goto set_sr;");
        return;
    default: return;
    }
}

// The status register and the condition codes as a whole; SR writes leave the function, so
// that the dispatcher looks at interrupts under the new mask.
void Emitter::status(const Instr& in, uint32_t next)
{
    const uint32_t imm = in.src.value;
    switch (in.op) {
    // The SR is rebuilt from the flags by rc_sr(f).
    case InterpOp::MoveFromSr: write(in.dst, 2, "rc_sr(f)"); return;
    case InterpOp::MoveToCcr: line("cpu_set_ccr(f, " + read(in.src, 2) + ");"); return;
    case InterpOp::MoveToSr: {
        privileged(in);
        // The source is read before the jump to set_sr, which stores the state and leaves.
        set_sr(read(in.src, 2), next);
        return;
    }
    case InterpOp::OriToCcr: case InterpOp::AndiToCcr: case InterpOp::EoriToCcr:
        // Only the low byte reaches the CCR, e.g. ANDI #0xFF1F,CCR applies 0x1F.
        line(emit_format("cpu_set_ccr(f, cpu_ccr(f) %c %s);", logic_of(in.op), emit_hex(imm & 0xFF).c_str()));
        return;
    default:
        privileged(in);
        // The remaining forms are ORI, ANDI and EORI to SR, with the full 16-bit immediate.
        set_sr(emit_format("rc_sr(f) %c %s", logic_of(in.op), emit_hex(imm).c_str()), next);
        return;
    }
}

// CHK decides whether it traps before any effect: when the bound lies in a register, an
// immediate or chip RAM (read there without side effects), a trap is left to the interpreter
// and a pass costs its fixed cycles; a bound anywhere else is always left to the interpreter.
void Emitter::chk(const Instr& in, int cost)
{
    const Operand& ea = in.src;
    std::string bound;
    if (ea.mode == InterpEa::Dn) {
        bound = d(ea.reg);
    } else if (ea.mode == InterpEa::Imm) {
        bound = emit_hex(ea.value);
    } else {
        // The bound's address is taken without stepping An; for -(An) that is the word at An - 2.
        // The step is made only after a pass.
        std::string at;
        if (ea.mode == InterpEa::Pi) at = a(ea.reg);
        else if (ea.mode == InterpEa::Pd) at = "(" + a(ea.reg) + " - 2)";
        else at = address(ea, 2);
        line("uint32_t ca = (" + at + ") & 0xFFFFFFu;");
        leaves = true;
        // The limit keeps ca + 1 at or below 0xFFFFF; any higher address is left to the
        // interpreter.
        line("if (ca > 0xFFFFEu) { c.fallback = 1; next = " + emit_hex(in.address) + "; goto leave; }");
        // The bound is read as a big-endian word from chip_ram.
        bound = "(uint32_t(chip_ram[ca]) << 8 | chip_ram[ca + 1])";
    }
    // Both values are compared as signed words, e.g. a low word of 0xFFFF is -1, which makes the
    // trap case apply.
    line(emit_format("int32_t value = int16_t(%s), bound = int16_t(%s);", d(in.dst.reg).c_str(), bound.c_str()));
    leaves = true;
    // On the trap path nothing has changed yet, so the interpreter can run the instruction from
    // its start.
    line("if (value < 0 || value > bound) { c.fallback = 1; next = " + emit_hex(in.address) + "; goto leave; }");
    // The cost is charged only on the pass path.
    line(emit_format("cy += %d;", cost));
    if (ea.mode == InterpEa::Pi) line(emit_format("%s += 2;", a(ea.reg, true).c_str()));
    if (ea.mode == InterpEa::Pd) line(emit_format("%s -= 2;", a(ea.reg, true).c_str()));
    line("cpu_chk_flags(f, value);");
}

void Emitter::body(const Instr& in, uint32_t next, int cost)
{
    const int S = in.size;
    // CHK charges its own cost, after its decision.
    if (in.op == InterpOp::Chk) return chk(in, cost);
    // When V is set the interpreter performs the trap; otherwise TRAPV only costs its cycles.
    if (in.op == InterpOp::Trapv) {
        leaves = true;
        line("if (f.v) { c.fallback = 1; next = " + emit_hex(in.address) + "; goto leave; }");
        line(emit_format("cy += %d;", cost));
        return;
    }
    // The fixed cost is charged before any effect.
    line(emit_format("cy += %d;", cost));
    switch (in.op) {
    case InterpOp::Move: {
        // The flags come from the value moved, which is already masked to size.
        std::string s = read(in.src, S);
        write(in.dst, S, s);
        line(emit_format("cpu_logic_flags<%d>(f, %s);", S, s.c_str()));
        return;
    }
    case InterpOp::Movea:
        // MOVEA sets no flags and sign-extends, e.g. MOVEA.W #0x8000 gives 0xFFFF8000.
        line(emit_format("%s = cpu_sext<%d>(%s);", a(in.dst.reg, true).c_str(), S, read(in.src, S).c_str()));
        return;
    case InterpOp::Moveq:
        // MOVEQ writes the whole register with the decoded constant and takes flags from it as a
        // long.
        line(emit_format("%s = %s; cpu_logic_flags<4>(f, %s);", d(in.dst.reg, true).c_str(), emit_hex(in.src.value).c_str(),
                         emit_hex(in.src.value).c_str()));
        return;
    case InterpOp::Lea: {
        // LEA computes the address only; no memory is read.
        std::string at = address(in.src, 4);
        line(emit_format("%s = %s;", a(in.dst.reg, true).c_str(), at.c_str()));
        return;
    }
    case InterpOp::Pea: {
        // The address goes into a local before push32 lowers A7, so an address based on A7 uses
        // its old value.
        line("uint32_t p = " + address(in.src, 4) + ";");
        push32("p");
        return;
    }
    case InterpOp::MovemToMemory: case InterpOp::MovemToRegisters: movem(in); return;
    case InterpOp::MovepToRegister: {
        // MOVEP transfers every other byte: a word uses m and m+2, a long uses m through m+6.
        line(emit_format("uint32_t m = %s + %s;", a(in.src.reg).c_str(), emit_hex(uint32_t(in.src.disp)).c_str()));
        const std::string dx = d(in.dst.reg, true);
        if (S == 2)
            line(emit_format("cpu_set_low<2>(%s, rc_read<1>(m, cy) << 8 | rc_read<1>(m + 2, cy));", dx.c_str()));
        else
            line(emit_format("%s = rc_read<1>(m, cy) << 24 | rc_read<1>(m + 2, cy) << 16 | rc_read<1>(m + 4, cy) << 8 | "
                             "rc_read<1>(m + 6, cy);", dx.c_str()));
        return;
    }
    case InterpOp::MovepToMemory: {
        line(emit_format("uint32_t m = %s + %s, v = %s;", a(in.dst.reg).c_str(), emit_hex(uint32_t(in.dst.disp)).c_str(),
                         d(in.src.reg).c_str()));
        // The high byte goes first at the lowest address: for a long, v >> 24 goes to m and v >> 0
        // to m + 6.
        for (int b = S - 1, off = 0; b >= 0; b--, off += 2)
            line(emit_format("rc_write<1>(m + %d, v >> %d, cy);", off, b * 8));
        wrote_memory = true;
        return;
    }
    case InterpOp::Exg: {
        // Both registers are marked written, since each takes the other's value.
        auto reg = [&](const Operand& o) { return o.mode == InterpEa::Dn ? d(o.reg, true) : a(o.reg, true); };
        const std::string x = reg(in.src), y = reg(in.dst);
        line(emit_format("uint32_t t = %s; %s = %s; %s = t;", x.c_str(), x.c_str(), y.c_str(), y.c_str()));
        return;
    }
    case InterpOp::Swap: {
        const std::string r = d(in.dst.reg, true);
        // SWAP exchanges the halves and sets flags from the whole 32-bit result.
        line(emit_format("%s = %s << 16 | %s >> 16; cpu_logic_flags<4>(f, %s);", r.c_str(), r.c_str(), r.c_str(),
                         r.c_str()));
        return;
    }
    case InterpOp::Ext: {
        const std::string r = d(in.dst.reg, true);
        // S is the result size, extended from half of it. For example, EXT.W on 0x000000F0 gives
        // 0x0000FFF0.
        line(emit_format("cpu_set_low<%d>(%s, cpu_sext<%d>(%s)); cpu_logic_flags<%d>(f, %s);", S, r.c_str(), S / 2, r.c_str(), S,
                         r.c_str()));
        return;
    }
    case InterpOp::Add: case InterpOp::Sub: case InterpOp::And: case InterpOp::Or: case InterpOp::Eor: case InterpOp::Cmp:
    case InterpOp::Addi: case InterpOp::Subi: case InterpOp::Andi: case InterpOp::Ori: case InterpOp::Eori:
    case InterpOp::Cmpi: case InterpOp::Addq: case InterpOp::Subq:
        binary(in);
        return;
    case InterpOp::Adda: case InterpOp::Suba: {
        // The source is sign-extended to 32 bits and added to or subtracted from the whole address
        // register, with no flags.
        std::string s = read(in.src, S);
        line(emit_format("%s %c= cpu_sext<%d>(%s);", a(in.dst.reg, true).c_str(), in.op == InterpOp::Adda ? '+' : '-', S,
                         s.c_str()));
        return;
    }
    case InterpOp::Cmpa: {
        std::string s = read(in.src, S);
        // The comparison is made on 32 bits, with the source sign-extended to long.
        line(emit_format("cpu_sub<4, CpuCarry::Compare>(f, %s, cpu_sext<%d>(%s));", a(in.dst.reg).c_str(), S, s.c_str()));
        return;
    }
    case InterpOp::Addx: case InterpOp::Subx: case InterpOp::Abcd: case InterpOp::Sbcd: {
        const std::string rule = in.op == InterpOp::Abcd   ? std::string("cpu_abcd(f, ")
                                 : in.op == InterpOp::Sbcd ? std::string("cpu_sbcd(f, ")
                                                           : emit_format("cpu_%s<%d, CpuCarry::Extend>(f, ",
                                                                         in.op == InterpOp::Addx ? "add" : "sub", S);
        // The register form masks both operands to size and replaces only the low bytes of Dx.
        if (in.src.mode == InterpEa::Dn) {
            const std::string x = d(in.dst.reg, true), y = d(in.src.reg);
            line(emit_format("cpu_set_low<%d>(%s, %s%s & %s, %s & %s));", S, x.c_str(), rule.c_str(), x.c_str(), emit_mask(S),
                             y.c_str(), emit_mask(S)));
            return;
        }
        // The memory form reads the source's -(Ay) before the destination's -(Ax).
        std::string s = read(in.src, S);
        modify(in.dst, S, [&](const std::string& v) { return rule + v + ", " + s + ")"; });
        return;
    }
    case InterpOp::Cmpm: {
        // CMPM reads (Ay)+ before (Ax)+ and writes nothing back.
        std::string s = read(in.src, S);
        std::string v = read(in.dst, S);
        line(emit_format("cpu_sub<%d, CpuCarry::Compare>(f, %s, %s);", S, v.c_str(), s.c_str()));
        return;
    }
    case InterpOp::Neg: case InterpOp::Negx:
        // The value is subtracted from 0; NEGX also takes X in through the Extend rule.
        modify(in.dst, S, [&](const std::string& v) {
            return emit_format("cpu_sub<%d, %s>(f, 0, %s)", S, carry_of(in.op), v.c_str());
        });
        return;
    case InterpOp::Clr:
        // The flags are those of zero at the given size.
        write(in.dst, S, "0");
        line(emit_format("cpu_logic_flags<%d>(f, 0);", S));
        return;
    case InterpOp::Not:
        modify(in.dst, S, [&](const std::string& v) {
            std::string r = fresh("res");
            // The complement is masked to size so the upper bits stay clear.
            line(emit_format("uint32_t %s = ~%s & %s; cpu_logic_flags<%d>(f, %s);", r.c_str(), v.c_str(), emit_mask(S), S,
                             r.c_str()));
            return r;
        });
        return;
    case InterpOp::Tst: line(emit_format("cpu_logic_flags<%d>(f, %s);", S, read(in.dst, S).c_str())); return;
    case InterpOp::Tas:
        // The flags come from the byte before bit 7 is set.
        modify(in.dst, 1, [&](const std::string& v) {
            line(emit_format("cpu_logic_flags<1>(f, %s);", v.c_str()));
            return v + " | 0x80u";
        });
        return;
    case InterpOp::Asl: case InterpOp::Asr: case InterpOp::Lsl: case InterpOp::Lsr: case InterpOp::Roxl:
    case InterpOp::Roxr: case InterpOp::Rol: case InterpOp::Ror: {
        // Shifts of memory act on one word by exactly one bit.
        if (in.dst.mode != InterpEa::Dn) {
            modify(in.dst, 2, [&](const std::string& v) {
                return emit_format("cpu_shift<%s, 2>(f, %s, 1)", shift_of(in.op), v.c_str());
            });
            return;
        }
        // A register count is taken modulo 64; an immediate count is used as decoded.
        const std::string count = in.src.mode == InterpEa::Dn ? d(in.src.reg) + " & 63" : emit_format("%u", in.src.value);
        const std::string r = d(in.dst.reg, true);
        line(emit_format("cpu_set_low<%d>(%s, cpu_shift<%s, %d>(f, %s & %s, %s));", S, r.c_str(), shift_of(in.op), S,
                         r.c_str(), emit_mask(S), count.c_str()));
        return;
    }
    case InterpOp::Btst: case InterpOp::Bchg: case InterpOp::Bclr: case InterpOp::Bset: bits(in); return;
    case InterpOp::Nbcd:
        // The result is written only when cpu_nbcd returns true. For memory the address is held in
        // a local, so read and write use the same byte.
        line("uint32_t r;");
        if (in.dst.mode == InterpEa::Dn) {
            const std::string x = d(in.dst.reg, true);
            line(emit_format("if (cpu_nbcd(f, %s & 0xFFu, r)) cpu_set_low<1>(%s, r);", x.c_str(), x.c_str()));
        } else {
            std::string at = address_local(in.dst, 1);
            line(emit_format("if (cpu_nbcd(f, rc_read<1>(%s, cy), r)) rc_write<1>(%s, r, cy);", at.c_str(), at.c_str()));
            wrote_memory = true;
        }
        return;
    case InterpOp::Mulu: case InterpOp::Muls: {
        // MULU and MULS take a 16-bit source.
        std::string s = read(in.src, 2);
        line(emit_format("cpu_%s(f, %s, %s);", in.op == InterpOp::Mulu ? "mulu" : "muls", d(in.dst.reg, true).c_str(),
                         s.c_str()));
        return;
    }
    case InterpOp::Divu: case InterpOp::Divs: {
        std::string s = read(in.src, 2);
        raises = true;
        // Division by zero raises vector 5 with the following instruction as the return address,
        // before the quotient rule runs.
        line(emit_format("if (%s == 0) { vector = 5; next = %s; goto raise; }", s.c_str(), emit_hex(next).c_str()));
        line(emit_format("cpu_%s(f, %s, %s);", in.op == InterpOp::Divu ? "divu" : "divs", d(in.dst.reg, true).c_str(),
                         s.c_str()));
        return;
    }
    case InterpOp::MoveFromSr: case InterpOp::MoveToSr: case InterpOp::MoveToCcr: case InterpOp::OriToCcr:
    case InterpOp::AndiToCcr: case InterpOp::EoriToCcr: case InterpOp::OriToSr: case InterpOp::AndiToSr:
    case InterpOp::EoriToSr:
        status(in, next);
        return;
    // Scc writes a byte of 0xFF when the condition holds, 0 otherwise, and changes no flags.
    case InterpOp::Scc: write(in.dst, 1, emit_format("cpu_condition<%d>(f) ? 0xFFu : 0u", in.cond)); return;
    case InterpOp::Link: {
        const std::string an = a(in.src.reg, true), sp = a(7, true);
        // LINK pushes An, copies SP to An, then adds the sign-extended displacement. For example,
        // LINK A6,#-8 lowers SP by 8.
        line(emit_format("%s -= 4; rc_write<4>(%s, %s, cy); %s = %s; %s += %s;", sp.c_str(), sp.c_str(), an.c_str(), an.c_str(),
                         sp.c_str(), sp.c_str(), emit_hex(uint32_t(int32_t(int16_t(in.dst.value)))).c_str()));
        wrote_memory = true;
        return;
    }
    case InterpOp::Unlk: {
        const std::string an = a(in.dst.reg, true), sp = a(7, true);
        // UNLK sets SP to An + 4 and reloads An from the long at the old An.
        line(emit_format("uint32_t old = %s; %s = old + 4; %s = rc_read<4>(old, cy);", an.c_str(), sp.c_str(), an.c_str()));
        return;
    }
    case InterpOp::MoveToUsp:
        privileged(in);
        // The other stack pointer is kept in c.other_sp; both USP forms check privilege first.
        line(emit_format("c.other_sp = %s;", a(in.src.reg).c_str()));
        return;
    case InterpOp::MoveFromUsp:
        privileged(in);
        line(emit_format("%s = c.other_sp;", a(in.dst.reg, true).c_str()));
        return;
    case InterpOp::Nop: return;
    // LINE F raises vector 11 with the instruction's own address as the return address.
    case InterpOp::LineF: raise(11, in.address); return;
    // Branches, jumps and returns fall to flow().
    default: flow(in, next); return;
    }
}
