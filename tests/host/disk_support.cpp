#include "tests/host/disk_support.h"

#include "tools/diskkit/diskkit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <filesystem>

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

FileSizeLimit::FileSizeLimit(uint64_t limit)
{
    // Past the limit the kernel sends SIGXFSZ; ignored, the write fails with EFBIG instead.
    previous_handler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit r;
    getrlimit(RLIMIT_FSIZE, &r);
    previous = r.rlim_cur;
    r.rlim_cur = limit;
    setrlimit(RLIMIT_FSIZE, &r);
}

FileSizeLimit::~FileSizeLimit()
{
    struct rlimit r;
    getrlimit(RLIMIT_FSIZE, &r);
    r.rlim_cur = previous;
    setrlimit(RLIMIT_FSIZE, &r);
    std::signal(SIGXFSZ, previous_handler);
}

std::vector<uint8_t> disk_test_program()
{
    // MOVEQ #1,D0; BRA.S *
    return kit_main_program({0x70, 0x01, 0x60, 0xFE});
}
