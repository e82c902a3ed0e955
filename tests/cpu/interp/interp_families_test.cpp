// The handler families: every record of every family listed in interp_families.h is well formed
// and reaches the opcode table. What each opcode does and costs is checked against the
// single-step vectors (sst_run).
#include <gtest/gtest.h>

#include <span>
#include <vector>

#include "cpu/interp/interp.h"
#include "cpu/interp/interp_ops.h"

#define INTERP_FAMILY(name) std::span<const OpcodeRecord> interp_records_##name();
#include "cpu/interp/interp_families.h"
#undef INTERP_FAMILY

namespace {

struct Family {
    const char* name;
    std::span<const OpcodeRecord> (*records)();
};

const Family families[] = {
#define INTERP_FAMILY(name) {#name, interp_records_##name},
#include "cpu/interp/interp_families.h"
#undef INTERP_FAMILY
};

TEST(InterpFamilies, EveryRecordIsWellFormedAndDecodes)
{
    interp_init();
    std::vector<const OpcodeRecord*> all;
    for (const Family& f : families)
        for (const OpcodeRecord& r : f.records()) all.push_back(&r);

    for (const Family& f : families) {
        SCOPED_TRACE(f.name);
        EXPECT_FALSE(f.records().empty());
        for (const OpcodeRecord& r : f.records()) {
            SCOPED_TRACE(testing::Message() << std::hex << "match " << r.match << " mask " << r.mask);
            EXPECT_NE(r.handler, nullptr);
            // RESET (0x4E70) charges its own time; every other record states its base cost.
            if (r.match != 0x4E70) {
                EXPECT_NE(r.cycles, 0);
            }
            // A match bit outside the mask is a mistyped pattern: the record would match nothing.
            EXPECT_EQ(r.match & ~r.mask, 0u);
            // The table sends the record's own opcode to a record that accepts it.
            bool accepted = false;
            for (const OpcodeRecord* other : all)
                accepted |= (r.match & other->mask) == other->match && interp.interp_opcode_table[r.match] == other->handler;
            EXPECT_TRUE(accepted);
        }
    }
}

}  // namespace
