/*
 * Names the per-user data folder from the environment and creates it only when a file is about to
 * be written inside it. The name found is cached in host_data_dir_cache until host_data_dir_forget
 * clears it.
 */
#include "host/save/data_dir.h"

#include "host/save/file_read.h"
#include "host/tools/printable.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace {

// The folder, worked out once per process (tests forget it); nothing else of this file is kept.
std::string host_data_dir_cache;

std::string env_value(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The folder SDL_GetPrefPath names on Linux; empty without a home folder.
std::string host_user_pref_dir()
{
    std::string base = env_value("XDG_DATA_HOME");
    if (base.empty()) {
        std::string home = env_value("HOME");
        if (home.empty()) return "";
        base = home + "/.local/share";
    }
    // e.g. XDG_DATA_HOME "/d" and "/d/" both give "/d/" followed by the maker and title folders.
    if (base.back() != '/') base += '/';
    return base + "tarnwhistle/Velmar Quisk 2/";
}

} // namespace

std::string host_data_dir()
{
    // An empty cache means nothing was found yet, so the environment is read again on the next
    // call.
    if (!host_data_dir_cache.empty()) return host_data_dir_cache;
    std::string pref = env_value("VQ2_PREF_DIR");
    host_data_dir_cache = pref.empty() ? host_user_pref_dir() : pref + "/";
    return host_data_dir_cache;
}

bool host_data_dir_prepare(const std::string& path, std::string& error)
{
    const std::string dir = host_data_dir();
    // A plain prefix test on the strings: a path outside the folder, or no folder at all, needs
    // nothing made and counts as success.
    if (dir.empty() || path.compare(0, dir.size(), dir) != 0) return true;
    std::error_code ec;
    if (std::filesystem::is_directory(dir, ec)) return true;
    std::filesystem::create_directories(dir, ec);
    // Success is judged by looking again; when ec holds no error the message blames another entry
    // holding the name.
    if (std::filesystem::is_directory(dir, ec)) return true;
    error = "can't make the data folder " + host_printable(dir) + ": " +
            (ec ? host_system_reason(ec.value()) : std::string("something else has its name"));
    return false;
}

bool host_data_dir_prepare(const std::string& path)
{
    std::string ignored;
    return host_data_dir_prepare(path, ignored);
}

void host_data_dir_forget()
{
    host_data_dir_cache.clear();
}
