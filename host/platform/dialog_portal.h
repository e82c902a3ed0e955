// Inside the platform layer only: the desktop portal's file chooser (org.freedesktop.portal.
// FileChooser on the session bus), which the dialogs ask first.
#pragma once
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
};

enum class PortalAnswer {
    unavailable,   // no session bus or no portal answered: ask something else
    chosen,        // paths holds the choice
    cancelled,
    failed,        // the portal answered with an error (error says which)
};

// Blocks until the player answers; call from the dialog's own thread. Without a session bus
// address in the environment nothing is started (no bus is launched for it).
PortalAnswer portal_choose(const PortalRequest& request, std::vector<std::string>& paths, std::string& error);

// A file:// URI's path, percent escapes decoded; empty for any other URI.
std::string portal_uri_path(const std::string& uri);

}  // namespace sdl3
