// Fixtures of the disk screen's tests: a temporary tree to search, environment variables set
// for one test, and a window on SDL's offscreen driver with the interface set up on it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/platform/render.h"

// A fresh folder under the system's temporary folder, removed with everything in it.
struct TempTree {
    std::string root;
    TempTree();
    ~TempTree();
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;
    std::string at(const std::string& rel) const { return root + "/" + rel; }
    // A file of size bytes (sparse: no data written), folders on the way created.
    std::string file(const std::string& rel, uint64_t size = 1) const;
    std::string file(const std::string& rel, const std::vector<uint8_t>& bytes) const;
    std::string folder(const std::string& rel) const;
    std::string link(const std::string& rel, const std::string& target) const;
};

// Sets (or, with nullopt, unsets) a variable until the end of the scope.
struct ScopedEnv {
    std::string name;
    std::optional<std::string> saved;
    ScopedEnv(const char* name, std::optional<std::string> value);
    ~ScopedEnv();
};

// A 960 x 540 window (design space scale 0.5, width 1920) with a renderer and the interface, on
// SDL's dummy video driver (the offscreen one loads EGL, whose drivers leak at exit). Its window
// never has the focus, so gamepads are read in the background.
struct FinderWindow {
    ScopedEnv driver{"SDL_VIDEODRIVER", "dummy"};
    ScopedEnv background_pads{"SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1"};
    sdl3::SDL_Window* window = nullptr;
    sdl3::SDL_Renderer* renderer = nullptr;
    FinderWindow();
    ~FinderWindow();
};
