// Starting corpus of the command-line target: the README's runs and each option once.
#include "tools/diskkit/diskkit.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    // Seeds go into the one folder named, which must exist since kit_write_file creates no
    // folders.
    if (argc != 2) {
        std::fputs("usage: fuzz_command_line_seeds FOLDER\n", stderr);
        return 2;
    }
    // Each inner list is one command line without the program name, which the target adds itself.
    // The fourth line's VQ2_ words become environment variables in the target.
    const std::vector<std::vector<std::string>> lines = {
        {"--headless", "500", "--adf", "disk.adf", "--input", "100-140:right+fire,200:type=abc", "--shot",
         "250:frame250.png", "--wav", "sound.wav"},
        {"--headless", "20", "--input", "5:poke=20000=00000000,15-20:right,3:peek=2284+22C4,9:key=F10+up", "--save-at",
         "10:s.vq2s", "--load", "s.vq2s"},
        {"--headless", "-3", "--wide-shot", "5:w.png", "--record", "rec", "--cheat", "--trace", "7:t", "--section",
         "10:1F", "--poke", "3:22C4=00010000", "--picture-shot", "3,1,1280,800,1:p.png", "--audio",
         "clean,0.25noring"},
        {"VQ2_ADF=a.adf", "VQ2_WATCH=0x2285", "VQ2_FULLSCREEN=", "VQ2_WIDE=1", "VQ2_SHOT_WIDTH=291", "--fullscreen"},
        {"--menu-shot", "1,2,0,1,1920,1080,2:m.png", "--headless", "x"},
        {"--setup-shot", "1280,800,1,0:s.png"},
    };
    int n = 0;
    for (const auto& line : lines) {
        KitBytes bytes;
        for (size_t i = 0; i < line.size(); i++) {
            // Words are joined by single zero bytes with none at the end, since the target splits
            // at every zero and a trailing one would add an empty word.
            if (i) bytes.push_back(0);
            bytes.insert(bytes.end(), line[i].begin(), line[i].end());
        }
        // The seeds are named line0, line1 and so on, in list order.
        kit_write_file(std::string(argv[1]) + "/line" + std::to_string(n++), bytes);
    }
    return 0;
}
