/*
 * Save slots, the quick save and the resume save: their paths in the data folder, writing a state
 * with its thumbnail, loading a state back, and the thumbnail and date-label helpers a slot list
 * shows. A save serialises the state with state_save, builds a thumbnail from the frame
 * ThumbnailSource describes, and goes through write_state_and_thumbnail, which pairs two
 * AtomicFile writes so the state is committed before its picture. A thumbnail file is a header
 * followed by 32-bit pixels, produced by slot_make_thumbnail and read back by
 * slot_parse_thumbnail.
 */
#include "host/save/slots.h"

#include "host/save/atomic_file.h"
#include "host/save/data_dir.h"
#include "host/save/file_read.h"
#include "host/tools/printable.h"
#include "host/save/state_file.h"
#include "host/wide/wide.h"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

namespace {

constexpr char THUMB_MAGIC[4] = {'V', 'Q', '2', 'T'};
// Sizes of the frames a thumbnail is taken from: the game's window, and the wide frame's height;
// the wide frame's width comes from the source.
constexpr int GAME_WIDTH = 320, GAME_HEIGHT = 256, WIDE_HEIGHT = 208;

// The thumbnail of the frame on screen: the wide frame when it shows, else the game's window.
std::vector<uint8_t> thumbnail_of(const ThumbnailSource& source)
{
    // Only the value 1 selects the wide frame; any other value takes the game's window.
    if (*source.wide_on == 1) return slot_make_thumbnail(source.wide_pixels, *source.wide_width, WIDE_HEIGHT);
    return slot_make_thumbnail(source.game_pixels, GAME_WIDTH, GAME_HEIGHT);
}

// A state and its thumbnail as one save: both are written to temporary files first, then the
// state replaces its file and only then the thumbnail replaces its own, so a save that fails
// leaves both files as they were and a thumbnail never shows a state that was not saved.
bool write_state_and_thumbnail(const std::string& path, const std::vector<uint8_t>& state,
                               const std::vector<uint8_t>& thumbnail, std::string& error)
{
    if (!host_data_dir_prepare(path, error)) return false;
    AtomicFile state_file, thumb_file;
    // atomic_file_write removes its own temporary file on failure and a failed open leaves none,
    // so nothing is pending on this return.
    if (!atomic_file_open(state_file, path, error) || !atomic_file_write(state_file, state.data(), state.size(), error))
        return false;
    const std::string thumb_path = path + ".thumb";
    if (!atomic_file_open(thumb_file, thumb_path, error) ||
        !atomic_file_write(thumb_file, thumbnail.data(), thumbnail.size(), error) ||
        !atomic_file_commit(state_file, error)) {
        atomic_file_discard(state_file);
        atomic_file_discard(thumb_file);
        return false;
    }
    std::string thumb_error;
    if (!atomic_file_commit(thumb_file, thumb_error)) {
        // The state is saved; the old picture beside it would show another one.
        if (host_file_kind_problem(thumb_path, false).empty()) ::unlink(thumb_path.c_str());
        std::fprintf(stderr, "save: the picture of %s is left out: %s\n", host_printable(path).c_str(),
                     thumb_error.c_str());
    }
    // True even without the picture, since the state itself was saved.
    return true;
}

bool local_time(int64_t time_ns, std::tm& out)
{
    std::time_t seconds = std::time_t(time_ns / 1000000000);
    // Division truncates toward zero, so a negative time is moved down one second: -1,500,000,000
    // ns gives -1, then -2, the second that holds it.
    if (time_ns < 0 && time_ns % 1000000000 != 0) seconds--;
    return localtime_r(&seconds, &out) != nullptr;
}

}  // namespace

std::string slot_quicksave_path()
{
    std::string dir = host_data_dir();
    // Empty without a data folder, which slot_save turns into its own message.
    return dir.empty() ? std::string() : dir + "quicksave.vq2s";
}

std::string slot_path(int n)
{
    // Slot 0 is the quick save; the others are numbered, e.g. slot 3 is "slot3.vq2s" in the data
    // folder.
    if (n == 0) return slot_quicksave_path();
    return host_data_dir() + "slot" + std::to_string(n) + ".vq2s";
}

std::string slot_resume_path() { return host_data_dir() + "resume.vq2s"; }

bool slot_read_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason)
{
    return host_read_file(path, STATE_FILE_MAX, "save", bytes, reason);
}

bool slot_read_file(const std::string& path, std::vector<uint8_t>& bytes)
{
    std::string ignored;
    return slot_read_file(path, bytes, ignored);
}

bool slot_write_file_atomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error)
{
    return host_data_dir_prepare(path, error) && host_write_file_atomic(path, bytes.data(), bytes.size(), error);
}

bool slot_write_file_atomic(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::string ignored;
    return slot_write_file_atomic(path, bytes, ignored);
}

std::string state_load_file(const std::string& path, std::string& reason)
{
    std::vector<uint8_t> bytes;
    if (path.empty()) {
        reason = "no save file was named";
        return "NO QUICK SAVE YET";
    }
    // A file that can't be read, for any reason, shows as no quick save; reason still says why.
    if (!slot_read_file(path, bytes, reason)) return "NO QUICK SAVE YET";
    if (state_load(bytes, reason)) return "LOADED";
    return "LOAD FAILED";
}

std::string state_load_file(const std::string& path)
{
    std::string reason;
    std::string caption = state_load_file(path, reason);
    // Only a state that was read but not accepted is reported; a missing file is the ordinary
    // case.
    if (caption == "LOAD FAILED") std::fprintf(stderr, "quick load: %s\n", reason.c_str());
    return caption;
}

std::string slot_save(int n, const ThumbnailSource& source, std::string& error)
{
    std::vector<uint8_t> state;
    state_save(state);
    const std::string path = slot_path(n);
    if (path.empty()) {
        error = "there is no data folder (no home folder and no VQ2_PREF_DIR)";
        return "SAVE FAILED";
    }
    // Every slot reports "QUICK SAVED" on success, the quick save and numbered slots alike.
    return write_state_and_thumbnail(path, state, thumbnail_of(source), error) ? "QUICK SAVED" : "SAVE FAILED";
}

// A hook the interactive program installs; null in the core's own builds.
bool (*slot_resume_prompt_active)() = nullptr;

bool slot_update_resume(const ThumbnailSource& source, std::string& error)
{
    // While the resume prompt is up the existing resume save is left untouched and this counts as
    // success.
    if (slot_resume_prompt_active && slot_resume_prompt_active()) return true;
    // Until wide_frame_ready reports true, any old resume save and its picture are deleted instead
    // of written.
    if (!wide_frame_ready()) return slot_delete_resume(error);
    std::vector<uint8_t> state;
    state_save(state);
    return write_state_and_thumbnail(slot_resume_path(), state, thumbnail_of(source), error);
}

bool slot_delete_resume(std::string& error)
{
    // unlink, not remove: an empty folder under the name is not the program's to delete.
    const std::string path = slot_resume_path();
    for (const std::string& name : {path, path + ".thumb"}) {
        // A name already gone counts as deleted; the first other failure stops the loop, so the
        // thumbnail stays when the state could not be removed.
        if (::unlink(name.c_str()) != 0 && errno != ENOENT) {
            error = "can't delete " + host_printable(name) + ": " + host_system_reason(errno);
            return false;
        }
    }
    return true;
}

std::vector<uint8_t> slot_make_thumbnail(const uint32_t* pixels, int width, int height)
{
    // Crop to 16:9 around the centre.
    int crop_w = width, crop_h = height;
    // The wider side is cropped: 320x256 gives 2880 < 4096, so crop_h = 9*320/16 = 180 and y0 =
    // 38; a 400-wide frame of height 208 gives crop_w = 3328/9 = 369 and x0 = 15.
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
        // Each cell covers source rows [ya, yb); forcing at least one row keeps the count above
        // zero when the crop has fewer rows than the thumbnail.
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
            uint64_t count = uint64_t(yb - ya) * uint64_t(xb - xa);
            // Alpha is set opaque; each channel is the truncated mean of its cell.
            uint32_t value = 0xFF000000u | uint32_t(red / count) << 16 | uint32_t(green / count) << 8 |
                             uint32_t(blue / count);
            std::memcpy(dst, &value, 4);   // little-endian host order, as the file stores it
            dst += 4;
        }
    }
    return out;
}

bool slot_read_thumbnail(const std::string& state_path, int& width, int& height, std::vector<uint32_t>& pixels)
{
    std::vector<uint8_t> bytes;
    std::string reason;
    return host_read_file(state_path + ".thumb", THUMB_FILE_MAX, "thumbnail", bytes, reason) &&
           slot_parse_thumbnail(bytes, width, height, pixels);
}

bool slot_parse_thumbnail(const std::vector<uint8_t>& bytes, int& width, int& height, std::vector<uint32_t>& pixels)
{
    if (bytes.size() < THUMB_HEADER_SIZE) return false;
    ThumbnailHeader header;
    std::memcpy(&header, bytes.data(), sizeof header);
    if (std::memcmp(header.magic, THUMB_MAGIC, sizeof THUMB_MAGIC) != 0) return false;
    // Widened to 64 bits so the product of the header's sizes can't wrap before the size check.
    uint64_t count = uint64_t(header.width) * header.height;
    // The file must hold exactly the header and width*height pixels, nothing more or less.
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
    // Empty when either time can't be converted to local time.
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
    int64_t now = std::chrono::duration_cast<std::chrono::nanoseconds>(
                      std::chrono::system_clock::now().time_since_epoch()).count();
    return slot_date_label_at(time_ns, now);
}
