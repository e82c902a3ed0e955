/*
 * Keeps a small menu layer in one file-local struct: whether it is open, whether the resume prompt
 * shows with its thumbnail and text, and a notice line. app_menu_input turns menu inputs into
 * packed actions for the caller to carry out: on the pause layer, confirm, back and the menu
 * button ask to resume (code 1). On the prompt, confirm gives continue (10) and back gives title
 * screen (11). app_menu_draw draws the matching card in design space. The file also makes slot
 * thumbnail textures and refreshes a MenuContext's four slot records.
 */
#include "host/app/app_menu.h"

#include <vector>

#include "host/app/input_map.h"
#include "host/slots.h"
#include "ui/render.h"

using namespace sdl3;

namespace {

// Closing clears prompt, so a later plain open shows the pause layer. The thumbnail is neither
// destroyed here nor cleared on close.
struct {
    bool open = false;
    bool prompt = false;
    SDL_Texture* thumbnail = nullptr;   // not owned
    std::string prompt_text;
    std::string notice;
} layer;

constexpr SDL_FColor TEXT = {238 / 255.0f, 242 / 255.0f, 248 / 255.0f, 1.0f};
constexpr SDL_FColor DIM_TEXT = {238 / 255.0f, 242 / 255.0f, 248 / 255.0f, 0.7f};
constexpr SDL_FColor CARD = {10 / 255.0f, 16 / 255.0f, 28 / 255.0f, 0.85f};

}  // namespace

void app_menu_open()
{
    layer.open = true;
    // Cleared on each open, so a notice from the last visit does not show again.
    layer.notice.clear();
}

void app_menu_close()
{
    layer.open = false;
    layer.prompt = false;
}

bool app_menu_is_open() { return layer.open; }

void app_menu_show_resume_prompt(SDL_Texture* thumbnail, const std::string& text)
{
    layer.open = true;
    layer.prompt = true;
    layer.thumbnail = thumbnail;
    layer.prompt_text = text;
}

bool app_menu_resume_prompt_active() { return layer.open && layer.prompt; }

AppMenuAction app_menu_input(int32_t input, MenuContext&)
{
    // A closed layer answers every input with code 0, none.
    if (!layer.open) return app_menu_action(0, 0);
    if (layer.prompt) {
        // Confirm continues where the player left off; back starts at the title screen.
        if (input == MENU_IN_CONFIRM) return app_menu_action(10, 0);
        if (input == MENU_IN_BACK) return app_menu_action(11, 0);
        return app_menu_action(0, 0);
    }
    if (input == MENU_IN_CONFIRM || input == MENU_IN_BACK || input == MENU_IN_MENU_BUTTON) return app_menu_action(1, 0);
    return app_menu_action(0, 0);
}

void app_menu_set_notice(const std::string& text) { layer.notice = text; }
// Fixed at 0 and false: picture_menu_open then never shows the game through the menu, draws the
// backdrop at full alpha, dims at 0.74 and starts no live preview.
float app_menu_picture_preview() { return 0.0f; }
bool app_menu_wants_live_preview() { return false; }

void app_menu_draw(const MenuContext&, float)
{
    if (!layer.open) return;
    const float cx = ui_design_width() / 2;
    // An 840×400 card with corner radius 28, centred horizontally from y 340 in design units.
    ui_rounded_rect(cx - 420, 340, 840, 400, 28, CARD);
    if (layer.prompt) {
        if (layer.thumbnail) ui_draw_rounded_image(layer.thumbnail, cx - 192, 380, 384, 216, 14, 1.0f);
        ui_draw_text_aligned(UI_FONT_SEMIBOLD, 34, cx, 640, "Continue where you left off?", TEXT, 1, 0);
        ui_draw_text_aligned(UI_FONT_REGULAR, 24, cx, 690,
                             (layer.prompt_text + "   \xC2\xB7   Return: continue   Escape: title screen").c_str(),
                             DIM_TEXT, 1, 0);
        return;
    }
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 64, cx, 500, "Paused", TEXT, 1, 0);
    ui_draw_text_aligned(UI_FONT_REGULAR, 26, cx, 600, "Return or Escape: back to the game", DIM_TEXT, 1, 0);
    if (!layer.notice.empty()) ui_draw_text_aligned(UI_FONT_REGULAR, 26, cx, 660, layer.notice.c_str(), TEXT, 1, 0);
}

SDL_Texture* slot_load_thumbnail(SDL_Renderer* renderer, const std::string& state_path)
{
    std::vector<uint8_t> bytes;
    std::vector<uint32_t> pixels;
    int w = 0, h = 0;
    // Null on no renderer, an empty path, an unreadable or unparsable file, or a non-positive
    // size.
    if (!renderer || state_path.empty() || !slot_read_file(state_path + ".thumb", bytes) ||
        !slot_parse_thumbnail(bytes, w, h, pixels) || w <= 0 || h <= 0)
        return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!texture) return nullptr;
    // A failed upload destroys the texture, so nothing leaks. A returned texture belongs to the
    // caller.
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
        // The old thumbnail goes first. A slot whose file exists but whose thumbnail does not load
        // keeps exists 1 with a null thumbnail.
        SDL_DestroyTexture(slot.thumbnail);
        slot.thumbnail = nullptr;
        const std::string path = slot_path(n);
        int64_t modified = 0;
        slot.exists = slot_file_time(path, modified) ? 1 : 0;
        slot.date_label = slot.exists ? slot_date_label(modified) : std::string();
        if (slot.exists) slot.thumbnail = slot_load_thumbnail(renderer, path);
    }
}
