// Inside the platform layer only: the desktop portal's file chooser (org.freedesktop.portal.
// FileChooser on the session bus), which the dialogs ask first, and the end of every dialog still
// open when the program ends.
#pragma once
#include <atomic>
#include <string>
#include <vector>

namespace sdl3 {

struct PortalFilter {
    std::string name;
    std::vector<std::string> globs;   // "*.adf", "*.ADF", ...; "*" for every file
};

struct PortalRequest {
    std::string title;
    bool directory = false;
    bool allow_many = false;
    std::string current_folder;        // empty: the portal's own choice
    std::vector<PortalFilter> filters;
    const std::atomic<bool>* stop = nullptr;   // set: close the dialog and answer cancelled
};

enum class PortalAnswer {
    unavailable,   // no session bus or no portal answered: ask something else
    chosen,        // paths holds the choice
    cancelled,
    failed,        // the portal answered with an error (error says which)
};

// Blocks until the player answers or request.stop is set (looked at ten times a second; the
// portal is then asked to close the dialog); call from the dialog's own thread. Without a session bus
// address in the environment nothing is started (no bus is launched for it).
PortalAnswer portal_choose(const PortalRequest& request, std::vector<std::string>& paths, std::string& error);

// Ends the dialogs still open (SDL_Quit calls it): zenity is killed (it ignores SIGTERM), the
// portal is asked to close its dialog, each answers its callback as cancelled; waits for them up
// to 400 ms. Dialogs shown afterwards run as usual.
void dialog_end_all();

// A file:// URI's path, percent escapes decoded; empty for any other URI.
std::string portal_uri_path(const std::string& uri);

}  // namespace sdl3
