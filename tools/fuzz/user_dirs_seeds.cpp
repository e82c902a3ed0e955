// Starting corpus of the user-dirs target: the file as xdg-user-dirs writes it, and one edited by
// hand (absolute paths, escapes, a line without its closing quote, a repeated key).
#include "tools/diskkit/diskkit.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: fuzz_user_dirs_seeds FOLDER\n", stderr);
        return 2;
    }
    const std::string folder = argv[1];
    const std::string written = "# This file is written by xdg-user-dirs-update\n"
                                "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOWNLOAD_DIR=\"$HOME/Downloads\"\n"
                                "XDG_TEMPLATES_DIR=\"$HOME/Templates\"\nXDG_PUBLICSHARE_DIR=\"$HOME/Public\"\n"
                                "XDG_DOCUMENTS_DIR=\"$HOME/Documents\"\nXDG_MUSIC_DIR=\"$HOME/Music\"\n"
                                "XDG_PICTURES_DIR=\"$HOME/Pictures\"\nXDG_VIDEOS_DIR=\"$HOME/Videos\"\n";
    const std::string edited = "  XDG_DOWNLOAD_DIR=\"/media/data/Down\\\"loads\"\nXDG_DESKTOP_DIR=\"$HOME\"\n"
                               "\tXDG_DOCUMENTS_DIR=\"relative/docs\"\nXDG_MUSIC_DIR=\"/no/closing/quote\n"
                               "XDG_DOWNLOAD_DIR=\"$HOMEx/y\"\r\n";
    kit_write_file(folder + "/written", KitBytes(written.begin(), written.end()));
    kit_write_file(folder + "/edited", KitBytes(edited.begin(), edited.end()));
    return 0;
}
