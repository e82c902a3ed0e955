/*
 * Reads each image in the installed table through the installed source and builds the run-time
 * tables from the shown code: per-image slots, one group per host function, per-page image lists,
 * and one code_byte_map bit per instruction byte. An instruction is marked differs when the
 * image's CRC check fails and its own FNV-1a hash does not match, or when it lies in the test
 * range. recomp_compare_pages relies on the tables recomp_load_images builds, so loading must come
 * first. Each instruction raises its group's unverified count once at load; only a comparison that
 * finds its bytes in chip RAM lowers it, and differing slots are never compared.
 */
#include "cpu/recomp/code_image.h"

#include "base/checksum.h"
#include "chipset/bus.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

namespace {

constexpr uint32_t MAX_INSTRUCTION_BYTES = 10;   // 68000: opcode plus up to four extension words

// Default readers: they always fail, so with no source installed every listed image counts as
// missing.
bool read_no_program(std::vector<uint8_t>&) { return false; }
bool read_no_file(int32_t, std::vector<uint8_t>&) { return false; }


// "VQ2_TEST_FOREIGN" = hex h: instructions in [h, h + 256) count as differing, to exercise the
// interpreted path over a known stretch. Empty range (low 1, high 0) otherwise.
struct AddressRange {
    // low above high makes contains false for every address.
    uint64_t low = 1, high = 0;
    bool contains(uint32_t a) const { return a >= low && a <= high; }
};

AddressRange foreign_test_range()
{
    AddressRange range;
    const char* text = std::getenv("VQ2_TEST_FOREIGN");
    if (!text) return range;
    char* end = nullptr;
    unsigned long long h = std::strtoull(text, &end, 16);
    // strtoull leaves end at text when it parses nothing.
    if (end == text) return range;   // no hex digits: nothing to mark
    range.low = h;
    range.high = h + 255;
    return range;
}

// One bit per byte: byte b sets bit b & 7 of map byte b >> 3.
void set_code_bytes(uint32_t address, uint32_t length)
{
    for (uint32_t b = address; b < address + length; b++) code_byte_map[b >> 3] |= uint8_t(1u << (b & 7));
}

// A generated entry lies inside its image and inside chip RAM, at an even address.
bool entry_fits(const CodeImage& image, const InstructionMapEntry& e)
{
    // The last two conditions bound the instruction's end. An entry at load_address + length - 2
    // passes with length 2 but fails with length 4, which would run past the image.
    return e.function && (e.address & 1) == 0 && e.length >= 2 && e.length <= MAX_INSTRUCTION_BYTES &&
           e.address >= image.load_address && e.address - image.load_address + e.length <= image.length &&
           uint64_t(e.address) + e.length <= CHIP_RAM_SIZE;
}

bool read_image(const CodeImage& image, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    if (image.source == CODE_IMAGE_MAIN_PROGRAM) return recomp_images.image_source.read_main_program(bytes);
    return recomp_images.image_source.read_file(image.source, bytes);
}

struct LoadCounts {
    int32_t missing = 0, differing = 0, total = 0;
};

void add_image(const CodeImage& image, std::vector<uint8_t>& bytes, const AddressRange& foreign,
               std::unordered_map<HostFunction, int32_t>& group_of, LoadCounts& counts)
{
    // When the whole image's size and CRC match, the per-instruction hashes below are skipped.
    bool trusted = bytes.size() == image.length && host_crc32(bytes.data(), bytes.size()) == image.crc32;
    CodeImageState state;
    state.image = &image;
    state.load_address = image.load_address;
    state.length = image.length;
    // A short read is zero-filled and a long one cut. Either way the size differed, so the CRC
    // check above already failed.
    bytes.resize(image.length, 0);
    state.expected = std::move(bytes);
    // The + 1 keeps a slot for an odd length's last byte. Length 7 has offsets 0-6, and offset 6 /
    // 2 = 3 needs 4 slots.
    state.slots.assign(image.length / 2 + 1, CodeSlot{nullptr, -1, 0, 0, 0});

    for (uint32_t i = 0; i < image.entry_count; i++) {
        const InstructionMapEntry& e = image.map[i];
        if (!entry_fits(image, e)) continue;
        uint32_t offset = e.address - image.load_address;
        CodeSlot& slot = state.slots[offset / 2];

        // A function seen for the first time gets the next group index, the current size of
        // code_groups.
        auto [it, is_new] = group_of.try_emplace(e.function, int32_t(recomp_images.code_groups.size()));
        if (is_new) recomp_images.code_groups.push_back(CodeGroup{e.address >> 8, e.address >> 8, 0});
        CodeGroup& group = recomp_images.code_groups[it->second];
        group.first_page = std::min(group.first_page, e.address >> 8);
        // The group spans from its first start page to the page of its last byte. An entry at
        // 0x1FE with length 4 gives pages 1 and 2.
        group.last_page = std::max(group.last_page, (e.address + e.length - 1) >> 8);
        // Every entry starts unverified, because its slot's matches flag starts at 0.
        group.unverified++;

        bool differs = !trusted && recomp_fnv1a(&state.expected[offset], e.length) != e.hash;
        if (!differs) differs = foreign.contains(e.address);
        if (differs) {
            slot.differs = 1;
            counts.differing++;
        }
        slot.function = e.function;
        slot.length = uint8_t(e.length);
        slot.group = it->second;
        set_code_bytes(e.address, e.length);
        counts.total++;
    }

    // The index fits in a byte because loading stops at 255 states.
    uint8_t index = uint8_t(recomp_images.code_image_states.size());
    recomp_images.code_image_states.push_back(std::move(state));
    for (uint32_t i = 0; i < image.entry_count; i++) {
        const InstructionMapEntry& e = image.map[i];
        if (!entry_fits(image, e)) continue;
        uint32_t page = e.address >> 8;
        uint8_t& n = recomp_images.page_image_count[page];
        // Images are added in table order, so this image, when listed, is the page's last.
        if ((n > 0 && recomp_images.page_images[page][n - 1] == index) || n == CODE_PAGE_MAX_IMAGES) continue;
        recomp_images.page_images[page][n++] = index;
    }
}

}  // namespace

RecompImages recomp_images = {nullptr, 0, {read_no_program, read_no_file}, {}, {}, {}, {}};

uint32_t recomp_fnv1a(const uint8_t* bytes, uint32_t count)
{
    uint32_t hash = 0x811C9DC5u;
    for (uint32_t i = 0; i < count; i++) hash = (hash ^ bytes[i]) * 0x01000193u;
    return hash;
}

void recomp_set_image_table(const CodeImage* images, int32_t count)
{
    recomp_images.image_table = images;
    // A null table forces the count to 0, and a negative count also becomes 0.
    recomp_images.image_count = images ? std::max(count, 0) : 0;
}

void recomp_set_image_source(const CodeImageSource& source) { recomp_images.image_source = source; }

void recomp_clear_images()
{
    recomp_set_image_table(nullptr, 0);
    recomp_images.image_source = {read_no_program, read_no_file};
}

bool recomp_load_images(std::string& message)
{
    message.clear();
    recomp_images.code_image_states.clear();
    recomp_images.code_groups.clear();
    // Both maps are cleared before rebuilding, because add_image only sets bits and appends
    // indexes.
    std::memset(recomp_images.page_image_count, 0, sizeof recomp_images.page_image_count);
    std::memset(code_byte_map, 0, sizeof code_byte_map);
    std::unordered_map<HostFunction, int32_t> group_of;
    AddressRange foreign = foreign_test_range();
    LoadCounts counts;
    std::vector<uint8_t> bytes;

    for (int32_t i = 0; i < recomp_images.image_count; i++) {
        const CodeImage& image = recomp_images.image_table[i];
        // An unreadable image, or one past the 255 states a byte index can name, counts as
        // missing.
        if (!read_image(image, bytes) || recomp_images.code_image_states.size() >= 255) {
            counts.missing++;
            continue;
        }
        add_image(image, bytes, foreign, group_of, counts);
        // The bytes were moved into the state, so the vector is reset before it is reused.
        bytes = {};
    }

    // Every page of image code is compared with memory before its code first runs.
    for (int p = 0; p < CODE_PAGE_COUNT; p++) code_page_dirty[p] = recomp_images.page_image_count[p] ? 1 : 0;

    if (counts.missing > 0 || counts.differing > 0) {
        char text[200];
        std::snprintf(text, sizeof text,
                      "this disk differs from the one the code was translated from: %d of %d images missing, "
                      "%d of %d instructions differ; those run interpreted",
                      counts.missing, recomp_images.image_count, counts.differing, counts.total);
        message = text;
    }
    // The message and the return value are independent: an image can be read while others are
    // missing.
    return !recomp_images.code_image_states.empty();
}

void recomp_compare_pages(int32_t group_index)
{
    const CodeGroup& group = recomp_images.code_groups[size_t(group_index)];
    for (uint32_t p = group.first_page; p <= group.last_page; p++) {
        if (!code_page_dirty[p]) continue;
        for (int i = 0; i < recomp_images.page_image_count[p]; i++) {
            CodeImageState& state = recomp_images.code_image_states[recomp_images.page_images[p][i]];
            // from is clamped to the image start and rounded down to even; to is exclusive and
            // clamped to both the image end and the page end.
            uint32_t from = std::max(p * 256, state.load_address) & ~1u;
            uint32_t to = std::min(state.load_address + state.length, p * 256 + 256);
            for (uint32_t a = from; a < to; a += 2) {
                CodeSlot& slot = state.slots[(a - state.load_address) / 2];
                // Words where no instruction begins, or whose instruction differs, are not
                // compared.
                if (slot.length == 0 || slot.differs) continue;
                uint8_t equal = std::memcmp(chip_ram + a, &state.expected[a - state.load_address], slot.length) == 0;
                // The count changes only when a slot's flag flips, so repeated comparisons of
                // unchanged bytes leave it as it is.
                if (equal == slot.matches) continue;
                slot.matches = equal;
                recomp_images.code_groups[slot.group].unverified += equal ? -1 : 1;
            }
        }
        // A page counts as clean only after every image listed for it has been compared.
        code_page_dirty[p] = 0;
    }
}
