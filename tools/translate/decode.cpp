/*
 * Decodes one MC68000 instruction from a code image into an Instr. decode_instruction reads the
 * opcode word, fills rx and ry from bits 11–9 and 2–0, and dispatches on the top four bits to a
 * per-line decoder. Each line decoder sets kind, size and operands, reading extension words in
 * stream order through one shared Reader, while read_ea checks each addressing form against a
 * class mask. The result is NotInstruction when a decoder refuses the word, Truncated when the
 * address is odd or a read ran past the image, otherwise Ok with the length consumed. Small
 * predicates after it classify kinds for flow analysis and naming.
 */
#include "tools/translate/decode.h"

namespace {

// Form classes of the Programmer's Reference Manual, as bit sets over Mode.
constexpr uint32_t bit(Mode m) { return 1u << unsigned(m); }
// Class masks: ALL has twelve forms; DATA drops An; ALTERABLE_MEMORY keeps memory forms without
// PC-relative or immediate; DATA_ALTERABLE adds Dn and ALTERABLE adds An back; CONTROL has no Dn,
// An, (An)+, -(An) or immediate.
constexpr uint32_t ALL = bit(Mode::Dn) | bit(Mode::An) | bit(Mode::Ai) | bit(Mode::Pi) | bit(Mode::Pd) | bit(Mode::Di) |
                         bit(Mode::Ix) | bit(Mode::Aw) | bit(Mode::Al) | bit(Mode::Pcdi) | bit(Mode::Pcix) |
                         bit(Mode::Imm);
constexpr uint32_t DATA = ALL & ~bit(Mode::An);
constexpr uint32_t ALTERABLE_MEMORY =
    bit(Mode::Ai) | bit(Mode::Pi) | bit(Mode::Pd) | bit(Mode::Di) | bit(Mode::Ix) | bit(Mode::Aw) | bit(Mode::Al);
constexpr uint32_t DATA_ALTERABLE = ALTERABLE_MEMORY | bit(Mode::Dn);
constexpr uint32_t ALTERABLE = DATA_ALTERABLE | bit(Mode::An);
constexpr uint32_t CONTROL =
    bit(Mode::Ai) | bit(Mode::Di) | bit(Mode::Ix) | bit(Mode::Aw) | bit(Mode::Al) | bit(Mode::Pcdi) | bit(Mode::Pcix);

// Modes 0–6 map straight through; mode 7 uses the register field instead: 0 absolute short, 1
// absolute long, 2 PC displacement, 3 PC indexed, 4 immediate, and 5–7 give None, which read_ea
// refuses. For example mode 7 reg 4 gives Imm.
Mode mode_of(uint32_t mode, uint32_t reg)
{
    static const Mode modes[7] = {Mode::Dn, Mode::An, Mode::Ai, Mode::Pi, Mode::Pd, Mode::Di, Mode::Ix};
    if (mode < 7) return modes[mode];
    static const Mode fixed[8] = {Mode::Aw, Mode::Al, Mode::Pcdi, Mode::Pcix, Mode::Imm, Mode::None, Mode::None, Mode::None};
    return fixed[reg & 7];
}

// Reads extension words in order; any read past the image makes the decode Truncated.
struct Reader {
    const CodeBytes& bytes;
    uint32_t pos;
    bool truncated = false;
    // On a short image it sets truncated but still advances pos by 2 and returns 0, so decoding
    // runs on and decode_instruction reports Truncated instead of trusting the zeros.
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
        // The high word is read into its own variable because the order in which the two operands
        // of a single expression are evaluated is unspecified; this fixes the big-endian order.
        uint32_t high = word();
        return high << 16 | word();
    }
};

// The operand of mode/reg fields, reading its extension words; false when the form is not in
// `allowed`.
bool read_ea(Reader& r, uint32_t mode, uint32_t reg, int size, uint32_t allowed, Ea& ea)
{
    Mode m = mode_of(mode, reg);
    if (m == Mode::None || !(allowed & bit(m))) return false;
    ea.mode = m;
    ea.reg = uint8_t(reg);
    switch (m) {
    // The 16-bit displacement is sign-extended.
    case Mode::Di: ea.disp = int16_t(r.word()); break;
    case Mode::Ix: {
        uint32_t ext = r.word();
        ea.ext = uint16_t(ext);
        // The low byte of the brief extension word is the sign-extended displacement; the whole
        // word is kept in ext.
        ea.disp = int8_t(ext & 0xFF);
        break;
    }
    // Absolute short addresses are sign-extended: 0x8000 becomes 0xFFFF8000.
    case Mode::Aw: ea.value = uint32_t(int32_t(int16_t(r.word()))); break;
    case Mode::Al: ea.value = r.longword(); break;
    case Mode::Pcdi: {
        // The base is the address of the extension word itself, taken before reading it:
        // displacement 0x0010 at 0x1002 gives 0x1012.
        uint32_t base = r.pos;
        ea.value = base + uint32_t(int32_t(int16_t(r.word())));
        break;
    }
    case Mode::Pcix: {
        // Unlike Pcdi, only the base (the extension word's address) goes into value; displacement
        // and ext are kept apart.
        ea.value = r.pos;
        uint32_t ext = r.word();
        ea.ext = uint16_t(ext);
        ea.disp = int8_t(ext & 0xFF);
        break;
    }
    case Mode::Imm:
        if (size == 4) ea.value = r.longword();
        else ea.value = r.word() & (size == 1 ? 0xFF : 0xFFFF);
        break;
    default: break;
    }
    return true;
}

Ea reg_ea(Mode m, uint32_t reg)
{
    Ea ea;
    ea.mode = m;
    ea.reg = uint8_t(reg);
    return ea;
}

// Bits 7–6: 0 byte, 1 word, 2 long; 3 gives 0, which callers use to pick another instruction or
// refuse.
int size_of_bits76(uint32_t op) { return (op >> 6 & 3) == 0 ? 1 : (op >> 6 & 3) == 1 ? 2 : (op >> 6 & 3) == 2 ? 4 : 0; }

// A byte operation may not name an address register directly.
uint32_t forms_for_size(uint32_t forms, int size) { return size == 1 ? forms & ~bit(Mode::An) : forms; }

bool decode_line0(uint32_t op, Reader& r, Instr& in)
{
    const uint32_t mode = op >> 3 & 7, reg = op & 7;
    // Immediate to CCR and SR.
    switch (op) {
    // The full opcode is matched before the bit and immediate paths, which share these groups but
    // would refuse mode 7 reg 4 as a destination. The immediate word is stored in list.
    case 0x003C: in.kind = Kind::OriCcr; in.list = uint16_t(r.word()); return true;
    case 0x007C: in.kind = Kind::OriSr; in.list = uint16_t(r.word()); return true;
    case 0x023C: in.kind = Kind::AndiCcr; in.list = uint16_t(r.word()); return true;
    case 0x027C: in.kind = Kind::AndiSr; in.list = uint16_t(r.word()); return true;
    case 0x0A3C: in.kind = Kind::EoriCcr; in.list = uint16_t(r.word()); return true;
    case 0x0A7C: in.kind = Kind::EoriSr; in.list = uint16_t(r.word()); return true;
    default: break;
    }
    if (op & 0x100) {
        // Dynamic bit operations; mode 1 is MOVEP.
        if (mode == 1) {
            uint32_t opmode = op >> 6 & 3;
            // Opmodes 0 and 1 move memory to register, 2 and 3 register to memory; odd means long.
            // Bits 7–6 = 3 give MovepToMem of size 4.
            in.kind = opmode >= 2 ? Kind::MovepToMem : Kind::MovepToReg;
            in.size = (opmode & 1) ? 4 : 2;
            in.disp = int16_t(r.word());
            return true;
        }
        static const Kind kinds[4] = {Kind::Btst, Kind::Bchg, Kind::Bclr, Kind::Bset};
        in.kind = kinds[op >> 6 & 3];
        in.size = 1;
        in.src = reg_ea(Mode::Dn, in.rx);
        // BTST only reads its operand, so any data form is accepted; BCHG, BCLR and BSET need a
        // data-alterable one. The bit number register comes from rx.
        return read_ea(r, mode, reg, 1, in.kind == Kind::Btst ? DATA : DATA_ALTERABLE, in.dst);
    }
    uint32_t group = op >> 9 & 7;
    if (group == 4) {
        static const Kind kinds[4] = {Kind::Btst, Kind::Bchg, Kind::Bclr, Kind::Bset};
        in.kind = kinds[op >> 6 & 3];
        in.size = 1;
        in.src = reg_ea(Mode::Imm, 0);
        // The bit number word comes before the destination's extension words in the stream, so it
        // must be read first.
        in.src.value = r.word();
        uint32_t forms = in.kind == Kind::Btst ? DATA & ~bit(Mode::Imm) : DATA_ALTERABLE;
        return read_ea(r, mode, reg, 1, forms, in.dst);
    }
    static const Kind immediate[8] = {Kind::Ori, Kind::Andi, Kind::Subi, Kind::Addi, Kind::Nop, Kind::Eori, Kind::Cmpi,
                                      Kind::Nop};
    // Group selects ORI, ANDI, SUBI, ADDI, EORI or CMPI for 0, 1, 2, 3, 5, 6; group 7 is refused
    // here.
    if (group == 4 || group == 7) return false;
    in.size = uint8_t(size_of_bits76(op));
    if (!in.size) return false;
    in.kind = immediate[group];
    in.src = reg_ea(Mode::Imm, 0);
    // The immediate precedes the destination's extension words, so it is read before read_ea.
    in.src.value = in.size == 4 ? r.longword() : r.word() & (in.size == 1 ? 0xFF : 0xFFFF);
    return read_ea(r, mode, reg, in.size, DATA_ALTERABLE, in.dst);
}

bool decode_move(uint32_t op, Reader& r, Instr& in)
{
    static const int sizes[4] = {0, 1, 4, 2};
    int size = sizes[op >> 12 & 3];
    in.size = uint8_t(size);
    // The source is decoded first because its extension words come first; a byte move may not read
    // An.
    if (!read_ea(r, op >> 3 & 7, op & 7, size, forms_for_size(ALL, size), in.src)) return false;
    // The destination's mode and register fields are swapped in place relative to the source: mode
    // in bits 8–6, register in bits 11–9.
    uint32_t dmode = op >> 6 & 7, dreg = op >> 9 & 7;
    if (dmode == 1) {
        if (size == 1) return false;
        in.kind = Kind::Movea;
        in.dst = reg_ea(Mode::An, dreg);
        return true;
    }
    in.kind = Kind::Move;
    return read_ea(r, dmode, dreg, size, DATA_ALTERABLE, in.dst);
}

bool decode_line4(uint32_t op, Reader& r, Instr& in)
{
    const uint32_t mode = op >> 3 & 7, reg = op & 7;
    // Bits 8–6 equal to 7 select LEA and 6 select CHK, both using the register in rx.
    if ((op & 0x1C0) == 0x1C0) {
        in.kind = Kind::Lea;
        in.dst = reg_ea(Mode::An, in.rx);
        return read_ea(r, mode, reg, 4, CONTROL, in.src);
    }
    if ((op & 0x1C0) == 0x180) {
        in.kind = Kind::Chk;
        in.size = 2;
        in.dst = reg_ea(Mode::Dn, in.rx);
        return read_ea(r, mode, reg, 2, DATA, in.src);
    }
    // Every other opcode with bit 8 set is refused.
    if (op & 0x100) return false;
    switch (op >> 8 & 0xF) {
    case 0x0: case 0x2: case 0x4: case 0x6: {
        int size = size_of_bits76(op);
        if (!size) {
            // With size field 3 these groups hold the status moves: 0x40C0 from SR, 0x44C0 to CCR,
            // 0x46C0 to SR; bit 9 separates the last two.
            if ((op & 0xFFC0) == 0x40C0) {
                in.kind = Kind::MoveFromSr;
                in.size = 2;
                return read_ea(r, mode, reg, 2, DATA_ALTERABLE, in.dst);
            }
            if ((op & 0xFFC0) == 0x44C0 || (op & 0xFFC0) == 0x46C0) {
                in.kind = (op & 0x200) ? Kind::MoveToSr : Kind::MoveToCcr;
                in.size = 2;
                return read_ea(r, mode, reg, 2, DATA, in.src);
            }
            return false;   // MOVE from CCR is a later processor's
        }
        static const Kind kinds[4] = {Kind::Negx, Kind::Clr, Kind::Neg, Kind::Not};
        // Bits 10–9 pick NEGX, CLR, NEG or NOT.
        in.kind = kinds[op >> 9 & 3];
        in.size = uint8_t(size);
        return read_ea(r, mode, reg, size, DATA_ALTERABLE, in.dst);
    }
    case 0x8: {
        uint32_t opmode = op >> 6 & 3;
        if (opmode == 0) {
            in.kind = Kind::Nbcd;
            in.size = 1;
            return read_ea(r, mode, reg, 1, DATA_ALTERABLE, in.dst);
        }
        if (opmode == 1) {
            if (mode == 0) {
                in.kind = Kind::Swap;
                in.dst = reg_ea(Mode::Dn, reg);
                return true;
            }
            in.kind = Kind::Pea;
            return read_ea(r, mode, reg, 4, CONTROL, in.src);
        }
        // Opmode 2 is word and 3 is long: on a data register it is EXT, otherwise MOVEM to memory,
        // which takes control forms without PC-relative plus predecrement. The register mask word
        // precedes the operand's extension words.
        in.size = opmode == 2 ? 2 : 4;
        if (mode == 0) {
            in.kind = Kind::Ext;
            in.dst = reg_ea(Mode::Dn, reg);
            return true;
        }
        in.kind = Kind::MovemToMem;
        in.list = uint16_t(r.word());
        return read_ea(r, mode, reg, in.size, (CONTROL & ~(bit(Mode::Pcdi) | bit(Mode::Pcix))) | bit(Mode::Pd), in.dst);
    }
    case 0xA: {
        // Checked before the size path, where 0x4AFC would decode as TAS with mode 7 reg 4.
        if (op == 0x4AFC) {
            in.kind = Kind::Illegal;
            return true;
        }
        int size = size_of_bits76(op);
        in.kind = size ? Kind::Tst : Kind::Tas;
        in.size = uint8_t(size ? size : 1);
        return read_ea(r, mode, reg, in.size, DATA_ALTERABLE, in.dst);
    }
    case 0xC: {
        uint32_t opmode = op >> 6 & 3;
        // Opmodes 0 and 1 are refused; MOVEM to registers accepts control forms, PC-relative
        // included, plus postincrement.
        if (opmode < 2) return false;
        in.kind = Kind::MovemToReg;
        in.size = opmode == 2 ? 2 : 4;
        in.list = uint16_t(r.word());
        return read_ea(r, mode, reg, in.size, CONTROL | bit(Mode::Pi), in.src);
    }
    case 0xE: break;
    default: return false;
    }
    // 0x4E..
    if ((op & 0xFFF0) == 0x4E40) { in.kind = Kind::Trap; return true; }
    if ((op & 0xFFF8) == 0x4E50) { in.kind = Kind::Link; in.disp = int16_t(r.word()); return true; }
    if ((op & 0xFFF8) == 0x4E58) { in.kind = Kind::Unlk; return true; }
    if ((op & 0xFFF0) == 0x4E60) {
        in.kind = Kind::MoveUsp;
        // Bit 3 clear moves An to USP; set moves USP to An.
        in.to_usp = !(op & 8);
        return true;
    }
    switch (op) {
    case 0x4E70: in.kind = Kind::Reset; return true;
    case 0x4E71: in.kind = Kind::Nop; return true;
    case 0x4E72: in.kind = Kind::Stop; in.list = uint16_t(r.word()); return true;
    case 0x4E73: in.kind = Kind::Rte; return true;
    case 0x4E75: in.kind = Kind::Rts; return true;
    case 0x4E76: in.kind = Kind::Trapv; return true;
    case 0x4E77: in.kind = Kind::Rtr; return true;
    default: break;
    }
    // Bit 6 separates JMP (0x4EC0) from JSR (0x4E80); both take control forms only.
    if ((op & 0xFFC0) == 0x4E80 || (op & 0xFFC0) == 0x4EC0) {
        in.kind = (op & 0x40) ? Kind::Jmp : Kind::Jsr;
        return read_ea(r, mode, reg, 4, CONTROL, in.src);
    }
    return false;
}

bool decode_line5(uint32_t op, Reader& r, Instr& in)
{
    const uint32_t mode = op >> 3 & 7, reg = op & 7;
    int size = size_of_bits76(op);
    if (!size) {
        // Size field 3 holds Scc and DBcc; the condition is bits 11–8.
        in.cond = uint8_t(op >> 8 & 15);
        if (mode == 1) {
            in.kind = Kind::Dbcc;
            // The target is relative to the extension word: DBcc at 0x1000 with displacement
            // 0xFFFE gives 0x1002 − 2 = 0x1000.
            uint32_t base = r.pos;
            in.target = base + uint32_t(int32_t(int16_t(r.word())));
            return true;
        }
        in.kind = Kind::Scc;
        in.size = 1;
        return read_ea(r, mode, reg, 1, DATA_ALTERABLE, in.dst);
    }
    in.kind = (op & 0x100) ? Kind::Subq : Kind::Addq;
    in.size = uint8_t(size);
    in.src = reg_ea(Mode::Imm, 0);
    // Quick data 0 encodes 8, so the range is 1–8.
    in.src.value = in.rx ? in.rx : 8;
    // ADDQ and SUBQ may target An, except at byte size.
    return read_ea(r, mode, reg, size, forms_for_size(ALTERABLE, size), in.dst);
}

bool decode_branch(uint32_t op, Reader& r, Instr& in)
{
    uint32_t cond = op >> 8 & 15;
    // Condition 0 is BRA, 1 is BSR, the rest are Bcc.
    in.kind = cond == 0 ? Kind::Bra : cond == 1 ? Kind::Bsr : Kind::Bcc;
    in.cond = uint8_t(cond);
    int8_t d8 = int8_t(op & 0xFF);
    // A zero 8-bit displacement means a 16-bit word follows. In both forms the base is opcode
    // address + 2: BRA.s 0x06 at 0x1000 gives 0x1008.
    if (d8 == 0) {
        uint32_t base = r.pos;
        in.target = base + uint32_t(int32_t(int16_t(r.word())));
    } else {
        // The 68000 has no long form: a displacement byte of $FF is -1 like any other.
        in.target = r.pos + uint32_t(int32_t(d8));
    }
    return true;
}

// Lines 8, 9, B, C, D: the two-operand families and what shares their encodings.
bool decode_arith(uint32_t op, Reader& r, Instr& in)
{
    const uint32_t line = op >> 12, opmode = op >> 6 & 7, mode = op >> 3 & 7, reg = op & 7;
    // Word-size opmodes 3 and 7: multiply and divide (lines 8 and C), ADDA/SUBA/CMPA (9, B, D).
    if (opmode == 3 || opmode == 7) {
        in.size = 2;
        in.dst = reg_ea(line == 0x8 || line == 0xC ? Mode::Dn : Mode::An, in.rx);
        if (line == 0x8) in.kind = opmode == 3 ? Kind::Divu : Kind::Divs;
        else if (line == 0xC) in.kind = opmode == 3 ? Kind::Mulu : Kind::Muls;
        else {
            in.kind = line == 0x9 ? Kind::Suba : line == 0xB ? Kind::Cmpa : Kind::Adda;
            // Opmode 3 is word and 7 long, with any source form; the multiply and divide path
            // below stays word-sized with data sources only.
            in.size = opmode == 3 ? 2 : 4;
            return read_ea(r, mode, reg, in.size, ALL, in.src);
        }
        return read_ea(r, mode, reg, 2, DATA, in.src);
    }
    // The low two opmode bits 0, 1, 2 give sizes 1, 2, 4.
    int size = 1 << (opmode & 3);
    in.size = uint8_t(size);
    bool to_ea = opmode & 4;
    // A to-memory direction cannot name Dn or An as destination, so these encodings hold the
    // register-pair instructions instead.
    if (to_ea && mode < 2) {
        // Register pairs: ADDX, SUBX, ABCD, SBCD, CMPM, EXG; EOR Dn,Dn.
        switch (line) {
        case 0xD: in.kind = Kind::Addx; break;
        case 0x9: in.kind = Kind::Subx; break;
        case 0xB:
            if (mode == 0) {
                in.kind = Kind::Eor;
                in.src = reg_ea(Mode::Dn, in.rx);
                in.dst = reg_ea(Mode::Dn, reg);
                return true;
            }
            in.kind = Kind::Cmpm;
            break;
        case 0xC:
            if (opmode == 4) { in.kind = Kind::Abcd; break; }
            if (opmode == 5 || (opmode == 6 && mode == 1)) {
                in.kind = Kind::Exg;
                in.size = 4;
                // EXG: opmode 5 with mode 0 is data registers, with mode 1 address registers, and
                // opmode 6 mode 1 is data with address; list records 0, 1 or 2 for these.
                in.list = uint16_t(opmode == 6 ? 2 : mode);
                return true;
            }
            return false;
        case 0x8:
            if (opmode == 4) { in.kind = Kind::Sbcd; break; }
            return false;
        default: return false;
        }
        // ABCD and SBCD exist only at byte size.
        if ((in.kind == Kind::Abcd || in.kind == Kind::Sbcd) && size != 1) return false;
        bool memory = mode == 1;
        // Mode field 1 picks the memory form -(Ay),-(Ax), except CMPM, which is always
        // (Ay)+,(Ax)+; the source uses bits 2–0 and the destination rx.
        in.src = reg_ea(in.kind == Kind::Cmpm ? Mode::Pi : memory ? Mode::Pd : Mode::Dn, reg);
        in.dst = reg_ea(in.kind == Kind::Cmpm ? Mode::Pi : memory ? Mode::Pd : Mode::Dn, in.rx);
        return true;
    }
    static const Kind to_dn[16] = {Kind::Nop, Kind::Nop, Kind::Nop, Kind::Nop, Kind::Nop, Kind::Nop, Kind::Nop, Kind::Nop,
                                   Kind::Or, Kind::Sub, Kind::Nop, Kind::Cmp, Kind::And, Kind::Add, Kind::Nop, Kind::Nop};
    in.kind = to_dn[line];
    // Line B toward memory is EOR; the other lines keep the table's entry.
    if (line == 0xB && to_ea) in.kind = Kind::Eor;
    if (!to_ea) {
        // ADD, SUB and CMP also read An, but not at byte size; OR and AND read data forms only.
        bool all = line == 0x9 || line == 0xD || line == 0xB;   // ADD, SUB, CMP also take An (not bytes)
        in.dst = reg_ea(Mode::Dn, in.rx);
        return read_ea(r, mode, reg, size, forms_for_size(all ? ALL : DATA, size), in.src);
    }
    in.src = reg_ea(Mode::Dn, in.rx);
    // EOR may target Dn here; the other lines' Dn destinations use the opposite direction, so they
    // take alterable memory only.
    return read_ea(r, mode, reg, size, in.kind == Kind::Eor ? DATA_ALTERABLE : ALTERABLE_MEMORY, in.dst);
}

bool decode_shift(uint32_t op, Reader& r, Instr& in)
{
    in.left = op & 0x100;
    // Size field 3 is a one-bit word shift in memory, with the operation in bits 10–9; bit 11 set
    // is refused.
    if ((op & 0xC0) == 0xC0) {
        if (op & 0x800) return false;   // bit-field instructions of later processors
        in.kind = Kind::ShiftMem;
        in.shift_op = uint8_t(op >> 9 & 3);
        in.size = 2;
        return read_ea(r, op >> 3 & 7, op & 7, 2, ALTERABLE_MEMORY, in.dst);
    }
    in.kind = Kind::Shift;
    in.size = uint8_t(size_of_bits76(op));
    // Register shifts take the operation from bits 4–3; bit 5 set takes the count from Dn in rx,
    // otherwise rx is an immediate 1–8 with 0 meaning 8.
    in.shift_op = uint8_t(op >> 3 & 3);
    in.count_reg = op & 0x20;
    in.list = uint16_t(in.count_reg ? in.rx : (in.rx ? in.rx : 8));
    in.dst = reg_ea(Mode::Dn, op & 7);
    return true;
}

}  // namespace

DecodeResult decode_instruction(const CodeBytes& bytes, uint32_t address, Instr& in)
{
    in = Instr{};
    in.address = address;
    // An odd address or a missing opcode word reports Truncated before anything is read.
    if ((address & 1) || !bytes.has(address, 2)) return DecodeResult::Truncated;
    uint32_t op = bytes.word(address);
    in.opcode = uint16_t(op);
    in.rx = uint8_t(op >> 9 & 7);
    in.ry = uint8_t(op & 7);
    Reader r{bytes, address + 2};
    bool ok = false;
    switch (op >> 12) {
    case 0x0: ok = decode_line0(op, r, in); break;
    case 0x1: case 0x2: case 0x3: ok = decode_move(op, r, in); break;
    case 0x4: ok = decode_line4(op, r, in); break;
    case 0x5: ok = decode_line5(op, r, in); break;
    case 0x6: ok = decode_branch(op, r, in); break;
    case 0x7:
        ok = !(op & 0x100);
        in.kind = Kind::Moveq;
        in.dst = reg_ea(Mode::Dn, in.rx);
        in.src = reg_ea(Mode::Imm, 0);
        // The 8-bit data is sign-extended: 0xFF gives 0xFFFFFFFF. Bit 8 set is refused.
        in.src.value = uint32_t(int32_t(int8_t(op & 0xFF)));
        in.size = 4;
        break;
    case 0x8: case 0x9: case 0xB: case 0xC: case 0xD: ok = decode_arith(op, r, in); break;
    case 0xE: ok = decode_shift(op, r, in); break;
    case 0xA: ok = true; in.kind = Kind::LineA; break;
    case 0xF: ok = true; in.kind = Kind::LineF; break;
    default: break;
    }
    // Refusal is tested first, so a word both refused and truncated reports NotInstruction.
    if (!ok) return DecodeResult::NotInstruction;
    if (r.truncated) return DecodeResult::Truncated;
    // The length covers the opcode and every extension word consumed, including those read past
    // the image.
    in.length = r.pos - address;
    return DecodeResult::Ok;
}

bool kind_is_fallback(Kind kind)
{
    return kind == Kind::Trap || kind == Kind::Stop || kind == Kind::Reset || kind == Kind::Illegal ||
           kind == Kind::LineA;
}

bool kind_is_call(Kind kind) { return kind == Kind::Bsr || kind == Kind::Jsr; }

// Only unconditional transfers, returns and the ILLEGAL and line A/F traps end flow; calls,
// conditional branches, DBcc and TRAP return false.
bool kind_ends_flow(const Instr& in)
{
    switch (in.kind) {
    case Kind::Bra: case Kind::Jmp: case Kind::Rts: case Kind::Rtr: case Kind::Rte: case Kind::Illegal:
    case Kind::LineA: case Kind::LineF:
        return true;
    default: return false;
    }
}

bool instr_constant_target(const Instr& in, uint32_t& target)
{
    switch (in.kind) {
    case Kind::Bra: case Kind::Bsr: case Kind::Bcc: case Kind::Dbcc:
        // Targets are masked to the 24-bit address space.
        target = in.target & 0xFFFFFF;
        return true;
    case Kind::Jmp: case Kind::Jsr:
        // Only absolute and PC-displacement forms give a constant target; register and indexed
        // forms return false.
        if (in.src.mode == Mode::Aw || in.src.mode == Mode::Al || in.src.mode == Mode::Pcdi) {
            target = in.src.value & 0xFFFFFF;
            return true;
        }
        return false;
    default: return false;
    }
}

const char* kind_name(Kind kind)
{
    // Indexed by the Kind value, so the entries must keep the declaration order of Kind; MOVEM,
    // MOVEP and shift each appear twice.
    static const char* const names[] = {
        "MOVE", "MOVEA", "MOVEQ", "LEA", "PEA", "MOVEM", "MOVEM", "MOVEP", "MOVEP", "EXG", "SWAP", "EXT",
        "ADD", "ADDA", "ADDX", "ADDQ", "ADDI", "SUB", "SUBA", "SUBX", "SUBQ", "SUBI", "CMP", "CMPA", "CMPM", "CMPI",
        "NEG", "NEGX", "CLR", "NOT", "TST", "TAS", "AND", "ANDI", "OR", "ORI", "EOR", "EORI",
        "shift", "shift", "BTST", "BCHG", "BCLR", "BSET", "ABCD", "SBCD", "NBCD", "MULU", "MULS", "DIVU", "DIVS",
        "MOVE from SR", "MOVE to SR", "MOVE to CCR", "ORI to CCR", "ANDI to CCR", "EORI to CCR", "ORI to SR",
        "ANDI to SR", "EORI to SR",
        "BRA", "BSR", "Bcc", "DBcc", "Scc", "JMP", "JSR", "RTS", "RTR", "RTE", "TRAPV", "CHK", "LINK", "UNLK",
        "MOVE USP", "NOP", "line F", "TRAP", "STOP", "RESET", "ILLEGAL", "line A",
    };
    return names[unsigned(kind)];
}
