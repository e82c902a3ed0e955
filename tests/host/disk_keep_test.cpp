#include <gtest/gtest.h>

#include "host/data_dir.h"
#include "host/disk_image.h"
#include "tests/host/disk_support.h"
#include "tools/diskkit/diskkit.h"

#include <chrono>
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
    DataFolder data(dir.path + "/missing");   // no such folder: the keep fails, the boot stands
    const std::string chosen = dir.write("vq2.adf", kit_game_adf(disk_test_program()));
    std::string error;
    testing::internal::CaptureStderr();
    EXPECT_TRUE(boot_and_keep_disk(chosen, error)) << error;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              "couldn't keep the disk at " + dir.path + "/missing/disk.adf\n");

    // A disk that doesn't boot is not kept.
    DataFolder kept_here(dir.path);
    EXPECT_FALSE(boot_and_keep_disk(dir.write("text.adf", {'n', 'o'}), error));
    EXPECT_EQ(error, "that isn't an Amiga disk image");
    EXPECT_FALSE(std::filesystem::exists(dir.path + "/disk.adf"));
}
