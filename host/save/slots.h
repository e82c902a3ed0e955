// Save slots in the data folder: the quick slot, slots 1-3 and the resume state, each a save-state
// file with a 192 x 108 thumbnail beside it (".thumb", header "VQ2T").
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr int THUMB_WIDTH = 192;
constexpr int THUMB_HEIGHT = 108;
constexpr size_t THUMB_HEADER_SIZE = 8;
// The largest thumbnail file read: the 192 x 108 pixels this program writes.
constexpr size_t THUMB_FILE_MAX = THUMB_HEADER_SIZE + size_t(THUMB_WIDTH) * THUMB_HEIGHT * 4;
// A save is chip RAM (1 MB) and a few kilobytes of chip, CPU and wide-view sections.
constexpr size_t STATE_FILE_MAX = 4 * 1024 * 1024;

struct ThumbnailHeader {
    char magic[4];     // "VQ2T"
    uint16_t width;
    uint16_t height;
};
static_assert(sizeof(ThumbnailHeader) == THUMB_HEADER_SIZE);

// Where a save takes its thumbnail from, read at the moment of saving. Pixels 0xAARRGGBB.
struct ThumbnailSource {
    const uint8_t* wide_on;          // 1 while the wide frame is on screen
    const uint32_t* wide_pixels;     // wide_width x 208
    const int* wide_width;
    const uint32_t* game_pixels;     // 320 x 256
};

// Paths: empty data folder gives no quick slot, and names relative to the working directory.
std::string slot_quicksave_path();
std::string slot_path(int n);   // 0 = the quick slot, 1-3
std::string slot_resume_path();

// A save file of 1 to STATE_FILE_MAX bytes (file_read.h); false with the reason.
bool slot_read_file(const std::string& path, std::vector<uint8_t>& bytes, std::string& reason);
bool slot_read_file(const std::string& path, std::vector<uint8_t>& bytes);
// Atomic write (atomic_file.h); creates the data folder first when path lies in it.
bool slot_write_file_atomic(const std::string& path, const std::vector<uint8_t>& bytes, std::string& error);
bool slot_write_file_atomic(const std::string& path, const std::vector<uint8_t>& bytes);

// Caption: "NO QUICK SAVE YET", "LOADED" or "LOAD FAILED" (reason on standard error).
std::string state_load_file(const std::string& path);
// The same, printing nothing: reason says why a load did not happen (why the file can't be read,
// "doesn't exist" and "is empty" among them, or why the state loader refused it).
std::string state_load_file(const std::string& path, std::string& reason);
// Saves the machine into slot n with the thumbnail of the frame on screen, the two as one save:
// the thumbnail is replaced only once the state is, and a failed save leaves both files as they
// were. Caption: "QUICK SAVED", or "SAVE FAILED" with error saying why.
std::string slot_save(int n, const ThumbnailSource& source, std::string& error);
// Installed by the interactive program: true while its resume prompt shows, when the resume file
// must stay as it is. Null: no prompt.
extern bool (*slot_resume_prompt_active)();
// On quit or going to the background: save the resume state and its thumbnail (as slot_save) in
// a level, else delete both; nothing while the resume prompt shows. False with the reason.
bool slot_update_resume(const ThumbnailSource& source, std::string& error);
// Deletes the resume state and its thumbnail; a missing file is no error.
bool slot_delete_resume(std::string& error);

// The thumbnail file's bytes: header and 192 x 108 pixels 0xFFRRGGBB, cropped to 16:9 around
// the centre and box-filtered.
std::vector<uint8_t> slot_make_thumbnail(const uint32_t* pixels, int width, int height);
// The thumbnail beside a state file, at most THUMB_FILE_MAX bytes; false when there is none
// that reads and parses.
bool slot_read_thumbnail(const std::string& state_path, int& width, int& height, std::vector<uint32_t>& pixels);
// True with the pixels when bytes are a valid thumbnail file (any dimensions).
bool slot_parse_thumbnail(const std::vector<uint8_t>& bytes, int& width, int& height,
                          std::vector<uint32_t>& pixels);

// "Today 14:05", "Yesterday 09:30" or "31 Dec 23:59" for a file time (nanoseconds since 1970).
std::string slot_date_label(int64_t time_ns);
std::string slot_date_label_at(int64_t time_ns, int64_t now_ns);
