#include "tests/host/disk_support.h"

#include "tools/diskkit/diskkit.h"

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>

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
