/*
 * Reads the save slots' files for the pause menu: the state file's modification time decides
 * whether a slot exists and what date it shows, and its thumbnail file becomes a static texture
 * owned by the slot. slot_refresh_all ties the two together for slots 0 to 3.
 */
#include "host/app/slot_textures.h"

#include <vector>

#include "host/platform/filesystem.h"
#include "host/save/slots.h"

using namespace sdl3;

bool slot_file_modified(const std::string& path, int64_t& modified_ns)
{
    SDL_PathInfo info{};
    // An empty path, a failed lookup or anything other than a plain file, such as a folder, counts
    // as absent.
    if (path.empty() || !SDL_GetPathInfo(path.c_str(), &info) || info.type != SDL_PATHTYPE_FILE) return false;
    modified_ns = info.modify_time;
    return true;
}

SDL_Texture* slot_load_thumbnail(SDL_Renderer* renderer, const std::string& state_path)
{
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    // A thumbnail that fails to read or has no width or height gives no texture.
    if (!renderer || state_path.empty() || !slot_read_thumbnail(state_path, w, h, pixels) || w <= 0 || h <= 0)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    // The pixels are tightly packed 32-bit values, so a row is w * 4 bytes; on failure the texture
    // is destroyed so it does not leak.
    if (!SDL_UpdateTexture(texture, nullptr, pixels.data(), w * 4)) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

void slot_refresh_all(SDL_Renderer* renderer, MenuContext& context)
{
    for (int n = 0; n < 4; n++) {
        SlotInfo& slot = context.slots[n];
        // The old texture is released before the file is checked, so a slot whose file is gone
        // ends with no thumbnail.
        SDL_DestroyTexture(slot.thumbnail);
        slot.thumbnail = nullptr;
        const std::string path = slot_path(n);
        int64_t modified = 0;
        slot.exists = slot_file_modified(path, modified) ? 1 : 0;
        slot.date_label = slot.exists ? slot_date_label(modified) : std::string();
        if (slot.exists) slot.thumbnail = slot_load_thumbnail(renderer, path);
    }
}
