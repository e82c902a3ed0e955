// Starting corpus of the interface-text target: texts the screens show (a help line, a disk
// message with a path, key names, typographic characters) and broken UTF-8, each behind the
// byte that picks the size and the width limit.
#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: fuzz_ui_text_seeds FOLDER\n", stderr);
        return 2;
    }
    const char* texts[] = {
        "\x1D" "Shows more of each level at the sides of the screen, redrawn from the game's own map.",
        "\x2E" "can't read /home/deck/Downloads/Velmar Quisk 2 (1992).adf: is a folder",
        "\x03" "Shift+Tab",
        "\x3F" "\xE2\x80\x9C" "Replace?\xE2\x80\x9D \xE2\x80\x94 3\xC3\x97 \xE2\x86\x90\xE2\x86\x92 \xE2\x80\xA6",
        "\x11" "\xC3\x28 \xE2\x80 \xF0\x9F\x98 \x80\xBF \xFF\xFF\xFF\xFF caf\xC3\xA9",
        "\x22" "\xEE\xA8\xA8\xEE\x85\x85 icons \xEF\x84\xB5",
    };
    int n = 0;
    for (const char* text : texts) {
        std::string path = std::string(argv[1]) + "/seed" + std::to_string(n++);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return 1;
        std::string bytes(text);
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (std::fclose(f) != 0 || !ok) return 1;
    }
    return 0;
}
