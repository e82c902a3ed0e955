// The "Find your disk" screen: shown when no disk the host knows will boot. It lists the disks
// the search found and three fixed choices (file dialog, folder dialog, quit), takes dropped
// files, and hands every path the player offers to the host's install callback until one is
// accepted. It runs its own frame loop on the host's window and renderer, on the main thread;
// only the dialog callback may run elsewhere.
#pragma once
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "host/platform/events.h"
#include "host/platform/gamepad.h"
#include "host/platform/render.h"
#include "ui/render_layer.h"

enum DiskItemType : int32_t {
    found_disk = 0,       // a disk image or WHDLoad folder the search found
    choose_image = 1,     // opens the file dialog
    choose_folder = 2,    // opens the folder dialog
    quit_program = 4,     // leaves the screen; the host then ends
};

// One row, never changed once built.
struct DiskListItem {
    int32_t icon;           // code point in the icon font
    std::string title;
    std::string subtitle;   // empty for the fixed rows
    int32_t type;           // DiskItemType
    std::string path;       // the found disk's path; empty for the fixed rows
};

// Icons of the rows.
constexpr int32_t FINDER_ICON_FOUND = 0xE161, FINDER_ICON_IMAGE = 0xE145, FINDER_ICON_FOLDER = 0xE2C8,
                  FINDER_ICON_QUIT = 0xE9BA;

// One showing of the screen.
struct FinderScreen {
    std::vector<DiskListItem> items;   // found rows first, then the three fixed rows
    int32_t selected = 0;
    int32_t scroll = 0;                // the first found row shown, when they do not all fit
    float highlight_y = 0;             // design units; animated by the drawing
    float highlight_height = 0;
    bool highlight_ready = false;      // the first drawing puts the highlight on its target
    std::string message;               // the last failure; empty shows the folder hint
    std::string folder;                // the host's data folder, shown in the folder hint
    uint32_t pad_glyph_style = 0;
    bool pad_input = true;             // hint row: pad glyphs (true) or key caps
    float anim_time = 0;               // seconds since the screen appeared
};

// Takes a path and a text for the reason it is refused; true when the disk was installed.
using FinderInstall = std::function<bool(const std::string& path, std::string& error)>;

// Rows
// One found row per candidate (title its file name, subtitle its folder, "~" for the home
// folder), then the fixed rows.
void finder_build_items(FinderScreen& screen, const std::vector<std::string>& candidates);
void finder_screen_free(FinderScreen& screen);

// Layout, in design units. Rows stand as they come while the list ends at FINDER_LIST_BOTTOM:
// found rows 86 high, 94 apart, the others 72 and 80, 20 more after the found list, the first
// top 454 below the found heading, else 414. A longer found list scrolls: it shows
// finder_found_shown rows from the screen's scroll, and the fixed rows stand compact (56 high,
// 60 apart) at the list's foot. No row then reaches another, the separator at 844 or the
// message under it.
constexpr float FINDER_LIST_BOTTOM = 832;
struct FinderRowBox {
    float top, height;
    bool shown;     // false: scrolled out of the list; neither drawn nor hit
};
std::vector<FinderRowBox> finder_row_layout(const FinderScreen& screen);
// How many found rows the list shows at once: all of them when the rows fit as they come.
int32_t finder_found_shown(const std::vector<DiskListItem>& items);
// Scrolls the found list by the least that shows the selected row.
void finder_keep_in_view(FinderScreen& screen);
// Scrolls the found list by delta rows within its ends; a selected found row that leaves the
// list gives the selection to the nearest one shown.
void finder_scroll_by(FinderScreen& screen, int32_t delta);
// The bar beside a scrolling found list: the track spans the found rows shown, the thumb the
// share of the list they are. Height 0 when the list does not scroll.
struct FinderScrollBar {
    float top, height, thumb_top, thumb_height;
};
FinderScrollBar finder_scroll_bar(const FinderScreen& screen);
// The shown row under a design point, -1 when none: strictly between x 96 and design_width - 96,
// from a row's top to its bottom (exclusive).
int finder_hit_row(const FinderScreen& screen, float x, float y, float design_width);
// An output pixel in design units for the given scale and output height.
sdl3::SDL_FPoint finder_design_point(float x, float y, float scale, int output_height);

// Attempts and the dialogs
// Calls install; on refusal the message becomes the path's file name, ": " and the error.
bool finder_try_install(const FinderInstall& install, FinderScreen& screen, const std::string& path);

// Where a dialog's choice waits for the loop, guarded by finder_dialog_mutex. Each showing of
// the screen has its own number, handed to its dialogs as their user data: a choice made for a
// showing that has ended (or an earlier one) is dropped, never installed later.
struct FinderDialogResult {
    std::string path;
    bool ready = false;
    std::string error;          // why a dialog could not be shown
    bool error_ready = false;
    uintptr_t showing = 0;      // the running showing; 0 when the screen is not shown
    uintptr_t showings = 0;     // showings so far; numbers the next
};
extern FinderDialogResult finder_dialog_result;
extern std::mutex finder_dialog_mutex;
// SDL's dialog callback: keeps the first chosen path; a cancel keeps nothing; a failure keeps
// its reason for the message line.
void finder_dialog_callback(void* userdata, const char* const* filelist, int filter);

// The loop
// What one frame's events asked for.
struct FinderFrameInput {
    int move = 0;               // -1 up, +1 down
    enum { none, confirm, back } action = none;
};

// What the host does in every frame of a showing: at its start (the host's timed script; false
// ends the showing as the player leaving does) and once it is drawn, before it is presented (a
// screenshot of it); picture_wanted says a frame must be drawn even when the screen holds still
// (a screenshot is due). Any may be null.
struct FinderFrameHooks {
    bool (*frame_start)() = nullptr;
    void (*drawn)(sdl3::SDL_Renderer* renderer) = nullptr;
    bool (*picture_wanted)() = nullptr;
};

// A running showing: the screen and what the loop keeps between frames.
struct FinderLoop {
    FinderScreen screen;
    sdl3::SDL_Window* window = nullptr;
    sdl3::SDL_Renderer* renderer = nullptr;
    FinderInstall install;
    uintptr_t showing = 0;
    uint64_t start_ns = 0, previous_ns = 0;
    std::string test_path;      // VQ2_TEST_DROP (test builds only), tried once after 800 ms
    bool test_pending = false;
    sdl3::SDL_Gamepad* gamepad = nullptr;   // the active one
    bool stick_held = false;
    float wheel = 0;            // notches scrolled and not yet applied (touchpads send fractions)
    bool ended = false;
    std::string result;         // the accepted path once ended; empty when the player left
    UiLayer layer;              // the screen's drawing, recorded to see whether it changed
    FinderFrameHooks hooks;
};

// Sets up a showing with the given rows (no search), claims the dialog slot.
void finder_loop_start(FinderLoop& loop, sdl3::SDL_Window* window, sdl3::SDL_Renderer* renderer,
                       FinderInstall install, const std::vector<std::string>& candidates, const std::string& message,
                       uint32_t pad_glyph_style, const std::string& folder);
// One frame: events, stick, selection, actions, dialog result, drawing, presenting. False once
// the showing has ended (loop.result then holds the answer).
bool finder_loop_frame(FinderLoop& loop);
// Releases the dialog slot and the screen.
void finder_loop_end(FinderLoop& loop);
// Applies one event to the frame's input; may end the showing.
void finder_handle_event(FinderLoop& loop, const sdl3::SDL_Event& event, FinderFrameInput& input);

// Frames come at most this often when vertical sync does not pace them (1/144 s).
constexpr uint64_t FINDER_MIN_FRAME_NS = 6'944'444;
// A screen that holds still is not drawn again: the loop waits this long for an event before it
// looks at the dialog's answer again.
constexpr int32_t FINDER_IDLE_WAIT_MS = 50;
// How long to wait after a frame that began at frame_start_ns, now being now_ns.
uint64_t finder_pacing_delay_ns(uint64_t frame_start_ns, uint64_t now_ns);

// The whole screen: search, loop until a path is accepted (returned) or the player leaves
// (empty). Gamepads it opened stay open.
std::string finder_screen_run(sdl3::SDL_Window* window, sdl3::SDL_Renderer* renderer, FinderInstall install,
                              const std::string& message, uint32_t pad_glyph_style, const std::string& folder,
                              const FinderFrameHooks& hooks = {});

// Drawing (finder_draw.cpp)
// One frame of the screen after ui_set_viewport; advances its animations by dt seconds.
void finder_screen_draw(FinderScreen& screen, float dt);
// The screen drawn once, settled, over a width x height target, with the given row selected
// (clamped to the rows); the caller presents.
void finder_screen_render_once(int width, int height, const std::vector<std::string>& candidates, int32_t selected,
                               const std::string& message, uint32_t pad_glyph_style, const std::string& folder);
