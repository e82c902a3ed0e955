// Starting corpus of the entry-list target: every form of line, comments and lines that are left
// out.
#include "tools/diskkit/diskkit.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: fuzz_entry_list_seeds FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const std::string list = "# routines\n0x500 function game_start\n$4B116 entry\n4B1AA interpreter\n"
                             "0x1000-0x1200 data\n2000-2400 untranslated  # left to the interpreter\n"
                             "0x600 function class\n3000-2000 data\nzz\n0x700 function a b\n";
    kit_write_file(folder + "/list", KitBytes(list.begin(), list.end()));
    return 0;
}
