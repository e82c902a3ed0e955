// The tests of this folder run the program on an X server of their own (Xvfb, on a display number
// it picks), drawn with the renderer SDL picks there: OpenGL on Mesa's llvmpipe.
#pragma once
#include <sys/types.h>

#include <string>

struct XServer {
    pid_t pid = -1;
    std::string display;   // ":N", empty when it did not start
    std::string why;
    XServer();
    ~XServer();
};

// Mesa's libraries stay mapped after SDL lets them go, so that a leak report can name them (the
// leaks they keep for the process's life are suppressed by name).
void x_server_keep_mesa_loaded();

// The geometry of the top-level window titled title on the display, as the X server has it;
// false when there is no such window.
bool x_server_window_geometry(const std::string& display, const char* title, int& x, int& y, int& w, int& h);
