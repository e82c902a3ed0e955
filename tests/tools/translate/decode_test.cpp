/*
 * Checks the translator's instruction decoder against the interpreter and against known encodings.
 * Every 16-bit opcode is decoded and compared with the interpreter's opcode table. Chosen
 * multi-word forms are checked for length, kind and resolved operands or branch targets. Cut-off
 * or undefined words must give Truncated or NotInstruction. decode_words is the shared helper
 * behind the per-form checks.
 */
#include <gtest/gtest.h>

#include "cpu/interp/interp.h"
#include "cpu/interp/interp_ops.h"
#include "tools/translate/decode.h"

#include <cstdio>
#include <vector>

namespace {

// Words are laid out high byte first and decoded at 0x1000 by default; the test fails unless the
// result is Ok.
Instr decode_words(std::vector<uint16_t> words, uint32_t address = 0x1000)
{
    std::vector<uint8_t> bytes;
    for (uint16_t w : words) {
        bytes.push_back(uint8_t(w >> 8));
        bytes.push_back(uint8_t(w));
    }
    while (bytes.size() < 12) bytes.push_back(0);
    Instr in;
    CodeBytes code{bytes.data(), address, uint32_t(bytes.size())};
    EXPECT_EQ(decode_instruction(code, address, in), DecodeResult::Ok);
    return in;
}

}  // namespace

// The decoder accepts exactly the opcodes the interpreter has a record for (line A aside,
// which both treat as its own exception).
TEST(TranslateDecode, InstructionsAreTheInterpretersOpcodes)
{
    interp_init();
    std::vector<uint8_t> bytes(12, 0);
    int mismatches = 0;
    for (uint32_t op = 0; op < 0x10000; op++) {
        bytes[0] = uint8_t(op >> 8);
        bytes[1] = uint8_t(op);
        Instr in;
        CodeBytes code{bytes.data(), 0, uint32_t(bytes.size())};
        bool decoded = decode_instruction(code, 0, in) == DecodeResult::Ok;
        // ILLEGAL (0x4AFC) maps to interp_op_illegal yet counts as known, so the decoder must
        // accept it as an instruction.
        bool interp = interp_opcode_table[op] != interp_op_illegal || op == 0x4AFC;
        // Only the first 20 mismatches are reported one by one; the count still covers all 65,536
        // opcodes.
        if (decoded != interp && mismatches++ < 20)
            ADD_FAILURE() << std::hex << "opcode " << op << ": decoder " << decoded << ", interpreter " << interp;
    }
    EXPECT_EQ(mismatches, 0);
}

// Lengths and resolved operands of forms whose extension words matter (Programmer's Reference
// Manual encodings).
TEST(TranslateDecode, ExtensionWordsResolve)
{
    struct Case {
        const char* what;
        std::vector<uint16_t> words;
        uint32_t length;
        Kind kind;
    } cases[] = {
        {"MOVE.L #$12345678,$1234.L", {0x23FC, 0x1234, 0x5678, 0x0000, 0x1234}, 10, Kind::Move},
        {"MOVEM.L D0-D7/A0-A6,-(A7)", {0x48E7, 0xFFFE}, 4, Kind::MovemToMem},
        {"BTST #3,d16(PC)", {0x083A, 0x0003, 0x0010}, 6, Kind::Btst},
        {"BRA.W", {0x6000, 0x0010}, 4, Kind::Bra},
        {"BNE.S $FF is -1", {0x66FF}, 2, Kind::Bcc},
        {"DBRA D0", {0x51C8, 0xFFFE}, 4, Kind::Dbcc},
        {"ORI #$2000,SR", {0x007C, 0x2000}, 4, Kind::OriSr},
        {"CMPM.B (A0)+,(A1)+", {0xB308}, 2, Kind::Cmpm},
        {"EXG D0,A1", {0xC189}, 2, Kind::Exg},
        {"MOVEP.L 4(A0),D1", {0x0348, 0x0004}, 4, Kind::MovepToReg},
        {"ASL.W (A0)", {0xE1D0}, 2, Kind::ShiftMem},
    };
    for (const Case& t : cases) {
        Instr in = decode_words(t.words);
        EXPECT_EQ(in.length, t.length) << t.what;
        EXPECT_EQ(in.kind, t.kind) << t.what;
    }
    EXPECT_EQ(decode_words({0x23FC, 0x1234, 0x5678, 0x0000, 0x1234}).src.value, 0x12345678u);
    EXPECT_EQ(decode_words({0x23FC, 0x1234, 0x5678, 0x0000, 0x1234}).dst.value, 0x1234u);
    // PC-relative bases are the extension word's own address.
    EXPECT_EQ(decode_words({0x083A, 0x0003, 0x0010}).dst.value, 0x1004u + 0x10);
    // Branch displacements add to the address after the opcode: 0x1002 + 0x10 gives 0x1012.
    EXPECT_EQ(decode_words({0x6000, 0x0010}).target, 0x1002u + 0x10);
    // A byte displacement of 0xFF is -1, so 0x1002 - 1 gives 0x1001.
    EXPECT_EQ(decode_words({0x66FF}).target, 0x1001u);
    // DBRA's 0xFFFE is -2 from 0x1002, a loop back onto the DBRA itself at 0x1000.
    EXPECT_EQ(decode_words({0x51C8, 0xFFFE}).target, 0x1000u);
    EXPECT_EQ(decode_words({0x3039, 0xFFFF, 0x8000}).src.value, 0xFFFF8000u);   // MOVE.W abs.L
    EXPECT_EQ(decode_words({0x3038, 0x8000}).src.value, 0xFFFF8000u);           // abs.W sign-extends
}

TEST(TranslateDecode, TruncatedInstructionsAreReported)
{
    std::vector<uint8_t> bytes = {0x23, 0xFC, 0x12, 0x34};   // MOVE.L #imm,abs.L cut after 4 bytes
    Instr in;
    CodeBytes code{bytes.data(), 0x2000, uint32_t(bytes.size())};
    // Only 4 of the 10 bytes this form needs are present.
    EXPECT_EQ(decode_instruction(code, 0x2000, in), DecodeResult::Truncated);
    // From 0x2001 only 3 bytes remain, which is also reported as Truncated.
    EXPECT_EQ(decode_instruction(code, 0x2001, in), DecodeResult::Truncated);
    bytes = {0x4A, 0xFB};   // TST with mode 7/3 is a byte form... no: 0x4AFB is undefined
    code = {bytes.data(), 0x2000, 2};
    EXPECT_EQ(decode_instruction(code, 0x2000, in), DecodeResult::NotInstruction);
}
