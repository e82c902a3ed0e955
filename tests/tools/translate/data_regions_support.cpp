#include "tests/tools/translate/data_regions_support.h"

#include "game/code_table.h"
#include "tools/translate/game_table.h"

#include <cstdlib>
#include <initializer_list>

namespace {

constexpr uint16_t NO_INSTRUCTION = 0x0009;   // ORI.B #,A1: no 68000 instruction
constexpr uint16_t LINE_F = 0xF000;
constexpr uint16_t RTS = 0x4E75;

struct Image {
    std::vector<uint8_t> bytes = std::vector<uint8_t>(game_code_image_specs[0].length, 0);

    uint32_t put(uint32_t address, std::initializer_list<uint16_t> words)
    {
        for (uint16_t w : words) {
            bytes.at(address - data_regions_load) = uint8_t(w >> 8);
            bytes.at(address - data_regions_load + 1) = uint8_t(w);
            address += 2;
        }
        return address;
    }
    // BRA.W from address to target.
    void bra_w(uint32_t address, uint32_t target) { put(address, {0x6000, uint16_t(target - address - 2)}); }
    // ORI.B #value,Dn
    uint32_t ori_b(uint32_t address, int reg, uint8_t value) { return put(address, {uint16_t(reg), value}); }

    // A run given by its instruction lengths: interpreter entries (no instruction) where listed,
    // register operations of each length elsewhere, a line-F word last.
    void run(uint32_t address, std::initializer_list<int> lengths, std::initializer_list<uint32_t> interpreted)
    {
        size_t left = lengths.size();
        for (int length : lengths) {
            bool interpreter = false, last = --left == 0;
            for (uint32_t a : interpreted) interpreter = interpreter || a == address;
            if ((interpreter || last) && length != 2) std::abort();   // both are one word
            if (last) address = put(address, {LINE_F});
            else if (interpreter) address = put(address, {NO_INSTRUCTION});
            else if (length == 2) address = put(address, {0x1400});                   // MOVE.B D0,D2
            else if (length == 4) address = ori_b(address, 6, uint8_t(address));       // ORI.B #,D6
            else if (length == 6) address = put(address, {0x0082, 0x0000, 0x0101});   // ORI.L #,D2
            else address = put(address, {0x00B0, 0x0000, 0x0001, 0x0000});            // ORI.L #,(0,A0,D0.W)
        }
    }
};

}  // namespace

std::vector<uint8_t> data_regions_image()
{
    Image m;
    // The game's instructions that the two second decodings begin inside.
    m.put(0xB39A, {0x0000, 0x0055, 0x6608, RTS});        // ORI.B #$55,D0; BNE.S; RTS
    m.put(0xB3A8, {RTS});
    m.put(0xB4FE, {0x0000, 0x0084, 0x43FA, 0xAE10, RTS});   // ORI.B #$84,D0; LEA (PC),A1; RTS

    // Stretch B.
    m.put(0x1E3D8, {0x0177, 0xD000, 0x039A, 0x6018});   // BCHG D0,(0,A7,A5.W); BCLR D1,(A2)+; BRA.S
    uint32_t a = m.put(0x1E3F8, {NO_INSTRUCTION, 0x8400, NO_INSTRUCTION, 0xCC00, 0x001E, 0x0000,
                                 0x0038, 0x0000, 0x003F, 0xE000});   // .. ORI.B #0,(A6)+; ORI.B #0,($3F).W; ASR.B #8,D0
    a = m.ori_b(a, 0, 0x01);
    a = m.put(a, {NO_INSTRUCTION});
    for (uint8_t v : {0x02, 0x04, 0x08, 0x10, 0x93}) a = m.ori_b(a, 0, v);
    m.put(a, {0x8000, NO_INSTRUCTION, 0xE000, NO_INSTRUCTION, LINE_F});   // OR.B D0,D0; ..; ASR.B #8,D0
    m.put(0x23C6E, {LINE_F | 0x123});
    m.put(0x240EE, {NO_INSTRUCTION, 0x1800, 0x1C00, 0x1121, 0x0000, 0x0001, 0x18D1, NO_INSTRUCTION,
                    NO_INSTRUCTION, 0x0DF8, 0x7C00, NO_INSTRUCTION, LINE_F});
    m.put(0x2460E, {0x0000, 0x0002, 0x7000, NO_INSTRUCTION, LINE_F});   // ORI.B #2,D0; MOVEQ #0,D0; ..
    m.bra_w(0x2486C, 0x23C6E);
    m.bra_w(0x248EC, 0x240EE);
    a = 0x2527E;
    for (int i = 0; i < 5; i++) a = m.ori_b(a, 0, uint8_t(i));
    a = m.put(a, {0x2280});   // MOVE.L D0,(A1)
    for (int i = 0; i < 16; i++) a = m.ori_b(a, a == 0x252B0 ? 2 : 0, a == 0x252B0 ? 0x80 : uint8_t(i));
    m.put(a, {0x0030, 0x00FF, 0xF8FF, LINE_F});   // ORI.B #$FF,(-1,A0,A7.L)
    m.run(0x2565E, {4, 6, 4, 4, 4, 6, 4, 4, 4, 4, 4, 4, 2, 8, 4, 4, 4, 2, 2, 4, 2, 2, 2, 4, 2, 2, 4, 4, 2, 4, 4,
                    2, 2, 2, 4, 2, 2, 4, 4, 2, 4, 4, 4, 4, 2, 4, 4, 4, 2, 4, 4, 4, 6, 6, 4, 4, 4, 4, 2, 4, 2},
          {0x25692, 0x256B0, 0x256B2, 0x256BC, 0x256D0, 0x256D2, 0x256DC, 0x256F8});
    m.put(0x25668, {0x3270, 0x0000, 0x3268, 0x0010});   // MOVEA.W (0,A0,D0.W),A1; MOVEA.W (16,A0),A1
    m.bra_w(0x25A5C, 0x2565E);
    m.bra_w(0x25A7C, 0x2527E);
    m.put(0x26DC0, {0x36D0, 0x32D0, 0x2368, 0x0000, 0x0004, LINE_F});   // word moves; MOVE.L (0,A0),(4,A1)
    m.put(0x26E00, {0x60BE});                                              // BRA.S 0x26DC0
    m.put(0x27000, {0x1010, 0x6040});                                      // MOVE.B (A0),D0; BRA.S 0x27044
    m.put(0x27044, {0xC01F, 0xE07F, LINE_F});                              // AND.B (A7)+,D0; ROR.W D0,D7
    // MOVE.W D0,D7; MOVEQ #-128,D2; BSR.S 0x2752C; MOVE.W (A0),D0; MOVEA.W (-32,A0,D0.W),A0;
    // ORI.B #$FF,D0 whose immediate word is the line-F word at 0x2752C; a second line-F word.
    m.put(0x2751E, {0x3E00, 0x7480, 0x6108, 0x3010, 0x3070, 0x00E0, 0x0000, 0xFFFF, LINE_F | 0x2F2});
    m.bra_w(0x2921C, 0x2751E);
    m.bra_w(0x2930C, 0x2460E);

    // Stretch C.
    a = m.put(0x3E410, {0x1800});
    for (uint8_t v : {0xCC, 0xCC, 0x5E}) a = m.ori_b(a, 0, v);
    m.bra_w(a, 0x3FF7A);
    m.put(0x3FF7A, {LINE_F | 0x7A});
    m.bra_w(0x4020A, 0x4620C);

    // Stretch D: zeros from 0x4620C, ORI.B #$09,D0 at 0x4993C, then the run to the line-F word.
    a = m.put(0x4993C, {0x0000, 0x0009, 0x0000, 0x0000, 0x5600, 0x0000, 0x0026, 0x2500});
    for (int i = 0; i < 124; i++) a = m.ori_b(a, 0, i == 123 ? 0x37 : 0);
    m.put(a, {0xCE62, 0xB864, 0x3367, 0x7D67, 0xC869, 0xD56B, 0x826D, 0x736E, LINE_F});

    // Stretch E: 35 zero instructions, ORI.B #$7C,D0, ORI.B #$16,D2, RTS.
    a = m.ori_b(0x4B116 + 35 * 4, 0, 0x7C);
    a = m.ori_b(a, 2, 0x16);
    m.put(a, {RTS});
    return m.bytes;
}

TranslateImage data_regions_translate_image()
{
    TranslateImage image;
    image.source = CODE_IMAGE_MAIN_PROGRAM;
    image.load_address = data_regions_load;
    image.bytes = data_regions_image();
    image.cut_at_overlaps = true;
    return image;
}

std::vector<TranslateEntry> data_regions_entries()
{
    const GameCodeArea* const areas[] = {&game_code_area_data_regions};
    std::vector<TranslateEntry> entries = game_translate_entries(areas);
    for (uint32_t address : {0xB39Au, 0xB4FEu}) {
        TranslateEntry e;
        e.start = address;
        e.end = address + 2;
        e.kind = EntryKind::Entry;
        entries.push_back(e);
    }
    return entries;
}
