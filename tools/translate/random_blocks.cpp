// vq2-translate-random: seeded random 68000 code for the translator's differential test. Writes
// a code image of blocks (straight-line runs of random instructions, some wrapped in a small
// DBRA loop or holding a short forward branch), each ending in STOP #$2700 at a halt the test
// hooks, and the entry list naming each block's start and halt.
//
//   vq2-translate-random SEED COUNT LOAD IMAGE ENTRIES
//
// Instructions are random opcode words with random extension words, kept when they decode and
// their operands stay in the test's scratch memory ($1000-$EFFF): small displacements, index
// registers holding small values (D4-D7, A0-A6), absolute addresses in the scratch area. Writes
// of the status register keep the interrupt mask at 7.
#include "cpu/interp/interp.h"
#include "tools/translate/instruction.h"

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr uint32_t SCRATCH_LOW = 0x1000, SCRATCH_HIGH = 0xF000;

struct Gen {
    std::mt19937 rng;
    uint32_t next(uint32_t n) { return uint32_t(rng() % n); }
    uint16_t word() { return uint16_t(rng()); }

    // A candidate extension word: a displacement, a scratch address, an index word, or noise.
    uint16_t extension()
    {
        switch (next(4)) {
        case 0: return uint16_t(int16_t(next(0x100)) - 0x80);
        case 1: return uint16_t(SCRATCH_LOW + next(SCRATCH_HIGH - SCRATCH_LOW - 0x1000));
        case 2: {
            // D4-D7 or A0-A6, word or long, small displacement.
            uint32_t reg = next(2) ? 4 + next(4) : 8 + next(7);
            return uint16_t(reg << 12 | next(2) << 11 | (uint8_t(int8_t(next(0x80)) - 0x40)));
        }
        default: return word();
        }
    }
};

bool near_displacement(int32_t d) { return d >= -0x100 && d <= 0x100; }

bool ea_ok(const Operand& ea)
{
    switch (ea.mode) {
    case InterpEa::Di: return near_displacement(ea.disp);
    case InterpEa::Ix: {
        uint32_t reg = ea.ext >> 12;
        return (reg >= 4 && reg <= 7) || (reg >= 8 && reg <= 14);
    }
    case InterpEa::Aw: case InterpEa::Al: return ea.value >= SCRATCH_LOW && ea.value < SCRATCH_HIGH - 0x10;
    default: return true;
    }
}

// One random instruction (bytes appended), not a branch, jump or return.
bool random_instruction(Gen& g, uint32_t address, std::vector<uint8_t>& out)
{
    for (int attempt = 0; attempt < 1000; attempt++) {
        uint16_t words[5] = {g.word(), g.extension(), g.extension(), g.extension(), g.extension()};
        std::vector<uint8_t> bytes;
        for (uint16_t w : words) {
            bytes.push_back(uint8_t(w >> 8));
            bytes.push_back(uint8_t(w));
        }
        CodeBytes code{bytes.data(), address, uint32_t(bytes.size())};
        Instr in;
        if (decode_instruction(code, address, in) != DecodeResult::Ok) continue;
        switch (in.op) {
        case InterpOp::Bra: case InterpOp::Bsr: case InterpOp::Bcc: case InterpOp::Dbcc: case InterpOp::Jmp:
        case InterpOp::Jsr: case InterpOp::Rts: case InterpOp::Rtr: case InterpOp::Rte: case InterpOp::Stop:
        case InterpOp::Illegal: case InterpOp::LineA:
            continue;
        case InterpOp::Trap: case InterpOp::LineF: case InterpOp::Reset:
            if (g.next(16)) continue;   // exceptions end a block: keep them rare
            break;
        case InterpOp::MovemToRegisters:
            if (in.src.value & 0x8000) continue;   // A7 stays a stack
            break;
        case InterpOp::Link:
            if (!near_displacement(int16_t(in.dst.value))) continue;
            break;
        default: break;
        }
        // MOVEP's displacement is left as it comes: a wild write is part of the test.
        const bool movep = in.op == InterpOp::MovepToRegister || in.op == InterpOp::MovepToMemory;
        if (!movep && (!ea_ok(in.src) || !ea_ok(in.dst))) continue;
        if (in.op == InterpOp::MoveToSr && in.src.mode != InterpEa::Imm) continue;
        // The interrupt mask stays 7: status-register immediates keep bits 10-8 set.
        const bool sr_write = in.op == InterpOp::MoveToSr || in.op == InterpOp::AndiToSr || in.op == InterpOp::OriToSr;
        uint16_t imm = uint16_t(bytes[2] << 8 | bytes[3]);
        if (sr_write) imm |= 0x0700;
        if (in.op == InterpOp::EoriToSr) imm &= ~0x0700;
        if (sr_write || in.op == InterpOp::EoriToSr) {
            bytes[2] = uint8_t(imm >> 8);
            bytes[3] = uint8_t(imm);
        }
        out.insert(out.end(), bytes.begin(), bytes.begin() + in.length);
        return true;
    }
    return false;
}

void put_word(std::vector<uint8_t>& out, uint16_t w)
{
    out.push_back(uint8_t(w >> 8));
    out.push_back(uint8_t(w));
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 6) {
        std::fprintf(stderr, "usage: vq2-translate-random SEED COUNT LOAD IMAGE ENTRIES\n");
        return 2;
    }
    interp_init();   // the instruction records decode
    Gen g{std::mt19937(uint32_t(std::strtoul(argv[1], nullptr, 0)))};
    const int count = std::atoi(argv[2]);
    const uint32_t load = uint32_t(std::strtoul(argv[3], nullptr, 0));
    std::vector<uint8_t> image;
    std::string entries = "# Generated by vq2-translate-random " + std::string(argv[1]) + " " + argv[2] + "\n";
    char line[96];
    auto here = [&] { return load + uint32_t(image.size()); };

    // Every exception vector of the test points here.
    std::snprintf(line, sizeof line, "%06X function exception_halt\n", here());
    entries += line;
    put_word(image, 0x4E72);
    put_word(image, 0x2700);

    for (int b = 0; b < count; b++) {
        std::snprintf(line, sizeof line, "%06X function block_%d\n", here(), b);
        entries += line;
        const int n = 1 + int(g.next(10));
        const bool loop = g.next(4) == 0;
        uint32_t loop_start = 0;
        if (loop) {
            put_word(image, uint16_t(0x7E00 | g.next(4)));   // MOVEQ #k,D7
            loop_start = here();
        }
        for (int i = 0; i < n; i++) {
            if (g.next(8) == 0) {
                // Bcc.S over the next instruction.
                size_t at = image.size();
                put_word(image, 0);
                size_t before = image.size();
                random_instruction(g, here(), image);
                image[at] = uint8_t(0x60 | (2 + g.next(14)));
                image[at + 1] = uint8_t(image.size() - before);
                continue;
            }
            random_instruction(g, here(), image);
        }
        if (loop) {
            uint32_t at = here();
            put_word(image, 0x51CF);   // DBRA D7
            put_word(image, uint16_t(loop_start - (at + 2)));
        }
        std::snprintf(line, sizeof line, "%06X function halt_%d\n", here(), b);
        entries += line;
        put_word(image, 0x4E72);   // STOP #$2700
        put_word(image, 0x2700);
    }

    FILE* f = std::fopen(argv[4], "wb");
    if (!f || std::fwrite(image.data(), 1, image.size(), f) != image.size() || std::fclose(f) != 0) return 1;
    f = std::fopen(argv[5], "w");
    if (!f || std::fputs(entries.c_str(), f) < 0 || std::fclose(f) != 0) return 1;
    return 0;
}
