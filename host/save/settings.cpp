/*
 * Turns Settings into settings.ini text and back through the settings_keys table, whose rows give
 * each key, whether its field is a one-byte flag or a 32-bit number, its offset in Settings and
 * its limits. Parsing starts from settings_defaults and applies each line on top of them; saving
 * writes every row in table order and hands the text to the atomic writer after the data folder is
 * prepared. Comparison goes through the same table.
 */
#include "host/save/settings.h"

#include "host/save/atomic_file.h"
#include "host/save/data_dir.h"
#include "host/save/file_read.h"
#include "host/tools/printable.h"

#include <cctype>
#include <cstddef>
#include <cstdio>
#include <vector>

const Settings settings_defaults = {
    .widescreen = 1, .smooth_motion = 1, .picture = 0, .scanlines = 0, .fullscreen = 0, .volume = 8,
    .sound_model = 0, .stereo = 1, .up_jumps = 0, .ring_out = 1, .rumble = 1, .rumble_strength = 5,
    .show_fps = 0,
};

// Stringises the field name as the key and takes its offset with offsetof; a flag is limited to
// 0..1.
#define FLAG(name) {#name, true, offsetof(Settings, name), 0, 1}
#define NUMBER(name, lo, hi) {#name, false, offsetof(Settings, name), lo, hi}
const SettingsKey settings_keys[13] = {
    FLAG(widescreen), FLAG(smooth_motion), NUMBER(picture, 0, 3), NUMBER(scanlines, 0, 2),
    FLAG(fullscreen), NUMBER(volume, 0, 10), NUMBER(sound_model, 0, 2), NUMBER(stereo, 0, 3),
    FLAG(up_jumps), FLAG(ring_out), FLAG(rumble), NUMBER(rumble_strength, 1, 10), FLAG(show_fps),
};
#undef FLAG
#undef NUMBER

namespace {

// Decimal as atoi reads it (leading white space, optional sign, digits up to the first other
// character, none = 0), saturating instead of overflowing.
int64_t parse_decimal(const std::string& text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) i++;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; i++) {
        // Digits past 2^40 are still consumed but no longer added, so a huge number stays above
        // every limit and is clamped instead of overflowing.
        if (value < INT64_C(1) << 40) value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

void apply_line(Settings& s, const std::string& line)
{
    size_t eq = line.find('=');
    if (eq == std::string::npos) return;
    std::string key = line.substr(0, eq);
    // The key must match exactly, spaces included; an unknown key is ignored and, as lines apply
    // in order, a repeated key keeps its last value.
    for (const SettingsKey& k : settings_keys) {
        if (key != k.key) continue;
        int64_t v = parse_decimal(line.substr(eq + 1));
        // e.g. "volume=15" stores 10, "fullscreen=7" stores 1, and "volume=5\r" stores 5 because
        // parsing stops at the carriage return.
        if (v > k.max) v = k.max;
        else if (v < k.min) v = k.min;
        char* field = reinterpret_cast<char*>(&s) + k.offset;
        if (k.flag) *reinterpret_cast<uint8_t*>(field) = v != 0;
        else *reinterpret_cast<int32_t*>(field) = int32_t(v);
    }
}

int32_t field_value(const Settings& s, const SettingsKey& k)
{
    const char* field = reinterpret_cast<const char*>(&s) + k.offset;
    // A flag's byte is widened so both kinds compare and print as int32_t.
    return k.flag ? *reinterpret_cast<const uint8_t*>(field) : *reinterpret_cast<const int32_t*>(field);
}

}  // namespace

Settings settings_load(const std::string& path, std::string& problem)
{
    problem.clear();
    std::vector<uint8_t> bytes;
    std::string reason;
    if (host_read_file(path, SETTINGS_FILE_MAX, "settings file", bytes, reason))
        return settings_parse(std::string(bytes.begin(), bytes.end()));
    // No file (a first start) or an empty one: the defaults, nothing to tell.
    if (reason != "doesn't exist" && reason != "is empty")
        problem = "can't read " + host_printable(path) + ": " + reason + "; starting from the default settings";
    return settings_defaults;
}

Settings settings_parse(const std::string& text)
{
    Settings s = settings_defaults;
    // Lines end at a line feed; a carriage return stays part of its line.
    size_t start = 0;
    // The <= lets a last line without a line feed be applied; a final line feed yields one empty
    // line, which has no '=' and is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        apply_line(s, text.substr(start, end - start));
        start = end + 1;
    }
    return s;
}

bool settings_save(const std::string& path, const Settings& settings, std::string& error)
{
    std::string text;
    char line[64];
    for (const SettingsKey& k : settings_keys) {
        std::snprintf(line, sizeof line, "%s=%d\n", k.key, field_value(settings, k));
        text += line;
    }
    // The folder is made only here, so loading or comparing settings never creates it.
    return host_data_dir_prepare(path, error) && host_write_file_atomic(path, text.data(), text.size(), error);
}

bool settings_save(const std::string& path, const Settings& settings)
{
    std::string ignored;
    return settings_save(path, settings, ignored);
}

bool settings_equal(const Settings& a, const Settings& b)
{
    for (const SettingsKey& k : settings_keys) {
        // Field by field through the table, so padding bytes between fields never affect the
        // result.
        if (field_value(a, k) != field_value(b, k)) return false;
    }
    return true;
}
