// A fixture for whole runs of the program's entry: host_main with the harness demo disk in a
// scratch folder that is also the data folder; output captured, the machine reset afterwards.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "chipset/chip.h"
#include "chipset/cia.h"
#include "chipset/custom.h"
#include "host/save/data_dir.h"
#include "host/disk/disk_image.h"
#include "host/host_main.h"
#include "host/wide/wide.h"
#include "tests/support/test_support.h"
#include "tools/diskkit/diskkit.h"

class HostRun : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The data folder is the scratch folder: no kept disk there, nothing in the user's home.
        const char* old = std::getenv("VQ2_PREF_DIR");
        saved_pref = old ? std::optional<std::string>(old) : std::nullopt;
        setenv("VQ2_PREF_DIR", scratch.path.c_str(), 1);
        host_data_dir_forget();
        demo = scratch.write("demo.adf", kit_game_adf(kit_main_program(load_m68k_program("harness_demo"))));
    }
    void TearDown() override
    {
        if (saved_pref) setenv("VQ2_PREF_DIR", saved_pref->c_str(), 1);
        else unsetenv("VQ2_PREF_DIR");
        host_data_dir_forget();
        wide_reset();
        ports.joy_dirs[0] = ports.joy_dirs[1] = ports.joy_dirs[2] = ports.joy_dirs[3] = 0;
        ports.joy_buttons[0] = ports.joy_buttons[1] = 0;
        disk_image.clear();
        chip_reset();
    }
    // host_main with "vq2" and args; standard output and error captured.
    int run(const std::vector<std::string>& args)
    {
        std::vector<char*> argv{const_cast<char*>("vq2")};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        int status = host_main(int(argv.size()), argv.data());
        out = testing::internal::GetCapturedStdout();
        err = testing::internal::GetCapturedStderr();
        return status;
    }
    std::string file(const std::string& name) const { return scratch.path + "/" + name; }

    ScratchFolder scratch;
    std::optional<std::string> saved_pref;
    std::string demo, out, err;
};
