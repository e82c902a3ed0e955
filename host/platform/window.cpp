/*
 * Carries out the window and display calls on SDL2. Each window handle is the SDL2 window pointer
 * itself, cast back by inner, and a call on a null window fails through no_window with an error
 * set. Full screen uses SDL2's desktop kind; around each switch, the X11 helpers remember the
 * windowed rectangle and follow the change themselves. Display ids are SDL2's display indices plus
 * one.
 */
#include "host/platform/window.h"

#include <SDL.h>

#include "host/platform/window_x11.h"

namespace sdl3 {

namespace {

::SDL_Window* inner(SDL_Window* w) { return reinterpret_cast<::SDL_Window*>(w); }

bool no_window()
{
    ::SDL_SetError("no window");
    return false;
}

}  // namespace

bool SDL_SetWindowFullscreen(SDL_Window* window, bool fullscreen)
{
    if (!window) return no_window();
    // The rectangle is saved before the switch, while the window still has it.
    if (fullscreen) window_x11_remember_windowed(inner(window));
    // SDL2 returns nonzero on failure and leaves its error in place.
    if (::SDL_SetWindowFullscreen(inner(window), fullscreen ? ::SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) return false;
    window_x11_follow_fullscreen(inner(window), fullscreen);
    return true;
}

bool SDL_GetWindowSize(SDL_Window* window, int* w, int* h)
{
    if (!window) return no_window();
    ::SDL_GetWindowSize(inner(window), w, h);
    return true;
}

bool SDL_GetWindowSizeInPixels(SDL_Window* window, int* w, int* h)
{
    if (!window) return no_window();
    ::SDL_GetWindowSizeInPixels(inner(window), w, h);
    return true;
}

SDL_WindowFlags SDL_GetWindowFlags(SDL_Window* window)
{
    if (!window) return 0;
    Uint32 f = ::SDL_GetWindowFlags(inner(window));
    // SDL2's desktop full screen carries its own bit beside SDL_WINDOW_FULLSCREEN.
    SDL_WindowFlags out = f & ~Uint32(::SDL_WINDOW_FULLSCREEN_DESKTOP);
    // The mask clears both of SDL2's full-screen bits, the plain one and the desktop one. The
    // plain bit then comes back as SDL3's SDL_WINDOW_FULLSCREEN, and other bits pass through as
    // SDL2 numbers them.
    if (f & ::SDL_WINDOW_FULLSCREEN) out |= SDL_WINDOW_FULLSCREEN;
    return out;
}

// SDL2 numbers its displays from 0; SDL3's ids start at 1.
SDL_DisplayID SDL_GetPrimaryDisplay()
{
    // Index 0 becomes id 1 whenever SDL2 sees any display.
    return ::SDL_GetNumVideoDisplays() > 0 ? 1 : 0;
}

bool SDL_GetDisplayUsableBounds(SDL_DisplayID display, SDL_Rect* rect)
{
    // Id 0 names no display.
    if (display == 0 || !rect) {
        ::SDL_SetError("no such display");
        return false;
    }
    ::SDL_Rect r;
    // For example, id 2 asks SDL2 for display index 1.
    if (::SDL_GetDisplayUsableBounds(int(display) - 1, &r) != 0) return false;
    *rect = {r.x, r.y, r.w, r.h};
    return true;
}

}  // namespace sdl3
