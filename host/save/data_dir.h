// The per-user data folder: settings, saves and the kept disk copy live there.
#pragma once
#include <string>

// "VQ2_PREF_DIR" with "/" appended when that variable is set and not empty; otherwise the
// per-user folder for maker "tarnwhistle" and title "Velmar Quisk 2" ($XDG_DATA_HOME or
// ~/.local/share, as SDL names it on Linux), ending in "/". Empty when there is none. A found
// folder is kept for later calls; while none is found every call looks again. Naming the folder
// does not create it: see host_data_dir_prepare.
std::string host_data_dir();

// Called before a file is written at path: when path lies in the data folder, that folder is
// created (with its parents) if missing, so that only a run that writes there makes it; a folder
// named by "VQ2_PREF_DIR" as well as the default one. True unless creating the folder failed
// (error then says why).
bool host_data_dir_prepare(const std::string& path, std::string& error);
bool host_data_dir_prepare(const std::string& path);

// Drops the kept folder so the next call looks again (tests change VQ2_PREF_DIR).
void host_data_dir_forget();
