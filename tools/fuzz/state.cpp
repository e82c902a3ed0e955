// A whole save-state file, as the player's data folder may hold it: any bytes. A load either
// takes the state (the machine then runs a frame of it) or refuses it and leaves the machine as
// it was: a refused load changes nothing that a save holds.
// fuzz-options: -max_len=4096 -timeout=30
#include "chipset/bus.h"
#include "host/save/state_file.h"
#include "tools/fuzz/machine.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

std::vector<uint8_t> baseline;
bool machine_changed = false;

}  // namespace

// The first byte picks the form of the rest: odd, the file itself (no longer than max_len, so
// cut short within chip RAM); even, the file without its chip RAM, which the baseline's fills
// in, so that the mutations reach the header and the sections after it.
// Buffers are kept from input to input: a fresh megabyte each time costs more than the load.
const std::vector<uint8_t>& fuzz_state_file(const uint8_t* data, size_t size)
{
    static std::vector<uint8_t> file;
    file.clear();
    if (size == 0) return file;
    if (data[0] & 1) {
        file.assign(data + 1, data + size);
        return file;
    }
    file.assign(data + 1, data + std::min(size, 1 + STATE_HEADER_SIZE));
    if (size <= 1 + STATE_HEADER_SIZE) return file;
    file.insert(file.end(), baseline.begin() + long(STATE_HEADER_SIZE),
                baseline.begin() + long(STATE_HEADER_SIZE + CHIP_RAM_SIZE));
    file.insert(file.end(), data + 1 + STATE_HEADER_SIZE, data + size);
    return file;
}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz_boot_machine();
    fuzz_busy_machine(3);
    state_save(baseline);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string error;
    if (machine_changed) fuzz_restore_machine(baseline);
    machine_changed = false;
    if (state_load(fuzz_state_file(data, size), error)) {
        machine_changed = true;
        chip_run_frame();
        return 0;
    }
    static std::vector<uint8_t> after;
    state_save(after);
    if (after != baseline) {
        std::fprintf(stderr, "a refused load (%s) changed the machine\n", error.c_str());
        std::abort();
    }
    return 0;
}
