#include "cpu/cpu_state.h"

#include "cpu/interp/interp.h"
#include "cpu/recomp/recomp_runtime.h"
#include "base/state_stream.h"

uint32_t cpu_get_reg(int number)
{
    if (number < 0) return 0;
    if (number < 8) return cpu_state.d[number & 7];
    if (number < 16) return cpu_state.a[number & 7];
    if (number == CPU_REG_PC) return cpu_state.pc;
    return cpu_compose_sr();
}

void cpu_set_reg(int number, uint32_t value)
{
    if (number < 0) return;
    if (number < 8) cpu_state.d[number & 7] = value;
    else if (number < 16) cpu_state.a[number & 7] = value;
    else if (number == CPU_REG_PC) cpu_state.pc = value & 0xFFFFFF;
    else cpu_split_sr(uint16_t(value));
}

void cpu_return_from_subroutine()
{
    cpu_state.pc = recomp_pop32() & 0xFFFFFF;
}

void cpu_raise_exception(int vector, uint32_t return_address)
{
    CpuState& c = cpu_state;
    // The vector is taken whole; a handler above chip RAM runs in the interpreter.
    c.pc = interp_exception_entry(uint32_t(vector), return_address);
    c.stopped = 0;
    c.cycles += 34;
}

// ---- save section ----

namespace {

constexpr size_t CPU_RECORD_BYTES = sizeof(CpuState);
// A loaded cycle counter must leave room for every slice still to come.
constexpr int64_t CYCLES_LIMIT = int64_t(1) << 62;

// A raw record from a version-1 file is taken only when every field is one the CPU can hold.
bool record_is_sane(const CpuState& r)
{
    const uint8_t bits[] = {r.x, r.n, r.z, r.v, r.c, r.s, r.t, r.stopped, r.fallback};
    for (uint8_t b : bits)
        if (b > 1) return false;
    return r.int_mask <= 7 && r.cycles >= 0 && r.cycles < CYCLES_LIMIT && r.budget >= 0 && r.budget < CYCLES_LIMIT;
}

void read_v1_record(StateStream& stream)
{
    CpuState record{};
    state_transfer(stream, &record, CPU_RECORD_BYTES);
    if (!stream.ok) return;
    if (!record_is_sane(record)) {
        stream.ok = 0;
        return;
    }
    cpu_state = record;
    cpu_state.fallback = 0;
}

}  // namespace

void cpu_state_transfer(StateStream& stream)
{
    if (state_stream_reading(stream) && state_read_version == 1) {
        read_v1_record(stream);
        return;
    }
    // D0-D7, A0-A7, other SP, PC, SR, stopped: twenty 32-bit values, walked on a copy so a read
    // takes none of them unless all are there.
    CpuState c = cpu_state;
    uint32_t sr = cpu_compose_sr();
    uint32_t stopped = c.stopped ? 1 : 0;
    for (uint32_t& r : c.d) state_transfer_value(stream, r);
    for (uint32_t& r : c.a) state_transfer_value(stream, r);
    state_transfer_value(stream, c.other_sp);
    state_transfer_value(stream, c.pc);
    state_transfer_value(stream, sr);
    state_transfer_value(stream, stopped);
    if (!state_stream_reading(stream) || !stream.ok) return;
    c.stopped = uint8_t(stopped);
    c.fallback = 0;
    cpu_state = c;
    cpu_set_sr_fields(uint16_t(sr));   // the stack pointers were restored as saved
}
