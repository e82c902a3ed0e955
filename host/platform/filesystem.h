// SDL3's file-system queries (see surface.h for the layer's rules): the user's folders, what a
// path is, and the entries of a folder. SDL2 has none of these; the layer asks the system (POSIX
// and the XDG user-folder file). Paths are UTF-8.
#pragma once
#include <cstdint>

namespace sdl3 {

// Nanoseconds since 1970-01-01 UTC.
using SDL_Time = int64_t;

enum SDL_Folder : int {
    SDL_FOLDER_HOME = 0,
    SDL_FOLDER_DESKTOP = 1,
    SDL_FOLDER_DOCUMENTS = 2,
    SDL_FOLDER_DOWNLOADS = 3,
    SDL_FOLDER_MUSIC = 4,
    SDL_FOLDER_PICTURES = 5,
    SDL_FOLDER_PUBLICSHARE = 6,
    SDL_FOLDER_SAVEDGAMES = 7,
    SDL_FOLDER_SCREENSHOTS = 8,
    SDL_FOLDER_TEMPLATES = 9,
    SDL_FOLDER_VIDEOS = 10,
    SDL_FOLDER_COUNT = 11,
};

// The folder's path ending in "/", or null (with the reason in SDL_GetError) when the system
// names none. Home is $HOME; the others come from $XDG_CONFIG_HOME/user-dirs.dirs (default
// ~/.config), and without an entry there Desktop, Documents and Downloads are the home folder's
// folders of those names. The text stays valid until the next call for the same folder; main
// thread only.
const char* SDL_GetUserFolder(SDL_Folder folder);

enum SDL_PathType : int {
    SDL_PATHTYPE_NONE = 0,
    SDL_PATHTYPE_FILE = 1,
    SDL_PATHTYPE_DIRECTORY = 2,
    SDL_PATHTYPE_OTHER = 3,
};
struct SDL_PathInfo {
    SDL_PathType type;
    uint64_t size;             // bytes
    SDL_Time create_time;      // the status change time where the system keeps no creation time
    SDL_Time modify_time;
    SDL_Time access_time;
};
// What lies at path, symbolic links followed; false when nothing can be found there. info may
// be null.
bool SDL_GetPathInfo(const char* path, SDL_PathInfo* info);

enum SDL_EnumerationResult : int {
    SDL_ENUM_CONTINUE = 0,     // go on with the next entry
    SDL_ENUM_SUCCESS = 1,      // stop, successfully
    SDL_ENUM_FAILURE = 2,      // stop, failing
};
// dirname ends in "/"; fname is the entry's name ("." and ".." are not reported).
using SDL_EnumerateDirectoryCallback = SDL_EnumerationResult (*)(void* userdata, const char* dirname,
                                                                 const char* fname);
// Calls back once per entry, in the order the system lists them, until the callback stops it.
// False when the folder can't be opened or the callback failed.
bool SDL_EnumerateDirectory(const char* path, SDL_EnumerateDirectoryCallback callback, void* userdata);

}  // namespace sdl3
