// The interface pictures host_main draws while parsing (--menu-shot, --setup-shot): the hook
// that sends each to its own drawing.
#pragma once

struct HostOptions;

// Exit status of the picture named by options.interface_shot.
int interface_shot_run(const HostOptions& options);
