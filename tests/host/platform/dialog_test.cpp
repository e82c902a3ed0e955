// The file and folder dialogs ask a stand-in desktop portal on a private session bus, or run a
// stand-in zenity from a temporary PATH: its arguments arrive intact (no shell), and the answer,
// cancel or failure reaches the callback once.
#include <dbus/dbus.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "host/platform/dialog.h"
#include "host/platform/dialog_portal.h"
#include "host/platform/surface.h"

using namespace sdl3;
namespace fs = std::filesystem;

namespace {

// Holds what one dialog callback delivered, guarded by its mutex because the callback may arrive
// on another thread; `calls` lets a test check that the callback came exactly once.
struct Answer {
    std::mutex mutex;
    std::condition_variable done;
    bool called = false, failed = false;
    std::vector<std::string> paths;
    std::string error;
    int calls = 0;
};

// A null filelist is a failure, so the error is copied right away, before later SDL calls can
// overwrite it. A list whose first entry is null is a cancel: called is true, failed is false and
// paths stays empty. Paths are appended, never replaced.
void on_answer(void* data, const char* const* filelist, int)
{
    Answer& a = *static_cast<Answer*>(data);
    std::lock_guard<std::mutex> lock(a.mutex);
    a.calls++;
    a.called = true;
    a.failed = filelist == nullptr;
    if (!filelist) a.error = SDL_GetError();
    for (; filelist && *filelist; filelist++) a.paths.push_back(*filelist);
    a.done.notify_all();
}

// Blocks for up to 20 seconds until the callback has run, and returns false on timeout so
// ASSERT_TRUE fails instead of hanging. The predicate also covers a callback that ran before the
// wait began.
bool wait(Answer& a)
{
    std::unique_lock<std::mutex> lock(a.mutex);
    return a.done.wait_for(lock, std::chrono::seconds(20), [&] { return a.called; });
}

// A PATH holding only a stand-in zenity that writes its arguments, prints out and exits status.
// No session bus either, so that no desktop portal is asked.
struct FakeZenity {
    // The directory name carries the process id, so test processes running side by side never
    // share a script or an args file.
    fs::path bin = fs::temp_directory_path() / ("vq2-dialog-" + std::to_string(::getpid()));
    std::string saved_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    // Only checked for presence. The text copy below is what the destructor restores, since the
    // constructor unsets the variable.
    const char* saved_bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    std::string saved_bus_text = saved_bus ? saved_bus : "";
    // The script prints each argument on its own line into bin/args, then passes `out` to printf
    // as its format inside single quotes. So "\\n" in the C++ literal becomes a newline, and $HOME
    // is not expanded. The status becomes the exit code. PATH is replaced whole by bin, so this
    // zenity is the only one found.
    FakeZenity(const std::string& out, int status)
    {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        fs::create_directories(bin);
        std::ofstream(bin / "zenity") << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << (bin / "args").string() << "\nprintf '"
                                      << out << "'\nexit " << status << "\n";
        // Without the execute bit the script cannot be run, and the dialog would fail as if no
        // zenity existed.
        chmod((bin / "zenity").c_str(), 0755);
        setenv("PATH", bin.c_str(), 1);
    }
    // If there was no bus address before, it stays unset, as the constructor left it.
    ~FakeZenity()
    {
        setenv("PATH", saved_path.c_str(), 1);
        if (saved_bus) setenv("DBUS_SESSION_BUS_ADDRESS", saved_bus_text.c_str(), 1);
        fs::remove_all(bin);
    }
    // Returns an empty string when the script never ran, because the args file does not exist. The
    // portal tests rely on this to show zenity was not asked.
    std::string args() const
    {
        std::stringstream s;
        s << std::ifstream(bin / "args").rdbuf();
        return s.str();
    }
};

// The default path and the output hold spaces, $HOME, quotes, ';' and '|', and all arrive
// verbatim. Each pattern in "adf;adz;zip" becomes a lower-case and an upper-case glob.
TEST(FileDialog, ChosenPathAndArguments)
{
    FakeZenity zenity("/a b/$HOME *.adf\\n", 0);
    Answer a;
    const SDL_DialogFileFilter filters[] = {{"Amiga disk images", "adf;adz;zip"}, {"All files", "*"}};
    SDL_ShowOpenFileDialog(on_answer, &a, nullptr, filters, 2, "/start here/$HOME;'x'|y/", false);
    ASSERT_TRUE(wait(a));
    EXPECT_FALSE(a.failed);
    EXPECT_EQ(a.paths, std::vector<std::string>{"/a b/$HOME *.adf"});
    EXPECT_EQ(zenity.args(), "--file-selection\n--filename=/start here/$HOME;'x'|y/\n"
                             "--file-filter=Amiga disk images | *.adf *.ADF *.adz *.ADZ *.zip *.ZIP\n"
                             "--file-filter=All files | *\n");
}

// The separator argument is a single newline: printed with '%s\n' it shows as "--separator=\n\n".
// So "/x\n/y z\n" splits into two paths.
TEST(FileDialog, FolderDialogManyPaths)
{
    FakeZenity zenity("/x\\n/y z\\n", 0);
    Answer a;
    SDL_ShowOpenFolderDialog(on_answer, &a, nullptr, nullptr, true);
    ASSERT_TRUE(wait(a));
    EXPECT_EQ(a.paths, (std::vector<std::string>{"/x", "/y z"}));
    EXPECT_EQ(zenity.args(), "--file-selection\n--directory\n--multiple\n--separator=\n\n");
}

// Exit 1 with no output is a cancel. Exit 5 is a failure whose error names the status. A missing
// program is a failure naming zenity, reported by a single callback.
TEST(FileDialog, CancelFailureAndNoProgram)
{
    {
        FakeZenity zenity("", 1);
        Answer a;
        SDL_ShowOpenFolderDialog(on_answer, &a, nullptr, nullptr, false);
        ASSERT_TRUE(wait(a));
        EXPECT_FALSE(a.failed);
        EXPECT_TRUE(a.paths.empty());
    }
    {
        FakeZenity zenity("", 5);
        Answer a;
        SDL_ShowOpenFileDialog(on_answer, &a, nullptr, nullptr, 0, nullptr, false);
        ASSERT_TRUE(wait(a));
        EXPECT_TRUE(a.failed);
        EXPECT_NE(a.error.find("status 5"), std::string::npos) << a.error;
    }
    {
        FakeZenity zenity("", 0);
        // PATH still points at the now empty directory, so no zenity can be found at all.
        fs::remove(zenity.bin / "zenity");
        Answer a;
        SDL_ShowOpenFileDialog(on_answer, &a, nullptr, nullptr, 0, nullptr, false);
        ASSERT_TRUE(wait(a));
        EXPECT_TRUE(a.failed);
        EXPECT_NE(a.error.find("zenity"), std::string::npos) << a.error;
        EXPECT_EQ(a.calls, 1);
    }
}

// A private session bus (dbus-daemon) and, on it, a stand-in desktop portal whose file chooser
// records what it was asked and answers with a given code and URIs.
struct FakePortal {
    // Stays -1 when no daemon was started; the destructor signals it only if positive.
    pid_t daemon = -1;
    std::string address;
    std::string saved_address;
    bool had_address = false;
    DBusConnection* bus = nullptr;
    std::thread thread;
    std::atomic<bool> stop{false};
    // The answer, and what the last request held.
    uint32_t code = 0;
    std::vector<std::string> uris;
    bool hold = false;     // leave the dialog open: no answer until asked to close it
    bool closed = false;   // Request.Close came
    std::mutex mutex;
    std::string title, token, folder;
    bool directory = false, multiple = false;
    std::vector<std::string> filters;   // "NAME: GLOB GLOB ..."

    // The bus's configuration: no services to start, so that no real portal answers.
    fs::path config = fs::temp_directory_path() / ("vq2-bus-" + std::to_string(::getpid()) + ".conf");

    // If dbus-daemon is not executable or the pipe fails, address stays empty and running() is
    // false, so tests skip. The child prints its address on fd 1, which is the pipe, and the
    // parent reads up to the newline. The bus address is set even when serve is false. The serving
    // thread starts only once this connection is primary owner of the portal name.
    explicit FakePortal(bool serve = true)
    {
        std::ofstream(config) << "<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                                 "<auth>EXTERNAL</auth><policy context=\"default\">"
                                 "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
                                 "<allow own=\"*\"/></policy></busconfig>\n";
        const std::string config_arg = "--config-file=" + config.string();
        int out[2];
        if (access("/usr/bin/dbus-daemon", X_OK) != 0 || pipe(out) != 0) return;
        daemon = fork();
        if (daemon == 0) {
            dup2(out[1], STDOUT_FILENO);
            const int quiet = open("/dev/null", O_WRONLY);   // its notes on fd limits and policy
            if (quiet >= 0) dup2(quiet, STDERR_FILENO);
            execl("/usr/bin/dbus-daemon", "dbus-daemon", config_arg.c_str(), "--nofork", "--print-address=1", nullptr);
            _exit(127);
        }
        close(out[1]);
        char c;
        while (read(out[0], &c, 1) == 1 && c != '\n') address += c;
        close(out[0]);
        if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS")) {
            had_address = true;
            saved_address = a;
        }
        setenv("DBUS_SESSION_BUS_ADDRESS", address.c_str(), 1);
        // With serve false the bus exists but nobody owns the portal name, which is the no-portal
        // case.
        if (!serve || address.empty()) return;
        DBusError err;
        dbus_error_init(&err);
        bus = dbus_connection_open_private(address.c_str(), &err);
        if (bus && dbus_bus_register(bus, &err) &&
            dbus_bus_request_name(bus, "org.freedesktop.portal.Desktop", DBUS_NAME_FLAG_DO_NOT_QUEUE, &err) ==
                DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER)
            thread = std::thread([this] { serve_requests(); });
        dbus_error_free(&err);
    }
    // The thread must be joined before the connection is closed, because serve_requests uses it.
    // The daemon is then terminated and reaped, and the environment restored.
    ~FakePortal()
    {
        stop = true;
        if (thread.joinable()) thread.join();
        if (bus) {
            dbus_connection_close(bus);
            dbus_connection_unref(bus);
        }
        if (daemon > 0) {
            kill(daemon, SIGTERM);
            waitpid(daemon, nullptr, 0);
        }
        if (had_address) setenv("DBUS_SESSION_BUS_ADDRESS", saved_address.c_str(), 1);
        else unsetenv("DBUS_SESSION_BUS_ADDRESS");
        fs::remove(config);
    }
    // True whenever a daemon printed an address, even if nothing serves the portal name.
    bool running() const { return !address.empty(); }

    // The 50 ms read timeout makes the loop check `stop` about every 50 ms. It also ends if the
    // connection drops. Every popped message is released whether or not it was handled.
    void serve_requests()
    {
        while (!stop && dbus_connection_read_write(bus, 50)) {
            while (DBusMessage* m = dbus_connection_pop_message(bus)) {
                if (dbus_message_is_method_call(m, "org.freedesktop.portal.FileChooser", "OpenFile")) answer(m);
                if (dbus_message_is_method_call(m, "org.freedesktop.portal.Request", "Close")) {
                    std::lock_guard<std::mutex> lock(mutex);
                    closed = true;
                }
                dbus_message_unref(m);
            }
        }
    }

    // Walks the a{sv} options: each entry is a key, then a variant. handle_token is a string,
    // directory and multiple are booleans, and current_folder is a byte array copied with its
    // length, so a terminating NUL is kept. Unknown keys are ignored. These fields are not cleared
    // between requests, and filters are appended.
    void read_options(DBusMessageIter& dict)
    {
        for (DBusMessageIter e; dbus_message_iter_get_arg_type(&dict) == DBUS_TYPE_DICT_ENTRY; dbus_message_iter_next(&dict)) {
            dbus_message_iter_recurse(&dict, &e);
            const char* key;
            dbus_message_iter_get_basic(&e, &key);
            dbus_message_iter_next(&e);
            DBusMessageIter v;
            dbus_message_iter_recurse(&e, &v);
            const std::string k = key;
            if (k == "handle_token") {
                const char* s;
                dbus_message_iter_get_basic(&v, &s);
                token = s;
            } else if (k == "directory" || k == "multiple") {
                dbus_bool_t b;
                dbus_message_iter_get_basic(&v, &b);
                (k == "directory" ? directory : multiple) = b;
            } else if (k == "current_folder") {
                DBusMessageIter bytes;
                dbus_message_iter_recurse(&v, &bytes);
                const char* data;
                int n = 0;
                dbus_message_iter_get_fixed_array(&bytes, &data, &n);
                folder.assign(data, size_t(n));
            } else if (k == "filters") {
                DBusMessageIter list, filter, globs, pair;
                // Each filter is a name followed by (kind, pattern) pairs. Kind 0 is a glob, any
                // other kind is written with a "mime:" prefix, giving e.g. "All files: *".
                for (dbus_message_iter_recurse(&v, &list); dbus_message_iter_get_arg_type(&list) == DBUS_TYPE_STRUCT;
                     dbus_message_iter_next(&list)) {
                    dbus_message_iter_recurse(&list, &filter);
                    const char* name;
                    dbus_message_iter_get_basic(&filter, &name);
                    std::string f = std::string(name) + ":";
                    dbus_message_iter_next(&filter);
                    for (dbus_message_iter_recurse(&filter, &globs); dbus_message_iter_get_arg_type(&globs) == DBUS_TYPE_STRUCT;
                         dbus_message_iter_next(&globs)) {
                        dbus_message_iter_recurse(&globs, &pair);
                        dbus_uint32_t kind;
                        const char* glob;
                        dbus_message_iter_get_basic(&pair, &kind);
                        dbus_message_iter_next(&pair);
                        dbus_message_iter_get_basic(&pair, &glob);
                        f += (kind == 0 ? " " : " mime:") + std::string(glob);
                    }
                    filters.push_back(f);
                }
            }
        }
    }

    // Replies with the request's object path, then answers on it as the portal does.
    void answer(DBusMessage* call)
    {
        // The lock is held for the whole request, so a test reading the fields under it sees one
        // complete request.
        std::lock_guard<std::mutex> lock(mutex);
        DBusMessageIter args, dict;
        dbus_message_iter_init(call, &args);
        const char* s;
        // The arguments are the parent window, the title and the options; the first is skipped.
        dbus_message_iter_next(&args);   // parent window
        dbus_message_iter_get_basic(&args, &s);
        title = s;
        dbus_message_iter_next(&args);
        dbus_message_iter_recurse(&args, &dict);
        read_options(dict);
        // The unique name minus its leading colon with dots made underscores: ":1.5" gives "1_5",
        // and the handle becomes ".../request/1_5/<token>". The caller needs exactly this path to
        // match the Response signal.
        std::string sender = dbus_message_get_sender(call) + 1;
        for (char& c : sender)
            if (c == '.') c = '_';
        const std::string handle = "/org/freedesktop/portal/desktop/request/" + sender + "/" + token;
        DBusMessage* reply = dbus_message_new_method_return(call);
        const char* path = handle.c_str();
        dbus_message_append_args(reply, DBUS_TYPE_OBJECT_PATH, &path, DBUS_TYPE_INVALID);
        dbus_connection_send(bus, reply, nullptr);
        dbus_message_unref(reply);
        // Holding sends only the reply carrying the handle, flushed. No Response follows, so the
        // dialog stays open until Close arrives.
        if (hold) {
            dbus_connection_flush(bus);
            return;
        }

        // The Response signal is emitted on the request path and addressed to the caller. Its
        // results hold only "uris", an array of strings in a variant. As the tests use it, code 0
        // answers with the URIs, 1 is a cancel and 2 a failure.
        DBusMessage* response = dbus_message_new_signal(path, "org.freedesktop.portal.Request", "Response");
        dbus_message_set_destination(response, dbus_message_get_sender(call));
        DBusMessageIter out, results, entry, variant, list;
        dbus_message_iter_init_append(response, &out);
        const dbus_uint32_t c = code;
        dbus_message_iter_append_basic(&out, DBUS_TYPE_UINT32, &c);
        dbus_message_iter_open_container(&out, DBUS_TYPE_ARRAY, "{sv}", &results);
        dbus_message_iter_open_container(&results, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
        const char* key = "uris";
        dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
        dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, "as", &variant);
        dbus_message_iter_open_container(&variant, DBUS_TYPE_ARRAY, "s", &list);
        for (const std::string& u : uris) {
            const char* p = u.c_str();
            dbus_message_iter_append_basic(&list, DBUS_TYPE_STRING, &p);
        }
        dbus_message_iter_close_container(&variant, &list);
        dbus_message_iter_close_container(&entry, &variant);
        dbus_message_iter_close_container(&results, &entry);
        dbus_message_iter_close_container(&out, &results);
        dbus_connection_send(bus, response, nullptr);
        dbus_connection_flush(bus);
        dbus_message_unref(response);
    }
};

// Both the portal and zenity are available here. Empty zenity args prove the portal was asked
// first. The folder is compared as 19 bytes: 18 characters plus the NUL the portal receives.
TEST(FileDialog, PortalAnswersFirst)
{
    FakeZenity zenity("/from/zenity\\n", 0);
    FakePortal portal;
    if (!portal.running()) GTEST_SKIP() << "no dbus-daemon";
    // Percent escapes decode to ' ' and '+', and the https URI is dropped.
    portal.uris = {"file:///home/p/My%20Disks/quisk%2B.adf", "https://example.org/x.adf"};
    Answer a;
    const SDL_DialogFileFilter filters[] = {{"Amiga disk images", "adf;adz;zip"}, {"All files", "*"}};
    SDL_ShowOpenFileDialog(on_answer, &a, nullptr, filters, 2, "/home/p/Downloads/", false);
    ASSERT_TRUE(wait(a));
    EXPECT_FALSE(a.failed);
    EXPECT_EQ(a.paths, std::vector<std::string>{"/home/p/My Disks/quisk+.adf"});   // only file URIs
    EXPECT_TRUE(zenity.args().empty());
    std::lock_guard<std::mutex> lock(portal.mutex);
    EXPECT_FALSE(portal.directory);
    EXPECT_FALSE(portal.multiple);
    EXPECT_EQ(portal.folder, std::string("/home/p/Downloads/\0", 19));
    EXPECT_EQ(portal.filters, (std::vector<std::string>{"Amiga disk images: *.adf *.ADF *.adz *.ADZ *.zip *.ZIP",
                                                        "All files: *"}));
}

// Code 1 is a cancel and code 2 a failure, and neither falls back to zenity. No default location
// was given, so no folder is sent.
TEST(FileDialog, PortalCancelAndFailure)
{
    FakeZenity zenity("/from/zenity\\n", 0);
    FakePortal portal;
    if (!portal.running()) GTEST_SKIP() << "no dbus-daemon";
    for (uint32_t code : {1u, 2u}) {
        portal.code = code;
        Answer a;
        SDL_ShowOpenFolderDialog(on_answer, &a, nullptr, nullptr, true);
        ASSERT_TRUE(wait(a));
        EXPECT_EQ(a.failed, code == 2);
        EXPECT_TRUE(a.paths.empty());
        EXPECT_TRUE(zenity.args().empty());
        std::lock_guard<std::mutex> lock(portal.mutex);
        EXPECT_TRUE(portal.directory);
        EXPECT_TRUE(portal.multiple);
        EXPECT_EQ(portal.folder, "");
    }
}

// The program ends with a dialog open: zenity (which ignores SIGTERM) is killed, the portal is
// asked to close its dialog, and each answers its callback as cancelled.
TEST(FileDialog, DialogsStillOpenEndWithTheProgram)
{
    FakeZenity zenity("", 0);
    const fs::path pid_file = zenity.bin / "pid";
    // The script ignores TERM and writes its pid to a temporary file, then renames it, so the
    // reader never sees a half-written file. exec keeps the same pid for sleep.
    std::ofstream(zenity.bin / "zenity") << "#!/bin/sh\ntrap '' TERM\necho $$ > " << pid_file.string()
                                         << ".new\n/bin/mv " << pid_file.string() << ".new " << pid_file.string()
                                         << "\nexec /bin/sleep 60\n";
    Answer a;
    SDL_ShowOpenFileDialog(on_answer, &a, nullptr, nullptr, 0, nullptr, false);
    // Polls for up to 20 seconds until the script has started and published its pid.
    for (int i = 0; i < 2000 && !fs::exists(pid_file); i++) usleep(10000);
    pid_t pid = 0;
    std::ifstream(pid_file) >> pid;
    ASSERT_GT(pid, 0);
    dialog_end_all();
    ASSERT_TRUE(wait(a));
    EXPECT_FALSE(a.failed) << a.error;
    EXPECT_TRUE(a.paths.empty());
    // A zombie would still answer kill(pid, 0) with 0, so -1 shows the process was both killed and
    // reaped.
    EXPECT_EQ(kill(pid, 0), -1);   // gone, and reaped

    FakePortal portal;
    if (!portal.running()) GTEST_SKIP() << "no dbus-daemon";
    portal.hold = true;
    Answer b;
    SDL_ShowOpenFolderDialog(on_answer, &b, nullptr, nullptr, false);
    // A non-empty token means the portal has received the request, so there is a dialog to end.
    for (int i = 0; i < 2000; i++) {
        {
            std::lock_guard<std::mutex> lock(portal.mutex);
            if (!portal.token.empty()) break;
        }
        usleep(10000);
    }
    dialog_end_all();
    ASSERT_TRUE(wait(b));
    EXPECT_FALSE(b.failed) << b.error;
    EXPECT_TRUE(b.paths.empty());
    // Close may reach the portal after the callback, so this polls for up to 2 seconds.
    for (int i = 0; i < 200; i++) {
        {
            std::lock_guard<std::mutex> lock(portal.mutex);
            if (portal.closed) break;
        }
        usleep(10000);
    }
    std::lock_guard<std::mutex> lock(portal.mutex);
    EXPECT_TRUE(portal.closed);
}

// A session bus where no portal answers: zenity is asked.
TEST(FileDialog, NoPortalOnTheBusFallsBackToZenity)
{
    FakeZenity zenity("/from/zenity\\n", 0);
    // A bus with no portal name owned: the portal request finds no one, and zenity answers.
    FakePortal bus_only(false);
    if (!bus_only.running()) GTEST_SKIP() << "no dbus-daemon";
    Answer a;
    SDL_ShowOpenFileDialog(on_answer, &a, nullptr, nullptr, 0, nullptr, false);
    ASSERT_TRUE(wait(a));
    EXPECT_EQ(a.paths, std::vector<std::string>{"/from/zenity"});
}

// Percent escapes decode to raw bytes, while a malformed one ("%" at the end, "%zz") stays as
// written. localhost is accepted; any other host or scheme gives an empty path.
TEST(FileDialog, PortalUris)
{
    struct {
        const char* uri;
        const char* path;
    } cases[] = {
        {"file:///a/b.adf", "/a/b.adf"},          {"file://localhost/a%20b", "/a b"},
        {"file:///%E2%80%A6", "/\xE2\x80\xA6"},   {"file:///50%", "/50%"},
        {"file:///x%zz", "/x%zz"},               {"file://host/a", ""},
        {"smb://h/a.adf", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(portal_uri_path(c.uri), c.path) << c.uri;
}

}  // namespace
