// MC68000 instruction decoding for the translator: one instruction at an address of a code
// image, with its extension words resolved into constants (displacements, immediates, absolute
// and PC-relative addresses, branch targets). Forms follow the Programmer's Reference Manual
// for the MC68000; an opcode the interpreter has no record for is not an instruction.
#pragma once
#include <cstdint>
#include <vector>

// Effective-address modes (register field aside).
enum class Mode : uint8_t { None, Dn, An, Ai, Pi, Pd, Di, Ix, Aw, Al, Pcdi, Pcix, Imm };

struct Ea {
    Mode mode = Mode::None;
    uint8_t reg = 0;
    uint16_t ext = 0;      // Ix, Pcix: the brief extension word
    int32_t disp = 0;      // Di, Ix, Pcix: displacement, sign-extended
    uint32_t value = 0;    // Aw, Al, Pcdi: the address; Pcix: the extension word's address; Imm: data
};

enum class Kind : uint8_t {
    Move, Movea, Moveq, Lea, Pea, MovemToMem, MovemToReg, MovepToReg, MovepToMem, Exg, Swap, Ext,
    Add, Adda, Addx, Addq, Addi, Sub, Suba, Subx, Subq, Subi, Cmp, Cmpa, Cmpm, Cmpi,
    Neg, Negx, Clr, Not, Tst, Tas, And, Andi, Or, Ori, Eor, Eori,
    Shift, ShiftMem, Btst, Bchg, Bclr, Bset, Abcd, Sbcd, Nbcd, Mulu, Muls, Divu, Divs,
    MoveFromSr, MoveToSr, MoveToCcr, OriCcr, AndiCcr, EoriCcr, OriSr, AndiSr, EoriSr,
    Bra, Bsr, Bcc, Dbcc, Scc, Jmp, Jsr, Rts, Rtr, Rte, Trapv, Chk, Link, Unlk, MoveUsp, Nop,
    LineF,
    // Instructions left to the interpreter: each keeps a map entry whose code asks for it.
    Trap, Stop, Reset, Illegal, LineA,
};

struct Instr {
    uint32_t address = 0;
    uint32_t length = 0;        // bytes, 2-10
    uint16_t opcode = 0;
    Kind kind = Kind::Nop;
    uint8_t size = 0;           // operand bytes: 1, 2, 4 (0 where none)
    Ea src, dst;                // for one-operand forms the operand is dst
    uint8_t cond = 0;           // Bcc, DBcc, Scc: condition 0-15
    uint8_t rx = 0, ry = 0;     // register fields of bits 11-9 and 2-0
    uint16_t list = 0;          // MOVEM register list; SR/CCR immediates; shift: count or Dx
    int32_t disp = 0;           // LINK, MOVEP displacement
    uint32_t target = 0;        // Bra, Bsr, Bcc, Dbcc: the branch target
    // Shift: operation (0 AS, 1 LS, 2 ROX, 3 RO), direction and whether the count is Dx.
    uint8_t shift_op = 0;
    bool left = false, count_reg = false;
    bool to_usp = false;        // MOVE USP direction; EXG: 0 Dx,Dy 1 Ax,Ay 2 Dx,Ay in list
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

// Decodes the instruction at address (even, inside the image).
DecodeResult decode_instruction(const CodeBytes& bytes, uint32_t address, Instr& out);

// True when the kind is one the translator leaves to the interpreter.
bool kind_is_fallback(Kind kind);
// True when execution never continues at the next instruction (BRA, JMP, RTS, RTE, ...).
bool kind_ends_flow(const Instr& instr);
// The constant target of a branch, call or jump, when it has one.
bool instr_constant_target(const Instr& instr, uint32_t& target);
bool kind_is_call(Kind kind);
// Short mnemonic for comments and reports.
const char* kind_name(Kind kind);
