/*
 * Searches a fixed set of folders for disk images, and for WHDLoad install folders whose names
 * look like the game's, then tests what it collects. finder_collect drives SDL_EnumerateDirectory
 * walks that share one FinderWalk. depth_left bounds how deep each walk goes, entries_seen is
 * reset for each searched place, and found and found_real drop repeats by resolved path. Every
 * walk stops early past the entry limit, the found limit or the deadline. finder_test_found then
 * tests each distinct path in order until four pass or the same deadline passes.
 */
#include "ui/finder_search.h"

#include "host/disk/disk_image.h"
#include "host/save/file_read.h"
#include "host/platform/timer.h"

using namespace sdl3;

namespace {

// Appended to the home folder, in this order.
const char* const finder_home_folders[] = {"/Emulation/roms/amiga", "/Emulation/roms/amiga600", "/roms/amiga",
                                           "/Games"};
// Appended to each removable volume, in this order.
const char* const finder_volume_folders[] = {"/Emulation/roms/amiga", "/Emulation/roms/amiga600", "/roms/amiga"};
// A WHDLoad install holds its first data file at one of these.
const char* const finder_install_markers[] = {"/data/vq2_000", "/data/VQ2_000"};

// Only ASCII A-Z is lowered; all other bytes, including UTF-8 sequences, pass through unchanged.
std::string lowered(const std::string& name)
{
    std::string s = name;
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return s;
}

bool path_exists(const std::string& path) { return SDL_GetPathInfo(path.c_str(), nullptr); }

// Collects path unless a path already collected is the same file or folder.
void collect(FinderWalk& walk, const std::string& path)
{
    // Compared by resolved path with a linear scan, which stays short because the walk stops at
    // twelve found paths.
    std::string real = host_real_path(path);
    for (const std::string& r : walk.found_real)
        if (r == real) return;
    walk.found.push_back(path);
    walk.found_real.push_back(std::move(real));
}

// Walks folder with the given allowance, restoring the walk's own afterwards.
void walk_folder(FinderWalk& walk, const std::string& folder, int depth, SDL_EnumerateDirectoryCallback callback)
{
    const int saved = walk.depth_left;
    walk.depth_left = depth;
    SDL_EnumerateDirectory(folder.c_str(), callback, &walk);
    // Restoring the allowance after a nested walk lets later siblings at the outer level keep the
    // parent's depth.
    walk.depth_left = saved;
}

// One searched folder with its subfolders, on an entry budget of its own.
void search_place(FinderWalk& walk, const std::string& folder, int depth, SDL_EnumerateDirectoryCallback callback)
{
    // Resetting the count per place gives each place its own FINDER_MAX_ENTRIES, so a crowded
    // folder cannot use up another's budget.
    walk.entries_seen = 0;
    walk_folder(walk, folder, depth, callback);
}

}  // namespace

bool finder_name_matches(const std::string& name)
{
    const std::string s = lowered(name);
    // rfind(x, 0) == 0 tests for a prefix: "VQ2_a.adf" matches, but "myvq2.adf" does not.
    return s.find("quisk") != std::string::npos || s.find("kelbrix") != std::string::npos || s.rfind("vq2", 0) == 0;
}

bool finder_has_image_extension(const std::string& name)
{
    // Requires at least one byte before the four-byte extension: ".adf" is rejected and "a.adf"
    // accepted.
    if (name.size() < 5) return false;
    const std::string ext = lowered(name.substr(name.size() - 4));
    return ext == ".adf" || ext == ".adz" || ext == ".zip";
}

std::string finder_file_name(const std::string& path)
{
    const size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

std::string finder_home_dir()
{
    const char* home = SDL_GetUserFolder(SDL_FOLDER_HOME);
    std::string s = home ? home : "";
    // One slash is dropped so that appending "/Games" yields a single separator.
    if (!s.empty() && s.back() == '/') s.pop_back();
    return s;
}

SDL_EnumerationResult finder_walk_entry(void* data, const char* folder, const char* name)
{
    FinderWalk& walk = *static_cast<FinderWalk*>(data);
    // Past a limit every walk stops at its first entry, so the whole search winds down.
    walk.entries_seen++;
    // Entries are counted before any test, so hidden and unreadable entries use up the budget too.
    if (walk.entries_seen > FINDER_MAX_ENTRIES || walk.found.size() >= FINDER_MAX_FOUND ||
        SDL_GetTicksNS() >= walk.deadline_ns)
        return SDL_ENUM_SUCCESS;
    if (name[0] == '.') return SDL_ENUM_CONTINUE;
    // SDL passes folder with its trailing separator, so the name is appended directly.
    const std::string path = std::string(folder) + name;
    SDL_PathInfo info;
    if (!SDL_GetPathInfo(path.c_str(), &info)) return SDL_ENUM_CONTINUE;
    if (info.type == SDL_PATHTYPE_DIRECTORY) {
        // At depth 0, folders are neither entered nor checked as installs.
        if (walk.depth_left <= 0) return SDL_ENUM_CONTINUE;
        if (finder_name_matches(name)) {
            for (const char* marker : finder_install_markers) {
                if (path_exists(path + marker)) {
                    collect(walk, path);   // an installed game: not walked into
                    return SDL_ENUM_CONTINUE;
                }
            }
        }
        // One level fewer below. With FINDER_FOLDER_DEPTH at 2, place/a/b/file is reached, but b's
        // subfolders are not entered.
        walk_folder(walk, path, walk.depth_left - 1, finder_walk_entry);
    } else if (info.type == SDL_PATHTYPE_FILE) {
        // The size must be strictly under the limit, so an image of exactly 8 MiB is skipped.
        if (finder_name_matches(name) && finder_has_image_extension(name) && info.size < FINDER_MAX_IMAGE_SIZE)
            collect(walk, path);
    }
    return SDL_ENUM_CONTINUE;
}

SDL_EnumerationResult finder_walk_media_entry(void* data, const char* folder, const char* name)
{
    FinderWalk& walk = *static_cast<FinderWalk*>(data);
    const std::string volume = std::string(folder) + name;
    // Each entry of a volume root is taken as a volume, and each of its three subfolders is
    // searched with a fresh entry budget.
    for (const char* sub : finder_volume_folders) search_place(walk, volume + sub, FINDER_FOLDER_DEPTH, finder_walk_entry);
    return SDL_ENUM_CONTINUE;
}

FinderPlaces finder_default_places()
{
    FinderPlaces places;
    for (SDL_Folder folder : {SDL_FOLDER_DOWNLOADS, SDL_FOLDER_DESKTOP, SDL_FOLDER_DOCUMENTS})
        if (const char* path = SDL_GetUserFolder(folder)) places.user_folders.push_back(path);
    places.home = finder_home_dir();
    places.volume_roots = {"/run/media/", "/run/media/deck/"};
    return places;
}

std::vector<std::string> finder_collect(const FinderPlaces& places, uint64_t deadline_ns)
{
    FinderWalk walk;
    walk.deadline_ns = deadline_ns;
    // The order, which is also the order of the results, is: user folders, home subfolders,
    // volumes, then the home folder's own files.
    for (const std::string& folder : places.user_folders) search_place(walk, folder, FINDER_FOLDER_DEPTH, finder_walk_entry);
    // Without a home folder the names stand alone: looked for at the root.
    for (const char* name : finder_home_folders) search_place(walk, places.home + name, FINDER_FOLDER_DEPTH, finder_walk_entry);
    // Depth 0 here is never used for recursion, because the media callback only starts its own
    // searches.
    for (const std::string& root : places.volume_roots) walk_folder(walk, root, 0, finder_walk_media_entry);
    // Only the home folder's own files: an empty home text names no folder.
    if (!places.home.empty()) search_place(walk, places.home, 0, finder_walk_entry);
    return walk.found;
}

std::vector<std::string> finder_test_found(const std::vector<std::string>& found, const FinderTest& test,
                                           uint64_t deadline_ns)
{
    std::vector<std::string> result;
    for (const std::string& path : found) {
        // The deadline is checked only before each test, so a test already running completes.
        if (result.size() >= FINDER_MAX_RESULTS || SDL_GetTicksNS() >= deadline_ns) break;
        bool seen = false;
        // Repeated strings are skipped here as well, for lists that did not come from
        // finder_collect.
        for (const std::string& r : result) seen = seen || r == path;
        if (seen) continue;
        // The failure text is discarded; a path either passes or is dropped.
        std::string error;
        if (test(path, error)) result.push_back(path);
    }
    return result;
}

std::vector<std::string> finder_search(const FinderPlaces& places, const FinderTest& test, uint64_t time_budget_ns)
{
    const uint64_t deadline = SDL_GetTicksNS() + time_budget_ns;
    return finder_test_found(finder_collect(places, deadline), test, deadline);
}

std::vector<std::string> finder_find_candidates(const FinderTest& test)
{
    return finder_search(finder_default_places(), test);
}

bool finder_accept_candidate(const std::string& path, std::string& error) { return disk_load_image(path, error); }
