// The menu layer's model: opening and closing, and the input state machine (resume prompt, box,
// tabs, entries, in that order).
#include "ui/menu.h"

#include <algorithm>

#include "ui/menu_draw.h"

// The single menu record, shared with the drawing code through the same global.
MenuState menu_state;

namespace {

MenuState& m = menu_state;

// The page index is not checked here. Callers pass a page already clamped.
int32_t page_entry_count(int32_t page) {
    return (int32_t)menu_pages()[(size_t)page].entries.size();
}

// The selected entry, or null when the selection names none.
MenuEntry* selected_entry() {
    // Returns null while entry is -1, the value set just before stepping onto the first selectable
    // row.
    std::vector<MenuEntry>& entries = menu_pages()[(size_t)m.page].entries;
    if (m.entry < 0 || m.entry >= (int32_t)entries.size()) return nullptr;
    return &entries[(size_t)m.entry];
}

// The texts are kept as pointers. Built titles live in m.play_title and m.replace_title, whose
// c_str stays valid until that string is assigned again. The choice starts on 0, Cancel.
void open_box(const char* title, const char* body, const char* button, int32_t icon, MenuAction action) {
    m.confirm_title = title;
    m.confirm_body = body;
    m.confirm_button = button;
    m.confirm_icon = icon;
    m.confirm_choice = 0;
    m.confirm_action = action;
    m.confirm_open = 1;
}

// A page change: the new page starts on its first row and replays its row animation.
void change_page(int32_t target) {
    // Clamping means stepping past either end lands on the same page and returns early. So no
    // animation replays, and the entry is not reset.
    target = std::clamp(target, 0, (int32_t)menu_pages().size() - 1);
    if (target == m.page) return;
    m.page = target;
    // The entry resets to row 0 even when that row is an info row. rows_placed 0 replays the rows'
    // animation.
    m.entry = 0;
    m.page_time = 0;
    m.rows_placed = 0;
}

MenuAction input_prompt(int32_t kind) {
    switch (kind) {
    // Left picks Title screen (1) and right picks Continue (0), matching their sides. Back always
    // goes to the title, and the menu button always continues.
    case input_left: m.prompt_choice = 1; break;
    case input_right: m.prompt_choice = 0; break;
    case input_confirm:
        return menu_action(m.prompt_choice == 0 ? action_prompt_continue : action_prompt_title_screen, 0);
    case input_back: return menu_action(action_prompt_title_screen, 0);
    case input_menu_button: return menu_action(action_prompt_continue, 0);
    default: break;
    }
    return action_none;
}

MenuAction input_box(int32_t kind) {
    switch (kind) {
    case input_left: m.confirm_choice = 0; break;
    case input_right: m.confirm_choice = 1; break;
    case input_confirm:
        // The box closes before returning. Only choice 1, the confirm button, hands back the
        // stored action; Cancel yields action_none.
        m.confirm_open = 0;
        return m.confirm_choice == 1 ? m.confirm_action : menu_action(action_none, 0);
    case input_back:
    case input_menu_button: m.confirm_open = 0; break;
    default: break;
    }
    return action_none;
}

MenuAction input_tabs(int32_t kind) {
    switch (kind) {
    // menu_set_page clamps, so up on the first tab or down on the last does nothing.
    case input_up: menu_set_page(m.page - 1); break;
    case input_down: menu_set_page(m.page + 1); break;
    case input_right:
    case input_confirm:
        m.focus_entries = 1;
        // With entry -1, stepping +1 lands on the first row that is not an info row. If every row
        // is info, entry stays -1 and selected_entry returns null.
        m.entry = -1;
        menu_step_entry(+1);
        break;
    case input_back: return menu_action(action_resume, 0);
    default: break;
    }
    return action_none;
}

MenuAction activate_action(const MenuEntry& e) {
    if (e.action_code == action_play_level) {
        // World and level indexes come from MenuState. The action's argument is the level's game
        // number, not its index.
        const MenuWorld& world = menu_worlds()[(size_t)m.world_index];
        const MenuLevel& level = world.levels[(size_t)m.level_index];
        m.play_title = std::string("Play ") + world.name + ", level " + std::to_string(m.level_index + 1) + "?";
        open_box(m.play_title.c_str(), "It starts a new game: score 0, three lives.", "Play", 0xE838,
                 menu_action(action_play_level, level.game_level));
        return action_none;
    }
    // Without a confirm title, the action goes straight to the host.
    if (!e.confirm_title) return menu_action(e.action_code, e.action_arg);
    open_box(e.confirm_title, e.confirm_body, e.confirm_button, e.icon, menu_action(e.action_code, e.action_arg));
    return action_none;
}

MenuAction activate_slot(const MenuEntry& e, const MenuContext& ctx) {
    // Load slots always ask first. Save slots ask only when the slot already holds a save.
    if (e.action_code == action_load_slot) {
        open_box(e.confirm_title, e.confirm_body, e.confirm_button, 0xE28E,
                 menu_action(action_load_slot, e.action_arg));
        return action_none;
    }
    // slot_index & 3 keeps the index within the four slots; slot_index 5 would read slot 1.
    if (ctx.slots[e.slot_index & 3].exists == 0) return menu_action(action_save_slot, e.action_arg);
    // Slot 0 is named "the quick slot"; other slots use their row label.
    m.replace_title = std::string("Replace the save in ") + (e.slot_index != 0 ? e.label : "the quick slot") + "?";
    open_box(m.replace_title.c_str(), "The save that is there now will be gone.", "Replace", 0xE161,
             menu_action(action_save_slot, e.action_arg));
    return action_none;
}

// Left or right on a value: the new value goes to the setter only when it is in range.
MenuAction step_value(const MenuEntry& e, MenuContext& ctx, int32_t s) {
    int32_t v = e.get(ctx);
    switch (e.type) {
    case entry_dynamic_choice:
        v += s;
        // The count is asked each time and there is no wrap: value 0 stepped by -1 becomes -1 and
        // yields action_none.
        return v >= 0 && v < e.count(ctx) ? e.set(ctx, v) : menu_action(action_none, 0);
    case entry_choice:
        v += s;
        return v >= 0 && v < (int32_t)e.options.size() ? e.set(ctx, v) : menu_action(action_none, 0);
    case entry_slider:
        v += s;
        return v >= e.min && v <= e.max ? e.set(ctx, v) : menu_action(action_none, 0);
    case entry_toggle:
        // Right turns a toggle on and left turns it off. Pressing toward its current state does
        // nothing.
        if (s > 0 && v == 0) return e.set(ctx, 1);
        if (s < 0 && v != 0) return e.set(ctx, 0);
        return action_none;
    default: return action_none;
    }
}

bool takes_value(const MenuEntry& e) {
    return e.type == entry_dynamic_choice || e.type == entry_choice || e.type == entry_slider ||
           e.type == entry_toggle;
}

MenuAction input_entries(int32_t kind, MenuContext& ctx) {
    switch (kind) {
    // Up, down and back are handled before the selection is checked, so they work even with entry
    // -1.
    case input_up: menu_step_entry(-1); return action_none;
    case input_down: menu_step_entry(+1); return action_none;
    case input_back: m.focus_entries = 0; return action_none;
    default: break;
    }
    MenuEntry* e = selected_entry();
    if (!e) {
        // With no selected row, left still returns focus to the tabs.
        if (kind == input_left) m.focus_entries = 0;
        return action_none;
    }
    bool enabled = menu_entry_enabled(*e, ctx);
    if (kind == input_left || kind == input_right) {
        if (enabled && takes_value(*e)) return step_value(*e, ctx, kind == input_left ? -1 : +1);
        // A row that takes no value change: left goes back to the tabs.
        if (kind == input_left) m.focus_entries = 0;
        return action_none;
    }
    // Past this point, only confirm on an enabled row does anything.
    if (kind != input_confirm || !enabled) return action_none;
    switch (e->type) {
    case entry_action: return activate_action(*e);
    case entry_slot: return activate_slot(*e, ctx);
    case entry_toggle: return e->set(ctx, e->get(ctx) == 0 ? 1 : 0);
    case entry_choice: {
        // Confirming a choice wraps: after the last option comes the first.
        int32_t n = (int32_t)e->options.size();
        // Example with 3 options and value 2: ((2 + 1) % 3 + 3) % 3 = 0, the first option.
        return e->set(ctx, ((e->get(ctx) + 1) % n + n) % n);
    }
    default: return action_none;
    }
}

}  // namespace

void menu_show_resume_prompt(sdl3::SDL_Texture* thumbnail, const std::string& text) {
    m.open = 1;
    m.prompt_shown = 1;
    m.prompt_thumbnail = thumbnail;
    m.prompt_text = text;
    m.prompt_choice = 0;
    // Restarting open_time replays the opening animation. Page, entry and focus are left as they
    // were.
    m.open_time = 0;
}

bool menu_resume_prompt_active() { return m.open == 1 && m.prompt_shown == 1; }

// The page and entry stay: the menu reopens where it was left, with the focus on the tabs.
void menu_open() {
    m.prompt_shown = 0;
    // level_synced 0 makes the next menu_draw point the selector at the level in play again.
    m.level_synced = 0;
    m.open = 1;
    m.focus_entries = 0;
    m.confirm_open = 0;
    m.confirm_title = m.confirm_body = m.confirm_button = nullptr;
    m.confirm_icon = 0;
    m.confirm_choice = 0;
    m.confirm_action = 0;
    m.open_time = 0;
    // highlight_placed 0 makes the next eased highlight jump straight to its target instead of
    // sliding from the old spot.
    m.highlight_placed = 0;
    m.rows_placed = 0;
    m.picture_preview = 0;
}

bool menu_is_open() { return m.open == 1; }

void menu_close() {
    // The cached frame texture is dropped so that a later opening cannot show a stale frame.
    menu_forget_cached_frame();
    m.open = 0;
    m.prompt_shown = 0;
    m.confirm_open = 0;
}

void menu_open_at(int32_t page, int32_t entry, bool focus, bool confirm) {
    menu_open();
    m.page = std::clamp(page, 0, (int32_t)menu_pages().size() - 1);
    m.entry = std::clamp(entry, 0, page_entry_count(m.page) - 1);
    m.focus_entries = focus ? 1 : 0;
    // Setting the timers to 10 s puts them past every animation, so the first frame already looks
    // settled.
    m.open_time = m.page_time = 10.0f;
    // A focused row that reveals the picture shows it at once, instead of easing in.
    if (focus && selected_entry()->reveal_picture == 1) m.picture_preview = 1.0f;
    if (confirm) {
        // The Quit to title box comes from the Game page's second entry, whatever page and entry
        // were asked for.
        const MenuEntry& quit = menu_pages()[page_game].entries[1];
        open_box(quit.confirm_title, quit.confirm_body, quit.confirm_button, quit.icon,
                 menu_action(quit.action_code, quit.action_arg));
    }
}

void menu_set_notice(const std::string& text) {
    m.notice_text = text;
    // Resetting notice_time restarts the notice's fade.
    m.notice_time = 0;
}

float menu_picture_preview() { return m.open == 1 ? m.picture_preview : 0.0f; }

bool menu_wants_live_preview() { return m.open == 1 && m.page == page_sound && m.confirm_open == 0; }

MenuAction menu_input(int32_t kind, MenuContext& ctx) {
    // Builds the catalogue before anything indexes it.
    menu_pages();
    if (kind < input_up || kind > input_menu_button) return action_none;
    if (m.prompt_shown == 1) return input_prompt(kind);
    if (m.confirm_open == 1) return input_box(kind);
    if (kind == input_menu_button) return menu_action(action_resume, 0);
    // Page keys work from the tabs or the entries. With entries focused, the selection moves to
    // the first selectable row, even when clamping kept the same page.
    if (kind == input_page_previous || kind == input_page_next) {
        change_page(m.page + (kind == input_page_next ? 1 : -1));
        if (m.focus_entries == 1) {
            m.entry = -1;
            menu_step_entry(+1);
        }
        return action_none;
    }
    return m.focus_entries == 0 ? input_tabs(kind) : input_entries(kind, ctx);
}

// A load slot with nothing saved, or an entry whose enabled callback says no, is disabled.
bool menu_entry_enabled(const MenuEntry& e, const MenuContext& ctx) {
    // Any exists value other than 1 disables a load slot, before the enabled callback is asked.
    if (e.type == entry_slot && e.action_code == action_load_slot && ctx.slots[e.slot_index & 3].exists != 1)
        return false;
    return !e.enabled || e.enabled(ctx);
}

void menu_set_page(int32_t page) {
    menu_pages();
    change_page(page);
}

// Never wraps and never rests on an info row; stops without change at either end.
void menu_step_entry(int32_t step) {
    const std::vector<MenuEntry>& entries = menu_pages()[(size_t)m.page].entries;
    if (step == 0) return;
    // The step is reduced to its sign, so a step of 5 moves like 1.
    step = step > 0 ? 1 : -1;
    // Info rows are skipped. If no selectable row lies that way, entry stays as it was: with rows
    // [info, action, info] and entry 1, stepping +1 leaves 1.
    for (int32_t i = m.entry + step; i >= 0 && i < (int32_t)entries.size(); i += step)
        if (entries[(size_t)i].type != entry_info) {
            m.entry = i;
            return;
        }
}
