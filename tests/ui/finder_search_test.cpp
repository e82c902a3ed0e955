// The disk finder's search over temporary trees: the home folder, its user folders and the
// volume roots all lie in the tree.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tests/ui/finder_support.h"
#include "ui/finder_search.h"

namespace {

using Paths = std::vector<std::string>;

bool accept_all(const std::string&, std::string&) { return true; }

class FinderSearch : public ::testing::Test {
protected:
    TempTree tree;
    ScopedEnv home{"HOME", tree.at("home")};
    ScopedEnv config{"XDG_CONFIG_HOME", tree.at("config")};   // no user-dirs.dirs: the usual names

    FinderPlaces places() const
    {
        FinderPlaces p = finder_default_places();
        p.volume_roots = {tree.at("media/"), tree.at("media/deck/")};
        return p;
    }
    Paths collect() const { return finder_collect(places(), UINT64_MAX); }
    Paths search(const FinderTest& test = accept_all) const { return finder_search(places(), test); }
    bool collected(const std::string& rel) const
    {
        const Paths found = collect();
        return std::find(found.begin(), found.end(), tree.at(rel)) != found.end();
    }
};

TEST(FinderNames, KeysAndExtensionsIgnoreCase)
{
    struct {
        const char* name;
        bool matches, image;
    } cases[] = {
        {"VQ2_DISK1.ADF", true, true}, {"myvq2.adf", false, true}, {"Disk1.adf", false, true},
        {"Velmar QUISK 2.zip", true, true}, {"kelbrix.adz", true, true}, {"quisk.txt", true, false},
        {".adf", false, false},          {"x.ADF", false, true},      {"vq2", true, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(finder_name_matches(c.name), c.matches) << c.name;
        EXPECT_EQ(finder_has_image_extension(c.name), c.image) << c.name;
    }
}

TEST(FinderNames, FileNameAndHomeFolder)
{
    EXPECT_EQ(finder_file_name("/media/x/Quisk.adf"), "Quisk.adf");
    EXPECT_EQ(finder_file_name("C:\\games\\disk.adz"), "disk.adz");
    EXPECT_EQ(finder_file_name("disk.adf"), "disk.adf");
    EXPECT_EQ(finder_file_name("/media/x/"), "");
    EXPECT_EQ(finder_file_name(""), "");
    struct {
        const char* home;
        const char* dir;
    } homes[] = {{"/home/player/", "/home/player"}, {"/home/player", "/home/player"}, {"/home/player//", "/home/player/"}};
    for (const auto& h : homes) {
        ScopedEnv env("HOME", h.home);
        EXPECT_EQ(finder_home_dir(), h.dir) << h.home;
    }
    ScopedEnv none("HOME", std::nullopt);
    EXPECT_EQ(finder_home_dir(), "");
}

TEST_F(FinderSearch, MatchingImagesOfTheUserFoldersInOrder)
{
    tree.file("home/Downloads/VQ2_DISK1.ADF");
    tree.file("home/Downloads/myvq2.adf");
    tree.file("home/Downloads/Disk1.adf");
    tree.file("home/Documents/quisk.zip");
    tree.file("home/Desktop/kelbrix.adz");
    EXPECT_EQ(collect(), (Paths{tree.at("home/Downloads/VQ2_DISK1.ADF"), tree.at("home/Desktop/kelbrix.adz"),
                                tree.at("home/Documents/quisk.zip")}));
}

TEST_F(FinderSearch, ImagesMustBeSmallerThanEightMebibytes)
{
    tree.file("home/Downloads/quisk-big.adf", 8388608);
    tree.file("home/Downloads/quisk-edge.adf", 8388607);
    EXPECT_EQ(collect(), Paths{tree.at("home/Downloads/quisk-edge.adf")});
}

TEST_F(FinderSearch, DepthOfImagesAndInstallFolders)
{
    tree.file("home/Downloads/a/b/quisk.adf");
    tree.file("home/Downloads/a/b/c/quisk.adf");
    tree.file("home/Downloads/a/Quisk/data/vq2_000");
    tree.file("home/Downloads/a/b/Quisk/data/vq2_000");
    // An install folder is collected and not entered; a folder of another name is entered.
    tree.file("home/Documents/Quisk 2/data/VQ2_000");
    tree.file("home/Documents/Quisk 2/quisk.adf");
    tree.file("home/Documents/Games/data/vq2_000");
    tree.file("home/Documents/Games/vq2.zip");
    // The home folder itself: files only.
    tree.file("home/Quisk/data/vq2_000");
    tree.file("home/quisk.adf");
    tree.file("home/Games/kelbrix.adf");
    const Paths found = collect();
    for (const char* rel : {"home/Downloads/a/b/quisk.adf", "home/Downloads/a/Quisk", "home/Documents/Quisk 2",
                            "home/Documents/Games/vq2.zip", "home/quisk.adf", "home/Games/kelbrix.adf"})
        EXPECT_NE(std::find(found.begin(), found.end(), tree.at(rel)), found.end()) << rel;
    EXPECT_EQ(found.size(), 6u);
}

TEST_F(FinderSearch, VolumesAndHomeFolders)
{
    tree.file("home/Emulation/roms/amiga600/x/quisk.adf");
    tree.file("media/stick/roms/amiga/vq2.adf");
    tree.file("media/deck/sd/Emulation/roms/amiga/kelbrix.zip");
    tree.file("media/stick/quisk.adf");   // a volume's own files are not searched
    EXPECT_EQ(collect(), (Paths{tree.at("home/Emulation/roms/amiga600/x/quisk.adf"), tree.at("media/stick/roms/amiga/vq2.adf"),
                                tree.at("media/deck/sd/Emulation/roms/amiga/kelbrix.zip")}));
}

// Each searched folder has its own 4000 entries, hidden ones counted: a crowded Downloads
// hides neither ~/Games nor the Desktop, while its own entries past the 4000th are not examined.
TEST_F(FinderSearch, EachSearchedFolderHasItsOwnEntryBudget)
{
    for (int i = 0; i < 4001; i++) tree.file("home/Downloads/" + std::string(i % 2 ? "." : "") + "f" + std::to_string(i), 0);
    tree.file("home/Games/vq2-level.adf");
    tree.file("home/Desktop/quisk.adf");
    EXPECT_EQ(collect(), (Paths{tree.at("home/Desktop/quisk.adf"), tree.at("home/Games/vq2-level.adf")}));
    // 4002 entries: a matching one among them may be the one left out, never two of them.
    tree.file("home/Downloads/quisk-a.adf");
    const Paths found = collect();
    EXPECT_GE(found.size(), 2u);
    EXPECT_LE(found.size(), 3u);
}

// Twelve collected paths end the walk; four that pass are returned.
TEST_F(FinderSearch, CollectsTwelveReturnsFour)
{
    for (int i = 0; i < 14; i++) tree.file("home/Downloads/quisk" + std::to_string(i) + ".adf");
    tree.file("home/Desktop/quisk-good.adf");
    const Paths found = collect();
    ASSERT_EQ(found.size(), 12u);
    EXPECT_EQ(std::count(found.begin(), found.end(), tree.at("home/Desktop/quisk-good.adf")), 0);

    Paths tested;
    const Paths passed = search([&](const std::string& path, std::string&) {
        tested.push_back(path);
        return tested.size() % 2 == 0;   // every second one passes
    });
    EXPECT_EQ(passed, (Paths{found[1], found[3], found[5], found[7]}));
    EXPECT_EQ(tested.size(), 8u);
    // None of the twelve passes: nothing, though a later folder holds a good disk.
    EXPECT_TRUE(search([&](const std::string& path, std::string&) { return path.find("good") != std::string::npos; }).empty());
}

// Downloads and the Desktop named as one folder: the disk is collected once. A list that names a
// path twice has it returned once, and a copy that failed is tested again.
TEST_F(FinderSearch, SamePathTwice)
{
    tree.file("config/user-dirs.dirs", std::vector<uint8_t>{});
    FILE* f = std::fopen(tree.at("config/user-dirs.dirs").c_str(), "w");
    std::fputs("XDG_DOWNLOAD_DIR=\"$HOME/Stuff\"\nXDG_DESKTOP_DIR=\"$HOME/Stuff\"\n", f);
    std::fclose(f);
    tree.file("home/Stuff/quisk.adf");
    const std::string path = tree.at("home/Stuff/quisk.adf");
    EXPECT_EQ(collect(), Paths{path});
    int calls = 0;
    EXPECT_EQ(finder_test_found({path, path}, [&](const std::string&, std::string&) { return ++calls >= 1; }, UINT64_MAX),
              Paths{path});
    EXPECT_EQ(calls, 1);
    calls = 0;
    EXPECT_EQ(finder_test_found({path, path}, [&](const std::string&, std::string&) { return ++calls == 2; }, UINT64_MAX),
              Paths{path});
    EXPECT_EQ(calls, 2);
}

// One disk reached through links (a linked file, a linked folder) is one disk: listed once, by
// the path met first.
TEST_F(FinderSearch, ADiskReachedThroughLinksIsListedOnce)
{
    tree.file("home/Downloads/quisk.adf");
    tree.link("home/Desktop/vq2.adf", tree.at("home/Downloads/quisk.adf"));
    tree.link("home/Documents", tree.at("home/Downloads"));
    EXPECT_EQ(collect(), Paths{tree.at("home/Downloads/quisk.adf")});
}

// A folder that can't be read adds nothing, and the walk goes on. Root reads everything, so the
// walk runs as an unprivileged user in a child process.
TEST_F(FinderSearch, UnreadableFolderAddsNothing)
{
    tree.file("home/Downloads/locked/quisk.adf");
    tree.file("home/Downloads/open/vq2.adf");
    chmod(tree.at("home/Downloads/locked").c_str(), 0);
    const Paths expected{tree.at("home/Downloads/open/vq2.adf")};
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) std::exit(2);
            std::exit(collect() == expected ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Links are followed (stat), so a link back up the tree is walked until the depth runs out, and
// a link to itself or to nothing is an entry whose information can't be read.
TEST_F(FinderSearch, SymlinkLoopEndsAtTheDepthLimit)
{
    tree.file("home/Downloads/quisk.adf");
    tree.link("home/Downloads/up", tree.at("home/Downloads"));
    tree.link("home/Downloads/self-quisk.adf", tree.at("home/Downloads/self-quisk.adf"));
    tree.link("home/Downloads/gone-quisk.adf", tree.at("nothing"));
    // Downloads, up/ and up/up/ hold the same file: it is collected once, by whichever of its
    // paths the walk met first.
    const Paths found = collect();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(std::filesystem::canonical(found[0]), std::filesystem::canonical(tree.at("home/Downloads/quisk.adf")));
    EXPECT_EQ(search(), found);
}

// No home folder: no user folders, the home folder names looked for at the root (nothing there
// on a test machine), and no walk of the empty home text.
TEST_F(FinderSearch, NoHomeFolder)
{
    ScopedEnv none("HOME", std::nullopt);
    const FinderPlaces p = finder_default_places();
    EXPECT_TRUE(p.user_folders.empty());
    EXPECT_EQ(p.home, "");
    EXPECT_TRUE(finder_collect({{}, "", {}}, UINT64_MAX).empty());
}

// The time bound ends a search as the entry limit does: nothing is walked or tested once past.
TEST_F(FinderSearch, TimeBudgetEndsTheSearch)
{
    tree.file("home/Downloads/quisk.adf");
    int calls = 0;
    EXPECT_TRUE(finder_search(places(), [&](const std::string&, std::string&) { return ++calls > 0; }, 0).empty());
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(finder_test_found({tree.at("home/Downloads/quisk.adf")}, accept_all, 0).empty());
}

}  // namespace
