// Program entry shared by every platform's main: environment, command line, disk candidates,
// then the headless harness or the interactive program.
#pragma once
#include <string>

struct HostOptions;

// The program above the core (host/app/) installs these before calling host_main; a build of the
// core alone (its tests) leaves them null, and the options that need them end with a message.
struct HostAppHooks {
    int (*run_interactive)(const HostOptions& options);   // window and main loop; exit status
    int (*interface_shot)(const HostOptions& options);    // --menu-shot or --setup-shot; status
    // --picture-shot, after the headless run: false with a message when a shot is not written.
    bool (*picture_shots)(const HostOptions& options, std::string& error);
};
extern HostAppHooks host_app_hooks;

// Exit status: 0 after a finished run, 1 when no disk boots, a feature asked for is missing or a
// headless run could not load, save or record as asked, 2 when an option or environment value
// does not read.
int host_main(int argc, char** argv);
