/*
 * Tests host_read_file, which fills the bytes and clears the reason only for a regular file, or a
 * link to one, that is non-empty and no longer than the limit; any other path returns false with a
 * short reason. Also covered are host_folder_exists and host_real_path, which resolves links and
 * dot segments. Each case runs in a scratch folder holding a named pipe, a link to an endless
 * device and small files.
 */
#include <gtest/gtest.h>

#include "host/save/file_read.h"
#include "tests/support/test_support.h"

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

namespace {

TEST(FileRead, OnlyRegularFilesUpToTheirLimitAreRead)
{
    ScratchFolder dir;
    const std::string fifo = dir.path + "/fifo", zero = dir.path + "/zero", to_file = dir.path + "/to_file";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink("/dev/zero", zero);   // endless bytes behind a harmless name
    const std::string four = dir.write("four", {1, 2, 3, 4});
    fs::create_symlink(four, to_file);
    struct { std::string path; size_t limit; std::string reason; } cases[] = {
        {four, 4, ""},                                     // exactly the limit
        {to_file, 4, ""},                                  // a link to a regular file is read
        {four, 3, "is larger than any test file"},
        {fifo, 64, "is not a regular file"},               // not waited on
        {zero, 64, "is not a regular file"},
        {dir.path, 64, "is a folder"},
        {dir.write("empty", {}), 64, "is empty"},
        {dir.path + "/missing", 64, "doesn't exist"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> bytes;
        // The reason starts as "stale" so that a successful read must be seen to clear it to
        // empty.
        std::string reason = "stale";
        // The call returns true exactly when no reason is expected. For example, {four, 3} fails
        // because the file's 4 bytes exceed the limit of 3.
        EXPECT_EQ(host_read_file(c.path, c.limit, "test file", bytes, reason), c.reason.empty());
        EXPECT_EQ(reason, c.reason);
        if (c.reason.empty()) {
            EXPECT_EQ(bytes, (std::vector<uint8_t>{1, 2, 3, 4}));
        }
    }
    // The refused pipe is still a pipe after the reads.
    EXPECT_TRUE(fs::is_fifo(fifo));

    std::string reason;
    EXPECT_TRUE(host_folder_exists(dir.path, reason));
    EXPECT_FALSE(host_folder_exists(four, reason));
    EXPECT_EQ(reason, "is not a folder");
    EXPECT_FALSE(host_folder_exists(dir.path + "/missing", reason));
    EXPECT_EQ(reason, "doesn't exist");
}

TEST(FileRead, RealPathsResolveLinksAndDots)
{
    ScratchFolder dir;
    const std::string file = dir.write("sub/disk.adf", {1});
    fs::create_symlink(dir.path + "/sub", dir.path + "/via");
    const std::string real = fs::canonical(file).string();
    EXPECT_EQ(host_real_path(dir.path + "/via/disk.adf"), real);
    EXPECT_EQ(host_real_path(dir.path + "/sub/../sub/./disk.adf"), real);
    EXPECT_EQ(host_real_path(dir.path + "/missing"), dir.path + "/missing");   // kept as given
}

}  // namespace
