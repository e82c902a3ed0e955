// The emitter of one host function, shared by its two files: emit.cpp (the function's frame,
// operands, ways out) and emit_ops.cpp (the instructions' bodies).
#pragma once
#include <cstdarg>
#include <cstdint>
#include <set>
#include <string>

#include "tools/translate/emit.h"

std::string emit_format(const char* f, ...) __attribute__((format(printf, 1, 2)));
inline std::string emit_hex(uint32_t v) { return emit_format("0x%Xu", v); }
inline const char* emit_mask(int size) { return size == 1 ? "0xFFu" : size == 2 ? "0xFFFFu" : "0xFFFFFFFFu"; }

struct Emitter {
    explicit Emitter(const HostFunctionPlan& p) : plan(p) {}

    const HostFunctionPlan& plan;
    std::set<uint32_t> labels;      // instruction addresses of the function
    std::set<uint32_t> tested;      // hooked addresses it tests on arrival by its own flow
    uint32_t first_page = 0, page_count = 0;   // the pages its instructions span
    std::string out;
    int temp = 0;
    bool used_d[8] = {}, used_a[8] = {}, written_d[8] = {}, written_a[8] = {};
    bool leaves = false, raises = false, sets_sr = false;
    bool wrote_memory = false;      // the instruction being emitted writes memory

    void line(const std::string& s) { out += "    " + s + "\n"; }
    std::string fresh(const char* stem) { return emit_format("%s%d", stem, temp++); }
    static std::string label(uint32_t a) { return emit_format("i%06X", a); }
    std::set<uint32_t> tested_by_branch;   // tested addresses some branch goes to
    // Where the function's own flow goes to reach an instruction: through the hook test there.
    std::string arrival(uint32_t a)
    {
        if (!tested.count(a)) return label(a);
        tested_by_branch.insert(a);
        return emit_format("h%06X", a);
    }

    // Registers, kept in locals d0-d7 and a0-a7: read, or about to be written.
    std::string d(unsigned n, bool write = false);
    std::string a(unsigned n, bool write = false);

    // ---- ways out ----
    void exit_to(const std::string& pc);
    void exit_to(uint32_t pc) { exit_to(emit_hex(pc & 0xFFFFFF)); }
    void fallback(uint32_t address);
    void raise(int vector, uint32_t return_address);
    void set_sr(const std::string& value, uint32_t next);
    void privileged(const Instr& in);
    // Control passes to target from the instruction at `from`: inside the function directly
    // (a backward step tests the budget first), else out through pc.
    void branch(uint32_t from, uint32_t target);
    // After a write to memory: leaves at `next` when a page of the function's own code was
    // written, so the dispatcher compares it before more of the function runs.
    void check_code_written(uint32_t next);

    // ---- operands ----
    std::string index_expr(const Operand& ea);
    std::string address(const Operand& ea, int size);
    std::string address_local(const Operand& ea, int size);
    std::string read(const Operand& ea, int size);
    void write(const Operand& ea, int size, const std::string& value, const std::string& at = "");
    void push32(const std::string& value);
    // Read-modify-write of dst: `op` turns the name of the old value into the new value's text.
    template<class F> void modify(const Operand& dst, int size, F op)
    {
        if (dst.mode == InterpEa::Dn) {
            std::string v = fresh("old");
            line(emit_format("uint32_t %s = %s & %s;", v.c_str(), d(dst.reg).c_str(), emit_mask(size)));
            write(dst, size, op(v));
            return;
        }
        std::string at = address_local(dst, size);
        std::string v = fresh("old");
        line(emit_format("uint32_t %s = rc_read<%d>(%s, cy);", v.c_str(), size, at.c_str()));
        write(dst, size, op(v), at);
    }

    // ---- instructions (emit_ops.cpp) ----
    void body(const Instr& in, uint32_t next, int cost);
    void binary(const Instr& in);
    void bits(const Instr& in);
    void movem(const Instr& in);
    void flow(const Instr& in, uint32_t next);
    void status(const Instr& in, uint32_t next);
    void chk(const Instr& in, int cost);
};
