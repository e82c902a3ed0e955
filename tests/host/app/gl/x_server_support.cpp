/*
 * Starts a private Xvfb server that picks its own display number, lets the OpenGL tests keep
 * Mesa's libraries mapped, and reads a top-level window's geometry straight from that server. The
 * constructor forks and execs the server, then blocks on a pipe until the server writes its number
 * there. An empty display string tells the test why it cannot run. The destructor stops the server
 * and reaps it.
 */
#include "tests/host/app/gl/x_server.h"

#include <X11/Xlib.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

// An X server on a display number it picks itself (-displayfd).

// Mesa, the X libraries and D-Bus keep allocations for the life of the process. Mesa's libraries
// are kept loaded (below), so that the leak report can name them.
extern "C" const char* __lsan_default_suppressions()
{
    // LeakSanitizer calls this hook at start-up, and each line names a library whose leaked blocks
    // are left out of the report.
    return "leak:libGLX_mesa\nleak:swrast_dri\nleak:libLLVM\nleak:libX11\nleak:libxcb\nleak:libglapi\n"
           "leak:libGLdispatch\nleak:libdrm\nleak:libdbus-1\nleak:libGLX.so\nleak:libGL.so\n";
}

XServer::XServer()
{
    int fds[2];
    if (pipe(fds) != 0) {
        why = "no pipe";
        return;
    }
    pid = fork();
    // In the child, -displayfd makes the server write its display number and a newline onto the
    // pipe's write end. _exit(127) is reached only when exec fails.
    if (pid == 0) {
        close(fds[0]);
        const std::string fd = std::to_string(fds[1]);
        const int null_fd = open("/dev/null", O_WRONLY);
        if (null_fd >= 0) dup2(null_fd, STDERR_FILENO);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent drops its copy of the write end, so a child that dies without writing gives end
    // of file instead of a read that blocks forever.
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // A failed fork also lands here, because the read meets end of file and the number stays
    // empty.
    if (pid < 0 || number.empty()) why = "Xvfb did not start (Debian's xvfb package)";
    else display = ":" + number;
}

XServer::~XServer()
{
    // pid stays -1 when the pipe or the fork failed, so there is no server to stop.
    if (pid <= 0) return;
    kill(pid, SIGTERM);
    waitpid(pid, nullptr, 0);
}

void x_server_keep_mesa_loaded()
{
    // RTLD_NODELETE keeps each library mapped after its last dlclose. The handle is ignored, so a
    // library that is not installed is simply skipped.
    for (const char* library : {"libGLX_mesa.so.0", "libglapi.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
        dlopen(library, RTLD_NOW | RTLD_NODELETE);
}

bool x_server_window_geometry(const std::string& display, const char* title, int& x, int& y, int& w, int& h)
{
    Display* d = XOpenDisplay(display.c_str());
    if (!d) return false;
    Window root = DefaultRootWindow(d), parent = 0, *children = nullptr;
    unsigned count = 0;
    bool found = false;
    // Only the root's direct children are searched. This works without a window manager because
    // nothing reparents the program's window, so x and y are relative to the root.
    if (XQueryTree(d, root, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && !found; i++) {
            char* name = nullptr;
            if (XFetchName(d, children[i], &name) && name && std::strcmp(name, title) == 0) {
                XWindowAttributes a;
                if (XGetWindowAttributes(d, children[i], &a)) {
                    x = a.x, y = a.y, w = a.width, h = a.height;
                    found = true;
                }
            }
            if (name) XFree(name);
        }
        if (children) XFree(children);
    }
    XCloseDisplay(d);
    return found;
}
