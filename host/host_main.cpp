#include "host/host_main.h"

#include <cstdio>

#include "chipset/audio.h"
#include "chipset/bus.h"
#include "host/game/boot.h"
#include "host/game/game_drive.h"
#include "host/cmdline.h"
#include "host/harness.h"
#include "host/tools/trace.h"
#include "host/tools/watch.h"

// The hooks record the program above the core fills before host_main.
HostAppHooks host_app_hooks;

namespace {

// A build of the core without the application layer (host/app/) has none of its hooks: the
// options that need them answer with one line instead of running without them.
const char* host_missing_feature(const HostOptions& o)
{
    if (!host_app_hooks.interface_shot) {
        if (o.interface_shot == InterfaceShot::setup) return "--setup-shot";
        if (o.interface_shot == InterfaceShot::menu) return "--menu-shot";
    }
    if (!o.picture_shots.empty() && !host_app_hooks.picture_shots) return "--picture-shot";
    return nullptr;
}

}  // namespace

int host_main(int argc, char** argv)
{
    audio_static_init();
    boot_use_game_images();
    HostOptions options;
    std::string error;
    if (!host_read_environment(options, error) || !host_parse_options(argc, argv, options, error)) {
        std::fprintf(stderr, "vq2: %s\n", error.c_str());
        return 2;
    }
    if (const char* feature = host_missing_feature(options)) {
        std::fprintf(stderr, "vq2: %s needs the application layer, which this build leaves out\n", feature);
        return 1;
    }
    watch_word(options.watch_address);
    if (options.audio) audio_configure(*options.audio);
    // Every run sets the trace, so that one run's trace is never armed in the next (tests run
    // the entry many times in one process).
    trace_configure(options.trace ? options.trace_frame : -1, options.trace_dir);
    host_game.host_record_dir = options.record_dir;
    host_game.host_cheat_requested = options.cheat;

    // The interface pictures need neither a disk nor a window.
    if (options.interface_shot != InterfaceShot::none) return host_app_hooks.interface_shot(options);
    if (options.headless == 0) {
        if (host_app_hooks.run_interactive) {
            harness_wide_columns(options);
            return host_app_hooks.run_interactive(options);
        }
        std::fprintf(stderr, "vq2: this build leaves out the application layer and its window: "
                             "run with --headless N\n");
        return 1;
    }
    std::string message;
    if (!harness_boot(host_disk_candidates(options), !options.adf.empty(), message)) {
        std::fprintf(stderr, "%s\n", message.c_str());
        return 1;
    }
    return harness_run(options);
}
