// Inside the platform layer only: full screen on an X server without a window manager. SDL2 asks
// the window manager (_NET_WM_STATE_FULLSCREEN) for desktop-sized full screen and takes the
// window to be the display's size at once; with no manager to act on the request the window
// keeps its size while the picture is laid out for the display's, and cut off. There the window
// is moved and sized here, as the manager would have done.
#pragma once

struct SDL_Window;

namespace sdl3 {

// Before SDL2 switches full screen on: the window's place and size, to go back to.
void window_x11_remember_windowed(::SDL_Window* window);
// After SDL2 switched full screen on or off, or made the window again for a renderer: on X
// without an EWMH window manager, the window is put over the whole of its display (on), or back
// where it was remembered (off). Nothing elsewhere.
void window_x11_follow_fullscreen(::SDL_Window* window, bool fullscreen);
// The window is gone.
void window_x11_forget(::SDL_Window* window);

}  // namespace sdl3
