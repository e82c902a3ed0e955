// Level selector: the game's 81 levels grouped in its seven worlds, in the order the game plays
// them, and the callbacks of the Levels page's World and Level rows.
#include "ui/menu.h"


// Each entry pairs the game's own level number with an optional label, in play order. world_runs
// slices this table into worlds by count, so those counts must add up to 81: 4 + 14 + 18 + 12 + 11
// + 12 + 10.
const MenuLevel menu_level_table[81] = {
    // The castle
    {0, "The roof"}, {64, "The hall"}, {46, "Arctic Toys"}, {80, "The ending"},
    // Games room
    {1, nullptr}, {2, nullptr}, {3, nullptr}, {4, nullptr}, {5, nullptr}, {6, nullptr}, {7, nullptr},
    {8, nullptr}, {9, nullptr}, {10, nullptr}, {11, nullptr}, {72, nullptr}, {75, nullptr}, {17, "Boss"},
    // Cakes and toys
    {12, nullptr}, {14, nullptr}, {15, nullptr}, {13, nullptr}, {16, "Boss"}, {37, nullptr}, {38, nullptr},
    {39, nullptr}, {40, nullptr}, {41, nullptr}, {42, nullptr}, {44, nullptr}, {45, nullptr}, {65, nullptr},
    {70, nullptr}, {73, nullptr}, {74, nullptr}, {71, "Bonus room"},
    // Sweets
    {19, nullptr}, {20, nullptr}, {21, nullptr}, {23, nullptr}, {24, nullptr}, {25, nullptr},
    {26, "Upside down"}, {22, "Bonus room"}, {66, nullptr}, {67, nullptr}, {68, nullptr}, {69, "Upside down"},
    // Transport
    {28, nullptr}, {27, nullptr}, {30, nullptr}, {29, nullptr}, {33, nullptr}, {34, nullptr}, {35, nullptr},
    {32, nullptr}, {31, "Bonus room"}, {36, "Bonus room"}, {43, "Boss"},
    // Music
    {57, nullptr}, {58, nullptr}, {59, nullptr}, {60, nullptr}, {61, nullptr}, {62, nullptr}, {63, nullptr},
    {79, nullptr}, {78, nullptr}, {77, nullptr}, {76, "Bonus room"}, {18, "Boss"},
    // Bath time
    {48, nullptr}, {49, nullptr}, {50, nullptr}, {51, nullptr}, {52, nullptr}, {53, nullptr}, {55, nullptr},
    {56, nullptr}, {54, nullptr}, {47, "Bonus room"},
};

namespace {

// The worlds' runs of menu_level_table, in order.
struct WorldRun {
    const char* name;
    int count;
};
// Names and counts of the table's consecutive sections. Moving a level between worlds means
// changing both the table order and these counts.
const WorldRun world_runs[7] = {
    {"The castle", 4}, {"Games room", 14}, {"Cakes and toys", 18}, {"Sweets", 12},
    {"Transport", 11}, {"Music", 12},      {"Bath time", 10},
};

// There is no bounds check, so menu_state.world_index must already be within the worlds' range.
const MenuWorld& chosen_world() { return menu_worlds()[(size_t)menu_state.world_index]; }

}  // namespace

// Built once from the table (safe across threads); the menu's record keeps its own copy.
const std::vector<MenuWorld>& menu_worlds() {
    // The static lambda runs only on the first call. Each later call reuses the built vector.
    static const std::vector<MenuWorld> built = [] {
        std::vector<MenuWorld> worlds;
        const MenuLevel* next = menu_level_table;
        for (const auto& run : world_runs) {
            worlds.push_back({run.name, std::vector<MenuLevel>(next, next + run.count)});
            next += run.count;
        }
        return worlds;
    }();
    // The state's copy is filled only while empty. Once filled, the state's vector is what every
    // caller sees, including any later change made to it.
    if (menu_state.worlds.empty()) menu_state.worlds = built;
    return menu_state.worlds;
}

int32_t menu_world_get(const MenuContext&) { return menu_state.world_index; }
// The level is reset because the new world may hold fewer levels. For example, level index 13 of
// Games room would fall outside The castle's 4.
MenuAction menu_world_set(MenuContext&, int32_t v) {
    menu_state.world_index = v;
    menu_state.level_index = 0;
    return action_none;
}
int32_t menu_world_count(const MenuContext&) { return (int32_t)menu_worlds().size(); }
std::string menu_world_label(const MenuContext&) { return chosen_world().name; }

int32_t menu_level_get(const MenuContext&) { return menu_state.level_index; }
// The value is stored as given. Keeping it in range relies on menu_level_count for the chosen
// world.
MenuAction menu_level_set(MenuContext&, int32_t v) {
    menu_state.level_index = v;
    return action_none;
}
int32_t menu_level_count(const MenuContext&) { return (int32_t)chosen_world().levels.size(); }

// "5 of 14", and for a labelled level "14 of 14  ·  Boss".
std::string menu_level_label(const MenuContext&) {
    const MenuWorld& world = chosen_world();
    // The level is shown as a 1-based position. For example, index 4 in a world of 14 reads "5 of
    // 14".
    std::string text = std::to_string(menu_state.level_index + 1) + " of " + std::to_string(world.levels.size());
    if (const char* label = world.levels[(size_t)menu_state.level_index].label)
        text += std::string("  \xC2\xB7  ") + label;
    return text;
}

// If no level matches, both indices are left unchanged. The scan runs through all worlds, so the
// last match wins.
void menu_sync_level(int32_t game_level) {
    const std::vector<MenuWorld>& worlds = menu_worlds();
    for (size_t w = 0; w < worlds.size(); w++)
        for (size_t l = 0; l < worlds[w].levels.size(); l++)
            if (worlds[w].levels[l].game_level == game_level) {
                menu_state.world_index = (int32_t)w;
                menu_state.level_index = (int32_t)l;
            }
}
