// The disk finder's search: a bounded walk of the usual folders for files and WHDLoad install
// folders whose names look like the game's, each then handed to a test (the host's disk
// loader); at most four that pass are returned. Main thread only; nothing is reported.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "host/platform/filesystem.h"

// Limits of one search.
constexpr int FINDER_MAX_ENTRIES = 4000;            // entries examined in each searched folder and
                                                    // its subfolders: a crowded one hides no other
constexpr size_t FINDER_MAX_FOUND = 12;             // paths collected
constexpr size_t FINDER_MAX_RESULTS = 4;            // paths returned
constexpr uint64_t FINDER_MAX_IMAGE_SIZE = 8388608; // image files must be smaller (8 MiB)
constexpr int FINDER_FOLDER_DEPTH = 2;              // folder levels entered below a searched folder
// Wall-clock bound of a search, walk and tests together: a slow mount or a slow disk ends it
// early, as the entry limit does. A test already begun finishes.
constexpr uint64_t FINDER_TIME_BUDGET_NS = 3'000'000'000;

// A candidate path and a text for the reason it fails; true when it passes.
using FinderTest = std::function<bool(const std::string& path, std::string& error)>;

// State shared by the walks of one search.
struct FinderWalk {
    std::vector<std::string> found;   // collected paths, in the order met; at most 12
    std::vector<std::string> found_real;   // their real paths: a disk met again through a link is
                                           // not collected twice
    int depth_left = 0;               // folder levels the walk in progress may still enter
    int entries_seen = 0;             // entries handed to finder_walk_entry in the searched folder
    uint64_t deadline_ns = UINT64_MAX;  // SDL_GetTicksNS at which the walk winds down
};

// Where a search looks: the user folders (Downloads, Desktop, Documents; null ones left out),
// the home folder without its trailing "/" (may be empty), and the folders whose entries are
// removable volumes ("/run/media/", "/run/media/deck/").
struct FinderPlaces {
    std::vector<std::string> user_folders;
    std::string home;
    std::vector<std::string> volume_roots;
};
FinderPlaces finder_default_places();

// The search: at most four paths that pass the test, in the order met, no two the same file or
// folder (links resolved).
std::vector<std::string> finder_find_candidates(const FinderTest& test);
std::vector<std::string> finder_search(const FinderPlaces& places, const FinderTest& test,
                                       uint64_t time_budget_ns = FINDER_TIME_BUDGET_NS);
// Its two halves: the walk (the collected paths) and the tests (the accepted ones).
std::vector<std::string> finder_collect(const FinderPlaces& places, uint64_t deadline_ns);
std::vector<std::string> finder_test_found(const std::vector<std::string>& found, const FinderTest& test,
                                           uint64_t deadline_ns);

// The disk screen's test: the host's disk_load_image. Replaces the host's current disk image.
bool finder_accept_candidate(const std::string& path, std::string& error);

// Walk callbacks for SDL_EnumerateDirectory, user data the FinderWalk.
sdl3::SDL_EnumerationResult finder_walk_entry(void* walk, const char* folder, const char* name);
sdl3::SDL_EnumerationResult finder_walk_media_entry(void* walk, const char* folder, const char* name);

// Name tests, on a copy with A-Z lowered: "quisk" or "kelbrix" anywhere, or "vq2" at the start;
// an image extension ".adf", ".adz" or ".zip" after at least one other byte.
bool finder_name_matches(const std::string& name);
bool finder_has_image_extension(const std::string& name);

// The part after the last "/" or "\" (all of it without one; empty after a trailing one).
std::string finder_file_name(const std::string& path);
// The home folder with one trailing "/" removed; empty when the system names none.
std::string finder_home_dir();
