#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "host/game/boot.h"
#include "host/disk/disk_files.h"
#include "tests/support/test_support.h"
#include "tests/tools/translate/translate_support.h"
#include "tools/translate/translate.h"

#include "random_blocks/translated.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <random>

namespace {

constexpr uint32_t BLOCKS_LOAD = 0x20000;
constexpr uint32_t COMPARED = 0x10000;   // vectors, scratch memory and both stacks

struct Block {
    uint32_t start = 0, halt = 0;
};

// Registers of block b: D0-D3 anything, D4-D7 small (they serve as index registers), A0-A6 in
// the scratch memory, supervisor stack at $E000, user stack at $F000, mask 7, random flags.
CpuState block_start(uint32_t seed, const Block& block)
{
    std::mt19937 rng(seed);
    CpuState s{};
    for (int i = 0; i < 4; i++) s.d[i] = rng();
    for (int i = 4; i < 8; i++) s.d[i] = rng() % 0x1000;
    for (int i = 0; i < 7; i++) s.a[i] = 0x3000 + rng() % 0x4000;
    s.a[7] = 0xE000;
    s.other_sp = 0xF000;
    s.s = 1;
    s.int_mask = 7;
    uint32_t ccr = rng();
    s.x = ccr & 1, s.n = ccr >> 1 & 1, s.z = ccr >> 2 & 1, s.v = ccr >> 3 & 1, s.c = ccr >> 4 & 1;
    s.pc = block.start;
    return s;
}

}  // namespace

// Seeded random blocks, each run from its start interpreted and translated: registers, flags,
// memory and the translated cycles (the fixed costs of what the interpreter executed) agree.
TEST(TranslateRandom, BlocksMatchTheInterpreter)
{
    std::vector<uint8_t> list = read_file_bytes(translate_test_file("random.entries"));
    std::vector<TranslateEntry> entries;
    std::vector<std::string> reports;
    translate_parse_entries(std::string(list.begin(), list.end()), "random.entries", entries, reports);
    ASSERT_TRUE(reports.empty());
    uint32_t exception_halt = 0;
    std::map<int, Block> blocks;
    for (const TranslateEntry& e : entries) {
        int n = 0;
        if (e.name == "exception_halt") exception_halt = e.start;
        else if (std::sscanf(e.name.c_str(), "block_%d", &n) == 1) blocks[n].start = e.start;
        else if (std::sscanf(e.name.c_str(), "halt_%d", &n) == 1) blocks[n].halt = e.start;
    }
    ASSERT_FALSE(blocks.empty());

    std::string error;
    ASSERT_TRUE(boot_from_disk(translate_test_file("random.adf"), error)) << error;
    std::vector<uint8_t> code;
    ASSERT_TRUE(disk_read_file(1, code));
    std::memcpy(chip_ram + BLOCKS_LOAD, code.data(), code.size());
    std::vector<uint8_t> ram(chip_ram, chip_ram + CHIP_RAM_SIZE);
    std::mt19937 fill(VQ2_RANDOM_SEED);
    for (uint32_t a = 0x1000; a < COMPARED; a++) ram[a] = uint8_t(fill());
    for (uint32_t v = 0; v < 256; v++)
        for (int b = 0; b < 4; b++) ram[v * 4 + b] = uint8_t(exception_halt >> (24 - 8 * b));

    DiffSetup interpreted, translated;
    interpreted.exception_handler = translated.exception_handler = exception_halt;
    interpreted.step_limit = 20000;
    translated.step_limit = 20000;
    translated.table = random_blocks::code_images;
    translated.table_count = random_blocks::code_image_count;

    int run = 0, unfinished = 0;
    uint64_t instructions = 0, fallbacks = 0;
    for (const auto& [n, block] : blocks) {
        CpuState start = block_start(VQ2_RANDOM_SEED * 100003u + uint32_t(n), block);
        interpreted.halts = translated.halts = {block.halt, exception_halt};
        DiffRun a = diff_run_state(interpreted, ram, start, COMPARED);
        if (!a.halted) {
            unfinished++;   // a loop whose counter the block keeps resetting
            continue;
        }
        DiffRun b = diff_run_state(translated, ram, start, COMPARED);
        run++;
        instructions += a.steps;
        fallbacks += a.fallbacks;
        // Code a wild write changed runs interpreted, at the interpreter's costs.
        bool all_translated = b.interpreted == a.fallbacks + 1;
        expect_same_run(a, b, "block " + std::to_string(n), all_translated);
        if (::testing::Test::HasFailure()) break;   // the first differing block in full
    }
    std::printf("random blocks (seed %d): %d run, %d left unfinished, %llu instructions, %llu left to the interpreter\n",
                VQ2_RANDOM_SEED, run, unfinished, (unsigned long long)instructions, (unsigned long long)fallbacks);
    EXPECT_GT(run, int(blocks.size()) * 9 / 10);
}
