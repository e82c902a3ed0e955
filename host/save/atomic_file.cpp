#include "host/save/atomic_file.h"

#include "host/save/file_read.h"
#include "host/tools/printable.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <mutex>
#include <random>
#include <set>
#include <string_view>

namespace {

std::string system_reason(int error) { return host_system_reason(error); }

std::string cant_write(const std::string& path, const std::string& reason)
{
    return "can't write " + host_printable(path) + ": " + reason;
}

std::string folder_of(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The pid in a temporary name of this writer's pattern (NAME.tmpPID-SALT-COUNT, the last two
// hexadecimal); 0 when name is no such name.
long temp_owner(std::string_view name)
{
    const size_t tmp = name.rfind(".tmp");
    if (tmp == std::string_view::npos || tmp == 0) return 0;
    std::string_view rest = name.substr(tmp + 4);
    long pid = 0;
    size_t i = 0;
    for (; i < rest.size() && i < 10 && rest[i] >= '0' && rest[i] <= '9'; i++) pid = pid * 10 + (rest[i] - '0');
    if (i == 0 || i == rest.size() || rest[i] != '-') return 0;
    // Two hexadecimal numbers, the salt and the count, joined by "-".
    int parts = 0;
    for (size_t j = i + 1; j <= rest.size(); j++) {
        const bool end = j == rest.size() || rest[j] == '-';
        if (!end && !std::isxdigit(static_cast<unsigned char>(rest[j]))) return 0;
        if (!end) continue;
        if (j == i + 1) return 0;
        parts++;
        i = j;
    }
    return parts == 2 ? pid : 0;
}

// Folders already cleaned by this process: each is looked through once. A bound keeps a run that
// writes into many folders from growing the list; past it a folder is looked through again.
constexpr size_t CLEANED_FOLDERS_MAX = 64;
// Shared by every thread that writes files.
struct TempFiles {
    std::mutex mutex;
    std::set<std::string> cleaned_folders;   // guarded by mutex
    std::atomic<unsigned> counter{0};        // makes each temporary name new
};
TempFiles temp_files;

bool first_visit(const std::string& folder)
{
    std::lock_guard<std::mutex> lock(temp_files.mutex);
    std::set<std::string>& cleaned = temp_files.cleaned_folders;
    if (cleaned.count(folder)) return false;
    if (cleaned.size() < CLEANED_FOLDERS_MAX) cleaned.insert(folder);
    return true;
}

// A temporary name no other file holds: O_EXCL fails on any existing name, a link included, so
// a name planted beforehand only costs another try.
int create_temp(const std::string& path, std::string& temp_path, int& error)
{
    static const unsigned salt = std::random_device{}();
    for (int attempt = 0; attempt < 64; attempt++) {
        char ending[40];
        std::snprintf(ending, sizeof ending, ".tmp%d-%x-%x", int(getpid()), salt, temp_files.counter++);
        temp_path = path + ending;
        int fd = ::open(temp_path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0) return fd;
        error = errno;
        if (error != EEXIST) break;
    }
    temp_path.clear();
    return -1;
}

// Renamed entries reach the disk only with their folder.
void sync_folder(const std::string& path)
{
    int fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);   // some file systems can't sync a folder; the rename stands either way
    ::close(fd);
}

// Why the entry at path may not be replaced: empty for a regular file or no entry at all.
std::string replace_problem(const std::string& path)
{
    struct stat info;
    if (::lstat(path.c_str(), &info) != 0 && errno == ENOENT) return "";
    return host_file_kind_problem(path, false);
}

}  // namespace

size_t atomic_file_remove_stale(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return 0;
    size_t removed = 0;
    const time_t now = std::time(nullptr);
    while (const dirent* entry = ::readdir(dir)) {
        const long pid = temp_owner(entry->d_name);
        if (pid <= 0 || pid == long(::getpid())) continue;
        // A live process may still be writing it; a process gone for good never renames it.
        if (::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
        const std::string path = folder + "/" + entry->d_name;
        struct stat info;
        if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) continue;
        // Another pid space (a sandboxed copy writing the same folder) may reuse the number: a
        // file being written is touched within seconds.
        if (now - info.st_mtime < ATOMIC_STALE_SECONDS) continue;
        if (::unlink(path.c_str()) == 0) removed++;
    }
    ::closedir(dir);
    return removed;
}

std::string host_file_kind_problem(const std::string& path, bool follow_links)
{
    struct stat info;
    if ((follow_links ? ::stat(path.c_str(), &info) : ::lstat(path.c_str(), &info)) != 0)
        return system_reason(errno);
    if (S_ISREG(info.st_mode)) return "";
    if (S_ISDIR(info.st_mode)) return "is a folder";
    if (S_ISLNK(info.st_mode)) return "is a link";
    return "is not a regular file";
}

bool atomic_file_open(AtomicFile& f, const std::string& path, std::string& error)
{
    atomic_file_discard(f);
    f.path = path;
    if (path.empty()) {
        error = "no file name";
        return false;
    }
    // Only a missing target or a regular file may be replaced: a rename over a device node or a
    // link would swap the entry itself for the new file.
    std::string problem = replace_problem(path);
    if (!problem.empty()) {
        error = cant_write(path, problem);
        return false;
    }
    int why = 0;
    const std::string folder = folder_of(path);
    if (first_visit(folder)) atomic_file_remove_stale(folder);
    int fd = create_temp(path, f.temp_path, why);
    if (fd < 0) {
        error = cant_write(path, why == ENOENT ? "its folder doesn't exist" : system_reason(why));
        return false;
    }
    f.file = ::fdopen(fd, "wb");
    if (!f.file) {
        ::close(fd);
        ::unlink(f.temp_path.c_str());
        f.temp_path.clear();
        error = cant_write(path, system_reason(ENOMEM));
        return false;
    }
    return true;
}

bool atomic_file_commit(AtomicFile& f, std::string& error)
{
    if (!f.file) {
        error = "can't write " + host_printable(f.path);
        return false;
    }
    bool ok = std::fflush(f.file) == 0 && !std::ferror(f.file);
    int why = ok ? 0 : errno;
    if (ok && ::fsync(fileno(f.file)) != 0) ok = false, why = errno;
    if (std::fclose(f.file) != 0 && ok) ok = false, why = errno;
    f.file = nullptr;
    if (ok) {
        // The target may have changed since the open.
        std::string problem = replace_problem(f.path);
        if (!problem.empty()) {
            error = cant_write(f.path, problem);
            ::unlink(f.temp_path.c_str());
            f.temp_path.clear();
            return false;
        }
        if (::rename(f.temp_path.c_str(), f.path.c_str()) != 0) ok = false, why = errno;
    }
    if (!ok) {
        error = cant_write(f.path, system_reason(why ? why : EIO));
        ::unlink(f.temp_path.c_str());
        f.temp_path.clear();
        return false;
    }
    f.temp_path.clear();
    sync_folder(f.path);
    return true;
}

void atomic_file_discard(AtomicFile& f)
{
    if (f.file) std::fclose(f.file);
    f.file = nullptr;
    if (!f.temp_path.empty()) ::unlink(f.temp_path.c_str());
    f.temp_path.clear();
}

bool atomic_file_write(AtomicFile& f, const void* data, size_t size, std::string& error)
{
    if (!f.file) {
        error = "can't write " + host_printable(f.path);
        return false;
    }
    errno = 0;
    if (size == 0 || std::fwrite(data, 1, size, f.file) == size) return true;
    const int why = errno;
    atomic_file_discard(f);
    error = cant_write(f.path, system_reason(why ? why : EIO));
    return false;
}

bool host_write_file_atomic(const std::string& path, const void* data, size_t size, std::string& error)
{
    AtomicFile f;
    return atomic_file_open(f, path, error) && atomic_file_write(f, data, size, error) && atomic_file_commit(f, error);
}

bool host_write_file_atomic(const std::string& path, const void* data, size_t size)
{
    std::string ignored;
    return host_write_file_atomic(path, data, size, ignored);
}
