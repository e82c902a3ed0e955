// Inputs that reach the program as files: the bytes are written to a file in a folder of the
// run's own (under $TMPDIR, default /tmp), so that a target goes through the same reading code
// the program uses on the player's files (kinds, sizes, the read itself), not just the parser.
#pragma once
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

// The run's folder, made on first use and removed with its files when the process ends.
inline const std::string& fuzz_input_folder()
{
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vq2-fuzz-XXXXXX";
        if (!mkdtemp(pattern.data())) {
            std::perror("vq2 fuzz: no scratch folder");
            std::abort();
        }
        return pattern;
    }();
    return folder;
}

// Writes the input as folder/name (replacing the last input's) and returns its path.
inline std::string fuzz_input_file(const char* name, const uint8_t* data, size_t size)
{
    const std::string path = fuzz_input_folder() + "/" + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::perror("vq2 fuzz: can't write the input file");
        std::abort();
    }
    return path;
}
