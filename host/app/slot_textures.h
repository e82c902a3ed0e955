// The save slots as the pause menu shows them: each slot's thumbnail file as a texture, and the
// menu context's four slots read again from the data folder.
#pragma once
#include <cstdint>
#include <string>

#include "host/platform/render.h"
#include "ui/menu.h"

// True with the modification time (nanoseconds since 1970) when a plain file lies at path.
bool slot_file_modified(const std::string& path, int64_t& modified_ns);
// The slot's thumbnail file (state path + ".thumb") as a texture; null when there is none or it
// does not read.
sdl3::SDL_Texture* slot_load_thumbnail(sdl3::SDL_Renderer* renderer, const std::string& state_path);
// The context's four slots from the files now: exists, date label and thumbnail (the previous
// thumbnails are destroyed).
void slot_refresh_all(sdl3::SDL_Renderer* renderer, MenuContext& context);
