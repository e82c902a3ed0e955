#include <gtest/gtest.h>

#include "host/save/data_dir.h"
#include "host/disk/disk_image.h"
#include "tests/host/disk_support.h"
#include "tests/support/test_support.h"
#include "tools/diskkit/diskkit.h"

#include <sys/stat.h>

#include <chrono>
#include <functional>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Points the data folder at folder for one test.
struct DataFolder {
    explicit DataFolder(const std::string& folder)
    {
        setenv("VQ2_PREF_DIR", folder.c_str(), 1);
        host_data_dir_forget();
    }
    ~DataFolder()
    {
        unsetenv("VQ2_PREF_DIR");
        host_data_dir_forget();
    }
};

} // namespace

// The kept copy is a plain image even when the player chose a container.
TEST(DiskKeep, KeepsPlainImageOfTheBootedDisk)
{
    ScratchFolder dir;
    DataFolder data(dir.path);
    const std::vector<uint8_t> adf = kit_game_adf(disk_test_program());
    const std::string chosen = dir.write("chosen.zip", kit_zip({{"vq2.adz", kit_gzip(adf)}}));
    std::string error;
    ASSERT_TRUE(boot_and_keep_disk(chosen, error)) << error;
    std::vector<uint8_t> kept;
    ASSERT_TRUE(disk_read_host_file(dir.path + "/disk.adf", kept));
    EXPECT_TRUE(kept == adf);

    // Booting the kept copy itself writes nothing.
    const auto path = std::filesystem::path(disk_kept_path());
    const auto old_time = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    std::filesystem::last_write_time(path, old_time);
    ASSERT_TRUE(boot_and_keep_disk(disk_kept_path(), error)) << error;
    EXPECT_EQ(std::filesystem::last_write_time(path), old_time);
}

TEST(DiskKeep, FailuresToKeepAndToBoot)
{
    ScratchFolder dir;
    const std::string chosen = dir.write("vq2.adf", kit_game_adf(disk_test_program()));
    std::string error;
    {
        // A data folder named but missing is made, as the default one is.
        DataFolder data(dir.path + "/missing");
        EXPECT_TRUE(boot_and_keep_disk(chosen, error)) << error;
        EXPECT_TRUE(std::filesystem::is_regular_file(dir.path + "/missing/disk.adf"));
    }
    {
        // A file in the data folder's place: the keep fails, the boot stands.
        const std::string plain = dir.write("plain", {1});
        DataFolder data(plain);
        testing::internal::CaptureStderr();
        EXPECT_TRUE(boot_and_keep_disk(chosen, error)) << error;
        EXPECT_EQ(testing::internal::GetCapturedStderr().rfind("couldn't keep the disk: can't make the data folder " +
                                                               plain + "/: ", 0),
                  0u);
    }

    // A disk that doesn't boot is not kept.
    DataFolder kept_here(dir.path);
    EXPECT_FALSE(boot_and_keep_disk(dir.write("text.adf", {'n', 'o'}), error));
    EXPECT_EQ(error, "that isn't an Amiga disk image");
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/disk.adf"));
}

// A disk.adf in the data folder that is a link or a pipe is never written through or waited on.
TEST(DiskKeep, LinksAndPipesInTheKeptCopysPlaceAreLeftAlone)
{
    namespace fs = std::filesystem;
    ScratchFolder dir, elsewhere;
    const std::string chosen = dir.write("chosen/vq2.adf", kit_game_adf(disk_test_program()));
    const std::string data_folder = dir.path + "/data", kept = data_folder + "/disk.adf";
    fs::create_directory(data_folder);
    DataFolder data(data_folder);
    const std::string other = elsewhere.write("notes.txt", {'k', 'e', 'e', 'p'});
    const std::string dangling = elsewhere.path + "/created.adf";
    struct { std::string what; std::function<void()> make; std::string reason; } cases[] = {
        {"a link to another file", [&] { fs::create_symlink(other, kept); }, "is a link"},
        {"a dangling link", [&] { fs::create_symlink(dangling, kept); }, "is a link"},
        {"a named pipe", [&] { ASSERT_EQ(mkfifo(kept.c_str(), 0600), 0); }, "is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove(kept);
        c.make();
        std::string error;
        testing::internal::CaptureStderr();
        EXPECT_TRUE(boot_and_keep_disk(chosen, error)) << error;
        EXPECT_EQ(testing::internal::GetCapturedStderr(),
                  "couldn't keep the disk: can't write " + kept + ": " + c.reason + "\n");
    }
    EXPECT_EQ(read_file_bytes(other), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
    EXPECT_FALSE(fs::exists(dangling));
    EXPECT_TRUE(fs::is_fifo(kept));
}
