// Whether the program has a display to play on. Without one (no X server or Wayland compositor
// named in the environment) SDL falls back to video drivers that show nothing: "offscreen" and
// "dummy". The program then stops with a message, unless SDL_VIDEODRIVER asked for the driver
// (tests and headless demonstrations do).
#pragma once
#include <string>

// True when driver (SDL's video driver in use; null when none) shows nothing and requested
// (SDL_VIDEODRIVER, a comma-separated list of driver names; null when unset) does not name it.
bool app_display_missing(const char* driver, const char* requested);
// The line told to the player: "no display: ..." naming the driver SDL fell back to.
std::string app_no_display_message(const char* driver);
