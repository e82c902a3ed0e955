// The user folders, path information and folder walks of the platform layer, on temporary trees.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>

#include "host/platform/filesystem.h"

using namespace sdl3;
namespace fs = std::filesystem;

namespace {

struct Tree {
    // The process id in the folder name keeps concurrent test processes from sharing a tree; the
    // destructor removes it with everything in it.
    fs::path root = fs::temp_directory_path() / ("vq2-fs-" + std::to_string(::getpid()));
    Tree() { fs::create_directories(root); }
    ~Tree() { fs::remove_all(root); }
    // Creates the missing parent folders, writes text as the whole file and returns the absolute
    // path.
    std::string put(const std::string& rel, const std::string& text = "x")
    {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel) << text;
        return (root / rel).string();
    }
};

// Sets or, given null, unsets an environment variable for one scope, then puts back the earlier
// value or absence on destruction.
struct Env {
    std::string name;
    std::string saved;
    bool had;
    Env(const char* n, const char* v) : name(n), had(std::getenv(n) != nullptr)
    {
        if (had) saved = std::getenv(n);
        if (v) setenv(n, v, 1);
        else unsetenv(n);
    }
    ~Env()
    {
        if (had) setenv(name.c_str(), saved.c_str(), 1);
        else unsetenv(name.c_str());
    }
};

// Turns null into "(null)" so EXPECT_STREQ and EXPECT_EQ print something readable instead of
// comparing a null pointer.
const char* text(const char* p) { return p ? p : "(null)"; }

TEST(UserFolders, HomeXdgFileAndFallbacks)
{
    Tree t;
    Env home("HOME", "/home/p");
    Env config("XDG_CONFIG_HOME", t.root.c_str());
    t.put("user-dirs.dirs", "# written by xdg-user-dirs-update\n"
                            "XDG_DOWNLOAD_DIR=\"$HOME/Get\"\n"
                            "XDG_DOCUMENTS_DIR=\"/srv/docs \\\"x\\\"\"\n"
                            "XDG_MUSIC_DIR=\"relative/ignored\"\n");
    // Every folder comes back with a trailing slash, whether it was taken from HOME or from the
    // list.
    EXPECT_STREQ(text(SDL_GetUserFolder(SDL_FOLDER_HOME)), "/home/p/");
    EXPECT_STREQ(text(SDL_GetUserFolder(SDL_FOLDER_DOWNLOADS)), "/home/p/Get/");
    // Escaped quotes inside the quoted value are unescaped.
    EXPECT_STREQ(text(SDL_GetUserFolder(SDL_FOLDER_DOCUMENTS)), "/srv/docs \"x\"/");
    // Desktop is not in the list, so it falls back to HOME plus "Desktop/".
    EXPECT_STREQ(text(SDL_GetUserFolder(SDL_FOLDER_DESKTOP)), "/home/p/Desktop/");
    // A relative entry is ignored, and music then gets no folder at all rather than a fallback.
    EXPECT_EQ(SDL_GetUserFolder(SDL_FOLDER_MUSIC), nullptr);
    // A backslash before a NUL escapes nothing: the NUL ends the path (found by the fuzz target).
    const char with_nul[] = "XDG_DOWNLOAD_DIR=\"/mfwn\\\0ldata\"\n";
    // The explicit length keeps the embedded NUL and the bytes after it in the written file.
    t.put("user-dirs.dirs", std::string(with_nul, sizeof with_nul - 1));
    EXPECT_EQ(std::string(text(SDL_GetUserFolder(SDL_FOLDER_DOWNLOADS))), "/mfwn\\/");
    // Without HOME, neither the home folder nor the download folder is given, although the list
    // still names one.
    Env none("HOME", nullptr);
    EXPECT_EQ(SDL_GetUserFolder(SDL_FOLDER_HOME), nullptr);
    EXPECT_EQ(SDL_GetUserFolder(SDL_FOLDER_DOWNLOADS), nullptr);
}

TEST(UserFolders, AListThatIsNoFileIsLeftAloneAtOnce)
{
    // A pipe (opening it would wait for a writer), endless bytes behind a link, a folder, a file
    // beyond 64 KB: the list is not read and the fallbacks stand.
    Tree t;
    Env home("HOME", "/home/p");
    Env config("XDG_CONFIG_HOME", t.root.c_str());
    const std::string list = (t.root / "user-dirs.dirs").string();
    const std::function<void()> makers[] = {
        [&] { ASSERT_EQ(mkfifo(list.c_str(), 0600), 0); },
        [&] { fs::create_symlink("/dev/zero", list); },
        [&] { fs::create_directory(list); },
        [&] { t.put("user-dirs.dirs", "XDG_DOWNLOAD_DIR=\"$HOME/Get\"\n" + std::string(70000, '#')); },
    };
    for (const auto& make : makers) {
        // Clears what the previous maker left so the next one can create its own kind of entry at
        // the same name.
        fs::remove(list);
        make();
        EXPECT_STREQ(text(SDL_GetUserFolder(SDL_FOLDER_DOWNLOADS)), "/home/p/Downloads/");
    }
}

TEST(PathInfo, TypesAndSizes)
{
    Tree t;
    const std::string file = t.put("a/file.bin", "12345");
    SDL_PathInfo info{};
    ASSERT_TRUE(SDL_GetPathInfo(file.c_str(), &info));
    EXPECT_EQ(info.type, SDL_PATHTYPE_FILE);
    EXPECT_EQ(info.size, 5u);
    EXPECT_GT(info.modify_time, 0);
    ASSERT_TRUE(SDL_GetPathInfo((t.root / "a").c_str(), &info));
    EXPECT_EQ(info.type, SDL_PATHTYPE_DIRECTORY);
    // /dev/null exists but is a device, so the call succeeds with type OTHER.
    EXPECT_TRUE(SDL_GetPathInfo("/dev/null", &info));
    EXPECT_EQ(info.type, SDL_PATHTYPE_OTHER);
    // A missing path fails even when no info struct is given.
    EXPECT_FALSE(SDL_GetPathInfo((t.root / "missing").c_str(), nullptr));
}

struct Walk {
    std::set<std::string> seen;
    std::string dirname;
    int stop_after = 1000;
    SDL_EnumerationResult stop_with = SDL_ENUM_SUCCESS;
};

// Records the folder name and each entry, then keeps walking until stop_after names have been
// seen, at which point it answers stop_with.
SDL_EnumerationResult note(void* data, const char* dirname, const char* name)
{
    Walk& w = *static_cast<Walk*>(data);
    w.dirname = dirname;
    w.seen.insert(name);
    return int(w.seen.size()) >= w.stop_after ? w.stop_with : SDL_ENUM_CONTINUE;
}

TEST(EnumerateDirectory, EntriesAndStops)
{
    Tree t;
    t.put("d/one");
    t.put("d/two");
    t.put("d/sub/three");
    Walk all;
    EXPECT_TRUE(SDL_EnumerateDirectory((t.root / "d").c_str(), note, &all));
    EXPECT_EQ(all.seen, (std::set<std::string>{"one", "two", "sub"}));
    // The folder name handed to the callback gains a trailing slash when the caller gave none.
    EXPECT_EQ(all.dirname, (t.root / "d").string() + "/");
    Walk one;
    one.stop_after = 1;
    // Stopping with SUCCESS after one entry ends the walk and still counts as success; a given
    // trailing slash is not doubled.
    EXPECT_TRUE(SDL_EnumerateDirectory(((t.root / "d").string() + "/").c_str(), note, &one));
    EXPECT_EQ(one.seen.size(), 1u);
    EXPECT_EQ(one.dirname, (t.root / "d").string() + "/");
    Walk failing;
    failing.stop_after = 2;
    failing.stop_with = SDL_ENUM_FAILURE;
    // Stopping with FAILURE makes the whole enumeration answer false after exactly two entries.
    EXPECT_FALSE(SDL_EnumerateDirectory((t.root / "d").c_str(), note, &failing));
    EXPECT_EQ(failing.seen.size(), 2u);
    Walk missing;
    // A missing folder fails before the callback ever runs.
    EXPECT_FALSE(SDL_EnumerateDirectory((t.root / "nothing").c_str(), note, &missing));
    EXPECT_TRUE(missing.seen.empty());
}

}  // namespace
