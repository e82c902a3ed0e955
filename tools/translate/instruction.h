// One MC68000 instruction of a code image as the translator sees it, decoded by the
// interpreter's own instruction records (cpu/interp/interp_records.h): the record that the
// opcode table holds for the opcode names the instruction, its size and where its operands
// come from, and the extension words are read in the order the description gives and resolved
// into constants (displacements, immediates, absolute and PC-relative addresses, branch
// targets). An opcode with no record is no instruction, as the interpreter takes it.
#pragma once
#include <cstdint>

#include "cpu/interp/interp_records.h"

struct Operand {
    InterpEa mode = InterpEa::None;   // the byte forms of (A7)+ and -(A7) as Pi and Pd with reg 7
    uint8_t reg = 0;
    uint16_t ext = 0;      // Ix, Pcix: the brief extension word
    int32_t disp = 0;      // Di, Ix, Pcix: displacement, sign-extended
    uint32_t value = 0;    // Aw, Al, Pcdi: the address; Pcix: the extension word's address; Imm: the
                           // data (quick data, a register list, a static bit number)
};

struct Instr {
    uint32_t address = 0;
    uint32_t length = 0;        // bytes, 2-10
    uint16_t opcode = 0;
    InterpOp op = InterpOp::Nop;
    uint8_t size = 0;           // operand bytes: 1, 2, 4 (0 where none)
    Operand src, dst;           // a branch's target is its PC-relative operand's address
    uint8_t cond = 0;           // Bcc, DBcc, Scc: opcode bits 11-8
    bool interpret = false;     // left to the interpreter by the entry list, whatever its form
};

// The bytes of an image at its load address: reads beyond the end fail the decode.
struct CodeBytes {
    const uint8_t* data;
    uint32_t load_address;
    uint32_t length;
    bool has(uint32_t address, uint32_t n) const
    {
        return address >= load_address && uint64_t(address) + n <= uint64_t(load_address) + length;
    }
    uint32_t word(uint32_t address) const
    {
        const uint8_t* p = data + (address - load_address);
        return uint32_t(p[0]) << 8 | p[1];
    }
};

enum class DecodeResult { Ok, NotInstruction, Truncated };

// Decodes the instruction at address (even, inside the image). interp_init must have run.
DecodeResult decode_instruction(const CodeBytes& bytes, uint32_t address, Instr& out);

// True when the translator leaves the instruction to the interpreter (TRAP, STOP, RESET,
// ILLEGAL, line A), whatever the entry list says.
bool instr_is_fallback(InterpOp op);
// True when execution never continues at the next instruction (BRA, JMP, RTS, RTE, ...).
bool instr_ends_flow(const Instr& instr);
bool instr_is_call(InterpOp op);
// The constant target of a branch, call or jump, when it has one.
bool instr_constant_target(const Instr& instr, uint32_t& target);
// The manual's mnemonic, for comments and reports.
const char* instr_name(InterpOp op);
