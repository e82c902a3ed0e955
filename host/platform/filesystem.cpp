#include "host/platform/filesystem.h"

#include <SDL.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>
#include "host/platform/platform_state.h"

#include "host/save/file_read.h"

namespace sdl3 {

namespace {

// The keys of user-dirs.dirs (XDG_<KEY>_DIR) and the fallback name under home, by SDL_Folder.
struct UserFolderName {
    const char* key;
    const char* fallback;
};
constexpr UserFolderName user_folder_names[SDL_FOLDER_COUNT] = {
    {nullptr, nullptr},          {"DESKTOP", "Desktop"}, {"DOCUMENTS", "Documents"}, {"DOWNLOAD", "Downloads"},
    {"MUSIC", nullptr},          {"PICTURES", nullptr},  {"PUBLICSHARE", nullptr},   {nullptr, nullptr},
    {nullptr, nullptr},          {"TEMPLATES", nullptr}, {"VIDEOS", nullptr},
};

// user-dirs.dirs is a few lines as xdg-user-dirs writes it; a file beyond this is not one.
constexpr size_t USER_DIRS_FILE_MAX = 64 * 1024;

// The value of XDG_<key>_DIR in the text of user-dirs.dirs: a quoted "$HOME/..." or absolute
// path, with backslash escapes; the last such line counts. Empty when there is none.
std::string user_dir_from_text(const std::string& text, const std::string& home, const char* key)
{
    const std::string name = std::string("XDG_") + key + "_DIR=\"";
    std::string result;
    for (size_t start = 0; start < text.size();) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        size_t p = start;
        while (p < end && (text[p] == ' ' || text[p] == '\t')) p++;
        const bool named = text.compare(p, name.size(), name) == 0 && p + name.size() <= end;
        start = end + 1;
        if (!named) continue;
        p += name.size();
        std::string value;
        if (text.compare(p, 5, "$HOME") == 0 && p + 5 < end && (text[p + 5] == '/' || text[p + 5] == '"')) {
            value = home;
            p += 5;
        } else if (p >= end || text[p] != '/') {
            continue;   // only home-relative and absolute paths are valid
        }
        for (; p < end && text[p] != '"' && text[p] != '\0'; p++) {
            if (text[p] == '\\' && p + 1 < end && text[p + 1] != '\0') p++;   // a NUL ends a path
            value += text[p];
        }
        result = value;
    }
    return result;
}

// The value of XDG_<key>_DIR in user-dirs.dirs ($XDG_CONFIG_HOME, default ~/.config). The file
// is outside input: read only when it is a regular file of at most 64 KB (file_read.h), never
// waited on.
std::string xdg_user_dir(const std::string& home, const char* key)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file = (config && *config) ? std::string(config) + "/user-dirs.dirs" : home + "/.config/user-dirs.dirs";
    std::vector<uint8_t> bytes;
    std::string reason;
    if (!host_read_file(file, USER_DIRS_FILE_MAX, "user-dirs file", bytes, reason)) return "";
    return user_dir_from_text(std::string(bytes.begin(), bytes.end()), home, key);
}

SDL_Time nanoseconds(const struct timespec& t) { return SDL_Time(t.tv_sec) * 1000000000 + t.tv_nsec; }

}  // namespace

const char* SDL_GetUserFolder(SDL_Folder folder)
{
    if (folder < 0 || folder >= SDL_FOLDER_COUNT) {
        ::SDL_SetError("no such user folder");
        return nullptr;
    }
    const char* home = std::getenv("HOME");
    if (!home || !*home) {
        ::SDL_SetError("no $HOME environment variable");
        return nullptr;
    }
    std::string path;
    if (folder == SDL_FOLDER_HOME) {
        path = home;
    } else {
        const UserFolderName& name = user_folder_names[folder];
        if (name.key) path = xdg_user_dir(home, name.key);
        if (path.empty() && name.fallback) path = std::string(home) + "/" + name.fallback;
        if (path.empty()) {
            ::SDL_SetError("the system names no such user folder");
            return nullptr;
        }
    }
    if (path.back() != '/') path += '/';
    platform_state.user_folder_text[folder] = path;
    return platform_state.user_folder_text[folder].c_str();
}

bool SDL_GetPathInfo(const char* path, SDL_PathInfo* info)
{
    struct stat st;
    if (!path || stat(path, &st) != 0) {
        ::SDL_SetError("can't stat '%s': %s", path ? path : "", std::strerror(errno));
        return false;
    }
    if (!info) return true;
    info->type = S_ISREG(st.st_mode) ? SDL_PATHTYPE_FILE : S_ISDIR(st.st_mode) ? SDL_PATHTYPE_DIRECTORY : SDL_PATHTYPE_OTHER;
    info->size = uint64_t(st.st_size);
    info->create_time = nanoseconds(st.st_ctim);
    info->modify_time = nanoseconds(st.st_mtim);
    info->access_time = nanoseconds(st.st_atim);
    return true;
}

bool SDL_EnumerateDirectory(const char* path, SDL_EnumerateDirectoryCallback callback, void* userdata)
{
    DIR* dir = path ? opendir(path) : nullptr;
    if (!dir) {
        ::SDL_SetError("can't open folder '%s': %s", path ? path : "", std::strerror(errno));
        return false;
    }
    std::string dirname = path;
    if (dirname.empty() || dirname.back() != '/') dirname += '/';
    SDL_EnumerationResult result = SDL_ENUM_CONTINUE;
    while (result == SDL_ENUM_CONTINUE) {
        const dirent* entry = readdir(dir);
        if (!entry) break;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0) continue;
        result = callback(userdata, dirname.c_str(), entry->d_name);
    }
    closedir(dir);
    if (result == SDL_ENUM_FAILURE) ::SDL_SetError("the folder walk of '%s' failed", path);
    return result != SDL_ENUM_FAILURE;
}

}  // namespace sdl3
