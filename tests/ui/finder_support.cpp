/*
 * Builds the fixtures declared in the header: a tree of files made under a fresh temporary folder
 * and removed on destruction, environment variables set for one scope and then restored, and an
 * SDL window with a software renderer and the interface set up on it. FinderWindow's ScopedEnv
 * members are built before its constructor body runs, so SDL_Init already sees the dummy video
 * driver and background gamepad settings.
 */
#include "tests/ui/finder_support.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "host/platform/events.h"
#include "host/platform/init.h"
#include "ui/render.h"

namespace fs = std::filesystem;
using namespace sdl3;

TempTree::TempTree()
{
    std::string pattern = (fs::temp_directory_path() / "vq2-finder-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in pattern's own buffer, so on success pattern holds the name of
    // the folder it made.
    root = mkdtemp(pattern.data()) ? pattern : "";
    // Readable by others: one test walks it as an unprivileged user.
    fs::permissions(root, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
}

TempTree::~TempTree()
{
    // Every call below takes this error code, so a failing step ends the walk or is skipped
    // instead of throwing out of the destructor.
    std::error_code ec;
    // Folders made unreadable by a test must be opened again to be removed.
    for (auto it = fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        if (it->is_directory(ec) && !it->is_symlink(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root, ec);
}

std::string TempTree::file(const std::string& rel, uint64_t size) const
{
    const fs::path p = at(rel);
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).close();
    // The stream has just made an empty file; resize_file extends it, so file("a/b.adf", 100)
    // leaves a 100-byte b.adf with no data written.
    fs::resize_file(p, size);
    return p.string();
}

std::string TempTree::file(const std::string& rel, const std::vector<uint8_t>& bytes) const
{
    const fs::path p = at(rel);
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return p.string();
}

std::string TempTree::folder(const std::string& rel) const
{
    fs::create_directories(at(rel));
    return at(rel);
}

std::string TempTree::link(const std::string& rel, const std::string& target) const
{
    const fs::path p = at(rel);
    fs::create_directories(p.parent_path());
    fs::create_symlink(target, p);
    return p.string();
}

ScopedEnv::ScopedEnv(const char* n, std::optional<std::string> value) : name(n)
{
    // The old value is copied before setenv, since the pointer getenv returned may not stay valid
    // once the variable changes.
    if (const char* old = std::getenv(n)) saved = old;
    if (value) setenv(n, value->c_str(), 1);
    else unsetenv(n);
}

ScopedEnv::~ScopedEnv()
{
    if (saved) setenv(name.c_str(), saved->c_str(), 1);
    else unsetenv(name.c_str());
}

FinderWindow::FinderWindow()
{
    EXPECT_TRUE(SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMEPAD)) << SDL_GetError();
    window = SDL_CreateWindow("finder test", 960, 540, 0);
    renderer = window ? SDL_CreateRenderer(window, "software") : nullptr;
    EXPECT_NE(renderer, nullptr) << SDL_GetError();
    if (renderer) {
        EXPECT_TRUE(ui_init(renderer));
    }
    // Events from the window's creation are not the test's.
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
    }
}

FinderWindow::~FinderWindow()
{
    // The renderer goes before the window it draws to, and SDL_Quit comes last.
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
}
