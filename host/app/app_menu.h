// The pause menu and resume prompt as the interactive program drives them, until the interface's
// menu model and drawing join the program: a plain pause layer that the menu inputs close again,
// and the resume prompt's two choices. Its calls have the menu's shape (menu inputs in, actions
// out), so the program's input and actions stay as they are when the full menu replaces it.
// The slot pictures the menu shows are made here too.
#pragma once
#include <cstdint>
#include <string>

#include "host/platform/render.h"
#include "ui/menu.h"

// An action: code in the low 32 bits, argument in the high 32 (0 none, 1 resume, 2 quit to title,
// 3 quit, 4 load slot, 5 save slot, 6 skip to the exit, 7 invincible, 8 infinite lives, 9 wings,
// 10 continue, 11 title screen, 12 play level).
using AppMenuAction = uint64_t;
inline AppMenuAction app_menu_action(int32_t code, int32_t arg)
{
    return uint64_t(uint32_t(code)) | uint64_t(uint32_t(arg)) << 32;
}
inline int32_t app_menu_action_code(AppMenuAction a) { return int32_t(uint32_t(a)); }
inline int32_t app_menu_action_arg(AppMenuAction a) { return int32_t(uint32_t(a >> 32)); }

void app_menu_open();
void app_menu_close();
bool app_menu_is_open();
// The prompt shows the thumbnail (may be null) and the date text; it counts as open.
void app_menu_show_resume_prompt(sdl3::SDL_Texture* thumbnail, const std::string& text);
bool app_menu_resume_prompt_active();
// One menu input (input_map.h's MENU_IN_*) and the action it asks for.
AppMenuAction app_menu_input(int32_t input, MenuContext& context);
void app_menu_set_notice(const std::string& text);
// How much the menu lets the game show, 0..1; the Sound page's live preview wanted.
float app_menu_picture_preview();
bool app_menu_wants_live_preview();
// Draws the layer over the output (the design space set by ui_set_viewport).
void app_menu_draw(const MenuContext& context, float dt);

// The slot's thumbnail file (state path + ".thumb") as a texture; null when there is none or it
// does not read.
sdl3::SDL_Texture* slot_load_thumbnail(sdl3::SDL_Renderer* renderer, const std::string& state_path);
// The context's four slots from the files now: exists, date label and thumbnail (the previous
// thumbnails are destroyed).
void slot_refresh_all(sdl3::SDL_Renderer* renderer, MenuContext& context);
