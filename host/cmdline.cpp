/*
 * Turns the program's arguments and environment variables into a HostOptions record, reading
 * numbers whole and failing with a message that names the option or variable. host_parse_options
 * walks argv and hands each known option, with the word after it when it takes one, to
 * apply_option. apply_option dispatches by name to small readers (read_decimal, read_hex,
 * split_frame, names_something) and to the public parsers for --input, --audio and --picture-shot.
 * An --input list is a comma list of FRAMES:ACTION pieces, each giving one or more HarnessInput
 * records, with key names mapped to Amiga raw codes through two tables. After the loop,
 * host_check_frames checks the frames of a headless run, and host_disk_candidates lists disk paths
 * in the order they are tried.
 */
#include "host/cmdline.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "host/disk/disk_image.h"
#include "host/tools/printable.h"

namespace {

// Names of --input keys beside the single characters, in table order.
struct KeyName {
    const char* name;
    int32_t code;
};
// Matched exactly and case-sensitively, so "esc" finds nothing. RETURN and ENTER share 0x44.
// Single-character names never reach this table.
constexpr KeyName host_key_names[] = {
    {"ESC", 0x45},  {"SPACE", 0x40}, {"RETURN", 0x44},    {"ENTER", 0x44}, {"KPENTER", 0x43},
    {"HELP", 0x5F}, {"DEL", 0x46},   {"BACKSPACE", 0x41}, {"TAB", 0x42},
};

// The four rows of the main keyboard: raw codes run left to right from the row's first key.
struct KeyRow {
    const char* keys;
    int32_t first_code;
};
// Example: 'E' is at index 2 of "QWERTYUIOP", so its code is 0x10 + 2 = 0x12. Space is handled
// separately.
constexpr KeyRow host_key_rows[] = {
    {"1234567890", 0x01}, {"QWERTYUIOP", 0x10}, {"ASDFGHJKL", 0x20}, {"ZXCVBNM", 0x31},
};

// Every message that shows the user's text quotes it through here.
std::string in_quotes(std::string_view text) { return "\"" + host_printable(std::string(text)) + "\""; }

// Whole text as a signed 32-bit decimal: optional sign, then digits, nothing else.
bool read_decimal(std::string_view text, int32_t& value, std::string_view what, std::string& error)
{
    // from_chars takes a "-" but not a "+": drop a "+" and refuse a second sign behind it.
    std::string_view digits = text;
    if (!digits.empty() && digits[0] == '+') digits.remove_prefix(1);
    // A "+" was removed and another sign follows, as in "+-5" or "++5". A plain "+7" reads as 7,
    // and "-7" passes on to from_chars, which takes the minus itself.
    if (digits.size() != text.size() && !digits.empty() && (digits[0] == '+' || digits[0] == '-')) {
        error = std::string(what) + ": " + in_quotes(text) + " is not a decimal number";
        return false;
    }
    // An empty string gives invalid_argument. "12x" stops at the 'x', and the end check below
    // turns it away. "2147483648" gives out of range.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec == std::errc::result_out_of_range) {
        error = std::string(what) + ": " + in_quotes(text) + " is out of range";
        return false;
    }
    if (ec != std::errc() || end != digits.data() + digits.size()) {
        error = std::string(what) + ": " + in_quotes(text) + " is not a decimal number";
        return false;
    }
    return true;
}

// Whole text as an unsigned hexadecimal number of at most 32 bits, "0x" allowed in front.
bool read_hex(std::string_view text, uint32_t& value, std::string_view what, std::string& error)
{
    std::string_view digits = text;
    // The prefix is only dropped when something follows it. "0x" alone is read as "0" with a
    // trailing 'x' and is refused. Leading zeros are fine.
    if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) digits.remove_prefix(2);
    // Unsigned from_chars takes no sign, so "-1" fails as not hexadecimal. Nine significant digits
    // such as "100000000" overflow into the 32-bit message.
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value, 16);
    if (ec == std::errc::result_out_of_range) {
        error = std::string(what) + ": " + in_quotes(text) + " is more than 32 bits";
        return false;
    }
    if (digits.empty() || ec != std::errc() || end != digits.data() + digits.size()) {
        error = std::string(what) + ": " + in_quotes(text) + " is not a hexadecimal number";
        return false;
    }
    return true;
}

// FRAME:REST: the frame read as decimal, the rest after the first ":".
bool split_frame(std::string_view text, int32_t& frame, std::string& rest, std::string_view what,
                 std::string& error)
{
    // Only the first colon splits: "12:a:b" gives frame 12 and rest "a:b". rest is filled before
    // the frame is checked.
    size_t colon = text.find(':');
    if (colon == std::string_view::npos) {
        error = std::string(what) + ": " + in_quotes(text) + " has no \":\"";
        return false;
    }
    rest = std::string(text.substr(colon + 1));
    return read_decimal(text.substr(0, colon), frame, what, error);
}

// Always returns at least one part. Empty text gives one empty part, and "a,,b" gives "a", "",
// "b". Callers decide whether empty parts are skipped or refused.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    size_t start = 0;
    for (;;) {
        size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

// A file or folder an option writes into must be named: an empty name would be the working
// folder's own entry, or with a "/" added, the root's. whole is the argument shown (none: "").
bool names_something(std::string_view option, const std::string& whole, const std::string& name, const char* what,
                     std::string& error)
{
    // whole is "" for options whose argument is the name itself, so the message then quotes
    // nothing.
    if (!name.empty()) return true;
    error = std::string(option) + ": " + (whole.empty() ? std::string() : in_quotes(whole) + " ") + "names no " + what;
    return false;
}

bool starts_with(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// FRAMES of an --input piece: "N" or "N-M" (M at least N). Peeks, pokes and typing use N only.
bool read_frames(std::string_view text, int32_t& first, int32_t& last, std::string& error)
{
    // Searching from index 1 lets "-3-5" read as -3 to 5. "--3" cuts off a lone "-", which fails
    // as not decimal. Negative frames are only refused later by host_check_frames.
    size_t dash = text.find('-', 1);   // a "-" in front is the sign
    if (!read_decimal(text.substr(0, dash), first, "--input", error)) return false;
    last = first;
    if (dash == std::string_view::npos) return true;
    if (!read_decimal(text.substr(dash + 1), last, "--input", error)) return false;
    if (last < first) {
        error = "--input: frames " + in_quotes(text) + " end before they start";
        return false;
    }
    return true;
}

bool read_key_name(std::string_view name, int32_t& key, std::string_view what, std::string& error)
{
    key = host_amiga_key_from_name(std::string(name));
    if (key >= 0) return true;
    error = std::string(what) + ": no key is named " + in_quotes(name);
    return false;
}

// One "FRAMES:ACTION" piece of --input.
bool parse_input_piece(std::string_view piece, std::vector<HarnessInput>& inputs, std::string& error)
{
    // The action may hold further colons. last is only used by the joystick and key form.
    size_t colon = piece.find(':');
    if (colon == std::string_view::npos) {
        error = "--input: " + in_quotes(piece) + " has no \":\"";
        return false;
    }
    std::string_view frames = piece.substr(0, colon), action = piece.substr(colon + 1);
    HarnessInput in;
    int32_t last = 0;
    if (!read_frames(frames, in.first_frame, last, error)) return false;

    if (starts_with(action, "peek=")) {
        in.last_frame = in.first_frame;
        // Each '+'-separated part must be hex, so "peek=" (one empty part) and "peek=10++20" both
        // fail. A frame range is cut back to its first frame.
        for (std::string_view part : split(action.substr(5), '+')) {
            uint32_t address = 0;
            if (!read_hex(part, address, "--input peek", error)) return false;
            in.peeks.push_back(address);
        }
        inputs.push_back(std::move(in));
        return true;
    }
    if (starts_with(action, "poke=")) {
        std::string_view rest = action.substr(5);
        size_t equals = rest.find('=');
        if (equals == std::string_view::npos) {
            error = "--input: " + in_quotes(piece) + " needs poke=ADDRESS=VALUE";
            return false;
        }
        std::string_view value = rest.substr(equals + 1);
        // The value's digit count sets the size: 2-3 a byte, 4-5 a word, 6 or more a long.
        in.poke_size = int32_t(value.size() / 2);
        if (in.poke_size == 0) {
            error = "--input: poke value " + in_quotes(value) + " needs at least two hexadecimal digits";
            return false;
        }
        // The value is not cut down to the chosen size here.
        if (!read_hex(rest.substr(0, equals), in.poke_address, "--input poke", error) ||
            !read_hex(value, in.poke_value, "--input poke", error))
            return false;
        in.last_frame = in.first_frame;
        inputs.push_back(std::move(in));
        return true;
    }
    if (starts_with(action, "type=")) {
        // One key every 4 frames, held for 2; characters without a key only take their 4 frames.
        std::string_view text = action.substr(5);
        // Example: frame 10 and "ab" give 'a' held 10 to 12 and 'b' held 14 to 16. The overflow
        // test runs in 64 bits before the key lookup, so even a keyless character can end the
        // typing. Lower and upper case give the same key. The piece's own record is never pushed,
        // only the typed ones.
        for (size_t k = 0; k < text.size(); k++) {
            int64_t first = int64_t(in.first_frame) + 4 * int64_t(k);
            if (first + 2 > INT32_MAX) {
                error = "--input: typing from frame " + std::string(frames) + " runs out of frame numbers";
                return false;
            }
            int32_t key = host_amiga_key_from_name(std::string(1, text[k]));
            if (key < 0) continue;
            HarnessInput typed;
            typed.first_frame = int32_t(first);
            typed.last_frame = int32_t(first + 2);
            typed.key = key;
            inputs.push_back(std::move(typed));
        }
        return true;
    }

    // Joystick and key: held from the first frame to the last.
    in.last_frame = last;
    // The order matches the indices of HarnessInput::joy.
    static constexpr const char* const joy_words[6] = {"up", "down", "left", "right", "fire", "fire2"};
    for (std::string_view part : split(action, '+')) {
        // Empty parts are skipped, so "5:" pushes a record that holds nothing and "up++fire" is
        // accepted. A second key= replaces the first.
        if (part.empty()) continue;
        bool known = false;
        for (int i = 0; i < 6; i++) {
            if (part == joy_words[i]) {
                in.joy[i] = 1;
                known = true;
            }
        }
        if (starts_with(part, "key=")) {
            // "key=" without a name presses nothing.
            if (part.size() > 4 && !read_key_name(part.substr(4), in.key, "--input", error)) return false;
            known = true;
        }
        if (!known) {
            error = "--input: unknown action " + in_quotes(part) + " (up, down, left, right, fire, fire2, key=NAME)";
            return false;
        }
    }
    inputs.push_back(std::move(in));
    return true;
}

// Options that take one argument, and those that take none.
constexpr const char* const host_value_options[] = {
    "--adf",  "--headless",   "--shot",      "--wide-shot",    "--input", "--record",
    "--trace", "--setup-shot", "--menu-shot", "--section",     "--poke",  "--picture-shot",
    "--wav",  "--audio",      "--load",      "--save-at",
};

bool takes_value(std::string_view option)
{
    for (const char* name : host_value_options)
        if (option == name) return true;
    return false;
}

// One option with its argument (empty for --cheat and --fullscreen).
bool apply_option(std::string_view option, const std::string& arg, HostOptions& o, std::string& error)
{
    // Scratch values shared by the branches that split a FRAME:REST argument.
    std::string rest;
    int32_t frame = 0;
    if (option == "--adf") o.adf = arg;
    else if (option == "--headless") return read_decimal(arg, o.headless, option, error);
    else if (option == "--shot" || option == "--wide-shot") {
        if (!split_frame(arg, frame, rest, option, error) || !names_something(option, arg, rest, "file", error))
            return false;
        o.shots.push_back({frame, rest, uint8_t(option == "--wide-shot")});
    } else if (option == "--input") {
        std::vector<HarnessInput> inputs;
        // Parsed into a local first, so a failed list leaves o.inputs as it was. Each --input
        // replaces the previous list.
        if (!host_parse_input_list(arg, inputs, error)) return false;
        o.inputs = std::move(inputs);
    } else if (option == "--record") {
        if (!names_something(option, "", arg, "folder", error)) return false;
        o.record_dir = arg;
    }
    else if (option == "--cheat") o.cheat = true;
    else if (option == "--fullscreen") o.fullscreen = true;
    else if (option == "--trace") {
        // Both parts go straight into the options. trace is only set once the frame and folder
        // have both been accepted.
        if (!split_frame(arg, o.trace_frame, o.trace_dir, option, error) ||
            !names_something(option, arg, o.trace_dir, "folder", error))
            return false;
        o.trace = true;
    } else if (option == "--setup-shot" || option == "--menu-shot") {
        // host_parse_options stops reading words after either of these.
        o.interface_shot = option == "--setup-shot" ? InterfaceShot::setup : InterfaceShot::menu;
        o.interface_shot_arg = arg;
    } else if (option == "--section") {
        uint32_t section = 0;
        if (!split_frame(arg, frame, rest, option, error) || !read_hex(rest, section, option, error)) return false;
        // Example: frame 5 and section 0x2 pack to 0x0000000200000005. The uint32_t cast keeps a
        // negative frame's bits, so frame() gives back -1.
        o.sections.push_back({uint64_t(uint32_t(frame)) | uint64_t(section) << 32});
    } else if (option == "--poke") {
        // FRAME:ADDR=VALUE; a VALUE of more than 4 characters writes a long, else a word.
        size_t equals = arg.find('=');
        if (!split_frame(arg, frame, rest, option, error)) return false;
        // The '=' must come after the first colon. Example: "100:DFF180=0FFF" gives frame 100,
        // address 0xDFF180 and a word value 0x0FFF.
        if (equals == std::string::npos || equals < arg.find(':')) {
            error = "--poke: " + in_quotes(arg) + " needs FRAME:ADDRESS=VALUE";
            return false;
        }
        std::string value = arg.substr(equals + 1);
        PokeRequest poke{frame, 0, 0, uint8_t(value.size() > 4)};
        if (!read_hex(rest.substr(0, rest.find('=')), poke.address, option, error) ||
            !read_hex(value, poke.value, option, error))
            return false;
        o.pokes.push_back(poke);
    } else if (option == "--picture-shot") {
        PictureShotRequest shot;
        // The parsed request is dropped; only the checked text is stored.
        if (!host_parse_picture_shot(arg, shot, error)) return false;
        o.picture_shots.push_back(arg);
    }
    else if (option == "--wav") {
        if (!names_something(option, "", arg, "file", error)) return false;
        o.wav_path = arg;
    }
    else if (option == "--audio") {
        // The whole config replaces any earlier --audio, so the last one wins.
        AudioConfig config{};
        if (!host_parse_audio(arg, config, error)) return false;
        o.audio = config;
    } else if (option == "--load") o.load_path = arg;
    else if (option == "--save-at") {
        // Both parts go straight into the options, so a later failure leaves them set.
        if (!split_frame(arg, o.save_at_frame, o.save_at_path, option, error)) return false;
        // Frames count from 1; a save asked for must be able to happen.
        if (o.save_at_frame < 1) {
            error = "--save-at: frame " + std::to_string(o.save_at_frame) + " is before the run (frames count from 1)";
            return false;
        }
        if (!names_something(option, arg, o.save_at_path, "file", error)) return false;
    }
    return true;
}

const char* env(const char* name) { return std::getenv(name); }

}  // namespace

int32_t host_amiga_key_from_name(const std::string& name)
{
    // One character: a row key or space. Lower case is folded to upper, and anything else gives
    // -1.
    if (name.size() == 1) {
        char c = name[0];
        if (c == ' ') return 0x40;
        if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        for (const KeyRow& row : host_key_rows) {
            const char* at = std::strchr(row.keys, c);
            // strchr also finds the terminator when asked for '\0', so the c != 0 test keeps a NUL
            // name from matching.
            if (c != 0 && at) return row.first_code + int32_t(at - row.keys);
        }
        return -1;
    }
    for (const KeyName& key : host_key_names)
        if (name == key.name) return key.code;
    // F1-F10 are raw keys 0x50-0x59; the number is read as far as its digits go ("F1x" is F1).
    if (name.size() >= 2 && name[0] == 'F') {
        int32_t n = 0;
        // "F10" gives 10 and so 0x59. "F0", "F11" and "Fx" (n stays 0) all give -1.
        std::from_chars(name.data() + 1, name.data() + name.size(), n);
        if (n >= 1 && n <= 10) return 0x4F + n;
    }
    return -1;
}

bool host_parse_input_list(const std::string& text, std::vector<HarnessInput>& inputs, std::string& error)
{
    // On failure, inputs keep the pieces read before the bad one. Empty pieces from ",," are
    // skipped.
    inputs.clear();
    for (std::string_view piece : split(text, ','))
        if (!piece.empty() && !parse_input_piece(piece, inputs, error)) return false;
    return true;
}

bool host_parse_audio(const std::string& text, AudioConfig& config, std::string& error)
{
    // MODEL[,BLEND][noring]: "noring" may stand anywhere and switches the ring-out off.
    std::string rest = text;
    // Only the first "noring" is removed: "a1200,0.5noring" becomes "a1200,0.5", and "noring"
    // alone leaves an empty model, read as a500.
    size_t noring = rest.find("noring");
    config.ring_out = noring == std::string::npos;
    if (noring != std::string::npos) rest.erase(noring, 6);
    size_t comma = rest.find(',');
    std::string model = rest.substr(0, comma);
    if (model == "a1200") config.model = 1;
    else if (model == "clean") config.model = 2;
    else if (model.empty() || model == "a500") config.model = 0;
    else {
        error = "--audio: unknown sound model " + in_quotes(model) + " (a500, a1200, clean)";
        return false;
    }
    // Reset on each call. The text never changes gain.
    config.stereo_blend = 0.7f;
    config.gain = 1.0f;
    if (comma != std::string::npos) {
        // The stereo blend: 1.0 channels apart ... 0.0 mono.
        std::string blend = rest.substr(comma + 1);
        float value = 0;
        // The fixed format takes no exponent, so "5e-1" stops at the 'e' and is refused. The
        // negated range test also turns away a NaN.
        auto [end, ec] = std::from_chars(blend.data(), blend.data() + blend.size(), value,
                                         std::chars_format::fixed);
        if (blend.empty() || ec != std::errc() || end != blend.data() + blend.size() || !(value >= 0 && value <= 1)) {
            error = "--audio: stereo blend " + in_quotes(blend) + " is not a number from 0 to 1";
            return false;
        }
        config.stereo_blend = value;
    }
    return true;
}

bool host_parse_picture_shot(const std::string& text, PictureShotRequest& shot, std::string& error)
{
    // Defaults first. Without a colon nothing is taken and the call still succeeds. The path is
    // everything after the first colon.
    shot = PictureShotRequest{};
    size_t colon = text.find(':');
    if (colon == std::string::npos) return true;
    shot.taken = true;
    shot.path = text.substr(colon + 1);
    struct Field {
        const char* name;
        int32_t PictureShotRequest::*value;
        int32_t low, high;
    };
    // A picture beyond 16384 pixels a side would take gigabytes; below 16 there is nothing to see.
    static constexpr Field fields[] = {
        {"style", &PictureShotRequest::style, 0, 3},      {"scanlines", &PictureShotRequest::scanlines, 0, 2},
        {"width", &PictureShotRequest::width, 16, 16384}, {"height", &PictureShotRequest::height, 16, 16384},
        {"wide", &PictureShotRequest::wide, 0, 1},
    };
    std::string_view numbers = std::string_view(text).substr(0, colon);
    if (numbers.empty()) return true;
    std::vector<std::string_view> parts = split(numbers, ',');
    if (parts.size() > std::size(fields)) {
        error = "--picture-shot: " + in_quotes(text) + " has more than STYLE,SCANLINES,W,H,WIDE";
        return false;
    }
    for (size_t i = 0; i < parts.size(); i++) {
        const Field& f = fields[i];
        // The value is stored before its range check, so a refused request holds the bad number.
        int32_t& value = shot.*f.value;
        if (!read_decimal(parts[i], value, "--picture-shot", error)) return false;
        if (value < f.low || value > f.high) {
            error = "--picture-shot: " + std::string(f.name) + " " + std::to_string(value) + " is outside " +
                    std::to_string(f.low) + ".." + std::to_string(f.high);
            return false;
        }
    }
    return true;
}

bool host_shot_width(const char* value, int32_t& width, std::string& error)
{
    // Starts at 368 and stays there when the variable is unset.
    width = 368;
    if (!value) return true;
    int32_t n = 0;
    if (!read_decimal(value, n, "VQ2_SHOT_WIDTH", error)) return false;
    // Examples: "301" gives 300, "291" gives 290, "289" gives 288, "1000" gives 512. "-5" becomes
    // -6 and then 288.
    n &= ~1;
    width = n < 290 ? 288 : n > 512 ? 512 : n;
    return true;
}

bool host_read_environment(HostOptions& options, std::string& error)
{
    if (const char* adf = env("VQ2_ADF")) options.adf = adf;
    if (const char* watch = env("VQ2_WATCH")) {
        // The bus compares 24-bit even word addresses.
        if (!read_hex(watch, options.watch_address, "VQ2_WATCH", error)) return false;
        // Checked before bit 0 is cleared: "DFF181" gives 0xDFF180, while "1000000" is refused.
        if (options.watch_address > 0xFFFFFF) {
            error = "VQ2_WATCH: " + in_quotes(watch) + " is beyond the 24-bit address space";
            return false;
        }
        options.watch_address &= ~1u;
    }
    // Only the variable's presence counts, whatever its value, even empty. The same holds for
    // VQ2_WIDE.
    if (env("VQ2_FULLSCREEN")) options.fullscreen = true;
    options.wide_env = env("VQ2_WIDE") != nullptr;
    return host_shot_width(env("VQ2_SHOT_WIDTH"), options.shot_width, error);
}

bool host_parse_options(int argc, const char* const* argv, HostOptions& options, std::string& error)
{
    for (int i = 1; i < argc; i++) {
        std::string_view word = argv[i];
        std::string arg;
        // The next word is taken as the argument even if it looks like an option: in "--shot
        // --cheat", "--cheat" is the shot's argument.
        if (takes_value(word)) {
            if (i + 1 >= argc) continue;   // an option missing its argument is skipped
            arg = argv[++i];
        } else if (word != "--cheat" && word != "--fullscreen") {
            continue;
        }
        if (!apply_option(word, arg, options, error)) return false;
        // Stops before host_check_frames runs.
        if (options.interface_shot != InterfaceShot::none) return true;   // later words are not read
    }
    // An interactive run (headless 0) asks for no frame checks.
    return options.headless == 0 || host_check_frames(options, error);
}

bool host_check_frames(const HostOptions& o, std::string& error)
{
    // Frames count from 1 to the run's last; what is asked for at another frame never happens.
    const int32_t last = std::max(o.headless, 0);
    const auto outside = [&](const char* option, int64_t frame) {
        if (frame >= 1 && frame <= last) return false;
        error = std::string(option) + ": frame " + std::to_string(frame) + " is outside the run (" +
                (last == 0 ? std::string("it runs no frames") : "frames 1 to " + std::to_string(last)) + ")";
        return true;
    };
    if (o.save_at_frame != -1 && outside("--save-at", o.save_at_frame)) return false;
    for (const ShotRequest& shot : o.shots)
        if (outside(shot.wide ? "--wide-shot" : "--shot", shot.frame)) return false;
    if (o.trace && outside("--trace", o.trace_frame)) return false;
    for (const PokeRequest& poke : o.pokes)
        if (outside("--poke", poke.frame)) return false;
    for (const HarnessInput& in : o.inputs)
        if (outside("--input", in.first_frame)) return false;
    for (const SectionRequest& section : o.sections)
        if (outside("--section", section.frame())) return false;
    return true;
}

std::string host_base_path()
{
    std::error_code ec;
    // Uses Linux's /proc link to the running executable. Any error gives an empty result rather
    // than a guess.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) return "";
    std::string dir = exe.parent_path().string();
    // A parent of "/" already ends in '/', so no slash is doubled.
    return dir.empty() || dir.back() == '/' ? dir : dir + "/";
}

std::vector<std::string> host_disk_candidates(const HostOptions& options)
{
    std::vector<std::string> candidates;
    // The order is fixed, and duplicates are kept. The path beside the program is only added when
    // its folder was found.
    if (!options.adf.empty()) candidates.push_back(options.adf);
    candidates.push_back(disk_kept_path());
    std::string base = host_base_path();
    if (!base.empty()) candidates.push_back(base + "vq2.adf");
    return candidates;
}
