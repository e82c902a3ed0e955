/*
 * Checks the menu's fixed catalogue: the eight pages with their titles, icons and row counts, the
 * save and load slot rows, choice option names, and each settings row's round trip through its own
 * Settings field. It also covers the rumble slider that joins two settings, the cheat rows that
 * return host actions, and the level table split into seven worlds. Most tests use the MenuTest
 * fixture, so each starts from default settings with level 5 in play. The level-table test needs
 * no context and uses a plain TEST. The field helper reads Settings through the settings_keys
 * offset table, so the round-trip test can compare every field without naming any of them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "tests/ui/menu_support.h"

namespace {

// menu_pages() must hand back the same vector on every call, and its rows must not move. The first
// checks therefore compare addresses, not contents: a pointer taken into the catalogue has to stay
// valid.
TEST_F(MenuTest, CatalogueIsBuiltOnceWithItsPages) {
    std::vector<MenuPage>& pages = menu_pages();
    const MenuEntry* first = &pages[0].entries[0];
    EXPECT_EQ(&menu_pages(), &pages);
    EXPECT_EQ(&menu_pages()[0].entries[0], first);
    // Rows are listed in page-index order, Game at 0 through Controls at 7, so expected[p] lines
    // up with pages[p].
    const struct {
        const char* title;
        int32_t icon;
        size_t entries;
    } expected[] = {{"Game", 0xEA28, 3},    {"Save", 0xE161, 4},  {"Load", 0xE28E, 4},   {"Levels", 0xE838, 3},
                    {"Display", 0xE333, 6}, {"Sound", 0xE050, 4}, {"Cheats", 0xE65F, 4}, {"Controls", 0xF135, 8}};
    ASSERT_EQ(pages.size(), 8u);
    for (size_t p = 0; p < 8; p++) {
        // Tags any failure inside this iteration with the page title, so the report names the
        // page.
        SCOPED_TRACE(expected[p].title);
        EXPECT_STREQ(pages[p].title, expected[p].title);
        EXPECT_EQ(pages[p].icon, expected[p].icon);
        EXPECT_EQ(pages[p].entries.size(), expected[p].entries);
        // Only presence is checked here; the description text itself is never compared.
        ASSERT_NE(pages[p].description, nullptr);
        // A page passes only if at least one row is not entry_info, so a page made entirely of
        // info rows fails at the EXPECT below.
        bool selectable = false;
        for (const MenuEntry& e : pages[p].entries) {
            selectable |= e.type != entry_info;
            // A value row has the callbacks its type needs.
            if (e.type == entry_toggle || e.type == entry_choice || e.type == entry_slider ||
                e.type == entry_dynamic_choice) {
                // get and set are both tested for non-null; the row label is printed on failure.
                EXPECT_TRUE(e.get && e.set) << e.label;
            }
            // A dynamic choice takes its option count and option labels at run time through count
            // and value_label, not from a fixed options list.
            if (e.type == entry_dynamic_choice) {
                EXPECT_TRUE(e.count && e.value_label) << e.label;
            }
            // Every non-slider row keeps min 0 and max 1. The round-trip test depends on this: for
            // a toggle, max - min + 1 gives 2 values.
            if (e.type != entry_slider) {
                EXPECT_TRUE(e.min == 0 && e.max == 1) << e.label;
            }
        }
        EXPECT_TRUE(selectable);
    }
}

// Both slot pages hold the same four rows in the same order. Row i has slot_index i and an action
// whose argument is i. Only the load rows carry box texts; the save rows have no confirm_title and
// no help.
TEST_F(MenuTest, SlotPagesDifferInActionAndBox) {
    const std::vector<MenuPage>& pages = menu_pages();
    const char* labels[] = {"Quick slot", "Slot 1", "Slot 2", "Slot 3"};
    for (int32_t i = 0; i < 4; i++) {
        const MenuEntry& save = pages[page_save].entries[(size_t)i];
        const MenuEntry& load = pages[page_load].entries[(size_t)i];
        EXPECT_STREQ(save.label, labels[i]);
        EXPECT_STREQ(load.label, labels[i]);
        EXPECT_EQ(save.type, entry_slot);
        EXPECT_EQ(save.slot_index, i);
        EXPECT_EQ(load.slot_index, i);
        // Whole packed actions are compared, so both the code and the argument must match. For
        // example, the Slot 2 save row must equal menu_action(action_save_slot, 2).
        EXPECT_EQ(menu_action(save.action_code, save.action_arg), menu_action(action_save_slot, i));
        EXPECT_EQ(menu_action(load.action_code, load.action_arg), menu_action(action_load_slot, i));
        EXPECT_EQ(save.confirm_title, nullptr);
        EXPECT_STREQ(load.confirm_title, "Load this save?");
        EXPECT_STREQ(load.confirm_button, "Load");
        EXPECT_EQ(save.help, nullptr);
    }
}

// Choice options are stored in index order. The lambda joins them with a trailing bar, so both the
// order and the count of options show up in one string compare.
TEST_F(MenuTest, OptionNames) {
    const std::vector<MenuPage>& pages = menu_pages();
    auto names = [](const MenuEntry& e) {
        std::string all;
        // Each option is followed by "|". The last option keeps its bar, and an empty list gives
        // "".
        for (const char* o : e.options) all += std::string(o) + "|";
        return all;
    };
    EXPECT_EQ(names(pages[page_display].entries[2]), "Crisp|Pixel perfect|Soft|CRT|");
    EXPECT_EQ(names(pages[page_display].entries[3]), "Off|Light|Strong|");
    EXPECT_EQ(names(pages[page_sound].entries[1]), "Amiga 500|Amiga 1200|Unfiltered|");
    EXPECT_EQ(names(pages[page_sound].entries[2]), "Amiga|Wide|Narrow|Mono|");
}

// The value of the settings key named, read through the settings file's own field table.
int32_t field(const Settings& s, const char* key) {
    // Walks the table in order and stops at the first key that matches exactly.
    for (const SettingsKey& k : settings_keys)
        if (std::strcmp(k.key, key) == 0) {
            // offset counts bytes from the start of the Settings object.
            const char* base = reinterpret_cast<const char*>(&s) + k.offset;
            // A flag field is a single byte read raw as unsigned. A stored 7 would read back as 7,
            // which is what lets the check after setting 7 catch a setter that does not clamp.
            if (k.flag) return *reinterpret_cast<const uint8_t*>(base);
            int32_t v;
            // memcpy reads the four bytes without assuming the offset is aligned for int32_t.
            std::memcpy(&v, base, sizeof v);
            return v;
        }
    // An unknown key records a failure but lets the test go on. The -1 returned matches no row
    // value, since every range here starts at 0.
    ADD_FAILURE() << key;
    return -1;
}

// Every value a settings row can take goes into its own field and comes back; no other field
// moves; an on/off byte stores exactly 0 or 1.
TEST_F(MenuTest, SettingsRowsRoundTripThroughTheirOwnField) {
    // Each row gives its page, row index, label, settings key and inclusive value range lo..hi.
    const struct {
        int page, entry;
        const char* label;
        const char* key;
        int32_t lo, hi;
    } rows[] = {
        {page_display, 0, "Widescreen", "widescreen", 0, 1},
        {page_display, 1, "Smooth motion", "smooth_motion", 0, 1},
        {page_display, 2, "Picture", "picture", 0, 3},
        {page_display, 3, "Scanlines", "scanlines", 0, 2},
        {page_display, 4, "Frame rate counter", "show_fps", 0, 1},
        {page_display, 5, "Full screen", "fullscreen", 0, 1},
        {page_sound, 0, "Volume", "volume", 0, 10},
        {page_sound, 1, "Amiga model", "sound_model", 0, 2},
        {page_sound, 2, "Stereo", "stereo", 0, 3},
        {page_sound, 3, "Let cut-off sounds ring out", "ring_out", 0, 1},
        {page_controls, 0, "Up also jumps", "up_jumps", 0, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.label);
        const MenuEntry& e = menu_pages()[(size_t)r.page].entries[(size_t)r.entry];
        EXPECT_STREQ(e.label, r.label);
        // A choice's count is its number of options; a toggle's or slider's count is max - min +
        // 1. For example, Picture has 4 options and 3 - 0 + 1 = 4, while Volume gives 10 - 0 + 1 =
        // 11.
        int32_t count = e.type == entry_choice ? (int32_t)e.options.size() : e.max - e.min + 1;
        EXPECT_EQ(count, r.hi - r.lo + 1);
        for (int32_t v = r.lo; v <= r.hi; v++) {
            // The snapshot is retaken before every set, so each comparison below sees only what
            // this one call changed.
            Settings before = settings;
            // Settings setters change the settings themselves and ask the host for nothing, so
            // they return action_none.
            EXPECT_EQ(e.set(ctx, v), action_none);
            EXPECT_EQ(e.get(ctx), v);
            EXPECT_EQ(field(settings, r.key), v);
            // Every other key must still equal its snapshot. A setter that also writes a
            // neighbouring field fails here, and the failure names that field's key.
            for (const SettingsKey& k : settings_keys)
                if (std::strcmp(k.key, r.key) != 0) {
                    EXPECT_EQ(field(settings, k.key), field(before, k.key)) << k.key;
                }
        }
        // For on/off rows, an out-of-range 7 must be stored as exactly 1 and read back as 1.
        if (r.hi == 1) {
            e.set(ctx, 7);
            EXPECT_EQ(field(settings, r.key), 1);
            EXPECT_EQ(e.get(ctx), 1);
        }
    }
}

// This slider maps one value onto two fields: 1..10 means rumble on at that strength, and 0 means
// rumble off. With default settings it reads 5. off_at_min is set here, while Volume's is 0.
TEST_F(MenuTest, RumbleJoinsTwoSettings) {
    const MenuEntry& e = menu_pages()[page_controls].entries[1];
    EXPECT_EQ(e.type, entry_slider);
    EXPECT_EQ(e.min, 0);
    EXPECT_EQ(e.max, 10);
    EXPECT_EQ(e.off_at_min, 1);
    EXPECT_EQ(e.get(ctx), 5);
    for (int32_t v = 1; v <= 10; v++) {
        e.set(ctx, v);
        EXPECT_EQ(settings.rumble, 1);
        EXPECT_EQ(settings.rumble_strength, v);
        EXPECT_EQ(e.get(ctx), v);
    }
    // Going to 0 switches rumble off but leaves strength at 10, the last value the loop set. get
    // reads 0 because rumble is off, not because of the strength.
    e.set(ctx, 0);
    EXPECT_EQ(settings.rumble, 0);
    EXPECT_EQ(settings.rumble_strength, 10);
    EXPECT_EQ(e.get(ctx), 0);
    EXPECT_EQ(menu_pages()[page_sound].entries[0].off_at_min, 0);   // Volume 0 reads 0
}

// Cheat toggles on rows 0 to 2 do not store anything. Their setter returns a host action carrying
// the new value, and their getter reads the flag from the context. The menu therefore shows a
// change only after the flag in ctx has been written.
TEST_F(MenuTest, CheatRowsAskTheHostAndReadTheContext) {
    const std::vector<MenuEntry>& cheats = menu_pages()[page_cheats].entries;
    const struct {
        // A pointer to member lets one loop cover three different context flags.
        uint8_t MenuContext::*field;
        int32_t code;
    } rows[] = {{&MenuContext::invincible, action_set_invincible},
                {&MenuContext::infinite_lives, action_set_infinite_lives},
                {&MenuContext::wings, action_set_wings}};
    for (size_t i = 0; i < 3; i++) {
        const MenuEntry& e = cheats[i];
        SCOPED_TRACE(e.label);
        for (int32_t v : {0, 1}) {
            MenuContext before = ctx;
            // For example, turning Infinite lives on must return
            // menu_action(action_set_infinite_lives, 1).
            EXPECT_EQ(e.set(ctx, v), menu_action(rows[i].code, v));
            // The setter must leave the context flag exactly as it was.
            EXPECT_EQ(ctx.*rows[i].field, before.*rows[i].field);
            // Writes the flag as the host would; get must then report it.
            ctx.*rows[i].field = (uint8_t)v;
            EXPECT_EQ(e.get(ctx), v);
        }
    }
    // Only Wings and Skip need a level; Full screen needs a window that can change.
    ctx.in_level = 0;
    // Invincible and Infinite lives stay enabled with in_level 0.
    EXPECT_TRUE(menu_entry_enabled(cheats[0], ctx));
    EXPECT_TRUE(menu_entry_enabled(cheats[1], ctx));
    EXPECT_FALSE(menu_entry_enabled(cheats[2], ctx));
    EXPECT_FALSE(menu_entry_enabled(cheats[3], ctx));
    // Full screen is Display row 5. It is still enabled with in_level 0 and depends only on
    // fullscreen_selectable.
    const MenuEntry& full = menu_pages()[page_display].entries[5];
    EXPECT_TRUE(menu_entry_enabled(full, ctx));
    ctx.fullscreen_selectable = 0;
    EXPECT_FALSE(menu_entry_enabled(full, ctx));
}

// Game levels run 0..80, and each one appears exactly once in the flat table. The seven worlds
// list their levels in play order, not by number: Games room starts at 1 and ends at 17, and the
// castle's four levels end at 80.
TEST(MenuLevels, EveryLevelOnceInSevenWorlds) {
    std::set<int32_t> seen;
    for (const MenuLevel& level : menu_level_table) {
        EXPECT_GE(level.game_level, 0);
        EXPECT_LE(level.game_level, 80);
        // insert's second is false for a repeat, so the duplicate number is printed.
        EXPECT_TRUE(seen.insert(level.game_level).second) << level.game_level;
    }
    // 81 distinct values, all within 0..80, means every level number is present.
    EXPECT_EQ(seen.size(), 81u);
    const std::vector<MenuWorld>& worlds = menu_worlds();
    const struct {
        const char* name;
        size_t levels;
        int32_t first, last;
    } expected[] = {{"The castle", 4, 0, 80},  {"Games room", 14, 1, 17}, {"Cakes and toys", 18, 12, 71},
                    {"Sweets", 12, 19, 69},    {"Transport", 11, 28, 43}, {"Music", 12, 57, 18},
                    {"Bath time", 10, 48, 47}};
    ASSERT_EQ(worlds.size(), 7u);
    size_t total = 0;
    for (size_t w = 0; w < 7; w++) {
        EXPECT_STREQ(worlds[w].name, expected[w].name);
        // ASSERT stops the test before front() and back() run on a world of the wrong size,
        // including an empty one.
        ASSERT_EQ(worlds[w].levels.size(), expected[w].levels);
        EXPECT_EQ(worlds[w].levels.front().game_level, expected[w].first);
        EXPECT_EQ(worlds[w].levels.back().game_level, expected[w].last);
        total += worlds[w].levels.size();
    }
    // 4 + 14 + 18 + 12 + 11 + 12 + 10 = 81, so every level belongs to exactly one world.
    EXPECT_EQ(total, 81u);
}

// menu_sync_level turns a game level into a world index and an in-world index. The level line is
// the 1-based position "n of count", with a tag added for some levels. For example, game level 17
// is the 14th and last of Games room's 14 levels, which gives world 1, index 13, and "14 of 14"
// tagged Boss.
TEST_F(MenuTest, LevelLineAndSelectorSync) {
    const struct {
        int32_t game_level;
        int32_t world, level;
        const char* world_name;
        const char* line;
    } cases[] = {
        {5, 1, 4, "Games room", "5 of 14"},
        {17, 1, 13, "Games room", "14 of 14  \xC2\xB7  Boss"},
        {18, 5, 11, "Music", "12 of 12  \xC2\xB7  Boss"},
        {0, 0, 0, "The castle", "1 of 4  \xC2\xB7  The roof"},
        {22, 3, 7, "Sweets", "8 of 12  \xC2\xB7  Bonus room"},
        {47, 6, 9, "Bath time", "10 of 10  \xC2\xB7  Bonus room"},
    };
    for (const auto& c : cases) {
        menu_sync_level(c.game_level);
        EXPECT_EQ(menu_state.world_index, c.world) << c.game_level;
        EXPECT_EQ(menu_state.level_index, c.level) << c.game_level;
        // The labels take ctx, but the values here come from the menu_state that the sync just
        // wrote.
        EXPECT_EQ(menu_world_label(ctx), c.world_name);
        EXPECT_EQ(menu_level_label(ctx), c.line);
        EXPECT_EQ(menu_level_count(ctx), (int32_t)menu_worlds()[(size_t)c.world].levels.size());
    }
    // Last synced was game level 47, world 6 index 9. The -1 leaves both as they were.
    menu_sync_level(-1);   // outside a level the last choice stays
    EXPECT_EQ(menu_state.world_index, 6);
    EXPECT_EQ(menu_state.level_index, 9);
    EXPECT_EQ(menu_world_count(ctx), 7);
}

}  // namespace
