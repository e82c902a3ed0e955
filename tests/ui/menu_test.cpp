/*
 * Drives the menu layer's input handling through a table of cases. Each case opens the layer in
 * one of four modes (resume prompt, confirmation box, tab list or row list) at a page and row,
 * optionally changes the context or menu_state, and feeds a run of inputs to menu_input. It then
 * checks the mode, page and row the layer ends in and the packed action returned by the last
 * input. menu_state is global, so the fixture resets it around every test, and each case's setup
 * runs after opening so its changes sit on top of what opening set. The remaining tests cover
 * reopening, clamping in menu_open_at and menu_set_page, previews, closing and the notice timer.
 */
#include <gtest/gtest.h>

#include "tests/ui/menu_support.h"

namespace {

enum Mode { prompt, box, tabs, entries };

// Checks the flags in priority order: a shown prompt wins over an open box, and only then does
// focus_entries choose between rows and tabs.
Mode mode_now() {
    if (menu_state.prompt_shown) return prompt;
    if (menu_state.confirm_open) return box;
    return menu_state.focus_entries ? entries : tabs;
}

// One case: the layer in a mode on a page and entry, a run of inputs, then the mode, page and
// entry it ends in and the action the last input returned. setup runs after the mode is set;
// check looks at whatever else the case is about.
struct InputCase {
    const char* name;
    Mode mode;
    // The page and row the layer is opened at.
    int page, entry;
    // Inputs are applied in order, but only the action of the last one is kept.
    std::vector<int32_t> inputs;
    Mode mode_after;
    int page_after, entry_after;
    // Expected code and argument of that last action. Cases that expect nothing give action_none
    // and 0.
    int32_t code, arg;
    // Both hooks default to null, so most cases list only the first ten fields.
    void (*setup)(MenuContext&) = nullptr;
    bool (*check)(const MenuContext&) = nullptr;
};
// Lets gtest print a failing parameter by its name instead of its raw bytes.
void PrintTo(const InputCase& c, std::ostream* os) { *os << c.name; }

// One- and two-letter aliases keep the input runs in the table short.
const int I = input_up, D = input_down, L = input_left, R = input_right, C = input_confirm, B = input_back,
          PP = input_page_previous, PN = input_page_next, M = input_menu_button;

const InputCase input_cases[] = {
    // Resume prompt: left picks Title screen, right Continue; the prompt stays up.
    {"prompt left picks title", prompt, 0, 0, {L}, prompt, 0, 0, action_none, 0, nullptr,
     [](const MenuContext&) { return menu_state.prompt_choice == 1; }},
    {"prompt right picks continue", prompt, 0, 0, {L, R}, prompt, 0, 0, action_none, 0, nullptr,
     [](const MenuContext&) { return menu_state.prompt_choice == 0; }},
    {"prompt confirm continues", prompt, 0, 0, {C}, prompt, 0, 0, action_prompt_continue, 0},
    {"prompt confirm title screen", prompt, 0, 0, {L, C}, prompt, 0, 0, action_prompt_title_screen, 0},
    {"prompt back is title screen", prompt, 0, 0, {B}, prompt, 0, 0, action_prompt_title_screen, 0},
    {"prompt menu button continues", prompt, 0, 0, {L, M}, prompt, 0, 0, action_prompt_continue, 0},
    {"prompt ignores up down pages", prompt, 0, 0, {L, I, D, PP, PN}, prompt, 0, 0, action_none, 0, nullptr,
     [](const MenuContext&) { return menu_state.prompt_choice == 1; }},

    // Confirmation box: opens on Cancel, so confirm alone only closes it.
    {"box confirm on cancel closes", box, 0, 1, {C}, entries, 0, 1, action_none, 0},
    {"box right confirm acts", box, 0, 1, {R, C}, entries, 0, 1, action_quit_to_title, 0},
    {"box left returns to cancel", box, 0, 1, {R, L, C}, entries, 0, 1, action_none, 0},
    {"box back closes", box, 0, 1, {R, B}, entries, 0, 1, action_none, 0},
    {"box menu button closes only the box", box, 0, 1, {M}, entries, 0, 1, action_none, 0},
    {"box ignores up down pages", box, 0, 1, {I, D, PP, PN}, box, 0, 1, action_none, 0},

    // Tabs: a vertical list that does not wrap.
    {"tabs down", tabs, 3, 0, {D}, tabs, 4, 0, action_none, 0},
    {"tabs up at first page", tabs, 0, 0, {I}, tabs, 0, 0, action_none, 0},
    {"tabs down at last page", tabs, 7, 1, {D}, tabs, 7, 1, action_none, 0},
    {"tabs page next at last page", tabs, 7, 1, {PN}, tabs, 7, 1, action_none, 0},
    {"tabs page previous at first", tabs, 0, 2, {PP}, tabs, 0, 2, action_none, 0},
    {"tabs page change starts at row 0", tabs, 4, 3, {PN}, tabs, 5, 0, action_none, 0},
    {"tabs right enters rows", tabs, 4, 3, {R}, entries, 4, 0, action_none, 0},
    {"tabs confirm enters rows", tabs, 7, 5, {C}, entries, 7, 0, action_none, 0},
    {"tabs left does nothing", tabs, 2, 0, {L}, tabs, 2, 0, action_none, 0},
    {"tabs back resumes", tabs, 2, 0, {B}, tabs, 2, 0, action_resume, 0},
    {"tabs menu button resumes", tabs, 2, 0, {M}, tabs, 2, 0, action_resume, 0},
    {"inputs outside 0-8 do nothing", tabs, 2, 0, {9, -1, 1000}, tabs, 2, 0, action_none, 0},

    // Entries: moving, pages, leaving.
    {"rows down", entries, 0, 0, {D}, entries, 0, 1, action_none, 0},
    {"rows up at the first row", entries, 0, 0, {I}, entries, 0, 0, action_none, 0},
    {"rows down at the last row", entries, 0, 2, {D}, entries, 0, 2, action_none, 0},
    {"rows held down stops at the end", entries, 4, 0, {D, D, D, D, D, D, D, D}, entries, 4, 5, action_none, 0},
    {"rows never rest on info rows", entries, 7, 1, {D}, entries, 7, 1, action_none, 0},
    {"rows up from an info row", entries, 7, 7, {I}, entries, 7, 1, action_none, 0},
    {"rows page next keeps focus", entries, 0, 2, {PN}, entries, 1, 0, action_none, 0},
    {"rows page next at last page", entries, 7, 1, {PN}, entries, 7, 0, action_none, 0},
    {"rows back goes to tabs", entries, 4, 2, {B}, tabs, 4, 2, action_none, 0},
    {"rows menu button resumes", entries, 4, 2, {M}, entries, 4, 2, action_resume, 0},
    {"rows left on an action goes to tabs", entries, 0, 0, {L}, tabs, 0, 0, action_none, 0},
    {"rows right on an action does nothing", entries, 0, 0, {R}, entries, 0, 0, action_none, 0},
    {"rows left on an info row goes to tabs", entries, 7, 4, {L}, tabs, 7, 4, action_none, 0},

    // Actions and their boxes.
    {"resume at once", entries, 0, 0, {C}, entries, 0, 0, action_resume, 0},
    {"quit game asks first", entries, 0, 2, {C}, box, 0, 2, action_none, 0, nullptr,
     [](const MenuContext&) {
         // The quit box opens on Cancel (choice 0) and carries its own title, button and icon.
         return menu_state.confirm_choice == 0 && std::string(menu_state.confirm_title) == "Quit Velmar Quisk 2?" &&
                std::string(menu_state.confirm_button) == "Quit" && menu_state.confirm_icon == 0xE9BA;
     }},
    {"quit game confirmed", entries, 0, 2, {C, R, C}, entries, 0, 2, action_quit_game, 0},
    {"quit game cancelled", entries, 0, 2, {C, C}, entries, 0, 2, action_none, 0},

    // Toggles: a cheat's setter only asks the host; the context keeps the old state.
    {"toggle off right", entries, 6, 0, {R}, entries, 6, 0, action_set_invincible, 1, nullptr,
     [](const MenuContext& ctx) { return ctx.invincible == 0; }},
    {"toggle on right does nothing", entries, 6, 0, {R}, entries, 6, 0, action_none, 0,
     [](MenuContext& ctx) { ctx.invincible = 1; }},
    {"toggle on left", entries, 6, 0, {L}, entries, 6, 0, action_set_invincible, 0,
     [](MenuContext& ctx) { ctx.invincible = 1; }},
    {"toggle off left does nothing", entries, 6, 1, {L}, entries, 6, 1, action_none, 0},
    {"toggle confirm flips on", entries, 6, 1, {C}, entries, 6, 1, action_set_infinite_lives, 1},
    {"toggle confirm flips off", entries, 6, 1, {C}, entries, 6, 1, action_set_infinite_lives, 0,
     [](MenuContext& ctx) { ctx.infinite_lives = 1; }},
    {"settings toggle stores", entries, 4, 4, {C}, entries, 4, 4, action_none, 0, nullptr,
     [](const MenuContext& ctx) { return ctx.settings->show_fps == 1; }},

    // Disabled rows: outside a level, and a fixed full screen.
    {"wings outside a level confirm", entries, 6, 2, {C}, entries, 6, 2, action_none, 0,
     [](MenuContext& ctx) { ctx.in_level = 0; }},
    {"wings outside a level right", entries, 6, 2, {R}, entries, 6, 2, action_none, 0,
     [](MenuContext& ctx) { ctx.in_level = 0; }},
    {"wings outside a level left", entries, 6, 2, {L}, tabs, 6, 2, action_none, 0,
     [](MenuContext& ctx) { ctx.in_level = 0; ctx.wings = 1; }},
    {"skip outside a level", entries, 6, 3, {C}, entries, 6, 3, action_none, 0,
     [](MenuContext& ctx) { ctx.in_level = 0; }},
    {"skip in a level", entries, 6, 3, {C}, entries, 6, 3, action_skip_to_exit, 0},
    {"invincible outside a level", entries, 6, 0, {C}, entries, 6, 0, action_set_invincible, 1,
     [](MenuContext& ctx) { ctx.in_level = 0; }},
    {"full screen not selectable", entries, 4, 5, {R, C}, entries, 4, 5, action_none, 0,
     [](MenuContext& ctx) { ctx.fullscreen_selectable = 0; },
     [](const MenuContext& ctx) { return ctx.settings->fullscreen == 0; }},

    // Choices: left and right stop at the ends, confirm wraps.
    {"choice right at last option", entries, 4, 2, {R}, entries, 4, 2, action_none, 0,
     [](MenuContext& ctx) { ctx.settings->picture = 3; },
     [](const MenuContext& ctx) { return ctx.settings->picture == 3; }},
    {"choice confirm wraps", entries, 4, 2, {C}, entries, 4, 2, action_none, 0,
     [](MenuContext& ctx) { ctx.settings->picture = 3; },
     [](const MenuContext& ctx) { return ctx.settings->picture == 0; }},
    {"choice left at first option", entries, 4, 3, {L}, entries, 4, 3, action_none, 0, nullptr,
     [](const MenuContext& ctx) { return ctx.settings->scanlines == 0; }},
    {"choice right", entries, 5, 2, {R, R}, entries, 5, 2, action_none, 0, nullptr,
     [](const MenuContext& ctx) { return ctx.settings->stereo == 3; }},

    // Sliders: held right stops at the top; confirm does nothing.
    {"slider held right stops at max", entries, 5, 0, {R, R, R, R}, entries, 5, 0, action_none, 0, nullptr,
     [](const MenuContext& ctx) { return ctx.settings->volume == 10; }},
    {"slider left at 0", entries, 5, 0, {L}, entries, 5, 0, action_none, 0,
     [](MenuContext& ctx) { ctx.settings->volume = 0; },
     [](const MenuContext& ctx) { return ctx.settings->volume == 0; }},
    {"slider confirm does nothing", entries, 5, 0, {C}, entries, 5, 0, action_none, 0, nullptr,
     [](const MenuContext& ctx) { return ctx.settings->volume == 8; }},
    {"rumble from off", entries, 7, 1, {R}, entries, 7, 1, action_none, 0,
     [](MenuContext& ctx) { ctx.settings->rumble = 0; ctx.settings->rumble_strength = 7; },
     [](const MenuContext& ctx) { return ctx.settings->rumble == 1 && ctx.settings->rumble_strength == 1; }},
    {"rumble left at off", entries, 7, 1, {L}, entries, 7, 1, action_none, 0,
     [](MenuContext& ctx) { ctx.settings->rumble = 0; },
     [](const MenuContext& ctx) { return ctx.settings->rumble == 0 && ctx.settings->rumble_strength == 5; }},
    {"rumble off keeps strength", entries, 7, 1, {L}, entries, 7, 1, action_none, 0,
     [](MenuContext& ctx) { ctx.settings->rumble_strength = 1; },
     [](const MenuContext& ctx) { return ctx.settings->rumble == 0 && ctx.settings->rumble_strength == 1; }},
    {"rumble right at 10", entries, 7, 1, {R}, entries, 7, 1, action_none, 0,
     [](MenuContext& ctx) { ctx.settings->rumble_strength = 10; },
     [](const MenuContext& ctx) { return ctx.settings->rumble_strength == 10; }},

    // Slots: load asks, an empty load slot is disabled, save asks only before replacing.
    {"load an empty slot", entries, 2, 1, {C, R}, entries, 2, 1, action_none, 0},
    {"load an empty slot left", entries, 2, 1, {L}, tabs, 2, 1, action_none, 0},
    {"load asks first", entries, 2, 0, {C}, box, 2, 0, action_none, 0, nullptr,
     [](const MenuContext&) {
         // The load box uses the same title on every load slot, and its icon equals the Load
         // page's icon in the catalogue.
         return std::string(menu_state.confirm_title) == "Load this save?" && menu_state.confirm_icon == 0xE28E;
     }},
    {"load confirmed", entries, 2, 2, {C, R, C}, entries, 2, 2, action_load_slot, 2},
    {"save into an empty slot", entries, 1, 1, {C}, entries, 1, 1, action_save_slot, 1},
    {"save over the quick slot asks", entries, 1, 0, {C}, box, 1, 0, action_none, 0, nullptr,
     [](const MenuContext&) {
         // The fixture fills the quick slot and slot 2, so saving there opens this box. Slot 1 is
         // empty, so saving into it acts at once without a box.
         return std::string(menu_state.confirm_title) == "Replace the save in the quick slot?" &&
                std::string(menu_state.confirm_body) == "The save that is there now will be gone." &&
                std::string(menu_state.confirm_button) == "Replace" && menu_state.confirm_icon == 0xE161;
     }},
    {"save over slot 2 names it", entries, 1, 2, {C}, box, 1, 2, action_none, 0, nullptr,
     [](const MenuContext&) { return std::string(menu_state.confirm_title) == "Replace the save in Slot 2?"; }},
    {"save over slot 2 confirmed", entries, 1, 2, {C, R, C}, entries, 1, 2, action_save_slot, 2},

    // Level selector: no wrap; a new world starts at its first level; the Play box.
    {"world left at first", entries, 3, 0, {L}, entries, 3, 0, action_none, 0, nullptr,
     [](const MenuContext&) { return menu_state.world_index == 0; }},
    {"world right resets level", entries, 3, 0, {R}, entries, 3, 0, action_none, 0,
     [](MenuContext&) { menu_state.level_index = 3; },
     [](const MenuContext&) { return menu_state.world_index == 1 && menu_state.level_index == 0; }},
    {"world right at last", entries, 3, 0, {R}, entries, 3, 0, action_none, 0,
     [](MenuContext&) { menu_state.world_index = 6; },
     [](const MenuContext&) { return menu_state.world_index == 6; }},
    {"level right at last", entries, 3, 1, {R}, entries, 3, 1, action_none, 0,
     [](MenuContext&) { menu_state.world_index = 0; menu_state.level_index = 3; },
     [](const MenuContext&) { return menu_state.level_index == 3; }},
    {"level confirm does nothing", entries, 3, 1, {C}, entries, 3, 1, action_none, 0},
    {"play opens its box", entries, 3, 2, {C}, box, 3, 2, action_none, 0,
     [](MenuContext&) { menu_state.level_index = 2; },
     [](const MenuContext&) {
         // level_index 2 is shown 1-based as "level 3". When confirmed, it plays game level 46,
         // the castle's third level.
         return std::string(menu_state.confirm_title) == "Play The castle, level 3?" &&
                std::string(menu_state.confirm_body) == "It starts a new game: score 0, three lives." &&
                std::string(menu_state.confirm_button) == "Play" && menu_state.confirm_icon == 0xE838;
     }},
    {"play confirmed", entries, 3, 2, {C, R, C}, entries, 3, 2, action_play_level, 46,
     [](MenuContext&) { menu_state.level_index = 2; }},
    {"play the music boss", entries, 3, 2, {C, R, C}, entries, 3, 2, action_play_level, 18,
     [](MenuContext&) { menu_state.world_index = 5; menu_state.level_index = 11; }},
};

class MenuInputTable : public MenuTest, public ::testing::WithParamInterface<InputCase> {};

// One parameterised test runs every row of input_cases against a fresh fixture.
TEST_P(MenuInputTable, EndsInStateWithAction) {
    const InputCase& c = GetParam();
    // The box mode passes true as the last argument to menu_open_at. The box that opens is always
    // Quit to title, whatever the page, so every box case expects action_quit_to_title or nothing.
    switch (c.mode) {
    case prompt: menu_show_resume_prompt(nullptr, "Today 09:15"); break;
    case box: menu_open_at(c.page, c.entry, true, true); break;
    case tabs: menu_open_at(c.page, c.entry, false, false); break;
    case entries: menu_open_at(c.page, c.entry, true, false); break;
    }
    // Runs after opening, so values it puts into menu_state, such as world_index, are the ones the
    // inputs act on.
    if (c.setup) c.setup(ctx);
    MenuAction action = action_none;
    // Earlier results are dropped. For example, in {C, R, C} on a filled save slot, the first C
    // opens the box, R moves to the action button, and only the last C returns action_save_slot.
    for (int32_t input : c.inputs) action = menu_input(input, ctx);
    EXPECT_EQ(mode_now(), c.mode_after);
    EXPECT_EQ(menu_state.page, c.page_after);
    EXPECT_EQ(menu_state.entry, c.entry_after);
    // Code and argument are compared separately, so a failure shows which one differs.
    EXPECT_EQ(menu_action_code(action), c.code);
    EXPECT_EQ(menu_action_arg(action), c.arg);
    if (c.check) {
        EXPECT_TRUE(c.check(ctx));
    }
}

// gtest test names may hold only letters, digits and underscores. Every other character becomes
// '_', so "inputs outside 0-8 do nothing" becomes inputs_outside_0_8_do_nothing. The names must
// also stay unique.
INSTANTIATE_TEST_SUITE_P(Menu, MenuInputTable, ::testing::ValuesIn(input_cases),
                         [](const ::testing::TestParamInfo<InputCase>& p) {
                             std::string name = p.param.name;
                             for (char& ch : name)
                                 if (!isalnum((unsigned char)ch)) ch = '_';
                             return name;
                         });

// After a close, menu_open returns to the last page with focus on the tabs. Entering the rows
// again starts at row 0, not at the row that was last focused (2).
TEST_F(MenuTest, ReopensOnTheSamePageWithTheFocusOnTheTabs) {
    menu_open_at(page_sound, 2, true, false);
    menu_close();
    EXPECT_FALSE(menu_is_open());
    menu_open();
    EXPECT_TRUE(menu_is_open());
    EXPECT_EQ(menu_state.page, page_sound);
    EXPECT_EQ(menu_state.focus_entries, 0);
    menu_input(input_confirm, ctx);
    EXPECT_EQ(menu_state.focus_entries, 1);
    EXPECT_EQ(menu_state.entry, 0);
}

// Page 99 clamps to the last page, and row 99 clamps to that page's last row, 7. Unlike a move to
// a new page through menu_set_page, menu_open_at sets both timers to 10, not 0.
TEST_F(MenuTest, OpenAtClampsAndSettles) {
    menu_open_at(99, 99, true, false);
    EXPECT_EQ(menu_state.page, page_controls);
    EXPECT_EQ(menu_state.entry, 7);
    EXPECT_EQ(menu_state.focus_entries, 1);
    EXPECT_FLOAT_EQ(menu_state.open_time, 10.0f);
    EXPECT_FLOAT_EQ(menu_state.page_time, 10.0f);
    EXPECT_FALSE(menu_state.confirm_open);

    // The box is Quit to title's whatever the page; the Sound page under it plays no preview.
    menu_open_at(page_sound, 0, false, true);
    EXPECT_EQ(menu_state.page, page_sound);
    EXPECT_EQ(menu_state.confirm_open, 1);
    EXPECT_STREQ(menu_state.confirm_title, "Quit to the title screen?");
    EXPECT_EQ(menu_state.confirm_icon, 0xE88A);
    EXPECT_EQ(menu_state.confirm_action, menu_action(action_quit_to_title, 0));
    EXPECT_FALSE(menu_wants_live_preview());
    menu_input(input_back, ctx);
    EXPECT_TRUE(menu_wants_live_preview());

    // A row that shows the picture's setting starts fully revealed.
    menu_open_at(page_display, 2, true, false);
    // Opening with focus on the Picture row sets the preview to 1 at once. Opening with tab focus
    // gives 0, though the row index is still kept at 2.
    EXPECT_FLOAT_EQ(menu_picture_preview(), 1.0f);
    menu_open_at(page_display, 2, false, false);
    EXPECT_FLOAT_EQ(menu_picture_preview(), 0.0f);
    EXPECT_EQ(menu_state.entry, 2);
}

// menu_close leaves picture_preview at 1, but the accessor reports 0 while the layer is closed.
// Closing also drops an open box. Showing the resume prompt stores its text, and menu_open clears
// the prompt.
TEST_F(MenuTest, ClosedLayerShowsNoPreviewAndCloseDropsTheBox) {
    menu_open_at(page_display, 0, true, false);
    menu_close();
    EXPECT_FLOAT_EQ(menu_state.picture_preview, 1.0f);
    EXPECT_FLOAT_EQ(menu_picture_preview(), 0.0f);
    EXPECT_FALSE(menu_wants_live_preview());
    menu_open_at(page_game, 0, true, true);
    menu_close();
    EXPECT_EQ(menu_state.confirm_open, 0);
    menu_show_resume_prompt(nullptr, "Yesterday 21:05");
    EXPECT_TRUE(menu_resume_prompt_active());
    EXPECT_EQ(menu_state.prompt_text, "Yesterday 21:05");
    menu_open();
    EXPECT_FALSE(menu_resume_prompt_active());
}

// Setting the current page again keeps the row and the page timer. An out-of-range page clamps to
// the first or last page; on a real page change the row, page_time and rows_placed all go back to
// 0.
TEST_F(MenuTest, SetPageClampsAndResetsTheRowAnimation) {
    menu_open_at(page_cheats, 3, true, false);
    menu_state.rows_placed = 1;
    menu_set_page(page_cheats);
    EXPECT_EQ(menu_state.entry, 3);
    EXPECT_FLOAT_EQ(menu_state.page_time, 10.0f);
    menu_set_page(-4);
    EXPECT_EQ(menu_state.page, page_game);
    EXPECT_EQ(menu_state.entry, 0);
    EXPECT_FLOAT_EQ(menu_state.page_time, 0.0f);
    EXPECT_EQ(menu_state.rows_placed, 0);
    menu_set_page(40);
    EXPECT_EQ(menu_state.page, page_controls);
}

// Setting a notice stores its text and restarts the timer from 0, whatever value it had.
TEST_F(MenuTest, NoticeRestartsItsTimer) {
    menu_state.notice_time = 5;
    menu_set_notice("Saved");
    EXPECT_EQ(menu_state.notice_text, "Saved");
    EXPECT_FLOAT_EQ(menu_state.notice_time, 0.0f);
}

}  // namespace
