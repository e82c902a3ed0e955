/*
 * Shows the desktop portal's file chooser over a private session-bus connection, waits for its
 * Response signal and turns the returned file URIs into local paths. portal_choose opens and
 * registers the connection and subscribes to Response signals. It then sends the OpenFile call
 * that open_file_call builds with the add_* option helpers, and blocks in wait_for_response. That
 * wait ends when the signal for the request's object path arrives, the bus drops, or the caller's
 * stop flag is set. read_response pulls the code and uris out of the signal, portal_uri_path
 * decodes each one, and a counter in platform_state numbers the request tokens.
 */
#include "host/platform/dialog_portal.h"

#include <dbus/dbus.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include "host/platform/platform_state.h"

namespace sdl3 {

namespace {

// The portal service's bus name and object path, plus the two interfaces used: FileChooser for the
// OpenFile call, Request for the per-request Response signal and Close method.
constexpr const char* PORTAL_NAME = "org.freedesktop.portal.Desktop";
constexpr const char* PORTAL_PATH = "/org/freedesktop/portal/desktop";
constexpr const char* CHOOSER_INTERFACE = "org.freedesktop.portal.FileChooser";
constexpr const char* REQUEST_INTERFACE = "org.freedesktop.portal.Request";
// The Response signal's codes.
constexpr uint32_t RESPONSE_SUCCESS = 0, RESPONSE_CANCELLED = 1;

// One {sv} entry of the options dictionary, its value written by fill into the variant.
template <typename Fill>
void add_option(DBusMessageIter& dict, const char* key, const char* signature, Fill fill)
{
    // Containers are closed innermost first, matching the order libdbus nests iterators in; the
    // variant's signature has to describe exactly what fill appends.
    DBusMessageIter entry, variant;
    dbus_message_iter_open_container(&dict, DBUS_TYPE_DICT_ENTRY, nullptr, &entry);
    dbus_message_iter_append_basic(&entry, DBUS_TYPE_STRING, &key);
    dbus_message_iter_open_container(&entry, DBUS_TYPE_VARIANT, signature, &variant);
    fill(variant);
    dbus_message_iter_close_container(&entry, &variant);
    dbus_message_iter_close_container(&dict, &entry);
}

void add_string(DBusMessageIter& dict, const char* key, const std::string& value)
{
    add_option(dict, key, "s", [&](DBusMessageIter& v) {
        const char* s = value.c_str();
        dbus_message_iter_append_basic(&v, DBUS_TYPE_STRING, &s);
    });
}

void add_bool(DBusMessageIter& dict, const char* key, bool value)
{
    add_option(dict, key, "b", [&](DBusMessageIter& v) {
        // libdbus reads a boolean through a 32-bit dbus_bool_t, so the bool is widened into one
        // before its address is passed.
        const dbus_bool_t b = value;
        dbus_message_iter_append_basic(&v, DBUS_TYPE_BOOLEAN, &b);
    });
}

// filters: a(sa(us)), each glob a (0, pattern) pair.
void add_filters(DBusMessageIter& dict, const std::vector<PortalFilter>& filters)
{
    add_option(dict, "filters", "a(sa(us))", [&](DBusMessageIter& v) {
        DBusMessageIter list;
        // Each filter becomes a (name, globs) struct; a filter named Disks with globs *.adf and
        // *.ADF goes out as ("Disks", [(0, "*.adf"), (0, "*.ADF")]).
        dbus_message_iter_open_container(&v, DBUS_TYPE_ARRAY, "(sa(us))", &list);
        for (const PortalFilter& f : filters) {
            DBusMessageIter filter, globs;
            dbus_message_iter_open_container(&list, DBUS_TYPE_STRUCT, nullptr, &filter);
            const char* name = f.name.c_str();
            dbus_message_iter_append_basic(&filter, DBUS_TYPE_STRING, &name);
            dbus_message_iter_open_container(&filter, DBUS_TYPE_ARRAY, "(us)", &globs);
            for (const std::string& g : f.globs) {
                DBusMessageIter pair;
                dbus_message_iter_open_container(&globs, DBUS_TYPE_STRUCT, nullptr, &pair);
                const dbus_uint32_t kind = 0;   // a glob, not a MIME type
                const char* pattern = g.c_str();
                dbus_message_iter_append_basic(&pair, DBUS_TYPE_UINT32, &kind);
                dbus_message_iter_append_basic(&pair, DBUS_TYPE_STRING, &pattern);
                dbus_message_iter_close_container(&globs, &pair);
            }
            dbus_message_iter_close_container(&filter, &globs);
            dbus_message_iter_close_container(&list, &filter);
        }
        dbus_message_iter_close_container(&v, &list);
    });
}

// current_folder: ay, the path's bytes with their terminating NUL.
void add_folder(DBusMessageIter& dict, const std::string& folder)
{
    add_option(dict, "current_folder", "ay", [&](DBusMessageIter& v) {
        DBusMessageIter bytes;
        dbus_message_iter_open_container(&v, DBUS_TYPE_ARRAY, "y", &bytes);
        const char* data = folder.c_str();
        // The length includes the NUL that c_str() guarantees, so "/home" is sent as 6 bytes.
        dbus_message_iter_append_fixed_array(&bytes, DBUS_TYPE_BYTE, &data, int(folder.size() + 1));
        dbus_message_iter_close_container(&v, &bytes);
    });
}

// Builds FileChooser.OpenFile(parent, title, options); returns null when libdbus cannot allocate
// the message, which portal_choose reports as unavailable.
DBusMessage* open_file_call(const PortalRequest& request, const std::string& token)
{
    DBusMessage* call = dbus_message_new_method_call(PORTAL_NAME, PORTAL_PATH, CHOOSER_INTERFACE, "OpenFile");
    if (!call) return nullptr;
    DBusMessageIter args, dict;
    dbus_message_iter_init_append(call, &args);
    const char* parent = "";   // no parent window known to the portal
    const char* title = request.title.c_str();
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &parent);
    dbus_message_iter_append_basic(&args, DBUS_TYPE_STRING, &title);
    dbus_message_iter_open_container(&args, DBUS_TYPE_ARRAY, "{sv}", &dict);
    // handle_token lets the portal name the request object after this token, the same path
    // portal_choose computes as its handle.
    add_string(dict, "handle_token", token);
    add_bool(dict, "multiple", request.allow_many);
    add_bool(dict, "directory", request.directory);
    // An empty filter list or folder is left out of the dictionary rather than sent empty.
    if (!request.filters.empty()) add_filters(dict, request.filters);
    if (!request.current_folder.empty()) add_folder(dict, request.current_folder);
    dbus_message_iter_close_container(&args, &dict);
    return call;
}

// The Response signal's (u code, a{sv} results): the code, and the paths of results' "uris".
uint32_t read_response(DBusMessage* signal, std::vector<std::string>& paths)
{
    DBusMessageIter args, results;
    // 2 is neither success nor cancel, so a signal whose arguments cannot be read is reported by
    // the caller as a failed dialog.
    dbus_uint32_t code = 2;
    if (!dbus_message_iter_init(signal, &args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_UINT32) return code;
    dbus_message_iter_get_basic(&args, &code);
    if (!dbus_message_iter_next(&args) || dbus_message_iter_get_arg_type(&args) != DBUS_TYPE_ARRAY) return code;
    // Entries with a non-string key, a key other than uris, or a non-array value are skipped, so
    // only uris adds to paths.
    for (dbus_message_iter_recurse(&args, &results); dbus_message_iter_get_arg_type(&results) == DBUS_TYPE_DICT_ENTRY;
         dbus_message_iter_next(&results)) {
        DBusMessageIter entry, variant, uris;
        dbus_message_iter_recurse(&results, &entry);
        const char* key = nullptr;
        if (dbus_message_iter_get_arg_type(&entry) != DBUS_TYPE_STRING) continue;
        dbus_message_iter_get_basic(&entry, &key);
        if (std::strcmp(key, "uris") != 0 || !dbus_message_iter_next(&entry)) continue;
        dbus_message_iter_recurse(&entry, &variant);
        if (dbus_message_iter_get_arg_type(&variant) != DBUS_TYPE_ARRAY) continue;
        for (dbus_message_iter_recurse(&variant, &uris); dbus_message_iter_get_arg_type(&uris) == DBUS_TYPE_STRING;
             dbus_message_iter_next(&uris)) {
            const char* uri = nullptr;
            dbus_message_iter_get_basic(&uris, &uri);
            const std::string path = portal_uri_path(uri);
            if (!path.empty()) paths.push_back(path);
        }
    }
    return code;
}

// Returns the value of one hex digit in either case, or -1 so the decoder can leave a malformed
// escape undecoded.
int hex_digit(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Asks the portal to close the request's dialog (org.freedesktop.portal.Request.Close).
void close_request(DBusConnection* bus, const std::string& handle)
{
    DBusMessage* call = dbus_message_new_method_call(PORTAL_NAME, handle.c_str(), REQUEST_INTERFACE, "Close");
    if (!call) return;
    // No reply is wanted; the flush pushes the call out before this returns, since the connection
    // is closed soon after.
    dbus_message_set_no_reply(call, true);
    dbus_connection_send(bus, call, nullptr);
    dbus_connection_flush(bus);
    dbus_message_unref(call);
}

// Waits for the Response signal on handle; false when the bus goes away first. When stop is set
// the dialog is closed and the answer is a cancel.
bool wait_for_response(DBusConnection* bus, const std::string& handle, std::vector<std::string>& paths, uint32_t& code,
                       const std::atomic<bool>* stop)
{
    for (;;) {
        // Drains every queued message. Anything that is not the Response for this handle is
        // released and ignored, because the match rule delivers Response signals for any request.
        while (DBusMessage* m = dbus_connection_pop_message(bus)) {
            const bool ours = dbus_message_is_signal(m, REQUEST_INTERFACE, "Response") && dbus_message_get_path(m) &&
                              handle == dbus_message_get_path(m);
            if (ours) code = read_response(m, paths);
            dbus_message_unref(m);
            if (ours) return true;
        }
        // The flag is only checked once the queue is empty, so a response that has already arrived
        // wins over a stop set at the same moment.
        if (stop && *stop) {
            close_request(bus, handle);
            paths.clear();
            code = RESPONSE_CANCELLED;
            return true;
        }
        // Blocks up to 100 ms for traffic, which bounds how long a set stop flag waits to be
        // noticed; false means the connection is gone.
        if (!dbus_connection_read_write(bus, 100)) return false;
    }
}

}  // namespace

std::string portal_uri_path(const std::string& uri)
{
    std::string rest;
    if (uri.rfind("file:///", 0) == 0) rest = uri.substr(7);
    else if (uri.rfind("file://localhost/", 0) == 0) rest = uri.substr(16);
    else return "";
    std::string path;
    for (size_t i = 0; i < rest.size(); i++) {
        int hi, lo;
        // A % is decoded only when two hex digits follow it; otherwise it is copied as is, so
        // "100%" and "%zz" pass through unchanged.
        if (rest[i] == '%' && i + 2 < rest.size() && (hi = hex_digit(rest[i + 1])) >= 0 && (lo = hex_digit(rest[i + 2])) >= 0) {
            path += char(hi * 16 + lo);
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

PortalAnswer portal_choose(const PortalRequest& request, std::vector<std::string>& paths, std::string& error)
{
    // An unset or empty address returns before any libdbus call.
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (!address || !*address) return PortalAnswer::unavailable;
    // Prepares libdbus for use from more than one thread, since each dialog runs on a thread of
    // its own.
    dbus_threads_init_default();
    DBusError err;
    dbus_error_init(&err);
    // A connection of this thread's own, to the address as it stands now (libdbus's shared
    // session connection would keep the first address it read).
    DBusConnection* bus = dbus_connection_open_private(address, &err);
    if (!bus) {
        dbus_error_free(&err);
        return PortalAnswer::unavailable;
    }
    // Keeps a dropped bus from ending the process; wait_for_response then reports it and the
    // dialog counts as failed.
    dbus_connection_set_exit_on_disconnect(bus, false);
    // Registering sends the bus Hello, which assigns the unique name the request path is built
    // from.
    if (!dbus_bus_register(bus, &err)) {
        dbus_error_free(&err);
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
        return PortalAnswer::unavailable;
    }

    // The portal answers on a request object named after our bus name and a token of ours;
    // listen for it before asking, so that a quick answer is not missed.
    std::string sender = dbus_bus_get_unique_name(bus) + 1;   // ":1.42" -> "1_42"
    for (char& c : sender)
        if (c == '.') c = '_';
    // The counter is shared across calls, so successive requests get distinct tokens; with the
    // counter at 2, the token is vq2_3.
    const std::string token = "vq2_" + std::to_string(++platform_state.portal_tokens);
    std::string handle = std::string(PORTAL_PATH) + "/request/" + sender + "/" + token;
    // The rule matches Response on every path, so a single subscription also covers a handle the
    // portal picks itself.
    const std::string rule = std::string("type='signal',interface='") + REQUEST_INTERFACE + "',member='Response'";
    dbus_bus_add_match(bus, rule.c_str(), nullptr);

    PortalAnswer answer = PortalAnswer::unavailable;
    DBusMessage* call = open_file_call(request, token);
    // Blocks with libdbus's default timeout. A null call or an error reply leaves reply null, and
    // answer stays unavailable.
    DBusMessage* reply = call ? dbus_connection_send_with_reply_and_block(bus, call, DBUS_TIMEOUT_USE_DEFAULT, &err) : nullptr;
    if (call) dbus_message_unref(call);
    const char* returned = nullptr;
    if (reply && dbus_message_get_args(reply, &err, DBUS_TYPE_OBJECT_PATH, &returned, DBUS_TYPE_INVALID)) {
        handle = returned;   // older portals choose their own
        uint32_t code = 2;
        // Bus loss, or a code other than 0 or 1, becomes failed with a message in error; a stop
        // request arrives here as code 1 and ends as cancelled.
        if (!wait_for_response(bus, handle, paths, code, request.stop)) {
            error = "the desktop's file dialog went away";
            answer = PortalAnswer::failed;
        } else if (code == RESPONSE_SUCCESS) {
            answer = PortalAnswer::chosen;
        } else if (code == RESPONSE_CANCELLED) {
            answer = PortalAnswer::cancelled;
        } else {
            error = "the desktop's file dialog failed";
            answer = PortalAnswer::failed;
        }
    }
    // A private connection must be closed before its last unref; this is done on every way out
    // once the connection is open.
    if (reply) dbus_message_unref(reply);
    dbus_error_free(&err);
    dbus_connection_close(bus);
    dbus_connection_unref(bus);
    return answer;
}

}  // namespace sdl3
