/*
 * Reads the VQ2_WINDOW and VQ2_SCRIPT environment texts into a window size and a list of timed
 * actions, adding a readable message for each refused part instead of failing. app_window_size
 * starts from the defaults, scans the text with read_int and passes each number through take_size;
 * app_window_fit then caps that size to the display. app_parse_script splits the script at commas,
 * reads each time with trimmed and read_seconds, and checks each action with
 * app_script_action_problem while still keeping it.
 */
#include "host/app/app_env.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "host/platform/events.h"
#include "host/tools/printable.h"

namespace {

// A decimal integer at text[at...] as scanf's %d reads it (leading spaces, a sign, digits); false
// when no digits follow. Values too large for the window are kept large, not wrapped.
bool read_int(const std::string& text, size_t& at, long long& value)
{
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) at++;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    size_t digits = at;
    value = 0;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at]))) {
        // Digits past 1000000000 stop growing the value, so "99999999999" ends near 1e10: it stays
        // above APP_WINDOW_MAX and is refused, with no overflow.
        if (value < 1000000000LL) value = value * 10 + (text[at] - '0');
        at++;
    }
    // A lone sign such as "-" gives false, with at already moved past the sign.
    if (at == digits) return false;
    if (negative) value = -value;
    return true;
}

void take_size(long long value, int& size, const char* which, const std::string& text, std::vector<std::string>& m)
{
    // Out of range leaves size at what the caller set (the default), and the message reports that
    // value.
    if (value >= APP_WINDOW_MIN && value <= APP_WINDOW_MAX) {
        size = int(value);
        return;
    }
    m.push_back("VQ2_WINDOW \"" + host_printable(text) + "\": the " + which + " must be " + std::to_string(APP_WINDOW_MIN) + " to " +
                std::to_string(APP_WINDOW_MAX) + " pixels; using " + std::to_string(size));
}

// "1.5", "3", ".5", "2.": digits with at most one point; false for anything else.
bool read_seconds(const std::string& text, double& seconds)
{
    // No sign, exponent or space is accepted, so a time is never negative; the caller trims spaces
    // first.
    size_t digits = 0, points = 0;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) digits++;
        else if (c == '.') points++;
        else return false;
    }
    if (digits == 0 || points > 1) return false;
    seconds = std::strtod(text.c_str(), nullptr);
    // Above the cap this gives false even though seconds was set; the caller then resets it to 0.
    return seconds <= APP_SCRIPT_MAX_SECONDS;
}

std::string trimmed(const std::string& s)
{
    size_t a = 0, b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) a++;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) b--;
    return s.substr(a, b - a);
}

}  // namespace

void app_window_size(const char* value, int& width, int& height, std::vector<std::string>& messages)
{
    width = APP_WINDOW_WIDTH;
    height = APP_WINDOW_HEIGHT;
    if (!value) return;
    const std::string text = value;
    size_t at = 0;
    long long w = 0, h = 0;
    // "%dx%d": each number read is taken, the first one that does not read ends the reading.
    bool whole = false;
    // Example: "1280" sets width 1280 and stops, so whole stays false and the message reports 1280
    // x 768. "1280x800 " takes both sizes but still gets the message because of the trailing
    // space.
    if (read_int(text, at, w)) {
        take_size(w, width, "width", text, messages);
        if (at < text.size() && text[at] == 'x') {
            at++;
            if (read_int(text, at, h)) {
                take_size(h, height, "height", text, messages);
                whole = at == text.size();
            }
        }
    }
    if (!whole)
        messages.push_back("VQ2_WINDOW \"" + host_printable(text) + "\" is not WIDTHxHEIGHT (such as 1280x800); the window is " +
                           std::to_string(width) + " x " + std::to_string(height));
}

void app_window_fit(int& width, int& height, int display_width, int display_height, const char* value,
                    std::vector<std::string>& messages)
{
    // A display side of 0 or less is unknown, so the window is left as asked.
    if (display_width <= 0 || display_height <= 0) return;
    if (width <= display_width && height <= display_height) return;
    // Each side is capped on its own: 2000x1000 on a 1920x1080 display becomes 1920x1000.
    width = std::min(width, display_width);
    height = std::min(height, display_height);
    if (value)
        messages.push_back("VQ2_WINDOW \"" + host_printable(value) + "\" is larger than the display; the window is " +
                           std::to_string(width) + " x " + std::to_string(height));
}

std::string app_script_action_problem(const std::string& action)
{
    if (action == "quit") return "";
    // Exactly "shot=" (5 characters) names no file.
    if (action.starts_with("shot=")) return action.size() > 5 ? "" : "shot= names no file";
    if (action.starts_with("key=")) {
        const std::string name = action.substr(4);
        if (!name.empty() && sdl3::SDL_GetScancodeFromName(name.c_str()) != sdl3::SDL_SCANCODE_UNKNOWN) return "";
        return "no key is named \"" + host_printable(name) + "\" (SDL's names: Return, Escape, Space, Up, F5, 3, ...)";
    }
    return "unknown action \"" + host_printable(action) + "\" (key=NAME, shot=FILE or quit)";
}

std::vector<ScriptEntry> app_parse_script(const char* value, std::vector<std::string>& messages)
{
    std::vector<ScriptEntry> script;
    if (!value) return script;
    const std::string text = value;
    size_t start = 0;
    for (;;) {
        // Every comma splits, so a shot path cannot hold a comma; a trailing comma gives an empty
        // last piece, which is skipped silently.
        size_t end = text.find(',', start);
        const std::string piece = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        const std::string shown = "VQ2_SCRIPT \"" + host_printable(piece) + "\": ";
        size_t colon = piece.find(':');
        if (colon != std::string::npos) {
            // The text before the first colon; when it is empty the time is 0 with no message.
            const std::string number = trimmed(piece.substr(0, colon));
            double seconds = 0;
            if (!number.empty() && !read_seconds(number, seconds)) {
                messages.push_back(shown + "\"" + host_printable(number) +
                                   "\" is not a time from 0 to 1000000 seconds; running it at 0");
                seconds = 0;
            }
            // The action after the colon is kept untrimmed, so "5: quit" is checked as " quit" and
            // reported as unknown. Entries stay in text order and are not sorted by time.
            script.push_back({seconds, piece.substr(colon + 1)});
            const std::string problem = app_script_action_problem(script.back().action);
            if (!problem.empty()) messages.push_back(shown + problem + "; it does nothing");
        } else if (!trimmed(piece).empty()) {
            messages.push_back(shown + "no time in front (such as 5:quit); left out");
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return script;
}
