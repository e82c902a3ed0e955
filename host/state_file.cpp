#include "host/state_file.h"

#include "chipset/audio.h"
#include "chipset/audio_output.h"
#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/cia.h"
#include "chipset/sprite.h"
#include "cpu/cpu_state.h"
#include "base/checksum.h"
#include "host/disk_files.h"
#include "host/wide.h"

#include <cstring>

namespace {

constexpr char STATE_MAGIC[8] = {'V', 'Q', '2', 'S', 'T', 'A', 'T', 'E'};
// Tag of the output filters' section after the body. Readers that stop at the body's end ignore
// it; without it a loaded run's sound would start from other filter memories than the saved run.
constexpr char OUTPUT_FILTER_TAG[8] = {'V', 'Q', '2', 'A', 'U', 'D', 'I', 'O'};

// The output filters' section: present when the bytes after the body start with its tag.
void transfer_output_filters(StateStream& stream)
{
    if (state_stream_reading(stream)) {
        if (stream.size - stream.pos < sizeof OUTPUT_FILTER_TAG ||
            std::memcmp(stream.in + stream.pos, OUTPUT_FILTER_TAG, sizeof OUTPUT_FILTER_TAG) != 0)
            return;
        stream.pos += sizeof OUTPUT_FILTER_TAG;
    } else {
        char tag[sizeof OUTPUT_FILTER_TAG];
        std::memcpy(tag, OUTPUT_FILTER_TAG, sizeof tag);
        state_transfer(stream, tag, sizeof tag);
    }
    audio_output_state_transfer(stream);
}

}  // namespace

uint32_t state_disk_crc()
{
    std::vector<uint8_t> program;
    std::string error;
    if (!disk_unpack_main_program(program, error)) return 0;
    return host_crc32(program.data(), program.size());
}

void state_transfer_body(StateStream& stream)
{
    state_transfer(stream, chip_ram, CHIP_RAM_SIZE);
    chip_state_transfer(stream);
    sprite_state_transfer(stream);
    audio_state_transfer(stream);
    cia_state_transfer(stream);
    cpu_state_transfer(stream);
    // The wide view's section exists from version 3 on.
    if (!state_stream_reading(stream) || state_read_version > 2) wide_state_transfer(stream);
    if (stream.ok) transfer_output_filters(stream);
}

bool state_save(std::vector<uint8_t>& buffer)
{
    buffer.clear();
    // Chip RAM and a few kilobytes of sections: one allocation, not a regrowth per section.
    buffer.reserve(STATE_HEADER_SIZE + CHIP_RAM_SIZE + 4096);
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
