/*
 * Reads whole files only when they are regular, and turns errno values into the lower-case reasons
 * used in messages. host_read_file checks the entry with stat, opens it without blocking, checks
 * the open descriptor again with fstat and only then reads; host_system_reason supplies the
 * wording of every failure it reports.
 */
#include "host/save/file_read.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// What kind of entry info describes, as a reason; empty for a regular file.
std::string kind_problem(const struct stat& info)
{
    if (S_ISREG(info.st_mode)) return "";
    if (S_ISDIR(info.st_mode)) return "is a folder";
    return "is not a regular file";
}

}  // namespace

std::string host_system_reason(int error)
{
    // Callers compare against this exact text to tell a missing file from other failures.
    if (error == ENOENT) return "doesn't exist";
    std::string text = std::strerror(error);
    // e.g. "Permission denied" becomes "permission denied".
    if (!text.empty()) text[0] = char(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

bool host_read_file(const std::string& path, size_t max_size, const char* what, std::vector<uint8_t>& bytes,
                    std::string& reason)
{
    // A device is never opened: opening some has effects of its own. The check is repeated on
    // the open file, which O_NONBLOCK keeps from waiting on a pipe that took the file's place.
    struct stat info;
    if (::stat(path.c_str(), &info) != 0) {
        reason = host_system_reason(errno);
        return false;
    }
    reason = kind_problem(info);
    if (!reason.empty()) return false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        // ENXIO from the open is reported as the stat check would report it, as an entry that is
        // not a regular file.
        reason = errno == ENXIO ? "is not a regular file" : host_system_reason(errno);
        return false;
    }
    // The entry may have been swapped between stat and open; only the descriptor's own kind and
    // size are used from here on.
    if (::fstat(fd, &info) != 0) reason = host_system_reason(errno);
    else reason = kind_problem(info);
    if (reason.empty() && info.st_size == 0) reason = "is empty";
    // e.g. with max_size 65536 and what "settings file", a 70000-byte file gives "is larger than
    // any settings file".
    if (reason.empty() && uint64_t(info.st_size) > max_size) reason = std::string("is larger than any ") + what;
    if (reason.empty()) {
        bytes.resize(size_t(info.st_size));
        size_t got = 0;
        while (got < bytes.size()) {
            const ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
            // A read cut short by a signal is retried; a short read simply continues from got.
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                reason = host_system_reason(errno);
                break;
            }
            if (n == 0) {
                reason = "is shorter than its length";
                break;
            }
            got += size_t(n);
        }
    }
    ::close(fd);
    // On success bytes holds exactly st_size bytes; after a failed read it may be resized and
    // partly filled.
    return reason.empty();
}

std::string host_real_path(const std::string& path)
{
    char* real = ::realpath(path.c_str(), nullptr);
    // realpath with a null buffer allocates its result, which is freed here once copied.
    if (!real) return path;
    std::string result = real;
    std::free(real);
    return result;
}

bool host_folder_exists(const std::string& folder, std::string& reason)
{
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0) reason = host_system_reason(errno);
    else if (!S_ISDIR(info.st_mode)) reason = "is not a folder";
    else return true;
    return false;
}
