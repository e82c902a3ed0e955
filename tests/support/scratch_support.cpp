/*
 * Gives each test its own temporary folder, deleted with its contents when the ScratchFolder goes
 * out of scope.
 */
#include "tests/support/test_support.h"

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <stdexcept>

ScratchFolder::ScratchFolder()
{
    // The process id and a counter keep names distinct across parallel test processes and within
    // one; any leftover folder of the same name is removed first.
    static std::atomic<int> counter{0};
    const auto name = "vq2-test-" + std::to_string(getpid()) + "-" + std::to_string(counter++);
    path = (std::filesystem::temp_directory_path() / name).string();
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

ScratchFolder::~ScratchFolder()
{
    // The error_code form keeps a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(path, error);
}

std::string ScratchFolder::write(const std::string& name, const std::vector<uint8_t>& bytes) const
{
    const std::string file = path + "/" + name;
    // Parent folders are made so a name may include subfolders; a failed write or flush throws.
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out.flush()) throw std::runtime_error("can't write " + file);
    return file;
}
