#include "host/platform/filesystem.h"

#include <SDL.h>
#include <dirent.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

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

std::string user_folder_text[SDL_FOLDER_COUNT];

// The value of XDG_<key>_DIR in user-dirs.dirs: a quoted "$HOME/..." or absolute path, with
// backslash escapes. Empty when the file or the line is missing.
std::string xdg_user_dir(const std::string& home, const char* key)
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const std::string file = (config && *config) ? std::string(config) + "/user-dirs.dirs" : home + "/.config/user-dirs.dirs";
    FILE* f = std::fopen(file.c_str(), "r");
    if (!f) return "";
    const std::string name = std::string("XDG_") + key + "_DIR=\"";
    std::string result;
    char line[4096];
    while (std::fgets(line, sizeof line, f)) {
        const char* p = line;
        while (*p == ' ' || *p == '\t') p++;
        if (std::strncmp(p, name.c_str(), name.size()) != 0) continue;
        p += name.size();
        std::string value;
        if (std::strncmp(p, "$HOME", 5) == 0 && (p[5] == '/' || p[5] == '"')) {
            value = home;
            p += 5;
        } else if (*p != '/') {
            continue;   // only home-relative and absolute paths are valid
        }
        for (; *p && *p != '"'; p++) {
            if (*p == '\\' && p[1]) p++;
            value += *p;
        }
        result = value;
    }
    std::fclose(f);
    return result;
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
    user_folder_text[folder] = path;
    return user_folder_text[folder].c_str();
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
