// Program entry shared by every platform's main: environment, command line, disk candidates,
// then the headless harness or the interactive program.
#pragma once
#include <string>

// Copied from --record and --cheat before either mode starts; both read them after their boot.
extern std::string host_record_dir;
extern bool host_cheat_requested;

// Exit status: 0 after a finished run, 1 when no disk boots or a feature asked for is missing,
// 2 when an option or environment value does not read.
int host_main(int argc, char** argv);
