#include <gtest/gtest.h>

#include "chipset/bus.h"
#include "cpu/cpu_state.h"
#include "base/state_stream.h"

#include <cstring>
#include <vector>

namespace {

void clear_cpu()
{
    std::memset(&cpu_state, 0, sizeof cpu_state);
}

TEST(CpuState, StatusRegisterPacking)
{
    clear_cpu();
    cpu_state.s = 1;
    cpu_state.a[7] = 0x7F0;       // supervisor stack
    cpu_state.other_sp = 0x3F0;   // user stack
    // T, S, mask 5, X, Z, C; bits that do not exist on the 68000 are dropped.
    cpu_set_reg(CPU_REG_SR, 0xFFFF25D5);
    EXPECT_EQ(cpu_get_reg(CPU_REG_SR), 0x2515u);
    EXPECT_EQ(cpu_state.int_mask, 5);
    EXPECT_EQ(cpu_state.x, 1);
    EXPECT_EQ(cpu_state.n, 0);
    EXPECT_EQ(cpu_state.z, 1);
    EXPECT_EQ(cpu_state.c, 1);
    EXPECT_EQ(cpu_state.a[7], 0x7F0u) << "S unchanged: no exchange";

    // Clearing S makes the user stack active; setting it again brings the supervisor's back.
    cpu_set_reg(CPU_REG_SR, 0x8000);
    EXPECT_EQ(cpu_state.s, 0);
    EXPECT_EQ(cpu_state.t, 1);
    EXPECT_EQ(cpu_state.a[7], 0x3F0u);
    EXPECT_EQ(cpu_state.other_sp, 0x7F0u);
    EXPECT_EQ(cpu_get_reg(15), 0x3F0u);
    cpu_set_reg(99, 0x2700);   // every number above 16 is SR
    EXPECT_EQ(cpu_state.a[7], 0x7F0u);
    EXPECT_EQ(cpu_state.other_sp, 0x3F0u);
    EXPECT_EQ(cpu_get_reg(18), 0x2700u);
}

TEST(CpuState, RegisterNumbers)
{
    clear_cpu();
    for (int r = 0; r < 16; r++) cpu_set_reg(r, 0x1000u + uint32_t(r));
    EXPECT_EQ(cpu_state.d[0], 0x1000u);
    EXPECT_EQ(cpu_state.d[7], 0x1007u);
    EXPECT_EQ(cpu_state.a[0], 0x1008u);
    EXPECT_EQ(cpu_state.a[7], 0x100Fu);
    cpu_set_reg(CPU_REG_PC, 0xFF123456);   // 24 address bits
    EXPECT_EQ(cpu_get_reg(CPU_REG_PC), 0x123456u);
    EXPECT_EQ(cpu_get_reg(3), 0x1003u);
    EXPECT_EQ(cpu_get_reg(12), 0x100Cu);
}

TEST(CpuState, ReturnFromSubroutine)
{
    clear_cpu();
    // The stacked long's top byte is not part of the address.
    const uint8_t stacked[] = {0xAB, 0x01, 0x23, 0x46};
    std::memcpy(chip_ram + 0x7FC, stacked, 4);
    cpu_state.a[7] = 0x7FC;
    cpu_return_from_subroutine();
    EXPECT_EQ(cpu_state.pc, 0x012346u);
    EXPECT_EQ(cpu_state.a[7], 0x800u);

    // Above $FFFFC the long goes through the bus: the byte past chip RAM reads as 0.
    const uint8_t top[] = {0x00, 0x02, 0x04, 0x06};
    std::memcpy(chip_ram + 0xFFFFC, top, 4);
    cpu_state.a[7] = 0xFFFFD;
    cpu_return_from_subroutine();
    EXPECT_EQ(cpu_state.pc, 0x040600u);
    EXPECT_EQ(cpu_state.a[7], 0x100001u);
}

TEST(CpuState, ExceptionFromUserMode)
{
    clear_cpu();
    std::memset(chip_ram, 0, 0x1000);
    chip_ram[0x20] = 0x00; chip_ram[0x21] = 0x00; chip_ram[0x22] = 0x05; chip_ram[0x23] = 0x44;   // vector 8
    cpu_state.a[7] = 0x600;        // user stack
    cpu_state.other_sp = 0x800;    // supervisor stack
    cpu_state.t = 1;
    cpu_state.int_mask = 3;
    cpu_state.c = 1;
    cpu_state.stopped = 1;
    cpu_state.cycles = 100;
    cpu_raise_exception(8, 0x1234);   // privilege violation: the instruction's own address
    EXPECT_EQ(cpu_state.s, 1);
    EXPECT_EQ(cpu_state.t, 0);
    EXPECT_EQ(cpu_state.int_mask, 3) << "exceptions keep the mask";
    EXPECT_EQ(cpu_state.other_sp, 0x600u);
    EXPECT_EQ(cpu_state.a[7], 0x800u - 6);
    EXPECT_EQ(bus_read16(0x7FA), 0x8301u) << "stacked SR: user mode, T set, mask 3, C";
    EXPECT_EQ(bus_read32(0x7FC), 0x1234u);
    EXPECT_EQ(cpu_state.pc, 0x544u);
    EXPECT_EQ(cpu_state.stopped, 0);
    EXPECT_EQ(cpu_state.cycles, 134);

    // The vector is taken whole: a handler outside chip RAM is left for the interpreter.
    const uint8_t far_vector[] = {0xFF, 0xF0, 0x00, 0x00};
    std::memcpy(chip_ram + 0x2C, far_vector, 4);
    cpu_raise_exception(11, 0x2000);
    EXPECT_EQ(cpu_state.pc, 0xFFF00000u);
    EXPECT_EQ(cpu_state.a[7], 0x800u - 12);
}

// ---- save section ----

void fill_cpu()
{
    clear_cpu();
    for (int i = 0; i < 8; i++) {
        cpu_state.d[i] = 0xD0000000u + uint32_t(i);
        cpu_state.a[i] = 0xA0000000u + uint32_t(i);
    }
    cpu_state.other_sp = 0x5A5A5;
    cpu_state.pc = 0x12344;
    cpu_state.s = 1;
    cpu_state.int_mask = 4;
    cpu_state.x = cpu_state.v = 1;
    cpu_state.stopped = 1;
    cpu_state.cycles = 123456789;
    cpu_state.budget = 123456800;
}

std::vector<uint8_t> save_section()
{
    std::vector<uint8_t> out;
    StateStream w = state_stream_writer(out);
    cpu_state_transfer(w);
    return out;
}

bool load_section(const std::vector<uint8_t>& bytes, int version, size_t size)
{
    StateStream r = state_stream_reader(bytes.data(), size);
    state_read_version = version;
    cpu_state_transfer(r);
    state_read_version = 3;
    return r.ok;
}

TEST(CpuSaveSection, CurrentVersionRoundTrips)
{
    fill_cpu();
    cpu_state.fallback = 1;
    std::vector<uint8_t> bytes = save_section();
    uint32_t values[20];   // D0-D7, A0-A7, other SP, PC, SR, stopped
    ASSERT_EQ(bytes.size(), sizeof values);
    std::memcpy(values, bytes.data(), sizeof values);
    EXPECT_EQ(values[0], 0xD0000000u);
    EXPECT_EQ(values[15], 0xA0000007u);
    EXPECT_EQ(values[16], 0x5A5A5u);
    EXPECT_EQ(values[17], 0x12344u);
    EXPECT_EQ(values[18], 0x2412u);
    EXPECT_EQ(values[19], 1u);
    EXPECT_EQ(cpu_state.fallback, 1) << "writing leaves the state alone";

    fill_cpu();
    CpuState expected = cpu_state;
    expected.cycles = 77;   // cycles and budget are not part of the section
    expected.budget = 0;
    // Versions 2 and 3 share the layout. S is set from the value as saved: the stack pointers
    // are not exchanged although S changes from 0.
    for (int version : {2, 3}) {
        clear_cpu();
        cpu_state.cycles = 77;
        cpu_state.fallback = 1;
        ASSERT_TRUE(load_section(bytes, version, bytes.size()));
        EXPECT_EQ(std::memcmp(&cpu_state, &expected, sizeof expected), 0) << version;
    }
}

// A section cut short takes nothing, wherever the cut falls.
TEST(CpuSaveSection, ShortSectionChangesNothing)
{
    fill_cpu();
    std::vector<uint8_t> bytes = save_section();
    clear_cpu();
    cpu_state.int_mask = 7;
    cpu_state.z = 1;
    cpu_state.fallback = 1;
    const CpuState before = cpu_state;
    for (size_t cut : std::initializer_list<size_t>{bytes.size() - 1, 76, 72, 6, 0}) {
        EXPECT_FALSE(load_section(bytes, 3, cut)) << cut;
        EXPECT_EQ(std::memcmp(&before, &cpu_state, sizeof before), 0) << cut;
    }
}

TEST(CpuSaveSection, Version1RecordIsTheRawState)
{
    fill_cpu();
    cpu_state.fallback = 1;
    CpuState saved = cpu_state;
    std::vector<uint8_t> bytes(sizeof saved);
    std::memcpy(bytes.data(), &saved, sizeof saved);
    bytes.push_back(0xEE);   // the next section's byte stays unread

    clear_cpu();
    StateStream r = state_stream_reader(bytes.data(), bytes.size());
    state_read_version = 1;
    cpu_state_transfer(r);
    state_read_version = 3;
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.pos, 104u);
    saved.fallback = 0;   // cleared after every load
    EXPECT_EQ(std::memcmp(&cpu_state, &saved, sizeof saved), 0);

    clear_cpu();
    EXPECT_FALSE(load_section(bytes, 1, 103));
    EXPECT_EQ(cpu_state.pc, 0u) << "a short record is not taken";
}

TEST(CpuSaveSection, Version1RefusesADamagedRecord)
{
    struct {
        const char* what;
        void (*damage)(CpuState&);
    } cases[] = {
        {"interrupt mask 8", [](CpuState& s) { s.int_mask = 8; }},
        {"flag byte 2", [](CpuState& s) { s.z = 2; }},
        {"negative cycle count", [](CpuState& s) { s.cycles = -1; }},
        {"cycle count about to overflow", [](CpuState& s) { s.cycles = INT64_MAX - 100; }},
        {"budget about to overflow", [](CpuState& s) { s.budget = INT64_MAX; }},
    };
    for (const auto& t : cases) {
        fill_cpu();
        CpuState record = cpu_state;
        t.damage(record);
        std::vector<uint8_t> bytes(sizeof record);
        std::memcpy(bytes.data(), &record, sizeof record);
        clear_cpu();
        cpu_state.pc = 0x777;
        EXPECT_FALSE(load_section(bytes, 1, bytes.size())) << t.what;
        EXPECT_EQ(cpu_state.pc, 0x777u) << t.what;
    }
}

}  // namespace
