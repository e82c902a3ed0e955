// The interactive program's drawing apart from the game loop, in plain forms until the picture
// styles, the captions' letter font, the screenshot writer and the "Find your disk" screen join
// the program: the picture fitted into the output keeping its shape, captions and the frame-rate
// counter as interface text, a screenshot of the output, and a plain disk screen.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "host/app/app_env.h"
#include "host/platform/render.h"

// The picture (w x h) centred in the output, as large as fits whole, on black.
struct AppFit {
    float x, y, w, h;
};
AppFit app_fit(int output_w, int output_h, int w, int h);
void app_present(sdl3::SDL_Renderer* renderer, sdl3::SDL_Texture* texture, int w, int h);
// The caption in a dark band along the bottom of the output.
void app_draw_caption(sdl3::SDL_Renderer* renderer, const std::string& text);
// "N FPS" in a rounded box at the top left.
void app_draw_fps(sdl3::SDL_Renderer* renderer, size_t count);
// The rendered output (before it is presented) as a PNG; "shot PATH: REASON" on failure.
bool app_save_screenshot(sdl3::SDL_Renderer* renderer, const std::string& path);

// The disk screen: shows the message, waits for a disk file dropped on the window (booted with
// install) or the window's closing; the script's "quit" leaves it too. Returns the booted path,
// empty when the player left.
using AppDiskInstall = bool (*)(const std::string& path, std::string& error);
std::string app_disk_screen_run(sdl3::SDL_Window* window, sdl3::SDL_Renderer* renderer, AppDiskInstall install,
                                const std::string& message, const std::string& folder,
                                const std::vector<ScriptEntry>& script);
