// C++ emission of host functions: one function per run of decoded instructions, with a switch
// that enters at any of them. The function keeps the registers it uses and the condition codes
// in locals, loaded from cpu_state when it is entered and stored when it leaves; it adds each
// instruction's fixed cost to a local cycle count, computes results and flags by the rules of
// cpu/alu.h, and every way out stores pc.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/translate/instruction.h"

struct HostFunctionPlan {
    std::string name;
    std::vector<Instr> instrs;       // sorted by address; overlapping instructions included
    std::vector<uint32_t> tested;    // hooked addresses among them that the function reaches by
                                     // its own flow: it leaves there when the hook flag is set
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
