// SDL3's file and folder dialogs (see surface.h for the layer's rules). SDL2 has none: as the
// desktop does it, the layer asks the desktop portal's file chooser on the session bus and, where
// none answers, runs Debian's zenity, found on PATH, as its own process (an argument vector, no
// shell), from a thread of its own, and calls back from that thread. SDL_Quit ends the
// dialogs still open (each answers as cancelled), and a program that dies takes zenity along.
#pragma once

#include "host/platform/render.h"

namespace sdl3 {

// One filter: a name shown to the player and the extensions it lets through, without dots,
// separated by ";" ("adf;adz;zip"), or "*" for every file.
struct SDL_DialogFileFilter {
    const char* name;
    const char* pattern;
};

// filelist: the chosen paths ending with a null entry, only an empty list when the player
// cancelled, null on failure (the reason in SDL_GetError on the calling thread). filter: the
// filter in force, -1 when not known. Called exactly once per dialog, on any thread, possibly
// before the dialog call returns.
using SDL_DialogFileCallback = void (*)(void* userdata, const char* const* filelist, int filter);

// Neither call waits for the player. default_location: a folder (ending in "/") or a file to
// start at, may be null. The window is the dialog's parent (may be null).
void SDL_ShowOpenFileDialog(SDL_DialogFileCallback callback, void* userdata, SDL_Window* window,
                            const SDL_DialogFileFilter* filters, int nfilters, const char* default_location,
                            bool allow_many);
void SDL_ShowOpenFolderDialog(SDL_DialogFileCallback callback, void* userdata, SDL_Window* window,
                              const char* default_location, bool allow_many);

}  // namespace sdl3
