#include "host/save/state_file.h"

#include "chipset/audio.h"
#include "chipset/audio_output.h"
#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/cia.h"
#include "chipset/sprite.h"
#include "cpu/cpu_state.h"
#include "base/checksum.h"
#include "host/disk/disk_files.h"
#include "host/wide/wide.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

namespace {

constexpr char STATE_MAGIC[8] = {'V', 'Q', '2', 'S', 'T', 'A', 'T', 'E'};
constexpr uint64_t TAG_SIZE = 8;

void transfer_chip_ram(StateStream& stream) { state_transfer(stream, chip_ram, CHIP_RAM_SIZE); }

// The body in file order. The output filters' memories came after the body had its last
// version: tagged, so readers that stop at the body's end ignore them, and without them a loaded
// run's sound would start from other filter memories than the saved run's.
constexpr StateSection SECTIONS[] = {
    {"chip RAM", transfer_chip_ram, 1, nullptr},
    {"custom chips", chip_state_transfer, 1, nullptr},
    {"sprites", sprite_state_transfer, 1, nullptr},
    {"sound", audio_state_transfer, 1, nullptr},
    {"CIAs", cia_state_transfer, 1, nullptr},
    {"CPU", cpu_state_transfer, 1, nullptr},
    {"wide view", wide_state_transfer, 3, nullptr},
    {"output filters", audio_output_state_transfer, 3, "VQ2AUDIO"},
};
constexpr size_t SECTION_COUNT = std::size(SECTIONS);

// A tagged section's tag: written; read and passed over when the file holds it there (a stream
// that already failed reads nothing more).
bool transfer_tag(StateStream& stream, const char* tag)
{
    if (!state_stream_reading(stream)) {
        char bytes[TAG_SIZE];
        std::memcpy(bytes, tag, TAG_SIZE);
        state_transfer(stream, bytes, TAG_SIZE);
        return true;
    }
    if (!stream.ok || stream.size - stream.pos < TAG_SIZE || std::memcmp(stream.in + stream.pos, tag, TAG_SIZE) != 0)
        return false;
    stream.pos += TAG_SIZE;
    return true;
}

// One section in the stream's direction (nothing when the file lacks a tagged one).
void transfer_section(StateStream& stream, const StateSection& section)
{
    if (section.tag && !transfer_tag(stream, section.tag)) return;
    section.transfer(stream);
}

// Offsets of the sections in a current-version file, and the body's end after them.
const std::array<uint64_t, SECTION_COUNT + 1>& section_offsets()
{
    static const std::array<uint64_t, SECTION_COUNT + 1> offsets = [] {
        std::array<uint64_t, SECTION_COUNT + 1> at{};
        std::vector<uint8_t> body;
        StateStream stream = state_stream_writer(body);
        for (size_t i = 0; i < SECTION_COUNT; i++) {
            at[i] = STATE_HEADER_SIZE + body.size();
            transfer_section(stream, SECTIONS[i]);
        }
        at[SECTION_COUNT] = STATE_HEADER_SIZE + body.size();
        return at;
    }();
    return offsets;
}

size_t section_index(void (*transfer)(StateStream&))
{
    for (size_t i = 0; i < SECTION_COUNT; i++)
        if (SECTIONS[i].transfer == transfer) return i;
    std::fprintf(stderr, "[state] no save section moves through that function\n");
    std::abort();
}

}  // namespace

std::span<const StateSection> state_sections() { return SECTIONS; }

uint64_t state_section_offset(void (*transfer)(StateStream&)) { return section_offsets()[section_index(transfer)]; }

uint64_t state_section_size(void (*transfer)(StateStream&))
{
    const size_t i = section_index(transfer);
    return section_offsets()[i + 1] - section_offsets()[i];
}

uint32_t state_disk_crc()
{
    std::vector<uint8_t> program;
    std::string error;
    if (!disk_unpack_main_program(program, error)) return 0;
    return host_crc32(program.data(), program.size());
}

void state_transfer_body(StateStream& stream)
{
    const int64_t version = state_stream_reading(stream) ? int64_t(state_read_version) : int64_t(STATE_VERSION);
    for (const StateSection& section : SECTIONS)
        if (version >= section.since_version) transfer_section(stream, section);
}

bool state_save(std::vector<uint8_t>& buffer)
{
    buffer.clear();
    // One allocation for the whole file, not a regrowth per section.
    buffer.reserve(section_offsets()[SECTION_COUNT]);
    StateStream stream = state_stream_writer(buffer);
    SaveStateHeader header;
    std::memcpy(header.magic, STATE_MAGIC, sizeof header.magic);
    header.version = STATE_VERSION;
    header.disk_crc = state_disk_crc();
    state_transfer(stream, header.magic, sizeof header.magic);
    state_transfer_value(stream, header.version);
    state_transfer_value(stream, header.disk_crc);
    state_transfer_body(stream);
    return true;
}

bool state_load(const std::vector<uint8_t>& buffer, std::string& error)
{
    StateStream stream = state_stream_reader(buffer.data(), buffer.size());
    SaveStateHeader header{};
    state_transfer(stream, header.magic, sizeof header.magic);
    state_transfer_value(stream, header.version);
    state_transfer_value(stream, header.disk_crc);
    if (!stream.ok || std::memcmp(header.magic, STATE_MAGIC, sizeof STATE_MAGIC) != 0 || header.version < 1 ||
        header.version > STATE_VERSION) {
        error = "not a save this version can read";
        return false;
    }
    if (header.disk_crc != state_disk_crc()) {
        error = "the save is from a different disk";
        return false;
    }

    std::vector<uint8_t> backup;
    state_save(backup);

    state_read_version = int32_t(header.version);
    state_transfer_body(stream);
    state_read_version = int32_t(STATE_VERSION);
    if (stream.ok) {
        // Work queued for the machine before the load belongs to another time: keys, delayed
        // sound interrupts, ring-outs and the sound not yet played. Every page of translated
        // code is compared with memory before it runs again.
        cia_state_loaded();
        audio_state_loaded();
        if (header.version > 2) wide_state_loaded();
        std::memset(code_page_dirty, 1, sizeof code_page_dirty);
        return true;
    }

    // Sections take only whole, valid reads, so the machine differs from the backup only in the
    // sections read before the failing one; the backup holds all of them. Nothing outside the
    // save was touched.
    StateStream restore = state_stream_reader(backup.data(), backup.size());
    restore.pos = STATE_HEADER_SIZE;
    state_transfer_body(restore);
    error = "the save is cut short";
    return false;
}
