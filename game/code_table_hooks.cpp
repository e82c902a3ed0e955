// The addresses the host hooks: the loader, the wide view's routines and the routines whose
// faults the host mends. The loader's and the view's each begin a host function of their own
// where they have a translation, so that the dispatcher meets the hook whenever the game calls
// or jumps there; the second bob append has none and runs in the interpreter after its hook.
// The mended routines stay inside the runs that hold them: the dispatcher meets their hooks
// where the game calls or jumps there, and the host function tests the hook flag where its own
// flow reaches them. The sound replay's command handlers the host hooks are no rows here: the
// sequencer enters them only by its jump through the command table.
#include "game/code_table.h"
#include "game/game_addresses.h"

namespace {

using enum GameCodeKind;
constexpr uint8_t main_image = game_image_main;

constexpr GameCodeRow rows[] = {
    // kind          images      address                       end        count  name
    {mended,         main_image, game_restart,                 0,         0,     nullptr},
    {mended,         main_image, game_blit_shape,              0,         0,     nullptr},
    {mended,         main_image, game_angle_to_velocity,       0,         0,     nullptr},
    {mended,         main_image, game_probe_floor,             0,         0,     nullptr},
    {hook,           main_image, game_object_on_screen_test,   0,         0,     nullptr},
    {hook,           main_image, game_draw_list_add_bob,       0,         0,     nullptr},
    {mended,         main_image, game_spawn_object_linked,     0,         0,     nullptr},
    {hook,           main_image, game_item_in_view_test,       0,         0,     nullptr},
    {mended,         main_image, game_item_create,             0,         0,     nullptr},
    {hook,           main_image, game_draw_list_add_item,      0,         0,     nullptr},
    {hook,           main_image, game_loader_load_packed,      0,         0,     nullptr},
    {hook,           main_image, game_loader_load,             0,         0,     nullptr},
    {hook,           main_image, game_loader_read_sectors,     0,         0,     nullptr},
    // The six bytes the host checks before it hooks the second append.
    {untranslated,   main_image, game_draw_list_add_bob_high,  0x4BA29,   0,     "game_draw_list_add_bob_high"},
    {mended,         main_image, game_spawn_object_high,       0,         0,     nullptr},
};

}   // namespace

const GameCodeArea game_code_area_hooks = {"hooks", rows};
