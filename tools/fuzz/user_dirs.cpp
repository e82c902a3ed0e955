// "user-dirs.dirs", the list of the player's folders the disk search starts from: any bytes, as
// the file $XDG_CONFIG_HOME/user-dirs.dirs (a file of more than 64 KB is not read). Every
// folder asked for is a path ending in "/" or none at all, and asking again gives the same.
// fuzz-options: -max_len=70000
#include "host/platform/filesystem.h"
#include "tools/fuzz/input_file.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

using namespace sdl3;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool environment = [] {
        setenv("XDG_CONFIG_HOME", fuzz_input_folder().c_str(), 1);
        setenv("HOME", "/home/player", 1);
        return true;
    }();
    (void)environment;
    fuzz_input_file("user-dirs.dirs", data, size);
    for (int f = 0; f < SDL_FOLDER_COUNT; f++) {
        const char* path = SDL_GetUserFolder(SDL_Folder(f));
        if (!path) continue;
        const std::string first = path;
        if (first.empty() || first.back() != '/') {
            std::fprintf(stderr, "folder %d is \"%s\", not a folder path\n", f, first.c_str());
            std::abort();
        }
        const char* again = SDL_GetUserFolder(SDL_Folder(f));
        if (!again || first != again) {
            std::fprintf(stderr, "folder %d reads differently the second time\n", f);
            std::abort();
        }
    }
    return 0;
}
