// Each save section on its own, as a damaged or hostile save state holds it: the first byte
// picks the section (and the save version it is read for), the rest is the section's bytes. A
// read either takes the whole section, after which the machine runs a frame of it and the
// section saves again as it then reads back, or it fails and takes nothing.
// fuzz-options: -max_len=1024 -timeout=30
#include "chipset/audio.h"
#include "chipset/audio_output.h"
#include "chipset/chip.h"
#include "chipset/cia.h"
#include "chipset/sprite.h"
#include "cpu/cpu_state.h"
#include "host/save/state_file.h"
#include "host/wide/wide.h"
#include "tools/fuzz/machine.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

struct Section {
    const char* name;
    void (*transfer)(StateStream&);
    int32_t version;   // the save version the section is read for
};
const Section sections[] = {
    {"chip", chip_state_transfer, 3},     {"sprite", sprite_state_transfer, 3},
    {"sound", audio_state_transfer, 3},   {"cia", cia_state_transfer, 3},
    {"cpu v1", cpu_state_transfer, 1},    {"cpu", cpu_state_transfer, 3},
    {"wide", wide_state_transfer, 3},     {"output filters", audio_output_state_transfer, 3},
};

std::vector<uint8_t> baseline;
bool machine_changed = false;

std::vector<uint8_t> saved(const Section& section)
{
    std::vector<uint8_t> out;
    StateStream w = state_stream_writer(out);
    section.transfer(w);
    return out;
}

bool read(const Section& section, const uint8_t* data, size_t size, int32_t version)
{
    StateStream r = state_stream_reader(data, size);
    state_read_version = version;
    section.transfer(r);
    state_read_version = 3;
    return r.ok;
}

[[noreturn]] void fail(const Section& section, const char* what)
{
    std::fprintf(stderr, "%s section: %s\n", section.name, what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_boot_machine();
    fuzz_busy_machine(3);
    state_save(baseline);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) return 0;
    if (machine_changed) fuzz_restore_machine(baseline);
    machine_changed = false;
    const Section& section = sections[data[0] % (sizeof sections / sizeof sections[0])];
    const std::vector<uint8_t> before = saved(section);
    if (!read(section, data + 1, size - 1, section.version)) {
        if (saved(section) != before) fail(section, "a failed read changed the state");
        return 0;
    }
    machine_changed = true;
    const std::vector<uint8_t> once = saved(section);
    // Saves are written in the current layout (a version-1 CPU record as twenty values).
    if (!read(section, once.data(), once.size(), 3) || saved(section) != once)
        fail(section, "what it saves doesn't read back the same");
    cia_state_loaded();
    audio_state_loaded();
    wide_state_loaded();
    chip_run_frame();
    return 0;
}
