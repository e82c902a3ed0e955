#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "cpu/interp/interp.h"
#include "cpu/interp/interp_ops.h"
#include "tools/translate/instruction.h"

#include <cstring>
#include <vector>

namespace {

Instr decode_words(std::vector<uint16_t> words, uint32_t address = 0x1000)
{
    interp_init();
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

bool changes_flow(InterpOp op)
{
    switch (op) {
    case InterpOp::Bra: case InterpOp::Bsr: case InterpOp::Bcc: case InterpOp::Dbcc: case InterpOp::Jmp:
    case InterpOp::Jsr: case InterpOp::Rts: case InterpOp::Rtr: case InterpOp::Rte: case InterpOp::Stop:
    case InterpOp::Trap: case InterpOp::Reset: case InterpOp::LineA: case InterpOp::LineF:
        return true;
    default: return false;
    }
}

}  // namespace

// Every opcode the interpreter has a record for decodes to as many bytes as its handler fetches:
// each one runs once in the interpreter after extension words of 4 (small displacements,
// immediates, register lists and addresses in chip RAM), and the PC it leaves is the decoded
// length on. Instructions that change the flow, or take an exception there, are left out.
TEST(TranslateInstruction, DescriptionsReadTheWordsTheHandlersFetch)
{
    interp_init();
    constexpr uint32_t code = 0x1000, handler = 0x800;
    uint8_t vectors[0x400];
    for (uint32_t v = 0; v < 0x100; v++)
        for (int b = 0; b < 4; b++) vectors[4 * v + b] = uint8_t(handler >> (24 - 8 * b));
    int checked = 0, mismatches = 0;
    for (uint32_t op = 0; op < 0x10000; op++) {
        const OpcodeRecord* record = interp_opcode_record(uint16_t(op));
        if (!record || changes_flow(record->form.op)) continue;
        std::memcpy(chip_ram, vectors, sizeof vectors);
        const uint8_t bytes[12] = {uint8_t(op >> 8), uint8_t(op), 0, 4, 0, 4, 0, 4, 0, 4, 0, 4};
        std::memcpy(chip_ram + code, bytes, sizeof bytes);
        Instr in;
        ASSERT_EQ(decode_instruction(CodeBytes{bytes, code, sizeof bytes}, code, in), DecodeResult::Ok) << std::hex << op;
        cpu_state = CpuState{};
        cpu_state.s = 1;
        cpu_state.int_mask = 7;
        for (int r = 0; r < 8; r++) cpu_state.d[r] = 0x100;
        for (int r = 0; r < 8; r++) cpu_state.a[r] = 0x4000;
        cpu_state.other_sp = 0x6000;
        cpu_state.pc = code;
        interp_step();
        if (cpu_state.pc == handler) continue;   // an exception: CHK, a zero divide, a privilege
        checked++;
        if (cpu_state.pc != code + in.length && mismatches++ < 20)
            ADD_FAILURE() << std::hex << "opcode " << op << " (" << instr_name(in.op) << "): decoded " << in.length
                          << " bytes, the handler fetched " << cpu_state.pc - code;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(checked, 40000);
}

// Lengths and resolved operands of forms whose extension words matter (Programmer's Reference
// Manual encodings).
TEST(TranslateInstruction, ExtensionWordsResolve)
{
    struct Case {
        const char* what;
        std::vector<uint16_t> words;
        uint32_t length;
        InterpOp op;
    } cases[] = {
        {"MOVE.L #$12345678,$1234.L", {0x23FC, 0x1234, 0x5678, 0x0000, 0x1234}, 10, InterpOp::Move},
        {"MOVEM.L D0-D7/A0-A6,-(A7)", {0x48E7, 0xFFFE}, 4, InterpOp::MovemToMemory},
        {"BTST #3,d16(PC)", {0x083A, 0x0003, 0x0010}, 6, InterpOp::Btst},
        {"BRA.W", {0x6000, 0x0010}, 4, InterpOp::Bra},
        {"BNE.S $FF is -1", {0x66FF}, 2, InterpOp::Bcc},
        {"DBRA D0", {0x51C8, 0xFFFE}, 4, InterpOp::Dbcc},
        {"ORI #$2000,SR", {0x007C, 0x2000}, 4, InterpOp::OriToSr},
        {"CMPM.B (A0)+,(A1)+", {0xB308}, 2, InterpOp::Cmpm},
        {"EXG D0,A1", {0xC189}, 2, InterpOp::Exg},
        {"MOVEP.L 4(A0),D1", {0x0348, 0x0004}, 4, InterpOp::MovepToRegister},
        {"ASL.W (A0)", {0xE1D0}, 2, InterpOp::Asl},
        {"ILLEGAL", {0x4AFC}, 2, InterpOp::Illegal},
    };
    for (const Case& t : cases) {
        Instr in = decode_words(t.words);
        EXPECT_EQ(in.length, t.length) << t.what;
        EXPECT_EQ(in.op, t.op) << t.what;
    }
    EXPECT_EQ(decode_words({0x23FC, 0x1234, 0x5678, 0x0000, 0x1234}).src.value, 0x12345678u);
    EXPECT_EQ(decode_words({0x23FC, 0x1234, 0x5678, 0x0000, 0x1234}).dst.value, 0x1234u);
    // PC-relative bases are the extension word's own address.
    EXPECT_EQ(decode_words({0x083A, 0x0003, 0x0010}).dst.value, 0x1004u + 0x10);
    EXPECT_EQ(decode_words({0x6000, 0x0010}).src.value, 0x1002u + 0x10);
    EXPECT_EQ(decode_words({0x66FF}).src.value, 0x1001u);
    EXPECT_EQ(decode_words({0x51C8, 0xFFFE}).dst.value, 0x1000u);
    EXPECT_EQ(decode_words({0x3039, 0xFFFF, 0x8000}).src.value, 0xFFFF8000u);   // MOVE.W abs.L
    EXPECT_EQ(decode_words({0x3038, 0x8000}).src.value, 0xFFFF8000u);           // abs.W sign-extends
    // Registers by their fields: EXG D0,A1 (Dx in bits 11-9, Ay in bits 2-0), ADDQ's quick 8.
    Instr exg = decode_words({0xC189});
    EXPECT_EQ(exg.src.mode, InterpEa::Dn);
    EXPECT_EQ(exg.src.reg, 0);
    EXPECT_EQ(exg.dst.mode, InterpEa::An);
    EXPECT_EQ(exg.dst.reg, 1);
    EXPECT_EQ(decode_words({0x5049}).src.value, 8u);   // ADDQ.W #8,A1
    // MOVE.B D0,-(A7) steps A7: the byte form is -(An) with register 7.
    Instr push = decode_words({0x1F00});
    EXPECT_EQ(push.dst.mode, InterpEa::Pd);
    EXPECT_EQ(push.dst.reg, 7);
}

TEST(TranslateInstruction, TruncatedAndUndefinedWordsAreReported)
{
    interp_init();
    std::vector<uint8_t> bytes = {0x23, 0xFC, 0x12, 0x34};   // MOVE.L #imm,abs.L cut after 4 bytes
    Instr in;
    CodeBytes code{bytes.data(), 0x2000, uint32_t(bytes.size())};
    EXPECT_EQ(decode_instruction(code, 0x2000, in), DecodeResult::Truncated);
    EXPECT_EQ(decode_instruction(code, 0x2001, in), DecodeResult::Truncated);
    bytes = {0x4A, 0xFB};   // TST with mode 7, register 3: no such form
    code = {bytes.data(), 0x2000, 2};
    EXPECT_EQ(decode_instruction(code, 0x2000, in), DecodeResult::NotInstruction);
}
