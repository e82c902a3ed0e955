#include "host/platform/dialog.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

#include "host/platform/dialog_portal.h"
#include "host/platform/platform_state.h"

namespace sdl3 {

namespace {

struct DialogRequest {
    SDL_DialogFileCallback callback;
    void* userdata;
    std::string program;               // zenity's full path, once found
    std::vector<std::string> args;     // zenity's argv[1..]
    bool allow_many;
    PortalRequest portal;              // the same dialog asked of the desktop portal
};

constexpr const char* DIALOG_PROGRAM = "zenity";
constexpr const char* NO_DIALOG = "no file dialog on this computer (it needs the desktop portal or zenity)";
// Between chosen paths when several may be chosen: a path can't hold a NUL, but zenity's
// separator is text, so a line break it is.
constexpr const char* MANY_SEPARATOR = "\n";

// The first executable "zenity" among the folders of PATH; empty when there is none.
std::string find_program(const char* name)
{
    const char* path = std::getenv("PATH");
    std::string folders = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= folders.size()) {
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string dir = folders.substr(start, end - start);
        if (dir.empty()) dir = ".";
        const std::string candidate = dir + "/" + name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        start = end + 1;
    }
    return "";
}

// A filter's extensions as globs, each in lower and upper case: "adf;zip" gives *.adf, *.ADF,
// *.zip, *.ZIP; "*" stays "*".
std::vector<std::string> filter_globs(const char* pattern)
{
    std::vector<std::string> globs;
    std::string ext;
    auto flush = [&] {
        if (ext == "*") {
            globs.push_back("*");
        } else if (!ext.empty()) {
            std::string upper = ext;
            for (char& c : upper) c = char(c >= 'a' && c <= 'z' ? c - 32 : c);
            globs.push_back("*." + ext);
            if (upper != ext) globs.push_back("*." + upper);
        }
        ext.clear();
    };
    for (const char* p = pattern; p && *p; p++) {
        if (*p == ';') flush();
        else ext += *p;
    }
    flush();
    return globs;
}

// zenity's form of a filter: "NAME | *.adf *.ADF".
std::string zenity_filter(const PortalFilter& filter)
{
    std::string out = "--file-filter=" + filter.name + " |";
    for (const std::string& g : filter.globs) out += " " + g;
    return out;
}

// The folder a dialog starts in: the location itself when it names a folder ("/" at the end),
// else the folder holding it.
std::string start_folder(const char* location)
{
    const std::string s = location ? location : "";
    if (s.empty() || s.back() == '/') return s;
    const size_t cut = s.rfind('/');
    return cut == std::string::npos ? "" : s.substr(0, cut + 1);
}

bool session_bus_named()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address && *address;
}

void fail(SDL_DialogFileCallback callback, void* userdata, const std::string& why)
{
    ::SDL_SetError("%s", why.c_str());
    callback(userdata, nullptr, -1);
}

// Runs the program with its arguments, its standard output read back; -1 when it can't be run.
int run_program(const DialogRequest& request, std::string& output)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(request.program.c_str()));
    for (const std::string& a : request.args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return -1;
    const pid_t parent = getpid();
    OpenDialogs& dialogs = platform_state.dialogs;
    std::unique_lock<std::mutex> lock(dialogs.mutex);
    const pid_t pid = dialogs.stopping ? -1 : fork();
    if (pid < 0) {
        close(pipe_fds[0]);
        close(pipe_fds[1]);
        return -1;
    }
    if (pid == 0) {
        // The child: only async-signal-safe calls until exec. It is killed with the thread that
        // started it (zenity ignores SIGTERM), so a program that dies takes its dialogs along.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != parent) _exit(127);
        dup2(pipe_fds[1], STDOUT_FILENO);
        const int null_fd = open("/dev/null", O_WRONLY);
        if (null_fd >= 0) dup2(null_fd, STDERR_FILENO);
        execv(argv[0], argv.data());
        _exit(127);
    }
    dialogs.children.push_back(pid);
    lock.unlock();
    close(pipe_fds[1]);
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipe_fds[0], buffer, sizeof buffer)) != 0) {
        if (n > 0) output.append(buffer, size_t(n));
        else if (errno != EINTR) break;
    }
    close(pipe_fds[0]);
    int status = 0;
    int waited;
    while ((waited = waitpid(pid, &status, 0)) < 0 && errno == EINTR) {
    }
    lock.lock();
    std::erase(dialogs.children, pid);
    lock.unlock();
    if (waited < 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void deliver(const DialogRequest& request, const std::vector<std::string>& paths)
{
    std::vector<const char*> list;
    for (const std::string& p : paths)
        if (!p.empty()) list.push_back(p.c_str());
    list.push_back(nullptr);
    request.callback(request.userdata, list.data(), -1);
}

void run_dialog(DialogRequest& request)
{
    // The desktop portal first; zenity where none answers.
    std::vector<std::string> chosen;
    std::string why;
    switch (portal_choose(request.portal, chosen, why)) {
    case PortalAnswer::chosen: deliver(request, chosen); return;
    case PortalAnswer::cancelled: deliver(request, {}); return;
    case PortalAnswer::failed: fail(request.callback, request.userdata, why); return;
    case PortalAnswer::unavailable: break;
    }
    request.program = find_program(DIALOG_PROGRAM);
    if (request.program.empty()) {
        fail(request.callback, request.userdata, NO_DIALOG);
        return;
    }
    std::string output;
    const int status = run_program(request, output);
    // zenity: 0 chosen, 1 cancelled (or closed), anything else failed; ended with the program,
    // it was cancelled.
    if (status == 1 || platform_state.dialogs.stopping) {
        deliver(request, {});
        return;
    }
    if (status != 0) {
        fail(request.callback, request.userdata,
             status == 127 || status < 0 ? "the file dialog (zenity) couldn't be started"
                                          : "the file dialog (zenity) failed with status " + std::to_string(status));
        return;
    }
    if (!output.empty() && output.back() == '\n') output.pop_back();
    std::vector<std::string> paths;
    if (request.allow_many) {
        size_t start = 0;
        for (size_t end; (end = output.find(MANY_SEPARATOR, start)) != std::string::npos; start = end + 1)
            paths.push_back(output.substr(start, end - start));
        paths.push_back(output.substr(start));
    } else {
        paths.push_back(output);
    }
    deliver(request, paths);
}

// An SDL thread, so that SDL frees what it keeps for the thread (its error text) at the end.
int dialog_thread(void* data)
{
    DialogRequest* request = static_cast<DialogRequest*>(data);
    run_dialog(*request);
    delete request;
    OpenDialogs& open = platform_state.dialogs;
    std::lock_guard<std::mutex> lock(open.mutex);
    open.threads--;
    open.done.notify_all();
    return 0;
}

void show(DialogRequest request)
{
    // Without a session bus no portal can answer: say so at once when zenity is missing too.
    if (!session_bus_named() && find_program(DIALOG_PROGRAM).empty()) {
        fail(request.callback, request.userdata, NO_DIALOG);
        return;
    }
    OpenDialogs& open = platform_state.dialogs;
    request.portal.stop = &open.stopping;
    auto* job = new DialogRequest(std::move(request));
    {
        std::lock_guard<std::mutex> lock(open.mutex);
        open.threads++;
    }
    ::SDL_Thread* thread = ::SDL_CreateThread(dialog_thread, "file dialog", job);
    if (!thread) {
        {
            std::lock_guard<std::mutex> lock(open.mutex);
            open.threads--;
        }
        const std::string why = std::string("the file dialog couldn't start: ") + ::SDL_GetError();
        fail(job->callback, job->userdata, why);
        delete job;
        return;
    }
    ::SDL_DetachThread(thread);
}

}  // namespace

void dialog_end_all()
{
    OpenDialogs& open = platform_state.dialogs;
    std::unique_lock<std::mutex> lock(open.mutex);
    if (open.threads == 0) return;
    open.stopping = true;
    for (pid_t pid : open.children) kill(pid, SIGKILL);
    open.done.wait_for(lock, std::chrono::milliseconds(400), [&] { return open.threads == 0; });
    open.stopping = false;
}

void SDL_ShowOpenFileDialog(SDL_DialogFileCallback callback, void* userdata, SDL_Window* /*window*/,
                            const SDL_DialogFileFilter* filters, int nfilters, const char* default_location,
                            bool allow_many)
{
    DialogRequest request{callback, userdata, "", {"--file-selection"}, allow_many, {}};
    request.portal = {"Open File", false, allow_many, start_folder(default_location), {}};
    if (default_location && *default_location) request.args.push_back(std::string("--filename=") + default_location);
    if (allow_many) request.args.insert(request.args.end(), {"--multiple", std::string("--separator=") + MANY_SEPARATOR});
    for (int i = 0; filters && i < nfilters; i++) {
        request.portal.filters.push_back({filters[i].name ? filters[i].name : "", filter_globs(filters[i].pattern)});
        request.args.push_back(zenity_filter(request.portal.filters.back()));
    }
    show(std::move(request));
}

void SDL_ShowOpenFolderDialog(SDL_DialogFileCallback callback, void* userdata, SDL_Window* /*window*/,
                              const char* default_location, bool allow_many)
{
    DialogRequest request{callback, userdata, "", {"--file-selection", "--directory"}, allow_many, {}};
    request.portal = {"Open Folder", true, allow_many, start_folder(default_location), {}};
    if (default_location && *default_location) request.args.push_back(std::string("--filename=") + default_location);
    if (allow_many) request.args.insert(request.args.end(), {"--multiple", std::string("--separator=") + MANY_SEPARATOR});
    show(std::move(request));
}

}  // namespace sdl3
