// The off-screen canvas every picture the program writes as a file is drawn on (--picture-shot,
// --menu-shot, --setup-shot): an ARGB8888 surface with a software renderer, written as a PNG.
#pragma once
#include <functional>
#include <string>

#include "host/platform/render.h"

// Makes a width x height canvas, calls draw(renderer, error), presents and writes the canvas to
// path. False with a message in error, starting with option, when the canvas or its renderer
// cannot be made ("cannot make a W x H picture", "cannot draw on a W x H picture", with SDL's
// reason), when draw returns false (its own message), or when the file cannot be written.
bool shot_canvas_write(const char* option, int width, int height, const std::string& path,
                       const std::function<bool(sdl3::SDL_Renderer*, std::string&)>& draw, std::string& error);
