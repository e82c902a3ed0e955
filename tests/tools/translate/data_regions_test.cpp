// The game's translated data regions on an image without the disk: the translation the code
// table's rows make of it, its checks against the table, and the generated host functions run
// directly and through cpu_run.
#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "chipset/chip.h"
#include "cpu/cpu_state.h"
#include "cpu/interp/interp.h"
#include "cpu/recomp/hooks.h"
#include "host/game/boot.h"
#include "tests/tools/translate/data_regions_support.h"
#include "tests/tools/translate/translate_support.h"
#include "tools/translate/game_table.h"

#include "data_regions/translated.h"

#include <algorithm>
#include <cstring>

namespace {

const GameCodeArea* const regions_area[] = {&game_code_area_data_regions};

TranslateOutput translate_data_regions(std::vector<std::string>& reports)
{
    interp_init();
    return translate_images({data_regions_translate_image()}, data_regions_entries(), {}, TranslateOptions{},
                            interp.interp_cycle_tables, reports);
}

bool is_run_start(uint32_t address)
{
    for (const GameCodeRow& r : game_code_area_data_regions.rows)
        if (r.kind == GameCodeKind::run && r.address == address) return true;
    return false;
}

bool mentions(const std::vector<std::string>& lines, const std::string& text)
{
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
}

}  // namespace

// The rows alone cut the image into the 41 functions and 3,865 entries of the data stretches, 19
// of them left to the interpreter, and every row's check holds.
TEST(DataRegions, TranslationHoldsTheTable)
{
    std::vector<std::string> reports;
    TranslateOutput out = translate_data_regions(reports);
    EXPECT_TRUE(reports.empty()) << reports.front();
    std::vector<std::string> differences = game_translation_differences(regions_area, out, false);
    EXPECT_TRUE(differences.empty()) << differences.front();

    const std::vector<TranslatedInstruction>& map = out.maps.at(0);
    const std::vector<uint8_t> image = data_regions_image();
    int functions = 0, entries = 0, interpreted = 0, line_f = 0;
    bool in_run = false;   // in a host function that begins at one of the table's runs
    for (size_t i = 0; i < map.size(); i++) {
        if (i == 0 || map[i - 1].function != map[i].function) {
            in_run = is_run_start(map[i].address);
            functions += in_run;
        }
        if (!in_run) continue;
        entries++;
        interpreted += !map[i].translated;
        line_f += image[map[i].address - data_regions_load] >= 0xF0;
    }
    EXPECT_EQ(functions, 41);
    EXPECT_EQ(entries, 3865);
    EXPECT_EQ(interpreted, 19);
    EXPECT_EQ(line_f, 12);
    for (const char* name : {"game_sub_049932", "game_sub_04b116"})
        EXPECT_NE(std::find(out.function_names.begin(), out.function_names.end(), name), out.function_names.end()) << name;
}

// Each kind of difference between a translation and its table is listed with its address; the
// table here is the data regions' translation checked against rows that say otherwise.
TEST(DataRegions, ChecksListEachDifferenceByAddress)
{
    using enum GameCodeKind;
    constexpr uint8_t main = game_image_main;
    struct Case {
        GameCodeRow row;
        const char* expected;
    };
    const Case cases[] = {
        {{run, main, 0x4B116, 0x4B1AA, 37, nullptr}, "main program 0x4B116: run 0x4B116-0x4B1AA: the host function holds 38"},
        {{run, main, 0x4B11A, 0, 0, nullptr}, "main program 0x4B11A: run 0x4B11A: no host function begins there"},
        {{routine, main, 0x4B116, 0x4B1AA, 39, "game_x"}, "main program 0x4B116: routine game_x: 38 instructions, the table says 39"},
        {{routine, main, 0x4B116, 0x4B1A7, 0, "game_x"}, "main program 0x4B1A6: routine game_x 0x4B116-0x4B1A7: the instruction at 0x4B1A6 runs past"},
        {{routine, main, 0x4B116, 0x4B1AB, 38, "game_x"}, ""},   // ends at its last byte: sound
        {{routine, main, 0x27004, 0x27008, 0, "game_x"}, "main program 0x27004: routine game_x 0x27004-0x27008: no instruction at 0x27004"},
        {{interpreter_entry, main, 0x27000, 0, 0, nullptr}, "main program 0x27000: interpreter entry 0x27000: translated"},
        {{hook, main, 0x4B11A, 0, 0, nullptr}, "main program 0x4B11A: hooked address 0x4B11A: no host function begins there"},
        {{untranslated, main, 0x27000, 0x27003, 0, nullptr}, "main program 0x27002: instruction 0x27002 in the untranslated"},
        {{data, main, 0x27003, 0x27003, 0, nullptr}, "main program 0x27002: instruction 0x27002 over the data 0x27003-0x27003"},
        {{module, main, 0x27000, 0x2704F, 4, nullptr}, "main program 0x27000: module 0x27000-0x2704F: 5 entries, the table says 4"},
        {{decoded_data, main, 0x4B116, 0x4B1AB, 38, nullptr}, ""},
    };
    std::vector<std::string> reports;
    TranslateOutput out = translate_data_regions(reports);
    for (const Case& c : cases) {
        const GameCodeRow rows[] = {c.row};
        const GameCodeArea area{"fixture", rows};
        const GameCodeArea* const areas[] = {&area};
        std::vector<std::string> lines = game_translation_differences(areas, out, false);
        if (!*c.expected) EXPECT_TRUE(lines.empty()) << c.row.address << ": " << lines.front();
        else EXPECT_TRUE(mentions(lines, c.expected)) << c.expected << (lines.empty() ? "" : "\n  got: " + lines.front());
    }

    // Totals name the image and what they count.
    std::vector<std::string> lines = game_translation_differences({}, out, true);
    EXPECT_TRUE(mentions(lines, "main program 0x300: map entries: " + std::to_string(out.maps[0].size()) +
                                    ", the table says 17329"));
    EXPECT_TRUE(mentions(lines, "main program 0x300: first instruction 0xB39A, the table says 0x500"));
}

// A changed instruction in the zero run (an RTS): its run and the decoded stretch disagree with
// the table, each at its own address; the runs after it still begin where the table says.
TEST(DataRegions, AChangedInstructionShowsInTheChecks)
{
    TranslateImage image = data_regions_translate_image();
    image.bytes[0x47000 - data_regions_load] = 0x4E;   // RTS in the middle of the fourth function
    image.bytes[0x47001 - data_regions_load] = 0x75;
    std::vector<std::string> reports;
    interp_init();
    TranslateOutput out = translate_images({image}, data_regions_entries(), {}, TranslateOptions{}, interp.interp_cycle_tables, reports);
    const std::vector<std::string> expected = {
        "main program 0x4620C: decoded stretch 0x4620C-0x49B4D: 3365 entries, the table says 3671",
        "main program 0x46E8C: run 0x46E8C-0x474C8: the host function holds 94 instructions up to 0x47000, "
        "the table says 400 up to 0x474C8",
    };
    EXPECT_EQ(game_translation_differences(regions_area, out, false), expected);
}

namespace {

constexpr uint32_t HANDLER = 0x1000, STACK = 0x8000;

// The host function with an entry for address, from the generated map.
HostFunction function_at(uint32_t address)
{
    const CodeImage& image = data_regions::code_images[0];
    for (uint32_t i = 0; i < image.entry_count; i++)
        if (image.map[i].address == address) return image.map[i].function;
    ADD_FAILURE() << "no entry at " << std::hex << address;
    return nullptr;
}

// Chip RAM with the image at 0x300, every exception vector at HANDLER; supervisor mode, mask 7.
void machine_at(uint32_t pc)
{
    chip_reset();
    std::vector<uint8_t> image = data_regions_image();
    std::memcpy(chip_ram + data_regions_load, image.data(), image.size());
    for (uint32_t v = 2; v < 64; v++) bus_write32(v * 4, HANDLER);
    std::memset(&cpu_state, 0, sizeof cpu_state);
    cpu_state.s = 1;
    cpu_state.int_mask = 7;
    cpu_state.a[7] = STACK;
    cpu_state.a[1] = 0x10000;
    cpu_state.a[2] = cpu_state.a[4] = cpu_state.a[5] = 0x3000;
    cpu_state.pc = pc;
    cpu_state.cycles = 1000;
    cpu_state.budget = 1000000;
}

uint32_t chip_long(uint32_t a) { return uint32_t(chip_ram[a]) << 24 | chip_ram[a + 1] << 16 | chip_ram[a + 2] << 8 | chip_ram[a + 3]; }

std::vector<uint8_t> image_ram()
{
    machine_at(0);
    return std::vector<uint8_t>(chip_ram, chip_ram + CHIP_RAM_SIZE);
}

// Instructions the last run interpreted at addresses first..last (the halt's slice runs on past
// the halt: those are not counted).
uint64_t interpreted_between(uint32_t first, uint32_t last)
{
    uint64_t n = 0;
    for (const auto& [address, count] : recomp_interpreted_counts()) n += address >= first && address <= last ? count : 0;
    return n;
}

bool read_image(std::vector<uint8_t>& bytes)
{
    bytes = data_regions_image();
    return true;
}
bool no_file(int32_t, std::vector<uint8_t>&) { return false; }
const CodeImageSource image_source{read_image, no_file};

}  // namespace

// The host functions entered directly: what each does with the flags, the registers, pc and the
// cycles, by the image's bytes.
TEST(DataRegions, HostFunctionsDoWhatTheirBytesSay)
{
    struct Case {
        const char* what;
        uint32_t function;   // an entry of the function called
        uint32_t pc;
        uint32_t d0;
        int64_t budget;
        uint32_t pc_after;
        int64_t cycles;
        uint8_t n, z, fallback;
    };
    const Case cases[] = {
        {"zero run, negative byte", 0x4620C, 0x4620C, 0x80, 1000000, 0x4684C, 3200, 1, 0, 0},
        {"zero run, zero byte", 0x4620C, 0x4620C, 0x100, 1000000, 0x4684C, 3200, 0, 1, 0},
        {"zero run past the budget", 0x4620C, 0x4620C, 0x80, 0, 0x4684C, 3200, 1, 0, 0},
        {"inside an instruction", 0x4620C, 0x4620E, 0x80, 1000000, 0x4620E, 0, 0, 0, 1},
        {"the ninth, shorter function", 0x4940C, 0x4940C, 0x01, 1000000, 0x49934, 2640, 0, 0, 0},
        {"single entry", 0x49932, 0x49932, 0, 1000000, 0x49936, 8, 0, 1, 0},
        {"single entry after it", 0x49936, 0x49936, 0, 1000000, 0x4993A, 8, 0, 1, 0},
        {"single entry before the interpreter entry", 0x4993A, 0x4993A, 0, 1000000, 0x4993E, 8, 0, 1, 0},
        {"interpreter entry", 0x4993E, 0x4993E, 0, 1000000, 0x4993E, 0, 0, 0, 1},
        {"the member's other immediate", 0x4993C, 0x4993C, 0, 1000000, 0x49940, 8, 0, 0, 0},
    };
    for (const Case& c : cases) {
        machine_at(c.pc);
        cpu_state.d[0] = c.d0;
        cpu_state.x = 1;
        cpu_state.v = cpu_state.c = 1;
        cpu_state.budget = c.budget;
        function_at(c.function)();
        EXPECT_EQ(cpu_state.pc, c.pc_after) << c.what;
        EXPECT_EQ(cpu_state.cycles - 1000, c.cycles) << c.what;
        EXPECT_EQ(cpu_state.fallback, c.fallback) << c.what;
        if (c.fallback) continue;
        EXPECT_EQ(cpu_state.n, c.n) << c.what;
        EXPECT_EQ(cpu_state.z, c.z) << c.what;
        EXPECT_EQ(cpu_state.x, 1) << c.what;
        EXPECT_EQ(cpu_state.v + cpu_state.c, 0) << c.what;
    }
    machine_at(0x4993C);
    function_at(0x4993C)();
    EXPECT_EQ(cpu_state.d[0], 0x09u);

    // The long run after the zero run ends at its line-F word: vector 11 for the word's address.
    machine_at(0x49940);
    function_at(0x49940)();
    EXPECT_EQ(cpu_state.pc, HANDLER);
    EXPECT_EQ(chip_long(cpu_state.a[7] + 2), 0x49B4Cu);
    EXPECT_EQ(cpu_state.cycles - 1000, 1086 + 4 + 34);   // the run, the line-F word, the exception

    // Below the object code's copy: two ORIs and an RTS.
    machine_at(0x4B116);
    cpu_state.a[7] -= 4;
    bus_write32(cpu_state.a[7], 0xAB012345);
    function_at(0x4B116)();
    EXPECT_EQ(cpu_state.cycles - 1000, 312);
    EXPECT_EQ(cpu_state.d[0] & 0xFF, 0x7Cu);
    EXPECT_EQ(cpu_state.d[2] & 0xFF, 0x16u);
    EXPECT_EQ(cpu_state.pc, 0x012345u);
    EXPECT_EQ(cpu_state.a[7], STACK);

    // The BSR inside the run at 0x2751E, then the line-F word it calls.
    machine_at(0x27522);
    function_at(0x27522)();
    EXPECT_EQ(cpu_state.a[7], STACK - 4);
    EXPECT_EQ(chip_long(STACK - 4), 0x27524u);
    EXPECT_EQ(cpu_state.pc, 0x2752Cu);
    EXPECT_EQ(cpu_state.cycles - 1000, 18);
    function_at(0x2752C)();
    EXPECT_EQ(cpu_state.pc, HANDLER);
    EXPECT_EQ(chip_long(cpu_state.a[7] + 2), 0x2752Cu);
    EXPECT_EQ(cpu_state.cycles - 1000, 18 + 4 + 34);
}

// Through cpu_run: from the branch into the zero run to the line-F word at its far end, the
// translated run matches the interpreter; with one byte of the zero run changed in memory, the
// function holding it runs interpreted, every entry of it, and the result is the changed bytes'.
TEST(DataRegions, CpuRunMatchesTheInterpreter)
{
    std::string error;
    ASSERT_TRUE(boot_from_disk(translate_test_file("arith.adf"), error)) << error;
    std::vector<uint8_t> ram = image_ram();
    CpuState start = cpu_state;
    start.pc = 0x4020A;
    start.d[0] = 0x80;

    DiffSetup interpreted, translated;
    interpreted.halts = translated.halts = {HANDLER};
    interpreted.exception_handler = translated.exception_handler = HANDLER;
    translated.table = data_regions::code_images;
    translated.table_count = data_regions::code_image_count;
    translated.source = &image_source;

    DiffRun a = diff_run_state(interpreted, ram, start, CHIP_RAM_SIZE);
    DiffRun b = diff_run_state(translated, ram, start, CHIP_RAM_SIZE);
    expect_same_run(a, b, "zero run");
    EXPECT_EQ(interpreted_between(0x4020A, 0x49B4C), 0u);
    EXPECT_EQ(b.state.d[0] & 0xFF, 0xBFu);   // 0x80 | 0x09, + 3, | 0x26, | 0x37

    ram[0x47003] = 0x01;   // ORI.B #1,D0 inside the function at 0x46E8C
    a = diff_run_state(interpreted, ram, start, CHIP_RAM_SIZE);
    b = diff_run_state(translated, ram, start, CHIP_RAM_SIZE);
    expect_same_run(a, b, "changed zero run");
    EXPECT_EQ(recomp_interpreted_count(0x46E8C), 1u);
    EXPECT_EQ(recomp_interpreted_count(0x474C8), 1u);
    EXPECT_EQ(recomp_interpreted_count(0x4684C), 0u);
    EXPECT_EQ(recomp_interpreted_count(0x474CC), 0u);
    EXPECT_EQ(interpreted_between(0x4020A, 0x49B4C), 400u);
    recomp_clear_images();
}

namespace {

std::vector<uint8_t> changed_image;
bool read_changed_image(std::vector<uint8_t>& bytes)
{
    bytes = changed_image;
    return true;
}

}  // namespace

// A disk whose main program differs in one instruction of the zero run: the boot counts that
// entry among the differing instructions, out of a total that holds the data regions' entries.
TEST(DataRegions, ADifferingDiskCountsTheirEntries)
{
    changed_image = data_regions_image();
    changed_image[0x47003 - data_regions_load] = 0x01;
    recomp_set_image_table(data_regions::code_images, data_regions::code_image_count);
    recomp_set_image_source({read_changed_image, no_file});
    std::string message;
    EXPECT_TRUE(recomp_load_images(message));
    EXPECT_EQ(message, "this disk differs from the one the code was translated from: 0 of 1 images missing, 1 of " +
                           std::to_string(data_regions::code_images[0].entry_count) +
                           " instructions differ; those run interpreted");
    recomp_clear_images();
}
