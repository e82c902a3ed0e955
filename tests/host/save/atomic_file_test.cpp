/*
 * Checks host_write_file_atomic in scratch folders. It replaces regular files and refuses folders,
 * pipes, links and devices with fixed error texts, leaving them unchanged. It does not follow a
 * link planted at an old temporary name, it keeps the previous file when a write fails, and it
 * removes temporaries left by processes that are gone. Folder listings taken after each write show
 * that no temporary file of the write stays behind.
 */
#include <gtest/gtest.h>

#include "host/save/atomic_file.h"
#include "tests/host/disk_support.h"
#include "tests/support/test_support.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Sorted, so listings compare regardless of directory order.
std::vector<std::string> names_in(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

bool write_text(const std::string& path, const std::string& text, std::string& error)
{
    return host_write_file_atomic(path, text.data(), text.size(), error);
}

TEST(AtomicFile, ReplacesARegularFileAndLeavesNoTemporaryFile)
{
    ScratchFolder dir;
    std::string path = dir.path + "/state", error;
    ASSERT_TRUE(write_text(path, "first", error)) << error;
    ASSERT_TRUE(write_text(path, "second", error)) << error;
    std::vector<uint8_t> bytes = read_file_bytes(path);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second");
    EXPECT_EQ(names_in(dir.path), std::vector<std::string>{"state"});
}

TEST(AtomicFile, TargetsThatAreNotRegularFilesAreRefusedUntouched)
{
    ScratchFolder dir;
    std::string error;
    const std::string other = dir.write("other", {'o', 'l', 'd'});
    const std::string folder = dir.path + "/folder", fifo = dir.path + "/fifo", link = dir.path + "/link",
                      device = dir.path + "/full";
    fs::create_directory(folder);
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_symlink(other, link);
    // A character device like /dev/full, made here so no system device is at risk (root only).
    const bool have_device = mknod(device.c_str(), S_IFCHR | 0600, makedev(1, 7)) == 0;

    struct { std::string path; std::string reason; } cases[] = {
        {folder, "is a folder"},
        {fifo, "is not a regular file"},
        {link, "is a link"},
        {device, "is not a regular file"},
    };
    for (const auto& c : cases) {
        if (c.path == device && !have_device) continue;
        SCOPED_TRACE(c.path);
        EXPECT_FALSE(write_text(c.path, "new", error));
        EXPECT_EQ(error, "can't write " + c.path + ": " + c.reason);
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(read_file_bytes(other), (std::vector<uint8_t>{'o', 'l', 'd'}));
    if (have_device) {
        EXPECT_TRUE(fs::is_character_file(device));
    }
    std::vector<std::string> names = {"fifo", "folder", "link", "other"};
    // Sorted order puts "full" between "folder" and "link".
    if (have_device) names.insert(names.begin() + 2, "full");
    EXPECT_EQ(names_in(dir.path), names);   // no temporary file stays behind
}

TEST(AtomicFile, ALinkPlantedAtTheOldTemporaryNameIsNotFollowed)
{
    ScratchFolder dir;
    std::string error;
    const std::string victim = dir.write("victim", {'v'});
    const std::string path = dir.path + "/slot1.vq2s";
    // A link at the path plus ".tmp" must neither be written through nor removed, and the save
    // still succeeds.
    fs::create_symlink(victim, path + ".tmp");
    ASSERT_TRUE(write_text(path, "state", error)) << error;
    EXPECT_EQ(read_file_bytes(victim), std::vector<uint8_t>{'v'});
    EXPECT_EQ(read_file_bytes(path).size(), 5u);
    EXPECT_TRUE(fs::is_symlink(path + ".tmp"));
}

TEST(AtomicFile, AFailedWriteKeepsThePreviousFileAndRemovesItsTemporaryFile)
{
    ScratchFolder dir;
    std::string error;
    const std::string path = dir.write("state", {'o', 'l', 'd'});
    {
        // The limit holds only inside this block, so the checks after it run unrestricted.
        FileSizeLimit full_disk(4096);
        EXPECT_FALSE(write_text(path, std::string(100000, 'x'), error));
    }
    EXPECT_EQ(error, "can't write " + path + ": file too large");
    EXPECT_EQ(read_file_bytes(path), (std::vector<uint8_t>{'o', 'l', 'd'}));
    EXPECT_EQ(names_in(dir.path), std::vector<std::string>{"state"});

    EXPECT_FALSE(write_text(dir.path + "/missing/state", "x", error));
    // A missing parent folder gets its own reason in the error text.
    EXPECT_EQ(error, "can't write " + dir.path + "/missing/state: its folder doesn't exist");
}

// A pid that no process has: a child that has ended and been waited for.
long dead_pid()
{
    // The child exits at once and is waited for, so its pid no longer names a running process.
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    return child;
}

TEST(AtomicFile, TemporariesLeftByAProcessThatIsGoneAreRemoved)
{
    // A save killed while it wrote leaves its temporary file; nothing would ever rename it.
    ScratchFolder dir;
    // The parent process is still running, so its pid stands for a live writer.
    const std::string dead = std::to_string(dead_pid()), live = std::to_string(getppid());
    // Backdates the planted files by five minutes, while the file touched just now stays fresh.
    const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
    const std::vector<uint8_t> bytes(1000, 'x');
    struct { std::string name; bool stays; } cases[] = {
        {"quicksave.vq2s.tmp" + dead + "-5f3a9c1e-0", false},
        {"shot.png.tmp" + dead + "-1-2a", false},
        {"slot1.vq2s.tmp" + live + "-5f3a9c1e-0", true},   // its process still runs
        {"notes.tmp" + dead, true},                         // not the writer's pattern
        {"notes.tmp" + dead + "-abc", true},
        {"notes.tmp" + dead + "-xyz-0", true},
        {".tmp" + dead + "-1-0", true},
    };
    for (const auto& c : cases) {
        dir.write(c.name, bytes);
        fs::last_write_time(dir.path + "/" + c.name, old);
    }
    // Same pattern and a dead pid, but its recent time keeps it.
    const std::string fresh = dir.write("slot2.vq2s.tmp" + dead + "-1-0", bytes);   // touched just now
    // A folder matching the pattern is left alone.
    fs::create_directory(dir.path + "/folder.tmp" + dead + "-1-0");

    std::string error;
    // This write to quicksave is what triggers the clearing of stale temporaries in its folder.
    ASSERT_TRUE(write_text(dir.path + "/quicksave.vq2s", "state", error)) << error;
    for (const auto& c : cases) EXPECT_EQ(fs::exists(dir.path + "/" + c.name), c.stays) << c.name;
    EXPECT_TRUE(fs::exists(fresh));
    EXPECT_TRUE(fs::is_directory(dir.path + "/folder.tmp" + dead + "-1-0"));
}

}  // namespace
