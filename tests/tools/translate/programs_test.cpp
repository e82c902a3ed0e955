#include <gtest/gtest.h>

#include "tests/tools/translate/translate_support.h"

#include "arith/translated.h"
#include "crc/translated.h"
#include "jumptable/translated.h"
#include "patch/translated.h"
#include "recursion/translated.h"
#include "selfmod/translated.h"
#include "sort/translated.h"

#include <cstdlib>
#include <map>

namespace {

struct Program {
    const char* name;
    const CodeImage* const* table;
    const int32_t* count;
};

const Program programs[] = {
    {"arith", &arith::code_images, &arith::code_image_count},
    {"sort", &sort::code_images, &sort::code_image_count},
    {"crc", &crc::code_images, &crc::code_image_count},
    {"jumptable", &jumptable::code_images, &jumptable::code_image_count},
    {"recursion", &recursion::code_images, &recursion::code_image_count},
    {"selfmod", &selfmod::code_images, &selfmod::code_image_count},
};
const Program patching = {"patch", &patch::code_images, &patch::code_image_count};

struct Pair {
    DiffRun interpreted, translated;
};

Pair run_both(const Program& p)
{
    std::string disk = translate_test_file(std::string(p.name) + ".adf");
    DiffSetup setup;
    setup.halts = {test_routine(p.name, "halt")};
    Pair runs;
    runs.interpreted = diff_run_disk(disk, setup);
    setup.table = *p.table;
    setup.table_count = *p.count;
    runs.translated = diff_run_disk(disk, setup);
    return runs;
}

// The recursion program's results worked out natively.
int ackermann(int m, int n) { return m == 0 ? n + 1 : n == 0 ? ackermann(m - 1, 1) : ackermann(m - 1, ackermann(m, n - 1)); }
long fib(int n) { return n < 2 ? n : fib(n - 1) + fib(n - 2); }
void hanoi(int n, int from, int to, int via, int& moves)
{
    if (!n) return;
    hanoi(n - 1, from, via, to, moves);
    moves += from * 3 + to;
    hanoi(n - 1, via, to, from, moves);
}

}  // namespace

// Each program run fully interpreted and with its translation: the same registers, flags and
// memory at the halt, and the translated run charges exactly the fixed costs of the
// instructions the interpreted run executed.
TEST(TranslatePrograms, TranslatedRunsMatchTheInterpreter)
{
    int moves = 0;
    hanoi(7, 1, 3, 2, moves);
    const std::map<std::string, uint32_t> results = {
        {"sort", 1}, {"crc", 1}, {"recursion", uint32_t(ackermann(2, 3) + fib(15) + moves)}, {"selfmod", 595},
    };
    for (const Program& p : programs) {
        Pair runs = run_both(p);
        expect_same_run(runs.interpreted, runs.translated, p.name);
        EXPECT_GT(runs.interpreted.steps, 30u) << p.name;
        if (auto r = results.find(p.name); r != results.end()) {
            EXPECT_EQ(runs.translated.state.d[0], r->second) << p.name;
        }
        // Only the STOP at the halt runs interpreted; selfmod's rewritten routine (MOVEQ, RTS)
        // runs interpreted while its byte differs.
        uint64_t interpreted = std::string(p.name) == "selfmod" ? 3 : 1;
        EXPECT_EQ(runs.translated.interpreted, interpreted) << p.name;
    }
}

// VQ2_TEST_FOREIGN marks a stretch as differing: the host functions there run interpreted, with
// the same results.
TEST(TranslatePrograms, ForeignStretchRunsInterpreted)
{
    const Program& p = programs[1];
    char text[16];
    std::snprintf(text, sizeof text, "%X", test_routine("sort", "quicksort"));
    setenv("VQ2_TEST_FOREIGN", text, 1);
    Pair runs = run_both(p);
    unsetenv("VQ2_TEST_FOREIGN");
    expect_same_run(runs.interpreted, runs.translated, "sort, quicksort foreign", false);
    EXPECT_GT(runs.translated.interpreted, 1000u);
    EXPECT_LT(runs.translated.interpreted, runs.interpreted.steps);
}

// Writes ahead of the running code, three words past the writing instruction (beyond the 68000's
// prefetch), in straight code, inside a DBRA loop and into another routine: the translated run
// leaves each host function at the write and runs the patched instructions, as the 68000 and
// the interpreter do (9; 0x31 + 0x21 + 0x11 + 0x01; 7 then 5 once put back).
TEST(TranslatePrograms, WritesAheadOfTheRunningCodeAreSeen)
{
    Pair runs = run_both(patching);
    // The patched instructions run interpreted, at the interpreter's costs.
    expect_same_run(runs.interpreted, runs.translated, "patch", false);
    EXPECT_EQ(runs.interpreted.state.d[0], 9u * 100000 + 0x64 * 100 + 75);
    EXPECT_EQ(runs.translated.state.d[0], 9u * 100000 + 0x64 * 100 + 75);
    EXPECT_GT(runs.translated.interpreted, 1u);
    EXPECT_LT(runs.translated.interpreted, runs.interpreted.steps / 2);
}
