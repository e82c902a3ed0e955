// "settings.ini" as the player may have edited it: any bytes, read from a file as the program
// reads it (a file of more than 64 KB is refused with a reason). Every field read stays within
// its key's range, and a record written and read back is the same record.
// fuzz-options: -max_len=70000
#include "host/save/settings.h"
#include "tools/fuzz/input_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::string problem;
    const Settings s = settings_load(fuzz_input_file("settings.ini", data, size), problem);
    if (problem.empty() != (size <= SETTINGS_FILE_MAX)) {
        std::fprintf(stderr, "a settings file of %zu bytes: %s\n", size, problem.empty() ? "read" : problem.c_str());
        std::abort();
    }
    std::string text;
    for (const SettingsKey& k : settings_keys) {
        const char* field = reinterpret_cast<const char*>(&s) + k.offset;
        int32_t value = 0;
        if (k.flag) value = *reinterpret_cast<const uint8_t*>(field);
        else std::memcpy(&value, field, sizeof value);
        if (value < k.min || value > k.max || (k.flag && value > 1)) {
            std::fprintf(stderr, "%s=%d is outside %d-%d\n", k.key, value, k.min, k.max);
            std::abort();
        }
        text += std::string(k.key) + "=" + std::to_string(value) + "\n";
    }
    if (!settings_equal(settings_parse(text), s)) {
        std::fputs("a written record reads back differently\n", stderr);
        std::abort();
    }
    return 0;
}
