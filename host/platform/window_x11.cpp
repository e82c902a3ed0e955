/*
 * Makes full screen work on X11 when no EWMH window manager is running, by moving and resizing the
 * window directly. window_x11_remember_windowed records a window's position and size in
 * platform_state.windowed before it goes full screen, keeping one entry per window.
 * window_x11_follow_fullscreen then either covers the display's bounds or returns the window to
 * its recorded rectangle. Other video systems, and X servers with such a manager, are left to
 * SDL2.
 */
#include "host/platform/window_x11.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>
#include <vector>
#include "host/platform/platform_state.h"
// Xlib last: its macros (None, Bool, Status) would reach the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace sdl3 {

namespace {

// An EWMH window manager names its check window on the root (_NET_SUPPORTING_WM_CHECK); only
// such a manager acts on _NET_WM_STATE_FULLSCREEN.
bool window_manager_running(Display* display, int screen)
{
    // With only_if_exists set to True, an atom no client has made comes back as None, meaning no
    // manager announced itself.
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return false;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // This reads one item from the root window; only a WINDOW-typed property with exactly one item
    // counts.
    const int status = XGetWindowProperty(display, RootWindow(display, screen), check, 0, 1, False, XA_WINDOW, &type,
                                          &format, &count, &after, &data);
    const bool running = status == Success && type == XA_WINDOW && count == 1;
    // The returned data belongs to the caller and is freed whenever it is set, whatever the
    // status.
    if (data) XFree(data);
    return running;
}

}  // namespace

void window_x11_remember_windowed(::SDL_Window* window)
{
    // A window already in full screen keeps its earlier entry, so the saved rectangle stays the
    // windowed one.
    if (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) return;
    SDL_Rect rect{};
    SDL_GetWindowPosition(window, &rect.x, &rect.y);
    SDL_GetWindowSize(window, &rect.w, &rect.h);
    // Dropping any old entry first keeps at most one entry per window.
    window_x11_forget(window);
    platform_state.windowed.push_back({window, rect});
}

void window_x11_forget(::SDL_Window* window)
{
    std::erase_if(platform_state.windowed, [window](const Windowed& w) { return w.window == window; });
}

void window_x11_follow_fullscreen(::SDL_Window* window, bool fullscreen)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    // Only SDL2 on X11 gives an X display and window to move.
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    Display* display = info.info.x11.display;
    if (window_manager_running(display, DefaultScreen(display))) return;
    SDL_Rect to{};
    if (fullscreen) {
        // The whole display's bounds, not its usable part; a failed lookup leaves the window where
        // SDL2 put it.
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &to) != 0) return;
    } else {
        const std::vector<Windowed>& list = platform_state.windowed;
        auto it = std::find_if(list.begin(), list.end(), [window](const Windowed& w) { return w.window == window; });
        // With no recorded entry there is nothing to restore, so the window stays put.
        if (it == list.end()) return;
        to = it->rect;
    }
    // Guards against an empty rectangle from either source.
    if (to.w <= 0 || to.h <= 0) return;
    XMoveResizeWindow(display, info.info.x11.window, to.x, to.y, unsigned(to.w), unsigned(to.h));
    if (fullscreen) XRaiseWindow(display, info.info.x11.window);
    // XSync sends the requests and waits until the server has processed them.
    XSync(display, False);
}

}  // namespace sdl3
