// The handler families of the arithmetic and bit-level instructions: how many handlers and
// records each has (one handler per member; ADDQ.L and SUBQ.L #q,An reuse the .W handlers).
#include <gtest/gtest.h>

#include <set>
#include <span>

#include "cpu/interp/interp_ops.h"

// Each INTERP_FAMILY(name) line of interp_families.h expands here into a declaration of
// interp_records_<name>(), so the tables below can name every family's record getter.
#define INTERP_FAMILY(name) std::span<const OpcodeRecord> interp_records_##name();
#include "cpu/interp/interp_families.h"
#undef INTERP_FAMILY

namespace {

// A family under test: its label for failure messages, the function returning its opcode records,
// and the number of distinct handlers those records must use.
struct Family {
    const char* name;
    std::span<const OpcodeRecord> (*records)();
    size_t handlers;
};

struct Totals {
    size_t families = 0, handlers = 0, records = 0;
};

// Walks every family and collects the handler pointers of its records into a set, so records that
// share a handler count once. It also demands a non-zero cycle cost on each record. In the
// returned totals, handlers is the sum of the per-family distinct counts and records is the sum of
// the record counts.
Totals check(std::span<const Family> families) {
    Totals t;
    for (const Family& f : families) {
        std::set<InterpHandler> distinct;
        for (const OpcodeRecord& r : f.records()) {
            distinct.insert(r.handler);
            EXPECT_NE(r.cycles, 0) << f.name << " record " << std::hex << r.match;
        }
        EXPECT_EQ(distinct.size(), f.handlers) << f.name;
        t.families++;
        t.handlers += distinct.size();
        // records() is called a second time here. The record count exceeds the distinct count
        // whenever records of the family share a handler.
        t.records += f.records().size();
    }
    return t;
}

TEST(InterpFamilies, ArithmeticLogicAndCompare) {
    // The expected distinct handlers sum to 745; the eleven families at 26, for example, make 286
    // of that.
    const Family families[] = {
        {"add", interp_records_add, 60},   {"sub", interp_records_sub, 60},   {"and", interp_records_and, 58},
        {"or", interp_records_or, 58},     {"eor", interp_records_eor, 26},   {"cmp", interp_records_cmp, 37},
        {"adda", interp_records_adda, 24}, {"suba", interp_records_suba, 24}, {"cmpa", interp_records_cmpa, 24},
        {"addx", interp_records_addx, 9},  {"subx", interp_records_subx, 9},  {"cmpm", interp_records_cmpm, 6},
        {"addq", interp_records_addq, 27}, {"subq", interp_records_subq, 27}, {"ori", interp_records_ori, 26},
        {"andi", interp_records_andi, 26}, {"subi", interp_records_subi, 26}, {"addi", interp_records_addi, 26},
        {"eori", interp_records_eori, 26}, {"cmpi", interp_records_cmpi, 26}, {"negx", interp_records_negx, 26},
        {"clr", interp_records_clr, 26},   {"neg", interp_records_neg, 26},   {"not", interp_records_not, 26},
        {"tst", interp_records_tst, 26},   {"tas", interp_records_tas, 10},
    };
    const Totals t = check(families);
    EXPECT_EQ(t.families, 26u);
    EXPECT_EQ(t.handlers, 745u);
    // 747 against 745 means two records in this group reuse a handler already counted in their own
    // family.
    EXPECT_EQ(t.records, 747u);
}

TEST(InterpFamilies, ShiftsBitsDecimalMultiplyDivideAndStatusRegister) {
    // The eight shift and rotate families have 13 handlers each, 104 together, and the six CCR and
    // SR immediate families have one each.
    const Family families[] = {
        {"asr", interp_records_asr, 13},
        {"asl", interp_records_asl, 13},
        {"lsr", interp_records_lsr, 13},
        {"lsl", interp_records_lsl, 13},
        {"roxr", interp_records_roxr, 13},
        {"roxl", interp_records_roxl, 13},
        {"ror", interp_records_ror, 13},
        {"rol", interp_records_rol, 13},
        {"btst", interp_records_btst, 25},
        {"bchg", interp_records_bchg, 20},
        {"bclr", interp_records_bclr, 20},
        {"bset", interp_records_bset, 20},
        {"abcd", interp_records_abcd, 5},
        {"sbcd", interp_records_sbcd, 5},
        {"nbcd", interp_records_nbcd, 10},
        {"mulu", interp_records_mulu, 11},
        {"muls", interp_records_muls, 11},
        {"divu", interp_records_divu, 11},
        {"divs", interp_records_divs, 11},
        {"move_from_sr", interp_records_move_from_sr, 8},
        {"move_to_ccr", interp_records_move_to_ccr, 11},
        {"move_to_sr", interp_records_move_to_sr, 11},
        {"ori_ccr", interp_records_ori_ccr, 1},
        {"ori_sr", interp_records_ori_sr, 1},
        {"andi_ccr", interp_records_andi_ccr, 1},
        {"andi_sr", interp_records_andi_sr, 1},
        {"eori_ccr", interp_records_eori_ccr, 1},
        {"eori_sr", interp_records_eori_sr, 1},
    };
    const Totals t = check(families);
    EXPECT_EQ(t.families, 28u);
    EXPECT_EQ(t.handlers, 289u);
    // Equal totals mean no record in these families shares a handler with another record of its
    // family.
    EXPECT_EQ(t.records, 289u);
}

}  // namespace
