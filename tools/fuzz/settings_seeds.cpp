// Starting corpus of the settings target: a file as the program writes it, and one edited by hand.
#include "host/save/settings.h"
#include "tools/diskkit/diskkit.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: fuzz_settings_seeds FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    settings_save(folder + "/written", settings_defaults);
    const std::string edited = "volume = 5\r\nvolume=15\nstereo=2\nstereo=-1\nVolume=3\npicture=abc\n"
                               "rumble_strength=0\nwidescreen=7\nshow_fps=1\r\n";
    kit_write_file(folder + "/edited", KitBytes(edited.begin(), edited.end()));
    return 0;
}
