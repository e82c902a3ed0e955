#include "tests/host/disk_support.h"

#include "tools/diskkit/diskkit.h"

#include <atomic>
#include <filesystem>
#include <unistd.h>

ScratchFolder::ScratchFolder()
{
    static std::atomic<int> counter{0};
    const auto name = "vq2-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    path = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

ScratchFolder::~ScratchFolder()
{
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

std::string ScratchFolder::write(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    const std::string file = path + "/" + name;
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    kit_write_file(file, bytes);
    return file;
}

std::vector<uint8_t> disk_test_program()
{
    // MOVEQ #1,D0; BRA.S *
    return kit_main_program({0x70, 0x01, 0x60, 0xFE});
}
