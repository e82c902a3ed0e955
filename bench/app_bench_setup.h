// What the interactive program's benchmarks share: a scratch data folder holding a kit disk with
// the scrolling level, made once per process, and the steps the program's entry takes before the
// interactive program starts. The caller sets the SDL drivers before the first use.
#pragma once
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "chipset/audio.h"
#include "host/game/boot.h"
#include "host/save/data_dir.h"
#include "tools/diskkit/diskkit.h"

struct AppBenchSetup {
    std::string folder, disk;
    AppBenchSetup()
    {
        folder = (std::filesystem::temp_directory_path() / ("vq2-app-bench-" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        setenv("VQ2_PREF_DIR", folder.c_str(), 1);
        setenv("VQ2_WINDOW", "1280x800", 1);
        host_data_dir_forget();
        audio_static_init();
        boot_use_game_images();
        disk = folder + "/level.adf";
        std::ifstream in(std::string(VQ2_M68K_BIN_DIR) + "/wide_level.bin", std::ios::binary);
        const KitBytes program((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (program.empty()) std::abort();
        kit_write_file(disk, kit_game_adf(kit_main_program(program, true)));
    }
    ~AppBenchSetup() { std::filesystem::remove_all(folder); }
};

inline AppBenchSetup& app_bench_setup()
{
    static AppBenchSetup s;
    return s;
}
