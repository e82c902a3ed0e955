/*
 * Builds the save file paths in the data folder, reads and atomically writes save files, and turns
 * a state load into a screen caption. A save or resume update runs state_save, writes the bytes
 * through slot_write_file_atomic, then writes a thumbnail of the frame on screen through
 * write_thumbnail_for, slot_write_thumbnail and slot_make_thumbnail. Thumbnails are read back by
 * slot_parse_thumbnail. File times are formatted as "Today", "Yesterday" or a day and month, both
 * taken from local time.
 */
#include "host/slots.h"

#include "host/atomic_file.h"
#include "host/data_dir.h"
#include "host/disk_image.h"
#include "host/state_file.h"
#include "host/wide.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

namespace {

// Written by slot_make_thumbnail and required by slot_parse_thumbnail.
constexpr char THUMB_MAGIC[4] = {'V', 'Q', '2', 'T'};
// The game frame is 320 x 256; the wide frame is 208 rows high, and its width is read from the
// source at save time.
constexpr int GAME_WIDTH = 320, GAME_HEIGHT = 256, WIDE_HEIGHT = 208;

// Uses the wide frame only when wide_on reads exactly 1. All of the source's pointers are
// dereferenced at this moment, so they must point at live values.
void write_thumbnail_for(const std::string& state_path, const ThumbnailSource& source)
{
    if (*source.wide_on == 1) slot_write_thumbnail(state_path, source.wide_pixels, *source.wide_width, WIDE_HEIGHT);
    else slot_write_thumbnail(state_path, source.game_pixels, GAME_WIDTH, GAME_HEIGHT);
}

bool local_time(int64_t time_ns, std::tm& out)
{
    std::time_t seconds = std::time_t(time_ns / 1000000000);
    // Division truncates toward zero, so negative times need one more second to round down: -1 ns
    // gives 0, then -1 second.
    if (time_ns < 0 && time_ns % 1000000000 != 0) seconds--;
    return localtime_r(&seconds, &out) != nullptr;
}

}  // namespace

std::string slot_quicksave_path()
{
    std::string dir = host_data_dir();
    // An empty path means there is no quick slot; state_load_file and slot_save both check for it.
    return dir.empty() ? std::string() : dir + "quicksave.vq2s";
}

std::string slot_path(int n)
{
    if (n == 0) return slot_quicksave_path();
    // n is not range-checked. With an empty data folder the name is relative, such as
    // "slot2.vq2s".
    return host_data_dir() + "slot" + std::to_string(n) + ".vq2s";
}

std::string slot_resume_path() { return host_data_dir() + "resume.vq2s"; }

// Only a regular file is read: a folder's length can read as 2^63 - 1, and a named pipe would
// wait for a writer.
bool slot_read_file(const std::string& path, std::vector<uint8_t>& bytes)
{
    return disk_read_host_file(path, bytes);
}

bool slot_write_file_atomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    // Creates the data folder before the write, because the write would fail without it.
    host_data_dir_prepare(path);
    return host_write_file_atomic(path, bytes.data(), bytes.size(), error);
}

bool slot_write_file_atomic(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string ignored;
    return slot_write_file_atomic(path, bytes, ignored);
}

std::string state_load_file(const std::string& path, std::string& reason)
{
    std::vector<uint8_t> bytes;
    // The only way to get this path is slot_quicksave_path with no data folder.
    if (path.empty()) {
        reason = "no save file was named";
        return "NO QUICK SAVE YET";
    }
    if (!disk_read_host_file(path, bytes, reason)) {
        // The reader's message speaks of disks, so it is reworded for a save. Every read failure
        // gets the "no quick save" caption.
        if (reason == "is larger than any disk") reason = "is larger than any save";
        return "NO QUICK SAVE YET";
    }
    // On failure state_load has left the machine as it was and filled reason.
    if (state_load(bytes, reason)) return "LOADED";
    return "LOAD FAILED";
}

std::string state_load_file(const std::string& path)
{
    std::string reason;
    std::string caption = state_load_file(path, reason);
    // Only a refused load is printed; a missing or unreadable file stays silent.
    if (caption == "LOAD FAILED") std::fprintf(stderr, "quick load: %s\n", reason.c_str());
    return caption;
}

std::string slot_save(int n, const ThumbnailSource& source)
{
    std::vector<uint8_t> state;
    state_save(state);
    std::string path = slot_path(n);
    // The state is serialized before this check, and nothing is written when the path is empty.
    if (path.empty()) return "SAVE FAILED";
    bool written = slot_write_file_atomic(path, state);
    write_thumbnail_for(path, source);
    // The caption follows only the state file's write; the thumbnail write's result is not
    // checked.
    return written ? "QUICK SAVED" : "SAVE FAILED";
}

bool (*slot_resume_prompt_active)() = nullptr;

void slot_update_resume(const ThumbnailSource& source)
{
    // While the prompt shows, the resume files are neither rewritten nor deleted.
    if (slot_resume_prompt_active && slot_resume_prompt_active()) return;
    std::string path = slot_resume_path();
    if (wide_frame_ready()) {
        std::vector<uint8_t> state;
        state_save(state);
        slot_write_file_atomic(path, state);
        write_thumbnail_for(path, source);
        return;
    }
    std::error_code ignored;
    // The error_code overload turns a missing file into no exception and no effect.
    std::filesystem::remove(path, ignored);
    std::filesystem::remove(path + ".thumb", ignored);
}

std::vector<uint8_t> slot_make_thumbnail(const uint32_t* pixels, int width, int height)
{
    // Crop to 16:9 around the centre.
    int crop_w = width, crop_h = height;
    // For 320 x 256, 2880 is not more than 4096, so crop_h = 180 and y0 = 38. For a 400 x 208 wide
    // frame, 3600 > 3328, so crop_w = 369 and x0 = 15.
    if (int64_t(width) * 9 > int64_t(height) * 16) crop_w = 16 * height / 9;
    else crop_h = 9 * width / 16;
    int x0 = (width - crop_w) / 2, y0 = (height - crop_h) / 2;

    std::vector<uint8_t> out(THUMB_HEADER_SIZE + size_t(THUMB_WIDTH) * THUMB_HEIGHT * 4);
    ThumbnailHeader header;
    std::memcpy(header.magic, THUMB_MAGIC, sizeof header.magic);
    header.width = THUMB_WIDTH;
    header.height = THUMB_HEIGHT;
    std::memcpy(out.data(), &header, sizeof header);

    // Box filter: each output pixel averages the source rows and columns it covers (at least one).
    uint8_t* dst = out.data() + THUMB_HEADER_SIZE;
    for (int r = 0; r < THUMB_HEIGHT; r++) {
        int ya = y0 + crop_h * r / THUMB_HEIGHT;
        // Maps rows proportionally; with crop_h 180, row 0 covers 38 only and row 1 covers 39-40.
        // The max keeps at least one row when the crop is shorter than 108.
        int yb = std::max(y0 + crop_h * (r + 1) / THUMB_HEIGHT, ya + 1);
        for (int c = 0; c < THUMB_WIDTH; c++) {
            int xa = x0 + crop_w * c / THUMB_WIDTH;
            int xb = std::max(x0 + crop_w * (c + 1) / THUMB_WIDTH, xa + 1);
            uint64_t red = 0, green = 0, blue = 0;
            for (int y = ya; y < yb; y++) {
                for (int x = xa; x < xb; x++) {
                    uint32_t p = pixels[size_t(y) * size_t(width) + size_t(x)];
                    red += (p >> 16) & 0xFF;
                    green += (p >> 8) & 0xFF;
                    blue += p & 0xFF;
                }
            }
            // Never zero, because the max calls above give each box at least one row and one
            // column. Alpha is forced to 0xFF.
            uint64_t count = uint64_t(yb - ya) * uint64_t(xb - xa);
            uint32_t value = 0xFF000000u | uint32_t(red / count) << 16 | uint32_t(green / count) << 8 |
                             uint32_t(blue / count);
            std::memcpy(dst, &value, 4);   // little-endian host order, as the file stores it
            dst += 4;
        }
    }
    return out;
}

void slot_write_thumbnail(const std::string& state_path, const uint32_t* pixels, int width, int height)
{
    // The result of the write is dropped.
    slot_write_file_atomic(state_path + ".thumb", slot_make_thumbnail(pixels, width, height));
}

bool slot_parse_thumbnail(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint32_t>& pixels)
{
    if (bytes.size() < THUMB_HEADER_SIZE) return false;
    ThumbnailHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, THUMB_MAGIC, sizeof THUMB_MAGIC) != 0) return false;
    uint64_t count = uint64_t(header.width) * header.height;
    // The length must match the header's dimensions exactly; 0 x 0 is valid with no pixels. The
    // 64-bit count cannot overflow for 16-bit sides.
    if (bytes.size() != THUMB_HEADER_SIZE + count * 4) return false;
    width = header.width;
    height = header.height;
    pixels.resize(count);
    if (count) std::memcpy(pixels.data(), bytes.data() + THUMB_HEADER_SIZE, count * 4);
    return true;
}

std::string slot_date_label_at(int64_t time_ns, int64_t now_ns)
{
    static const char* const months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{}, now{};
    // If either time fails to convert to local time, the label is empty.
    if (!local_time(time_ns, t) || !local_time(now_ns, now)) return "";
    char label[64];
    if (t.tm_year == now.tm_year && t.tm_yday == now.tm_yday)
        std::snprintf(label, sizeof label, "Today %02d:%02d", t.tm_hour, t.tm_min);
    else if (t.tm_year == now.tm_year && t.tm_yday == now.tm_yday - 1)
        std::snprintf(label, sizeof label, "Yesterday %02d:%02d", t.tm_hour, t.tm_min);
    else
        std::snprintf(label, sizeof label, "%d %s %02d:%02d", t.tm_mday, months[t.tm_mon % 12], t.tm_hour, t.tm_min);
    return label;
}

std::string slot_date_label(int64_t time_ns)
{
    // The current time in nanoseconds since 1970, the same unit as time_ns.
    int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
    return slot_date_label_at(time_ns, now);
}
