// Inside the platform layer only: what the layer keeps between calls, in one record.
#pragma once
#include "host/platform/filesystem.h"

#include <SDL.h>
#include <sys/types.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

namespace sdl3 {

// The file dialogs open now: their threads and zenity's processes. dialog_end_all sets stopping
// and kills the processes; a dialog starting meanwhile does not run.
struct OpenDialogs {
    std::mutex mutex;
    std::condition_variable done;
    int threads = 0;
    std::vector<pid_t> children;
    std::atomic<bool> stopping{false};
};

// Two scratch targets per renderer for tiled copies, kept until the renderer goes.
struct TileScratch {
    ::SDL_Renderer* renderer = nullptr;
    ::SDL_Texture* pages[2] = {};
    int w = 0, h = 0;
};

// Where a window stood before full screen.
struct Windowed {
    ::SDL_Window* window;
    ::SDL_Rect rect;
};

struct PlatformState {
    OpenDialogs dialogs;
    std::atomic<unsigned> portal_tokens{0};     // numbers the portal's request handles
    char* held_drop = nullptr;                  // the last dropped path, freed at the next event
    std::string user_folder_text[SDL_FOLDER_COUNT];   // the texts SDL_GetUserFolder handed out
    // The renderers made here and not yet destroyed: a scale-mode change flushes their queues.
    std::vector<::SDL_Renderer*> live_renderers;
    std::vector<TileScratch> tile_scratch;
    std::vector<::SDL_Color> geometry_colours;  // SDL_RenderGeometry's colours as bytes
    std::vector<Windowed> windowed;
};
extern PlatformState platform_state;

}  // namespace sdl3
