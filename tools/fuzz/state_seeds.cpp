// Starting corpus of the save-state target: states of the fuzz machine after 1, 3 and 20 busy
// frames in the current version, and the same machine in the version-1 and version-2 layouts
// (without the wide view's section; version 1 with the CPU's raw record). Each in the
// target's form without chip RAM, and one whole state cut within chip RAM.
#include "chipset/bus.h"
#include "cpu/cpu_state.h"
#include "host/save/state_file.h"
#include "host/wide/wide.h"
#include "tools/fuzz/machine.h"

#include <cstring>

namespace {

// The target's form: a 0 byte, then the state without its chip RAM.
void write_seed(const std::string& path, const std::vector<uint8_t>& state)
{
    std::vector<uint8_t> seed = {0};
    seed.insert(seed.end(), state.begin(), state.begin() + long(STATE_HEADER_SIZE));
    seed.insert(seed.end(), state.begin() + long(STATE_HEADER_SIZE + CHIP_RAM_SIZE), state.end());
    kit_write_file(path, seed);
}

void write_version(const std::string& path, std::vector<uint8_t> state, uint32_t version)
{
    // Versions 1 and 2 end with the CPU's section, which version 1 holds as the raw record.
    state.resize(state_section_offset(version == 1 ? cpu_state_transfer : wide_state_transfer));
    if (version == 1) {
        const uint8_t* raw = reinterpret_cast<const uint8_t*>(&cpu_state);
        state.insert(state.end(), raw, raw + sizeof cpu_state);
    }
    std::memcpy(&state[8], &version, 4);
    write_seed(path, state);
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: fuzz_state_seeds FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    fuzz_boot_machine();
    std::vector<uint8_t> state;
    state_save(state);
    write_seed(folder + "/booted", state);
    std::vector<uint8_t> cut = {1};
    cut.insert(cut.end(), state.begin(), state.begin() + 4000);
    kit_write_file(folder + "/cut", cut);
    int frames = 0;
    for (int until : {1, 3, 20}) {
        fuzz_busy_machine(until - frames);
        frames = until;
        state_save(state);
        write_seed(folder + "/frame" + std::to_string(until), state);
    }
    write_version(folder + "/version1", state, 1);
    write_version(folder + "/version2", state, 2);
    return 0;
}
