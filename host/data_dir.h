// The per-user data folder: settings, saves and the kept disk copy live there.
#pragma once
#include <string>

// "VQ2_PREF_DIR" with "/" appended when that variable is set and not empty; otherwise the
// per-user folder for maker "tarnwhistle" and title "Velmar Quisk 2" ($XDG_DATA_HOME or
// ~/.local/share, as SDL makes it on Linux), ending in "/". Empty when there is none. A found
// folder is kept for later calls; while none is found every call looks again.
std::string host_data_dir();

// Drops the kept folder so the next call looks again (tests change VQ2_PREF_DIR).
void host_data_dir_forget();
