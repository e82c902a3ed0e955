#include "tools/translate/emit.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <set>

namespace {

std::string format(const char* f, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* f, ...)
{
    char buffer[512];
    va_list args;
    va_start(args, f);
    std::vsnprintf(buffer, sizeof buffer, f, args);
    va_end(args);
    return buffer;
}

const char* mask_text(int size) { return size == 1 ? "0xFFu" : size == 2 ? "0xFFFFu" : "0xFFFFFFFFu"; }
std::string hex(uint32_t v) { return format("0x%Xu", v); }
// (An)+ and -(An) step a byte operand of A7 by 2 to keep the stack even.
int step(const Ea& ea, int size) { return size == 1 && ea.reg == 7 ? 2 : size; }

// One function's emission: knows which addresses have labels.
struct Emitter {
    const HostFunctionPlan& plan;
    std::set<uint32_t> labels;
    std::string out;
    int temp = 0;

    void line(const std::string& s) { out += "    " + s + "\n"; }
    std::string fresh(const char* stem) { return format("%s%d", stem, temp++); }

    static std::string label(uint32_t a) { return format("i%06X", a); }

    void exit_to(const std::string& pc) { line("c.cycles = cy; c.pc = " + pc + "; return;"); }
    void exit_to(uint32_t pc) { exit_to(hex(pc & 0xFFFFFF)); }

    // Control passes to target from the instruction at `from`: inside the function directly
    // (a backward step tests the budget first), else out through pc.
    void branch(uint32_t from, uint32_t target)
    {
        target &= 0xFFFFFF;
        if (!labels.count(target)) {
            exit_to(target);
            return;
        }
        if (target <= from) line("if (cy < c.budget) goto " + label(target) + ";");
        else {
            line("goto " + label(target) + ";");
            return;
        }
        exit_to(target);
    }

    // ---- operands ----

    std::string index_expr(const Ea& ea)
    {
        uint32_t r = ea.ext >> 12 & 7;
        std::string reg = format("c.%c[%u]", (ea.ext & 0x8000) ? 'a' : 'd', r);
        return (ea.ext & 0x800) ? reg : "rc_index_w(" + reg + ")";
    }

    // The address of a memory operand; (An)+ and -(An) update An here, once.
    std::string address(const Ea& ea, int size)
    {
        switch (ea.mode) {
        case Mode::Ai: return format("c.a[%u]", ea.reg);
        case Mode::Pi: {
            std::string a = fresh("a");
            line(format("uint32_t %s = c.a[%u]; c.a[%u] += %d;", a.c_str(), ea.reg, ea.reg, step(ea, size)));
            return a;
        }
        case Mode::Pd: {
            std::string a = fresh("a");
            line(format("c.a[%u] -= %d; uint32_t %s = c.a[%u];", ea.reg, step(ea, size), a.c_str(), ea.reg));
            return a;
        }
        case Mode::Di: return format("(c.a[%u] + %s)", ea.reg, hex(uint32_t(ea.disp)).c_str());
        case Mode::Ix:
            return format("(c.a[%u] + %s + %s)", ea.reg, hex(uint32_t(ea.disp)).c_str(), index_expr(ea).c_str());
        case Mode::Aw: case Mode::Al: case Mode::Pcdi: return hex(ea.value);
        case Mode::Pcix: return format("(%s + %s)", hex(ea.value + uint32_t(ea.disp)).c_str(), index_expr(ea).c_str());
        default: return "0u";
        }
    }

    // An address kept in a local, for operands read and then written.
    std::string address_local(const Ea& ea, int size)
    {
        std::string a = address(ea, size);
        if (ea.mode == Mode::Pi || ea.mode == Mode::Pd) return a;
        std::string l = fresh("a");
        line("uint32_t " + l + " = " + a + ";");
        return l;
    }

    // The operand's value, zero-extended from its size.
    std::string read(const Ea& ea, int size)
    {
        switch (ea.mode) {
        case Mode::Imm: return hex(ea.value);
        case Mode::Dn: case Mode::An: {
            // Registers are read into a local: a destination's (An)+ or -(An) comes after.
            std::string v = fresh("s");
            line(format("uint32_t %s = c.%c[%u] & %s;", v.c_str(), ea.mode == Mode::Dn ? 'd' : 'a', ea.reg,
                        mask_text(size)));
            return v;
        }
        default: {
            std::string a = address(ea, size);
            std::string v = fresh("v");
            line(format("uint32_t %s = rc_read<%d>(%s, cy);", v.c_str(), size, a.c_str()));
            return v;
        }
        }
    }

    // Writes value to a register or to a memory operand (address: computed now unless given).
    void write(const Ea& ea, int size, const std::string& value, const std::string& at = "")
    {
        if (ea.mode == Mode::Dn) line(format("rc_set_d<%d>(c.d[%u], %s);", size, ea.reg, value.c_str()));
        else if (ea.mode == Mode::An) line(format("c.a[%u] = %s;", ea.reg, value.c_str()));
        else {
            std::string a = at.empty() ? address(ea, size) : at;
            line(format("rc_write<%d>(%s, %s, cy);", size, a.c_str(), value.c_str()));
        }
    }

    // Read-modify-write of dst: `op` turns the name of the old value into the new value's text.
    template<class F> void modify(const Ea& dst, int size, F op)
    {
        if (dst.mode == Mode::Dn) {
            std::string d = fresh("d");
            line(format("uint32_t %s = c.d[%u] & %s;", d.c_str(), dst.reg, mask_text(size)));
            write(dst, size, op(d));
            return;
        }
        std::string a = address_local(dst, size);
        std::string d = fresh("d");
        line(format("uint32_t %s = rc_read<%d>(%s, cy);", d.c_str(), size, a.c_str()));
        write(dst, size, op(d), a);
    }

    // ---- instructions ----

    void privileged(const Instr& in)
    {
        line(format("if (!c.s) { c.cycles = cy; cpu_raise_exception(8, %s); return; }", hex(in.address).c_str()));
    }

    void fallback(const Instr& in)
    {
        line(format("c.cycles = cy; c.pc = %s; c.fallback = 1; return;", hex(in.address).c_str()));
    }

    void binary(const Instr& in);
    void flow(const Instr& in, uint32_t next);
    void body(const Instr& in, uint32_t next);
};

const char* add_sub(Kind k)
{
    switch (k) {
    case Kind::Add: case Kind::Addi: case Kind::Addq: return "rc_add";
    default: return "rc_sub";
    }
}

char logic_op(Kind k) { return k == Kind::And || k == Kind::Andi ? '&' : k == Kind::Or || k == Kind::Ori ? '|' : '^'; }

void Emitter::binary(const Instr& in)
{
    const int S = in.size;
    const Kind k = in.kind;
    bool logic = k == Kind::And || k == Kind::Andi || k == Kind::Or || k == Kind::Ori || k == Kind::Eor || k == Kind::Eori;
    if (k == Kind::Cmp || k == Kind::Cmpi) {
        std::string s = read(in.src, S);
        std::string d = read(in.dst, S);
        line(format("rc_cmp<%d>(%s, %s);", S, d.c_str(), s.c_str()));
        return;
    }
    if ((k == Kind::Addq || k == Kind::Subq) && in.dst.mode == Mode::An) {
        line(format("c.a[%u] %c= %u;", in.dst.reg, k == Kind::Addq ? '+' : '-', in.src.value));
        return;
    }
    std::string s = read(in.src, S);
    modify(in.dst, S, [&](const std::string& d) {
        std::string r = fresh("r");
        if (logic) {
            line(format("uint32_t %s = %s %c %s; rc_logic<%d>(%s);", r.c_str(), d.c_str(), logic_op(k), s.c_str(), S,
                        r.c_str()));
        } else {
            line(format("uint32_t %s = %s<%d>(%s, %s);", r.c_str(), add_sub(k), S, d.c_str(), s.c_str()));
        }
        return r;
    });
}

void Emitter::flow(const Instr& in, uint32_t next)
{
    uint32_t target = 0;
    switch (in.kind) {
    case Kind::Bra: branch(in.address, in.target); return;
    case Kind::Bsr:
        line(format("rc_push32(%s, cy);", hex(next).c_str()));
        branch(in.address, in.target);
        return;
    case Kind::Bcc:
        line(format("if (rc_cond<%d>()) {", in.cond));
        branch(in.address, in.target);
        line("}");
        return;
    case Kind::Dbcc:
        line(format("if (!rc_cond<%d>()) {", in.cond));
        line(format("uint32_t w = (c.d[%u] - 1) & 0xFFFFu; rc_set_d<2>(c.d[%u], w);", in.ry, in.ry));
        line("if (w != 0xFFFFu) {");
        branch(in.address, in.target);
        line("}");
        line("}");
        return;
    case Kind::Jmp: case Kind::Jsr: {
        bool constant = instr_constant_target(in, target);
        std::string t;
        if (!constant) {
            t = fresh("t");
            line("uint32_t " + t + " = " + address(in.src, 4) + ";");
        }
        if (in.kind == Kind::Jsr) line(format("rc_push32(%s, cy);", hex(next).c_str()));
        if (constant) branch(in.address, target);
        else exit_to(t + " & 0xFFFFFFu");
        return;
    }
    case Kind::Rts:
        line("uint32_t t = rc_read<4>(c.a[7], cy); c.a[7] += 4;");
        exit_to("t & 0xFFFFFFu");
        return;
    case Kind::Rtr:
        line("uint32_t ccr = rc_read<2>(c.a[7], cy); c.a[7] += 2;");
        line("uint32_t t = rc_read<4>(c.a[7], cy); c.a[7] += 4;");
        line("rc_set_ccr(ccr);");
        exit_to("t & 0xFFFFFFu");
        return;
    case Kind::Rte:
        privileged(in);
        line("uint32_t sr = rc_read<2>(c.a[7], cy); c.a[7] += 2;");
        line("uint32_t t = rc_read<4>(c.a[7], cy); c.a[7] += 4;");
        line("c.cycles = cy; recomp_set_sr(sr); c.pc = t & 0xFFFFFFu; return;");
        return;
    default: return;
    }
}

void Emitter::body(const Instr& in, uint32_t next)
{
    const int S = in.size;
    switch (in.kind) {
    case Kind::Move: {
        std::string s = read(in.src, S);
        write(in.dst, S, s);
        line(format("rc_logic<%d>(%s);", S, s.c_str()));
        return;
    }
    case Kind::Movea: {
        std::string s = read(in.src, S);
        line(format("c.a[%u] = rc_sext<%d>(%s);", in.dst.reg, S, s.c_str()));
        return;
    }
    case Kind::Moveq:
        line(format("c.d[%u] = %s; rc_logic<4>(%s);", in.dst.reg, hex(in.src.value).c_str(), hex(in.src.value).c_str()));
        return;
    case Kind::Lea: line(format("c.a[%u] = %s;", in.dst.reg, address(in.src, 4).c_str())); return;
    case Kind::Pea: {
        std::string a = address(in.src, 4);
        line("uint32_t p = " + a + "; rc_push32(p, cy);");
        return;
    }
    case Kind::MovemToMem: {
        const bool pd = in.dst.mode == Mode::Pd;
        line("uint32_t m = " + (pd ? format("c.a[%u]", in.dst.reg) : address(in.dst, S)) + ";");
        for (int i = 0; i < 16; i++) {
            if (!(in.list >> i & 1)) continue;
            int r = pd ? 15 - i : i;   // -(An) walks A7 ... D0
            std::string reg = format("c.%c[%d]", r < 8 ? 'd' : 'a', r & 7);
            if (pd) line(format("m -= %d; rc_write<%d>(m, %s, cy);", S, S, reg.c_str()));
            else line(format("rc_write<%d>(m, %s, cy); m += %d;", S, reg.c_str(), S));
        }
        if (pd) line(format("c.a[%u] = m;", in.dst.reg));
        return;
    }
    case Kind::MovemToReg: {
        const bool pi = in.src.mode == Mode::Pi;
        line("uint32_t m = " + (pi ? format("c.a[%u]", in.src.reg) : address(in.src, S)) + ";");
        for (int r = 0; r < 16; r++) {
            if (!(in.list >> r & 1)) continue;
            line(format("c.%c[%d] = rc_sext<%d>(rc_read<%d>(m, cy)); m += %d;", r < 8 ? 'd' : 'a', r & 7, S, S, S));
        }
        if (pi) line(format("c.a[%u] = m;", in.src.reg));
        return;
    }
    case Kind::MovepToReg:
        line(format("uint32_t m = c.a[%u] + %s;", in.ry, hex(uint32_t(in.disp)).c_str()));
        if (S == 2)
            line(format("rc_set_d<2>(c.d[%u], rc_read<1>(m, cy) << 8 | rc_read<1>(m + 2, cy));", in.rx));
        else
            line(format("c.d[%u] = rc_read<1>(m, cy) << 24 | rc_read<1>(m + 2, cy) << 16 | rc_read<1>(m + 4, cy) << 8 | "
                        "rc_read<1>(m + 6, cy);", in.rx));
        return;
    case Kind::MovepToMem:
        line(format("uint32_t m = c.a[%u] + %s, v = c.d[%u];", in.ry, hex(uint32_t(in.disp)).c_str(), in.rx));
        for (int b = S - 1, off = 0; b >= 0; b--, off += 2)
            line(format("rc_write<1>(m + %d, v >> %d, cy);", off, b * 8));
        return;
    case Kind::Exg: {
        const char* names[3][2] = {{"d", "d"}, {"a", "a"}, {"d", "a"}};
        line(format("uint32_t t = c.%s[%u]; c.%s[%u] = c.%s[%u]; c.%s[%u] = t;", names[in.list][0], in.rx,
                    names[in.list][0], in.rx, names[in.list][1], in.ry, names[in.list][1], in.ry));
        return;
    }
    case Kind::Swap:
        line(format("c.d[%u] = c.d[%u] << 16 | c.d[%u] >> 16; rc_logic<4>(c.d[%u]);", in.ry, in.ry, in.ry, in.ry));
        return;
    case Kind::Ext:
        if (S == 2) line(format("rc_set_d<2>(c.d[%u], rc_sext<1>(c.d[%u])); rc_logic<2>(c.d[%u]);", in.ry, in.ry, in.ry));
        else line(format("c.d[%u] = rc_sext<2>(c.d[%u]); rc_logic<4>(c.d[%u]);", in.ry, in.ry, in.ry));
        return;
    case Kind::Add: case Kind::Sub: case Kind::And: case Kind::Or: case Kind::Eor: case Kind::Cmp:
    case Kind::Addi: case Kind::Subi: case Kind::Andi: case Kind::Ori: case Kind::Eori: case Kind::Cmpi:
    case Kind::Addq: case Kind::Subq:
        binary(in);
        return;
    case Kind::Adda: case Kind::Suba: {
        std::string s = read(in.src, S);
        line(format("c.a[%u] %c= rc_sext<%d>(%s);", in.dst.reg, in.kind == Kind::Adda ? '+' : '-', S, s.c_str()));
        return;
    }
    case Kind::Cmpa: {
        std::string s = read(in.src, S);
        line(format("rc_cmp<4>(c.a[%u], rc_sext<%d>(%s));", in.dst.reg, S, s.c_str()));
        return;
    }
    case Kind::Addx: case Kind::Subx: case Kind::Abcd: case Kind::Sbcd: {
        std::string op = in.kind == Kind::Addx ? format("rc_add<%d, true>", S)
                         : in.kind == Kind::Subx ? format("rc_sub<%d, true>", S)
                         : in.kind == Kind::Abcd ? std::string("rc_abcd") : std::string("rc_sbcd");
        if (in.src.mode == Mode::Dn) {
            line(format("rc_set_d<%d>(c.d[%u], %s(c.d[%u] & %s, c.d[%u] & %s));", S, in.rx, op.c_str(), in.rx,
                        mask_text(S), in.ry, mask_text(S)));
            return;
        }
        std::string s = read(in.src, S);
        modify(in.dst, S, [&](const std::string& d) { return op + "(" + d + ", " + s + ")"; });
        return;
    }
    case Kind::Cmpm: {
        std::string s = read(in.src, S);
        std::string d = read(in.dst, S);
        line(format("rc_cmp<%d>(%s, %s);", S, d.c_str(), s.c_str()));
        return;
    }
    case Kind::Neg: case Kind::Negx:
        modify(in.dst, S, [&](const std::string& d) {
            return format("rc_sub<%d%s>(0, %s)", S, in.kind == Kind::Negx ? ", true" : "", d.c_str());
        });
        return;
    case Kind::Clr:
        write(in.dst, S, "0");
        line(format("rc_logic<%d>(0);", S));
        return;
    case Kind::Not:
        modify(in.dst, S, [&](const std::string& d) {
            std::string r = fresh("r");
            line(format("uint32_t %s = ~%s & %s; rc_logic<%d>(%s);", r.c_str(), d.c_str(), mask_text(S), S, r.c_str()));
            return r;
        });
        return;
    case Kind::Tst: line(format("rc_logic<%d>(%s);", S, read(in.dst, S).c_str())); return;
    case Kind::Tas:
        modify(in.dst, 1, [&](const std::string& d) {
            line(format("rc_logic<1>(%s);", d.c_str()));
            return d + " | 0x80u";
        });
        return;
    case Kind::Shift: {
        static const char* ops[4] = {"As", "Ls", "Rox", "Ro"};
        std::string count = in.count_reg ? format("c.d[%u] & 63", in.list) : format("%u", in.list);
        line(format("rc_set_d<%d>(c.d[%u], rc_shift<RcShift::%s, %s, %d>(c.d[%u] & %s, %s));", S, in.ry,
                    ops[in.shift_op], in.left ? "true" : "false", S, in.ry, mask_text(S), count.c_str()));
        return;
    }
    case Kind::ShiftMem: {
        static const char* ops[4] = {"As", "Ls", "Rox", "Ro"};
        modify(in.dst, 2, [&](const std::string& d) {
            return format("rc_shift<RcShift::%s, %s, 2>(%s, 1)", ops[in.shift_op], in.left ? "true" : "false", d.c_str());
        });
        return;
    }
    case Kind::Btst: case Kind::Bchg: case Kind::Bclr: case Kind::Bset: {
        std::string number = in.src.mode == Mode::Dn ? format("c.d[%u]", in.rx) : hex(in.src.value);
        const char* change = in.kind == Kind::Bchg ? "^ b" : in.kind == Kind::Bclr ? "& ~b" : "| b";
        if (in.dst.mode == Mode::Dn) {
            line(format("uint32_t b = 1u << (%s & 31); c.z = (c.d[%u] & b) == 0;", number.c_str(), in.ry));
            if (in.kind != Kind::Btst) line(format("c.d[%u] = c.d[%u] %s;", in.ry, in.ry, change));
            return;
        }
        line(format("uint32_t b = 1u << (%s & 7);", number.c_str()));
        if (in.kind == Kind::Btst) {
            line(format("c.z = (%s & b) == 0;", read(in.dst, 1).c_str()));
            return;
        }
        modify(in.dst, 1, [&](const std::string& d) {
            line(format("c.z = (%s & b) == 0;", d.c_str()));
            return d + " " + change;
        });
        return;
    }
    case Kind::Nbcd:
        if (in.dst.mode == Mode::Dn) {
            line(format("uint32_t r; if (rc_nbcd(c.d[%u] & 0xFFu, r)) rc_set_d<1>(c.d[%u], r);", in.ry, in.ry));
            return;
        } else {
            std::string a = address_local(in.dst, 1);
            line(format("uint32_t r; if (rc_nbcd(rc_read<1>(%s, cy), r)) rc_write<1>(%s, r, cy);", a.c_str(), a.c_str()));
        }
        return;
    case Kind::Mulu: case Kind::Muls: {
        std::string s = read(in.src, 2);
        if (in.kind == Kind::Mulu) line(format("c.d[%u] = (c.d[%u] & 0xFFFFu) * %s;", in.rx, in.rx, s.c_str()));
        else
            line(format("c.d[%u] = uint32_t(int32_t(int16_t(c.d[%u])) * int32_t(int16_t(%s)));", in.rx, in.rx, s.c_str()));
        line(format("rc_logic<4>(c.d[%u]);", in.rx));
        return;
    }
    case Kind::Divu: case Kind::Divs: {
        std::string s = read(in.src, 2);
        line(format("if (%s == 0) { c.cycles = cy; cpu_raise_exception(5, %s); return; }", s.c_str(), hex(next).c_str()));
        line(format("%s(c.d[%u], %s);", in.kind == Kind::Divu ? "rc_divu" : "rc_divs", in.rx, s.c_str()));
        return;
    }
    case Kind::MoveFromSr: write(in.dst, 2, "recomp_get_sr()"); return;
    case Kind::MoveToCcr: line("rc_set_ccr(" + read(in.src, 2) + ");"); return;
    case Kind::MoveToSr: {
        privileged(in);
        std::string s = read(in.src, 2);
        line("c.cycles = cy; recomp_set_sr(" + s + "); c.pc = " + hex(next) + "; return;");
        return;
    }
    case Kind::OriCcr: line(format("rc_set_ccr(rc_ccr() | %s);", hex(in.list).c_str())); return;
    case Kind::AndiCcr: line(format("rc_set_ccr(rc_ccr() & %s);", hex(in.list).c_str())); return;
    case Kind::EoriCcr: line(format("rc_set_ccr(rc_ccr() ^ %s);", hex(in.list).c_str())); return;
    case Kind::OriSr: case Kind::AndiSr: case Kind::EoriSr: {
        privileged(in);
        char op = in.kind == Kind::OriSr ? '|' : in.kind == Kind::AndiSr ? '&' : '^';
        line(format("c.cycles = cy; recomp_set_sr(recomp_get_sr() %c %s); c.pc = %s; return;", op, hex(in.list).c_str(),
                    hex(next).c_str()));
        return;
    }
    case Kind::Scc: write(in.dst, 1, format("rc_cond<%d>() ? 0xFFu : 0u", in.cond)); return;
    case Kind::Link:
        line(format("c.a[7] -= 4; rc_write<4>(c.a[7], c.a[%u], cy); c.a[%u] = c.a[7]; c.a[7] += %s;", in.ry, in.ry,
                    hex(uint32_t(in.disp)).c_str()));
        return;
    case Kind::Unlk:
        line(format("uint32_t old = c.a[%u]; c.a[7] = old + 4; c.a[%u] = rc_read<4>(old, cy);", in.ry, in.ry));
        return;
    case Kind::MoveUsp:
        privileged(in);
        if (in.to_usp) line(format("c.other_sp = c.a[%u];", in.ry));
        else line(format("c.a[%u] = c.other_sp;", in.ry));
        return;
    case Kind::Nop: return;
    case Kind::LineF:
        line(format("c.cycles = cy; cpu_raise_exception(11, %s); return;", hex(in.address).c_str()));
        return;
    default: flow(in, next); return;
    }
}

// CHK decides whether it traps before any effect: when the bound lies in a register, an
// immediate or chip RAM (read there without side effects), a trap is left to the interpreter
// and a pass costs its fixed cycles; a bound anywhere else is always left to the interpreter.
void emit_chk(Emitter& e, const Instr& in, int cost)
{
    const Ea& ea = in.src;
    std::string bound;
    if (ea.mode == Mode::Dn) bound = format("c.d[%u]", ea.reg);
    else if (ea.mode == Mode::Imm) bound = hex(ea.value);
    else {
        std::string at;
        if (ea.mode == Mode::Pi) at = format("c.a[%u]", ea.reg);
        else if (ea.mode == Mode::Pd) at = format("(c.a[%u] - 2)", ea.reg);
        else at = e.address(ea, 2);
        e.line("uint32_t ca = (" + at + ") & 0xFFFFFFu;");
        e.line("if (ca > 0xFFFFEu) { c.cycles = cy; c.pc = " + hex(in.address) + "; c.fallback = 1; return; }");
        bound = "(uint32_t(chip_ram[ca]) << 8 | chip_ram[ca + 1])";
    }
    e.line(format("int32_t value = int16_t(c.d[%u]), bound = int16_t(%s);", in.rx, bound.c_str()));
    e.line("if (value < 0 || value > bound) { c.cycles = cy; c.pc = " + hex(in.address) + "; c.fallback = 1; return; }");
    e.line(format("cy += %d;", cost));
    if (ea.mode == Mode::Pi) e.line(format("c.a[%u] += 2;", ea.reg));
    if (ea.mode == Mode::Pd) e.line(format("c.a[%u] -= 2;", ea.reg));
    e.line("c.z = value == 0; c.v = 0; c.c = 0;");
}

}  // namespace

bool instr_translated(const Instr& in) { return !in.interpret && !kind_is_fallback(in.kind); }

int instr_cost(const Instr& in, CostTable costs) { return in.kind == Kind::LineF ? 4 : costs[in.opcode]; }

std::string emit_host_function(const HostFunctionPlan& plan, CostTable costs)
{
    Emitter e{plan, {}, {}, 0};
    for (const Instr& in : plan.instrs) e.labels.insert(in.address);

    e.out += "void " + plan.name + "()\n{\n";
    e.line("CpuState& c = cpu_state;");
    e.line("int64_t cy = c.cycles;");
    e.line("switch (c.pc) {");
    for (const Instr& in : plan.instrs) e.line(format("case 0x%X: goto %s;", in.address, Emitter::label(in.address).c_str()));
    e.line("default: c.fallback = 1; return;");
    e.line("}");

    for (size_t i = 0; i < plan.instrs.size(); i++) {
        const Instr& in = plan.instrs[i];
        const uint32_t next = in.address + in.length;
        e.out += Emitter::label(in.address) + ":  // " + kind_name(in.kind) + "\n";
        e.line("{");
        e.temp = 0;
        if (!instr_translated(in)) {
            e.fallback(in);
        } else if (in.kind == Kind::Chk) {
            emit_chk(e, in, instr_cost(in, costs));
        } else if (in.kind == Kind::Trapv) {
            e.line("if (c.v) { c.cycles = cy; c.pc = " + hex(in.address) + "; c.fallback = 1; return; }");
            e.line(format("cy += %d;", instr_cost(in, costs)));
        } else {
            e.line(format("cy += %d;", instr_cost(in, costs)));
            e.body(in, next);
        }
        e.line("}");
        // Falling through: to the next case when that is the next instruction, else by goto or out.
        bool falls = instr_translated(in) && !kind_ends_flow(in) && !kind_is_call(in.kind) && in.kind != Kind::MoveToSr &&
                     in.kind != Kind::OriSr && in.kind != Kind::AndiSr && in.kind != Kind::EoriSr;
        if (!falls) continue;
        bool next_is_following = i + 1 < plan.instrs.size() && plan.instrs[i + 1].address == next;
        if (next_is_following) continue;
        if (e.labels.count(next)) e.line("goto " + Emitter::label(next) + ";");
        else e.exit_to(next);
    }
    e.out += "}\n";
    return e.out;
}
