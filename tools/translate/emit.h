// C++ emission of host functions: one function per run of decoded instructions, with a switch
// that enters at any of them, each instruction's fixed cost added to a local cycle count, the
// instruction's effect written out against cpu_state, and every way out storing pc.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/translate/decode.h"

struct HostFunctionPlan {
    std::string name;
    std::vector<Instr> instrs;   // sorted by address; overlapping instructions included
};

// Cost of each opcode as the translated code charges it (the interpreter's base cycles).
using CostTable = const uint8_t*;

// The function's definition.
std::string emit_host_function(const HostFunctionPlan& plan, CostTable costs);

// True when the translator turns this instruction into native code (false: the entry asks
// the dispatcher to interpret it).
bool instr_translated(const Instr& instr);
// The cycles the translation charges before the instruction's effects (rule of fixed costs:
// the opcode's base cycles; line F 4).
int instr_cost(const Instr& instr, CostTable costs);
