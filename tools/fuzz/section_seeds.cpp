// Starting corpus of the section target: every section of the fuzz machine after 1, 3 and 20
// busy frames, each behind its selector byte (the version-1 CPU record as the raw state).
#include "chipset/audio.h"
#include "chipset/audio_output.h"
#include "chipset/chip.h"
#include "chipset/cia.h"
#include "chipset/sprite.h"
#include "cpu/cpu_state.h"
#include "host/wide/wide.h"
#include "tools/fuzz/machine.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: fuzz_section_seeds FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    // In the target's order of selectors.
    void (*const transfers[])(StateStream&) = {chip_state_transfer, sprite_state_transfer,  audio_state_transfer,
                                               cia_state_transfer,  cpu_state_transfer,     cpu_state_transfer,
                                               wide_state_transfer, audio_output_state_transfer};
    fuzz_boot_machine();
    int frames = 0;
    for (int until : {1, 3, 20}) {
        fuzz_busy_machine(until - frames);
        frames = until;
        for (uint8_t selector = 0; selector < 8; selector++) {
            std::vector<uint8_t> seed = {selector};
            if (selector == 4) {
                const uint8_t* raw = reinterpret_cast<const uint8_t*>(&cpu_state);
                seed.insert(seed.end(), raw, raw + sizeof cpu_state);
            } else {
                StateStream w = state_stream_writer(seed);
                transfers[selector](w);
            }
            kit_write_file(folder + "/frame" + std::to_string(until) + "-" + std::to_string(selector), seed);
        }
    }
    return 0;
}
