// The "Find your disk" screen's rows, layout, input and frame loop.
#include "ui/finder.h"

#include <algorithm>
#include <cstdlib>

#include "host/platform/dialog.h"
#include "host/platform/filesystem.h"
#include "host/platform/timer.h"
#include "ui/finder_search.h"
#include "ui/render.h"

using namespace sdl3;

// Shared with SDL's dialog thread, which may answer after the screen has ended.
FinderDialogResult finder_dialog_result;
// Guards finder_dialog_result. The dialog callback takes it on SDL's thread, so any loop code that
// reads or writes the result must hold it too.
std::mutex finder_dialog_mutex;

namespace {

// Row layout: design units.
constexpr float FIRST_TOP_AFTER_HEADING = 454, FIRST_TOP = 414;
// Found rows leave a gap of 8 (94 - 86), and the other rows leave 8 as well (80 - 72).
constexpr float FOUND_HEIGHT = 86, FOUND_STEP = 94, ROW_HEIGHT = 72, ROW_STEP = 80, AFTER_FOUND_GAP = 20;
// Compact rows leave a gap of 4 (60 - 56).
constexpr float COMPACT_HEIGHT = 56, COMPACT_STEP = 60;   // fixed rows below a scrolled list
constexpr float ROW_MARGIN = 96;   // the hit band: 24 wider each side than the drawn rows
// Used by finder_design_point to centre the 1080-unit design height in the output.
constexpr float DESIGN_HEIGHT = 1080;

// A stick pushed beyond this either way is held (out of 32767).
constexpr int STICK_DEAD_ZONE = 20000;
// The test path is tried in the first frame more than this after the screen appeared.
constexpr uint64_t TEST_DROP_DELAY_NS = 800'000'000;
// Caps the dt handed to the drawing, so a long stall, such as an open dialog, moves the animations
// on by at most 0.1 s.
constexpr float MAX_FRAME_SECONDS = 0.1f;

// Extensions are separated by semicolons. The count of 2 passed to SDL_ShowOpenFileDialog must
// match this array.
const SDL_DialogFileFilter image_filters[] = {{"Amiga disk images", "adf;adz;zip"}, {"All files", "*"}};

// Empties the result while the count of showings carries on; finder_dialog_mutex held.
void clear_dialog_result()
{
    // Keeping showings lets each new showing number keep rising. The fresh struct sets showing
    // back to 0, so callbacks that arrive while no showing runs are dropped.
    const uintptr_t showings = finder_dialog_result.showings;
    finder_dialog_result = FinderDialogResult{};
    finder_dialog_result.showings = showings;
}

void end_showing(FinderLoop& loop, const std::string& path)
{
    // Every caller checks loop.ended after this and stops the frame.
    loop.ended = true;
    loop.result = path;
}

void try_path(FinderLoop& loop, const std::string& path)
{
    // On refusal, finder_try_install has already written the message, and the showing goes on.
    if (finder_try_install(loop.install, loop.screen, path)) end_showing(loop, path);
}

// Window point to render coordinates to design units. The output height supplies the vertical
// letterbox offset.
int hit_row_at(const FinderLoop& loop, float window_x, float window_y)
{
    float x = 0, y = 0;
    int w = 0, h = 0;
    SDL_RenderCoordinatesFromWindow(loop.renderer, window_x, window_y, &x, &y);
    SDL_GetRenderOutputSize(loop.renderer, &w, &h);
    const SDL_FPoint p = finder_design_point(x, y, ui_scale(), h);
    return finder_hit_row(loop.screen, p.x, p.y, ui_design_width());
}

void confirm_row(FinderLoop& loop)
{
    // selected is clamped to the rows in finder_loop_frame before this is called.
    const DiskListItem& item = loop.screen.items[size_t(loop.screen.selected)];
    // The showing number travels as the dialog's user data, so finder_dialog_callback can drop
    // answers meant for another showing.
    void* showing = reinterpret_cast<void*>(loop.showing);
    switch (item.type) {
    case found_disk: try_path(loop, item.path); break;
    case choose_image:
        // Opens in the user's downloads folder with a single selection (false). The answer arrives
        // later through finder_dialog_result.
        SDL_ShowOpenFileDialog(finder_dialog_callback, showing, loop.window, image_filters, 2,
                               SDL_GetUserFolder(SDL_FOLDER_DOWNLOADS), false);
        break;
    case choose_folder: SDL_ShowOpenFolderDialog(finder_dialog_callback, showing, loop.window, nullptr, false); break;
    // An empty result means the player left.
    case quit_program: end_showing(loop, ""); break;
    }
}

// The dialog slot's news for this showing: a chosen path is tried, a failed dialog explained.
void take_dialog_result(FinderLoop& loop)
{
    // Values are copied under the lock and acted on after it is released, so the install runs
    // without holding the mutex the dialog thread needs.
    std::string path, error;
    bool has_path = false, has_error = false;
    {
        std::lock_guard<std::mutex> lock(finder_dialog_mutex);
        if (finder_dialog_result.ready) {
            path = finder_dialog_result.path;
            finder_dialog_result.ready = false;
            has_path = true;
        }
        if (finder_dialog_result.error_ready) {
            error = finder_dialog_result.error;
            finder_dialog_result.error_ready = false;
            has_error = true;
        }
    }
    // The error is set before the path is tried, so a refused path that came in the same frame
    // replaces it with its own message.
    if (has_error) loop.screen.message = error + ": drop the disk image on this window instead";
    // An empty path is ignored.
    if (has_path && !path.empty()) try_path(loop, path);
}

}  // namespace

// Rows

void finder_build_items(FinderScreen& screen, const std::vector<std::string>& candidates)
{
    // Rebuilt from scratch on each call.
    screen.items.clear();
    const std::string home = finder_home_dir();
    for (const std::string& path : candidates) {
        // Either separator counts. A path with none gets an empty folder, and so an empty
        // subtitle.
        const size_t cut = path.find_last_of("/\\");
        const std::string folder = cut == std::string::npos ? "" : path.substr(0, cut);
        // Under the home folder: the home folder itself or a folder inside it, not one that
        // only begins with its name (/home/pat under /home/p).
        const bool under_home = !home.empty() && folder.compare(0, home.size(), home) == 0 &&
                                (folder.size() == home.size() || folder[home.size()] == '/' || folder[home.size()] == '\\');
        // With home /home/pat, the folder /home/pat/games gives "~/games", and the folder
        // /home/pat alone gives "~".
        const std::string subtitle = under_home ? "~" + folder.substr(home.size()) : folder;
        screen.items.push_back({FINDER_ICON_FOUND, finder_file_name(path), subtitle, found_disk, path});
    }
    // The three fixed rows are always appended in this order, so items is never empty.
    screen.items.push_back({FINDER_ICON_IMAGE, "Choose a disk image\u2026", "", choose_image, ""});
    screen.items.push_back({FINDER_ICON_FOLDER, "Choose a WHDLoad folder\u2026", "", choose_folder, ""});
    screen.items.push_back({FINDER_ICON_QUIT, "Quit", "", quit_program, ""});
}

void finder_screen_free(FinderScreen& screen) { screen = FinderScreen{}; }

// Layout

namespace {

int32_t found_count(const std::vector<DiskListItem>& items)
{
    return int32_t(std::count_if(items.begin(), items.end(), [](const DiskListItem& i) { return i.type == found_disk; }));
}

// The rows as they come, each below the last.
std::vector<FinderRowBox> natural_layout(const std::vector<DiskListItem>& items)
{
    std::vector<FinderRowBox> boxes;
    // The first top is 454 when the list opens with a found row, leaving room for its heading,
    // else 414.
    float top = !items.empty() && items[0].type == found_disk ? FIRST_TOP_AFTER_HEADING : FIRST_TOP;
    for (size_t i = 0; i < items.size(); i++) {
        const bool found = items[i].type == found_disk;
        boxes.push_back({top, found ? FOUND_HEIGHT : ROW_HEIGHT, true});
        top += found ? FOUND_STEP : ROW_STEP;
        // The extra gap falls only where found rows give way to fixed ones. One found row gives
        // tops 454, 568, 648 and 728 with the last bottom at 800, which fits. Two give 454, 548,
        // 662, 742 and 822 with the last bottom at 894, so the list scrolls.
        if (found && i + 1 < items.size() && items[i + 1].type != found_disk) top += AFTER_FOUND_GAP;
    }
    return boxes;
}

bool fits(const std::vector<FinderRowBox>& boxes)
{
    // An empty list counts as fitting.
    return boxes.empty() || boxes.back().top + boxes.back().height <= FINDER_LIST_BOTTOM;
}

// The compact fixed rows end the list at its bottom.
float compact_fixed_top(int32_t fixed_rows)
{
    // With 3 fixed rows: 832 - 180 + 4 = 656, so the rows stand at 656, 716 and 776, and the last
    // ends exactly at 832.
    return FINDER_LIST_BOTTOM - COMPACT_STEP * float(fixed_rows) + (COMPACT_STEP - COMPACT_HEIGHT);
}

}  // namespace

int32_t finder_found_shown(const std::vector<DiskListItem>& items)
{
    const int32_t found = found_count(items);
    // No found rows gives 0. A natural layout that fits shows them all.
    if (found == 0 || fits(natural_layout(items))) return found;
    // The space from the first found top to the fixed rows, less the after-found gap, plus one row
    // gap, because the last row needs no gap after it. With 3 fixed rows: 656 - 20 - 454 + 8 =
    // 190, and 190 / 94 gives 2 rows.
    const float room = compact_fixed_top(int32_t(items.size()) - found) - AFTER_FOUND_GAP - FIRST_TOP_AFTER_HEADING +
                       (FOUND_STEP - FOUND_HEIGHT);
    // At least one found row is shown, however little room there is.
    return std::clamp(int32_t(room / FOUND_STEP), 1, found);
}

std::vector<FinderRowBox> finder_row_layout(const FinderScreen& screen)
{
    std::vector<FinderRowBox> boxes = natural_layout(screen.items);
    if (fits(boxes)) return boxes;
    const int32_t found = found_count(screen.items), shown = finder_found_shown(screen.items);
    // Clamped again here because screen.scroll may be out of date with the current rows.
    const int32_t scroll = std::clamp(screen.scroll, 0, found - shown);
    const float fixed_top = compact_fixed_top(int32_t(boxes.size()) - found);
    for (int32_t i = 0; i < int32_t(boxes.size()); i++) {
        if (i < found) {
            const int32_t k = i - scroll;
            // k counts slots from the top of the list. Rows outside the window keep a top but are
            // marked not shown.
            boxes[size_t(i)] = {FIRST_TOP_AFTER_HEADING + FOUND_STEP * float(k), FOUND_HEIGHT, k >= 0 && k < shown};
        } else {
            boxes[size_t(i)] = {fixed_top + COMPACT_STEP * float(i - found), COMPACT_HEIGHT, true};
        }
    }
    return boxes;
}

// A selected fixed row leaves scroll alone apart from the clamp. With shown 2, scroll 0 and
// selected 3, scroll becomes 2.
void finder_keep_in_view(FinderScreen& screen)
{
    const int32_t found = found_count(screen.items), shown = finder_found_shown(screen.items);
    if (screen.selected < found) {
        if (screen.selected < screen.scroll) screen.scroll = screen.selected;
        if (screen.selected >= screen.scroll + shown) screen.scroll = screen.selected - shown + 1;
    }
    // When every found row is shown, found - shown is 0, so scroll is forced to 0.
    screen.scroll = std::clamp(screen.scroll, 0, found - shown);
}

void finder_scroll_by(FinderScreen& screen, int32_t delta)
{
    const int32_t found = found_count(screen.items), shown = finder_found_shown(screen.items);
    screen.scroll = std::clamp(screen.scroll + delta, 0, found - shown);
    // Only a selected found row is pulled into the window. A selected fixed row stays where it is.
    if (screen.selected < found) screen.selected = std::clamp(screen.selected, screen.scroll, screen.scroll + shown - 1);
}

FinderScrollBar finder_scroll_bar(const FinderScreen& screen)
{
    const int32_t found = found_count(screen.items), shown = finder_found_shown(screen.items);
    // The all-zero bar stands for no bar.
    if (shown >= found) return {};
    const int32_t scroll = std::clamp(screen.scroll, 0, found - shown);
    // The track runs from the first shown top to the last shown bottom: with 2 shown, 94 × 2 - 8 =
    // 180.
    const float height = FOUND_STEP * float(shown) - (FOUND_STEP - FOUND_HEIGHT);
    // With 5 found, 2 shown and scroll 1: the thumb top is 454 + 180 × 1 / 5 = 490, and its height
    // is 180 × 2 / 5 = 72.
    return {FIRST_TOP_AFTER_HEADING, height, FIRST_TOP_AFTER_HEADING + height * float(scroll) / float(found),
            height * float(shown) / float(found)};
}

int finder_hit_row(const FinderScreen& screen, float x, float y, float design_width)
{
    // Written as a negation, so a NaN coordinate also misses.
    if (!(x > ROW_MARGIN && x < design_width - ROW_MARGIN)) return -1;
    const std::vector<FinderRowBox> boxes = finder_row_layout(screen);
    for (size_t i = 0; i < boxes.size(); i++)
        if (boxes[i].shown && y >= boxes[i].top && y < boxes[i].top + boxes[i].height) return int(i);
    return -1;
}

SDL_FPoint finder_design_point(float x, float y, float scale, int output_height)
{
    // Only y is offset. For example, output 1200 high at scale 1 gives an offset of 60, so output
    // y 60 becomes design y 0.
    return {x / scale, (y - (float(output_height) - DESIGN_HEIGHT * scale) / 2) / scale};
}

// Attempts and the dialogs

bool finder_try_install(const FinderInstall& install, FinderScreen& screen, const std::string& path)
{
    std::string error;
    if (install(path, error)) return true;
    // The message names the file, not its full path.
    screen.message = finder_file_name(path) + ": " + error;
    return false;
}

void finder_dialog_callback(void* userdata, const char* const* filelist, int filter)
{
    // SDL_GetError is read before taking the lock. A null filelist means the dialog failed, while
    // a list whose first entry is null means a cancel, which keeps nothing.
    const char* error = filelist ? nullptr : SDL_GetError();
    std::lock_guard<std::mutex> lock(finder_dialog_mutex);
    // Drops answers when no showing runs, or when the user data carries another showing's number.
    if (finder_dialog_result.showing == 0 || reinterpret_cast<uintptr_t>(userdata) != finder_dialog_result.showing)
        return;
    if (filelist && filelist[0]) {
        finder_dialog_result.path = filelist[0];
        finder_dialog_result.ready = true;
    } else if (!filelist) {
        // Falls back to a fixed text when SDL gives no reason.
        finder_dialog_result.error = error && *error ? error : "the file dialog failed";
        finder_dialog_result.error_ready = true;
    }
}

// The loop

void finder_loop_start(FinderLoop& loop, SDL_Window* window, SDL_Renderer* renderer, FinderInstall install,
                       const std::vector<std::string>& candidates, const std::string& message,
                       uint32_t pad_glyph_style, const std::string& folder)
{
    loop = FinderLoop{};
    loop.window = window;
    loop.renderer = renderer;
    loop.install = std::move(install);
    loop.screen.message = message;
    loop.screen.folder = folder;
    loop.screen.pad_glyph_style = pad_glyph_style;
    finder_build_items(loop.screen, candidates);
    {
        std::lock_guard<std::mutex> lock(finder_dialog_mutex);
        clear_dialog_result();
        // The counter rises under the lock, so the first showing is numbered 1 and no showing gets
        // 0, the value that means none.
        finder_dialog_result.showing = loop.showing = ++finder_dialog_result.showings;
    }
    // Equal start and previous times make the first frame's dt about 0.
    loop.start_ns = loop.previous_ns = SDL_GetTicksNS();
#ifdef VQ2_TEST_HOOKS
    // Test builds only: a path tried as if dropped on the window.
    if (const char* path = std::getenv("VQ2_TEST_DROP")) {
        loop.test_path = path;
        loop.test_pending = true;
    }
#endif
    // The hit test of the first frame's events needs the design space.
    int w = 0, h = 0;
    // hit_row_at depends on ui_scale, so the viewport is set before the first frame's events are
    // handled.
    if (SDL_GetRenderOutputSize(renderer, &w, &h)) ui_set_viewport(w, h);
}

void finder_loop_end(FinderLoop& loop)
{
    {
        std::lock_guard<std::mutex> lock(finder_dialog_mutex);
        // Setting showing back to 0 makes the callback drop any dialog answer that arrives later.
        clear_dialog_result();
    }
    finder_screen_free(loop.screen);
    ui_layer_forget(loop.layer);
}

void finder_handle_event(FinderLoop& loop, const SDL_Event& event, FinderFrameInput& input)
{
    FinderScreen& screen = loop.screen;
    switch (event.type) {
    case SDL_EVENT_QUIT: end_showing(loop, ""); break;
    case SDL_EVENT_KEY_DOWN: {
        // Any key switches the hint row to key caps.
        screen.pad_input = false;
        const SDL_Scancode key = event.key.scancode;
        // Key repeats move the selection, but confirm and back need a fresh press. A later event
        // in the same frame overwrites an earlier move or action.
        if (key == SDL_SCANCODE_UP) input.move = -1;
        else if (key == SDL_SCANCODE_DOWN) input.move = 1;
        else if ((key == SDL_SCANCODE_RETURN || key == SDL_SCANCODE_SPACE) && !event.key.repeat) input.action = FinderFrameInput::confirm;
        else if ((key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK) && !event.key.repeat) input.action = FinderFrameInput::back;
        break;
    }
    case SDL_EVENT_MOUSE_MOTION: {
        const int row = hit_row_at(loop, event.motion.x, event.motion.y);
        if (row >= 0) screen.selected = row;
        break;
    }
    case SDL_EVENT_MOUSE_BUTTON_DOWN: {
        const int row = hit_row_at(loop, event.button.x, event.button.y);
        if (row >= 0) {
            screen.selected = row;
            input.action = FinderFrameInput::confirm;
        }
        break;
    }
    case SDL_EVENT_MOUSE_WHEEL: {
        // A notch away from the user shows earlier rows; the row under the pointer is then
        // selected, as a move of the pointer would.
        loop.wheel += event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
        const int notches = int(loop.wheel);
        loop.wheel -= float(notches);
        if (notches == 0) break;
        // A positive notch count scrolls by a negative amount, toward earlier rows.
        finder_scroll_by(screen, -notches);
        const int row = hit_row_at(loop, event.wheel.mouse_x, event.wheel.mouse_y);
        if (row >= 0) screen.selected = row;
        break;
    }
    case SDL_EVENT_GAMEPAD_AXIS_MOTION:
        // A stick push only makes its pad the active one. Movement is read by polling the active
        // pad later in finder_loop_frame.
        if (event.gaxis.value > STICK_DEAD_ZONE || event.gaxis.value < -STICK_DEAD_ZONE)
            if (SDL_Gamepad* pad = SDL_GetGamepadFromID(event.gaxis.which)) loop.gamepad = pad;
        break;
    case SDL_EVENT_GAMEPAD_BUTTON_DOWN:
        screen.pad_input = true;
        if (SDL_Gamepad* pad = SDL_GetGamepadFromID(event.gbutton.which)) loop.gamepad = pad;
        if (event.gbutton.button == SDL_GAMEPAD_BUTTON_SOUTH) input.action = FinderFrameInput::confirm;
        else if (event.gbutton.button == SDL_GAMEPAD_BUTTON_EAST) input.action = FinderFrameInput::back;
        else if (event.gbutton.button == SDL_GAMEPAD_BUTTON_DPAD_UP) input.move = -1;
        else if (event.gbutton.button == SDL_GAMEPAD_BUTTON_DPAD_DOWN) input.move = 1;
        break;
    case SDL_EVENT_GAMEPAD_ADDED:
        // Every added pad is opened; it becomes the active one only if there is none yet.
        if (SDL_Gamepad* pad = SDL_OpenGamepad(event.gdevice.which))
            if (!loop.gamepad) loop.gamepad = pad;
        break;
    case SDL_EVENT_GAMEPAD_REMOVED:
        if (SDL_Gamepad* pad = SDL_GetGamepadFromID(event.gdevice.which)) {
            SDL_CloseGamepad(pad);
            if (pad == loop.gamepad) loop.gamepad = nullptr;
        }
        break;
    case SDL_EVENT_DROP_FILE:
        // An empty drop is ignored.
        if (event.drop.data && *event.drop.data) try_path(loop, event.drop.data);
        break;
    default: break;
    }
}

uint64_t finder_pacing_delay_ns(uint64_t frame_start_ns, uint64_t now_ns)
{
    // Unsigned: now_ns is expected to be at or after frame_start_ns. A frame that took 2 ms leaves
    // about 4.94 ms to wait.
    const uint64_t spent = now_ns - frame_start_ns;
    return spent >= FINDER_MIN_FRAME_NS ? 0 : FINDER_MIN_FRAME_NS - spent;
}

bool finder_loop_frame(FinderLoop& loop)
{
    FinderScreen& screen = loop.screen;
    // The host's hook returning false ends the showing, as leaving does.
    if (loop.hooks.frame_start && !loop.hooks.frame_start()) end_showing(loop, "");
    if (loop.ended) return false;
    if (loop.test_pending && SDL_GetTicksNS() - loop.start_ns > TEST_DROP_DELAY_NS) {
        loop.test_pending = false;
        try_path(loop, loop.test_path);
        if (loop.ended) return false;
    }
    FinderFrameInput input;
    SDL_Event event;
    int events = 0;
    // Polling stops once the showing ends, leaving later events in the queue.
    while (!loop.ended && SDL_PollEvent(&event)) {
        finder_handle_event(loop, event, input);
        events++;
    }
    if (loop.ended) return false;

    if (loop.gamepad) {
        const int value = SDL_GetGamepadAxis(loop.gamepad, SDL_GAMEPAD_AXIS_LEFTY);
        const bool held = value > STICK_DEAD_ZONE || value < -STICK_DEAD_ZONE;
        // Edge-triggered: one move per push past the dead zone, with a negative value meaning up.
        if (held && !loop.stick_held) input.move = value < 0 ? -1 : 1;
        loop.stick_held = held;
    }
    // items always holds at least the three fixed rows, so the upper bound is never negative.
    screen.selected = std::clamp(screen.selected + input.move, 0, int(screen.items.size()) - 1);
    // Only one action applies per frame, as each event overwrites the previous one.
    if (input.action == FinderFrameInput::back) end_showing(loop, "");
    else if (input.action == FinderFrameInput::confirm) confirm_row(loop);
    if (loop.ended) return false;
    take_dialog_result(loop);
    if (loop.ended) return false;

    const uint64_t now = SDL_GetTicksNS();
    int w = 0, h = 0;
    SDL_GetRenderOutputSize(loop.renderer, &w, &h);
    // Set every frame so a resize takes effect.
    ui_set_viewport(w, h);
    // Recorded first: when no event came (a window uncovered or resized sends one) and the
    // screen is drawn as it was, nothing is drawn and the loop sleeps until an event or the
    // dialog's next look.
    ui_layer_begin(loop.layer);
    finder_screen_draw(screen, std::min(float(double(now - loop.previous_ns) / 1e9), MAX_FRAME_SECONDS));
    loop.previous_ns = now;
    const bool wanted = loop.hooks.picture_wanted && loop.hooks.picture_wanted();
    if (events == 0 && !wanted && ui_layer_unchanged(loop.layer)) {
        ui_layer_cancel(loop.layer);
        // Returns without presenting. The wait ends on an event or after 50 ms, and the next frame
        // looks at the dialog's answer again.
        SDL_WaitEventTimeout(nullptr, FINDER_IDLE_WAIT_MS);
        return true;
    }
    // The previous frame is cleared to black before the recorded layer is replayed onto it.
    SDL_SetRenderDrawColor(loop.renderer, 0, 0, 0, 255);
    SDL_RenderClear(loop.renderer);
    ui_layer_end(loop.layer);
    // The hook sees the finished frame before it is presented.
    if (loop.hooks.drawn) loop.hooks.drawn(loop.renderer);
    SDL_RenderPresent(loop.renderer);
    // Vertical sync paces the loop where it works; without it, this keeps a core free (whole
    // milliseconds: a shorter wait would spin).
    SDL_Delay(uint32_t(finder_pacing_delay_ns(now, SDL_GetTicksNS()) / 1'000'000));
    return true;
}

std::string finder_screen_run(SDL_Window* window, SDL_Renderer* renderer, FinderInstall install,
                              const std::string& message, uint32_t pad_glyph_style, const std::string& folder,
                              const FinderFrameHooks& hooks)
{
    const std::vector<std::string> candidates = finder_find_candidates(finder_accept_candidate);
    FinderLoop loop;
    finder_loop_start(loop, window, renderer, std::move(install), candidates, message, pad_glyph_style, folder);
    loop.hooks = hooks;
    while (finder_loop_frame(loop)) {
    }
    // The answer is copied out before finder_loop_end releases the showing.
    const std::string result = loop.result;
    finder_loop_end(loop);
    return result;
}
