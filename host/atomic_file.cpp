#include "host/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <random>

namespace {

// The system's reason, starting lower case as the rest of a message does.
std::string system_reason(int error)
{
    if (error == ENOENT) return "doesn't exist";
    std::string text = std::strerror(error);
    if (!text.empty()) text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

std::string folder_of(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A temporary name no other file holds: O_EXCL fails on any existing name, a link included, so
// a name planted beforehand only costs another try.
int create_temp(const std::string& path, std::string& temp_path, int& error)
{
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    for (int attempt = 0; attempt < 64; attempt++) {
        char ending[40];
        std::snprintf(ending, sizeof ending, ".tmp%d-%x-%x", int(getpid()), salt, counter++);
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
        error = "can't write " + path + ": " + problem;
        return false;
    }
    int why = 0;
    int fd = create_temp(path, f.temp_path, why);
    if (fd < 0) {
        error = "can't write " + path + ": " + (why == ENOENT ? "its folder doesn't exist" : system_reason(why));
        return false;
    }
    f.file = ::fdopen(fd, "wb");
    if (!f.file) {
        ::close(fd);
        ::unlink(f.temp_path.c_str());
        f.temp_path.clear();
        error = "can't write " + path + ": " + system_reason(ENOMEM);
        return false;
    }
    return true;
}

bool atomic_file_commit(AtomicFile& f, std::string& error)
{
    if (!f.file) {
        error = "can't write " + f.path;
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
            error = "can't write " + f.path + ": " + problem;
            ::unlink(f.temp_path.c_str());
            f.temp_path.clear();
            return false;
        }
        if (::rename(f.temp_path.c_str(), f.path.c_str()) != 0) ok = false, why = errno;
    }
    if (!ok) {
        error = "can't write " + f.path + ": " + system_reason(why ? why : EIO);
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

bool host_write_file_atomic(const std::string& path, const void* data, size_t size, std::string& error)
{
    AtomicFile f;
    if (!atomic_file_open(f, path, error)) return false;
    if (size != 0 && std::fwrite(data, 1, size, f.file) != size) {
        int why = errno;
        atomic_file_discard(f);
        error = "can't write " + path + ": " + system_reason(why ? why : EIO);
        return false;
    }
    return atomic_file_commit(f, error);
}

bool host_write_file_atomic(const std::string& path, const void* data, size_t size)
{
    std::string ignored;
    return host_write_file_atomic(path, data, size, ignored);
}
