// Save-state format: a 16-byte header ("VQ2STATE", version, CRC-32 of the disk's main program),
// then chip RAM and every chip's section, the CPU and the wide view. Loads are all or nothing.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "base/state_stream.h"

constexpr uint32_t STATE_VERSION = 3;          // written; versions 1-3 are read
constexpr uint64_t STATE_HEADER_SIZE = 16;

struct SaveStateHeader {
    char magic[8];        // "VQ2STATE"
    uint32_t version;
    uint32_t disk_crc;    // state_disk_crc() of the disk the machine was booted from
};
static_assert(sizeof(SaveStateHeader) == STATE_HEADER_SIZE);

// Writes a version-3 state of the running machine into buffer (cleared first); always true.
bool state_save(std::vector<uint8_t>& buffer);
// Replaces the running machine by buffer's state; false with a message leaves it as it was.
bool state_load(const std::vector<uint8_t>& buffer, std::string& error);
// CRC-32 of the main program unpacked from the current disk image; 0 when it does not unpack.
uint32_t state_disk_crc();
// The body after the header, in the stream's direction: the sections of the table below that
// the file's version holds, in order.
void state_transfer_body(StateStream& stream);

// ---- Sections ---------------------------------------------------------------------------------

// One section of the body. Its transfer moves the state in either direction (the owning chip's
// or tool's field list); a file holds it from since_version on. A tagged section follows its
// 8-byte tag, and a file without the tag there simply lacks it.
struct StateSection {
    const char* name;
    void (*transfer)(StateStream& stream);
    uint32_t since_version;
    const char* tag;   // null: untagged
};

// The table, in file order.
std::span<const StateSection> state_sections();
// Where the section that `transfer` moves starts in a file of the current version (counted from
// the header's first byte), and how many bytes it takes there, its tag included: measured once
// by writing a body, so every size comes from the sections' own field lists.
uint64_t state_section_offset(void (*transfer)(StateStream& stream));
uint64_t state_section_size(void (*transfer)(StateStream& stream));
