/*
 * Decodes one 68000 instruction from an image's bytes by looking up the interpreter's opcode
 * record for its first word, then reading the source operand's and then the destination operand's
 * extension words through a Reader that moves along the image and notes any read past its end. The
 * rest of the file sorts a decoded Instr for the translator's flow analysis: which ops go to the
 * interpreter, which are calls, which end straight-line flow, and which carry a constant 24-bit
 * target. instr_name gives the mnemonic for comments and reports.
 */
#include "tools/translate/instruction.h"

namespace {

// Reads extension words in order; any read past the image makes the decode Truncated.
struct Reader {
    const CodeBytes& bytes;
    uint32_t pos;
    bool truncated = false;
    // On a short read pos still moves on by 2 and 0 is returned, so later reads keep their
    // offsets; decode_instruction checks truncated only once, after both operands.
    uint32_t word()
    {
        if (!bytes.has(pos, 2)) {
            truncated = true;
            pos += 2;
            return 0;
        }
        uint32_t w = bytes.word(pos);
        pos += 2;
        return w;
    }
    uint32_t longword()
    {
        // The high word is read in its own statement because C++ leaves the order of evaluation of
        // the operands of | unspecified, so reading both words in one expression could swap the
        // halves.
        uint32_t high = word();
        return high << 16 | word();
    }
};

// Takes the low byte as signed: 0xFE gives 0xFFFFFFFE, which is -2.
uint32_t sext8(uint32_t v) { return uint32_t(int32_t(int8_t(v))); }
uint32_t sext16(uint32_t v) { return uint32_t(int32_t(int16_t(v))); }

// One operand of a record's description, its extension words read from r.
Operand read_operand(const OpcodeOperand& d, uint32_t opcode, uint32_t address, int size, Reader& r)
{
    Operand o;
    // The Pi7 and Pd7 forms become plain Pi and Pd; the register number comes from the opcode
    // field below.
    o.mode = d.form == InterpEa::Pi7 ? InterpEa::Pi : d.form == InterpEa::Pd7 ? InterpEa::Pd : d.form;
    switch (d.field) {
    // Ea and Ry take opcode bits 2-0, while Rx and MoveDst take bits 11-9; any other field leaves
    // reg at 0.
    case InterpField::Ea: case InterpField::Ry: o.reg = uint8_t(opcode & 7); break;
    case InterpField::Rx: case InterpField::MoveDst: o.reg = uint8_t(opcode >> 9 & 7); break;
    default: break;
    }
    switch (o.mode) {
    case InterpEa::Di: o.disp = int32_t(sext16(r.word())); break;
    case InterpEa::Ix: case InterpEa::Pcix: {
        // value holds pos before the extension word is read, which is the extension word's own
        // address and the base of PC-relative indexing; disp is the word's low byte,
        // sign-extended, so 0x00F0 gives -16.
        if (o.mode == InterpEa::Pcix) o.value = r.pos;
        o.ext = uint16_t(r.word());
        o.disp = int8_t(o.ext & 0xFF);
        break;
    }
    case InterpEa::Aw: o.value = sext16(r.word()); break;
    case InterpEa::Al: o.value = r.longword(); break;
    case InterpEa::Pcdi:
        // A branch's displacement byte counts from the word after the opcode, as a displacement
        // word counts from its own address.
        if (d.field == InterpField::Quick8) {
            // For example, a low byte of 0xFE at address 0x1000 gives 0x1000 + 2 - 2 = 0x1000, a
            // branch to itself.
            o.value = address + 2 + sext8(opcode);
        } else {
            // base is taken before word() moves pos on: a displacement word 0x0010 at 0x1002 gives
            // 0x1012.
            const uint32_t base = r.pos;
            o.value = base + sext16(r.word());
        }
        break;
    case InterpEa::Imm:
        switch (d.field) {
        // Bits 11-9 with 0 meaning 8: a field of 0 gives ((0 - 1) & 7) + 1 = 8, and a field of 3
        // gives 3. Higher opcode bits only add multiples of 8, which the mask drops.
        case InterpField::Quick3: o.value = (((opcode >> 9) - 1) & 7) + 1; break;
        case InterpField::Quick8: o.value = sext8(opcode); break;
        case InterpField::Vector: o.value = opcode & 15; break;
        case InterpField::Word: o.value = r.word(); break;
        // A longword immediate takes two words; a byte immediate keeps the low 8 bits of its word;
        // word size and size 0 keep all 16 bits.
        default: o.value = size == 4 ? r.longword() : r.word() & (size == 1 ? 0xFF : 0xFFFF); break;
        }
        break;
    default: break;
    }
    return o;
}

}  // namespace

DecodeResult decode_instruction(const CodeBytes& bytes, uint32_t address, Instr& in)
{
    in = Instr{};
    in.address = address;
    // An odd address counts as Truncated, not NotInstruction; in.address is set even then.
    if ((address & 1) || !bytes.has(address, 2)) return DecodeResult::Truncated;
    const uint32_t op = bytes.word(address);
    in.opcode = uint16_t(op);
    const OpcodeRecord* record = interp_opcode_record(uint16_t(op));
    if (!record) {
        // Of the opcodes with no record, only 0x4AFC decodes, as Illegal with a length of 2; every
        // other such word is no instruction.
        if (op != 0x4AFC) return DecodeResult::NotInstruction;
        in.op = InterpOp::Illegal;
        in.length = 2;
        return DecodeResult::Ok;
    }
    const OpcodeForm& form = record->form;
    in.op = form.op;
    in.size = form.size;
    // Only these three ops get a condition, taken from opcode bits 11-8; for all others cond stays
    // 0.
    if (in.op == InterpOp::Bcc || in.op == InterpOp::Dbcc || in.op == InterpOp::Scc) in.cond = uint8_t(op >> 8 & 15);
    // Extension words start at the word after the opcode.
    Reader r{bytes, address + 2};
    in.src = read_operand(form.src, op, address, form.size, r);
    in.dst = read_operand(form.dst, op, address, form.size, r);
    if (r.truncated) return DecodeResult::Truncated;
    // The length counts the opcode word and every extension word read.
    in.length = r.pos - address;
    return DecodeResult::Ok;
}

bool instr_is_fallback(InterpOp op)
{
    return op == InterpOp::Trap || op == InterpOp::Stop || op == InterpOp::Reset || op == InterpOp::Illegal ||
           op == InterpOp::LineA;
}

bool instr_is_call(InterpOp op) { return op == InterpOp::Bsr || op == InterpOp::Jsr; }

// LineF ends flow here but is not in instr_is_fallback.
bool instr_ends_flow(const Instr& in)
{
    switch (in.op) {
    case InterpOp::Bra: case InterpOp::Jmp: case InterpOp::Rts: case InterpOp::Rtr: case InterpOp::Rte:
    case InterpOp::Illegal: case InterpOp::LineA: case InterpOp::LineF:
        return true;
    default: return false;
    }
}

bool instr_constant_target(const Instr& in, uint32_t& target)
{
    switch (in.op) {
    case InterpOp::Bra: case InterpOp::Bsr: case InterpOp::Bcc:
        // The target is masked to the 68000's 24-bit address space.
        target = in.src.value & 0xFFFFFF;
        return true;
    case InterpOp::Dbcc:
        // DBcc keeps its branch target in dst, because src is the counter register.
        target = in.dst.value & 0xFFFFFF;
        return true;
    case InterpOp::Jmp: case InterpOp::Jsr:
        // Only absolute and PC-relative targets are constant; register-indirect and indexed JMP
        // and JSR return false and leave target untouched.
        if (in.src.mode == InterpEa::Aw || in.src.mode == InterpEa::Al || in.src.mode == InterpEa::Pcdi) {
            target = in.src.value & 0xFFFFFF;
            return true;
        }
        return false;
    default: return false;
    }
}

const char* instr_name(InterpOp op)
{
    switch (op) {
    case InterpOp::None: return "?";
    case InterpOp::Move: return "MOVE";
    case InterpOp::Movea: return "MOVEA";
    case InterpOp::Moveq: return "MOVEQ";
    case InterpOp::Lea: return "LEA";
    case InterpOp::Pea: return "PEA";
    // Some pairs of ops share one mnemonic; an op missing from the switch falls through to "?".
    case InterpOp::MovemToMemory: case InterpOp::MovemToRegisters: return "MOVEM";
    case InterpOp::MovepToRegister: case InterpOp::MovepToMemory: return "MOVEP";
    case InterpOp::Exg: return "EXG";
    case InterpOp::Swap: return "SWAP";
    case InterpOp::Ext: return "EXT";
    case InterpOp::Add: return "ADD";
    case InterpOp::Adda: return "ADDA";
    case InterpOp::Addx: return "ADDX";
    case InterpOp::Addq: return "ADDQ";
    case InterpOp::Addi: return "ADDI";
    case InterpOp::Sub: return "SUB";
    case InterpOp::Suba: return "SUBA";
    case InterpOp::Subx: return "SUBX";
    case InterpOp::Subq: return "SUBQ";
    case InterpOp::Subi: return "SUBI";
    case InterpOp::Neg: return "NEG";
    case InterpOp::Negx: return "NEGX";
    case InterpOp::Mulu: return "MULU";
    case InterpOp::Muls: return "MULS";
    case InterpOp::Divu: return "DIVU";
    case InterpOp::Divs: return "DIVS";
    case InterpOp::Cmp: return "CMP";
    case InterpOp::Cmpa: return "CMPA";
    case InterpOp::Cmpm: return "CMPM";
    case InterpOp::Cmpi: return "CMPI";
    case InterpOp::Tst: return "TST";
    case InterpOp::Chk: return "CHK";
    case InterpOp::And: return "AND";
    case InterpOp::Andi: return "ANDI";
    case InterpOp::Or: return "OR";
    case InterpOp::Ori: return "ORI";
    case InterpOp::Eor: return "EOR";
    case InterpOp::Eori: return "EORI";
    case InterpOp::Not: return "NOT";
    case InterpOp::Clr: return "CLR";
    case InterpOp::Tas: return "TAS";
    case InterpOp::Asl: return "ASL";
    case InterpOp::Asr: return "ASR";
    case InterpOp::Lsl: return "LSL";
    case InterpOp::Lsr: return "LSR";
    case InterpOp::Roxl: return "ROXL";
    case InterpOp::Roxr: return "ROXR";
    case InterpOp::Rol: return "ROL";
    case InterpOp::Ror: return "ROR";
    case InterpOp::Btst: return "BTST";
    case InterpOp::Bchg: return "BCHG";
    case InterpOp::Bclr: return "BCLR";
    case InterpOp::Bset: return "BSET";
    case InterpOp::Abcd: return "ABCD";
    case InterpOp::Sbcd: return "SBCD";
    case InterpOp::Nbcd: return "NBCD";
    case InterpOp::MoveFromSr: return "MOVE from SR";
    case InterpOp::MoveToSr: return "MOVE to SR";
    case InterpOp::MoveToCcr: return "MOVE to CCR";
    case InterpOp::OriToCcr: return "ORI to CCR";
    case InterpOp::AndiToCcr: return "ANDI to CCR";
    case InterpOp::EoriToCcr: return "EORI to CCR";
    case InterpOp::OriToSr: return "ORI to SR";
    case InterpOp::AndiToSr: return "ANDI to SR";
    case InterpOp::EoriToSr: return "EORI to SR";
    case InterpOp::Bra: return "BRA";
    case InterpOp::Bsr: return "BSR";
    case InterpOp::Bcc: return "Bcc";
    case InterpOp::Dbcc: return "DBcc";
    case InterpOp::Scc: return "Scc";
    case InterpOp::Jmp: return "JMP";
    case InterpOp::Jsr: return "JSR";
    case InterpOp::Rts: return "RTS";
    case InterpOp::Rtr: return "RTR";
    case InterpOp::Rte: return "RTE";
    case InterpOp::Nop: return "NOP";
    case InterpOp::Trap: return "TRAP";
    case InterpOp::Trapv: return "TRAPV";
    case InterpOp::Stop: return "STOP";
    case InterpOp::Reset: return "RESET";
    case InterpOp::Link: return "LINK";
    case InterpOp::Unlk: return "UNLK";
    case InterpOp::MoveToUsp: case InterpOp::MoveFromUsp: return "MOVE USP";
    case InterpOp::LineA: return "line A";
    case InterpOp::LineF: return "line F";
    case InterpOp::Illegal: return "ILLEGAL";
    }
    return "?";
}
