// The game's code table as the translator's input, and the checks of its translation.
#include "tools/translate/game_table.h"

#include "host/game/boot.h"
#include "host/disk/disk_files.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <tuple>

namespace {

// Gives report text without the "u" suffix that emit_hex adds: 4096 gives "0x1000".
std::string hex(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", unsigned(v));
    return text;
}

// Names image k of game_code_image_specs for reports: either the main program or the disk file its
// source number gives.
std::string image_name(size_t k)
{
    int32_t source = game_code_image_specs[k].source;
    return source == CODE_IMAGE_MAIN_PROGRAM ? "main program" : "file " + std::to_string(source);
}

// One image's map with look-ups by address.
struct MapView {
    // This is a reference to a map held elsewhere, so the view must not outlive that vector.
    const std::vector<TranslatedInstruction>& map;

    // A binary search, which needs the map in ascending address order. It returns map.size() when
    // no instruction starts exactly at address, even when one covers it.
    size_t find(uint32_t address) const
    {
        auto it = std::lower_bound(map.begin(), map.end(), address,
                                   [](const TranslatedInstruction& in, uint32_t a) { return in.address < a; });
        return it != map.end() && it->address == address ? size_t(it - map.begin()) : map.size();
    }
    const TranslatedInstruction* at(uint32_t address) const
    {
        size_t i = find(address);
        return i < map.size() ? &map[i] : nullptr;
    }
    // A host function's instructions sit next to each other in the map, so a change of function
    // number marks where one begins. Position 0 always begins one.
    bool begins_function(size_t i) const { return i == 0 || map[i - 1].function != map[i].function; }
    // The position of the last instruction of the function that begins at i.
    size_t function_last(size_t i) const
    {
        while (i + 1 < map.size() && map[i + 1].function == map[i].function) i++;
        return i;
    }
    // Entries whose address lies in [first, last].
    size_t count_in(uint32_t first, uint32_t last) const
    {
        // A linear count over the whole map, with both bounds inclusive.
        size_t n = 0;
        for (const TranslatedInstruction& in : map) n += in.address >= first && in.address <= last;
        return n;
    }
};

// One finding. Ordering looks only at image and address, so the stable sort at the end keeps
// findings at the same place in the order they were found.
struct Difference {
    size_t image;
    uint32_t address;
    std::string text;
    bool operator<(const Difference& o) const { return std::tie(image, address) < std::tie(o.image, o.address); }
};

std::string row_label(const GameCodeRow& r)
{
    std::string what;
    switch (r.kind) {
    case GameCodeKind::routine: what = "routine"; break;
    case GameCodeKind::range: what = "range of"; break;
    case GameCodeKind::decode: what = "decode"; break;
    case GameCodeKind::run: what = "run"; break;
    default: what = "row"; break;
    }
    if (r.name) what += std::string(" ") + r.name;
    // A zero end means the row names a single address, as in "routine 0x1000"; otherwise the label
    // reads like "routine 0x1000-0x1020".
    return what + " " + hex(r.address) + (r.end ? "-" + hex(r.end) : "");
}

// Checks one image's rows against that image's map and adds each finding to the shared list. Named
// routines are summed over all their rows and are compared only when routine_totals runs after
// every row.
struct Checker {
    size_t image;
    MapView view;
    std::vector<Difference>& out;
    const std::vector<uint32_t>& runs;   // the image's run rows, in address order
    // Stated and measured instructions of each named routine (its rows' sums).
    std::map<std::string, std::pair<uint32_t, int64_t>> routines;
    // The address of a routine's first row; emplace keeps it when later rows of the same name
    // arrive.
    std::map<std::string, uint32_t> routine_address;

    void differ(uint32_t address, const std::string& text) { out.push_back({image, address, text}); }

    // Instructions from the row's address, each beginning where the one before ends, up to the
    // row's end (its last instruction, or its last byte when odd); -1 when they don't reach it.
    int64_t chain(const GameCodeRow& r)
    {
        // Whether the row's end is its last byte rather than the address of its last instruction,
        // as game_code_end_is_last_byte decides.
        bool byte_end = game_code_end_is_last_byte(r);
        uint32_t a = r.address;
        int64_t n = 0;
        for (;;) {
            const TranslatedInstruction* in = view.at(a);
            if (!in) {
                differ(a, row_label(r) + ": no instruction at " + hex(a));
                return -1;
            }
            n++;
            // Take a row 0x1000-0x1005 that ends at its last byte, with instructions of length 2
            // at 0x1000 and 4 at 0x1002. The first gives last 0x1001 and the walk moves on; the
            // second gives 0x1005, so the count is 2.
            uint32_t last = byte_end ? a + in->length - 1 : a;
            if (last == r.end) return n;
            // Passing the end means the end falls inside an instruction. When the end names an
            // instruction, an instruction whose next start lies beyond it also shows the end is
            // off the chain.
            if (last > r.end || (!byte_end && a + in->length > r.end)) {
                differ(a, row_label(r) + ": the instruction at " + hex(a) + " runs past the stated end");
                return -1;
            }
            a += in->length;
        }
    }

    void ranged(const GameCodeRow& r)
    {
        // chain has already reported its own finding when it returns -1, so no further report is
        // needed here.
        int64_t n = chain(r);
        bool named = r.name && (r.kind == GameCodeKind::routine || r.kind == GameCodeKind::range);
        if (named) {
            auto& [stated, measured] = routines[r.name];
            stated += r.count;
            // Once any row of a routine fails its chain, the measured total stays -1 and
            // routine_totals skips that routine.
            measured = measured < 0 || n < 0 ? -1 : measured + n;
            routine_address.emplace(r.name, r.address);
        } else if (n >= 0 && r.count && n != r.count) {
            differ(r.address, row_label(r) + ": " + std::to_string(n) + " instructions, the table says " +
                                  std::to_string(r.count));
        }
    }

    // A run row must fall on the first instruction of a host function. With an end, that
    // function's last instruction must sit at the end; with a count, the function must hold that
    // many instructions.
    void run(const GameCodeRow& r)
    {
        size_t i = view.find(r.address);
        if (i == view.map.size()) return differ(r.address, row_label(r) + ": no instruction there");
        if (!view.begins_function(i)) return differ(r.address, row_label(r) + ": no host function begins there");
        if (!r.end) return;
        size_t last = view.function_last(i);
        uint32_t count = uint32_t(last - i + 1);
        if (view.map[last].address != r.end || (r.count && count != r.count))
            differ(r.address, row_label(r) + ": the host function holds " + std::to_string(count) +
                                  " instructions up to " + hex(view.map[last].address) + ", the table says " +
                                  std::to_string(r.count) + " up to " + hex(r.end));
    }

    void row(const GameCodeRow& r)
    {
        switch (r.kind) {
        case GameCodeKind::routine:
        case GameCodeKind::range:
        case GameCodeKind::decode:
            // A row without an end is only checked for an instruction at its address.
            if (r.end) ranged(r);
            else if (!view.at(r.address)) differ(r.address, row_label(r) + ": no instruction there");
            break;
        case GameCodeKind::entry:
        case GameCodeKind::jump_target:
        case GameCodeKind::mended:
            if (!view.at(r.address)) differ(r.address, "entry " + hex(r.address) + ": no instruction there");
            break;
        // An interpreter entry must be decoded but not translated, so a missing instruction and a
        // translated one are both reported.
        case GameCodeKind::interpreter_entry:
            if (const TranslatedInstruction* in = view.at(r.address); !in || in->translated)
                differ(r.address, "interpreter entry " + hex(r.address) + (in ? ": translated" : ": no instruction there"));
            break;
        case GameCodeKind::run: run(r); break;
        case GameCodeKind::hook: {
            size_t i = view.find(r.address);
            if (i == view.map.size() || !view.begins_function(i))
                differ(r.address, "hooked address " + hex(r.address) + ": no host function begins there");
            break;
        }
        // Each instruction starting inside the inclusive stretch is reported separately.
        case GameCodeKind::untranslated:
            for (const TranslatedInstruction& in : view.map)
                if (in.address >= r.address && in.address <= r.end)
                    differ(in.address, "instruction " + hex(in.address) + " in the untranslated stretch " +
                                           hex(r.address) + "-" + hex(r.end));
            break;
        case GameCodeKind::data:
            // This tests overlap, not start: data 0x2000-0x2003 catches an instruction of length 4
            // at 0x1FFE, which covers 0x1FFE-0x2001.
            for (const TranslatedInstruction& in : view.map)
                if (in.address <= r.end && in.address + in.length > r.address)
                    differ(in.address, "instruction " + hex(in.address) + " over the data " + hex(r.address) + "-" +
                                           hex(r.end));
            break;
        case GameCodeKind::decoded_data:
        case GameCodeKind::module:
            // A zero count leaves the row unchecked.
            if (r.count) {
                size_t n = r.kind == GameCodeKind::decoded_data ? decoded_entries(r) : view.count_in(r.address, r.end);
                if (n != r.count)
                    differ(r.address, std::string(r.kind == GameCodeKind::module ? "module " : "decoded stretch ") +
                                          hex(r.address) + "-" + hex(r.end) + ": " + std::to_string(n) +
                                          " entries, the table says " + std::to_string(r.count));
            }
            break;
        }
    }

    // A decoded stretch's entries: those of the host functions its runs begin, or where it holds
    // no runs, the instructions decoded in it.
    size_t decoded_entries(const GameCodeRow& r) const
    {
        // runs is sorted and free of duplicates, so lower_bound gives the first run at or after
        // the stretch.
        auto first = std::lower_bound(runs.begin(), runs.end(), r.address);
        // When no run lies inside the stretch, every instruction decoded there counts instead.
        if (first == runs.end() || *first > r.end) return view.count_in(r.address, r.end);
        size_t n = 0;
        for (auto it = first; it != runs.end() && *it <= r.end; ++it) {
            size_t i = view.find(*it);
            // A run address that begins no host function adds nothing here; run() reports it.
            if (i < view.map.size() && view.begins_function(i)) n += view.function_last(i) - i + 1;
        }
        return n;
    }

    // Runs after all rows of the image. A routine with a zero stated total, or with a failed
    // chain, is not compared.
    void routine_totals()
    {
        for (const auto& [name, counts] : routines) {
            auto [stated, measured] = counts;
            if (stated && measured >= 0 && measured != stated)
                differ(routine_address.count(name) ? routine_address[name] : 0,
                       "routine " + name + ": " + std::to_string(measured) + " instructions, the table says " +
                           std::to_string(stated));
        }
    }
};

void compare_total(std::vector<Difference>& out, size_t image, uint32_t address, const std::string& what,
                   size_t measured, size_t stated)
{
    if (measured != stated)
        out.push_back({image, address, what + ": " + std::to_string(measured) + ", the table says " + std::to_string(stated)});
}

// The main map's totals: its extent, its entries in the overlay area and how its runs end.
void main_map_totals(const MapView& view, std::vector<Difference>& out)
{
    // An empty map leaves nothing to total, and front() and back() below need an element.
    if (view.map.empty()) return;
    // Every total below is reported at the main image's load address.
    const uint32_t load = game_code_image_specs[0].load_address;
    if (view.map.front().address != game_code_main_first)
        out.push_back({0, load, "first instruction " + hex(view.map.front().address) + ", the table says " +
                                    hex(game_code_main_first)});
    if (view.map.back().address != game_code_main_last)
        out.push_back({0, load, "last instruction " + hex(view.map.back().address) + ", the table says " +
                                    hex(game_code_main_last)});
    // Spec 2 gives the overlay area. The main map's instructions are counted from that load
    // address through the load address plus length minus 1.
    const GameCodeImageSpec& overlay = game_code_image_specs[2];
    compare_total(out, 0, overlay.load_address, "map entries in the overlay area",
                  view.count_in(overlay.load_address, overlay.load_address + overlay.length - 1),
                  game_code_main_overlay_area_entries);
    // run counts the instructions of the host function in progress, starting at 1 for position 0.
    // At each later function start, the previous function's ending is classified by where the new
    // one begins.
    size_t gaps = 0, overlaps = 0, limits = 0, run = 1;
    for (size_t i = 1; i < view.map.size(); i++) {
        const TranslatedInstruction& previous = view.map[i - 1];
        const TranslatedInstruction& in = view.map[i];
        if (!view.begins_function(i)) {
            run++;
            continue;
        }
        // Say a function ends with a 4-byte instruction at 0x1000. A next function starting at
        // 0x1006 counts a gap, one at 0x1002 an overlap. One at 0x1004 is an exact join, counted
        // as a limit only when the previous function held game_code_max_run instructions. The last
        // function's ending is never classified.
        if (in.address > previous.address + previous.length) gaps++;
        else if (in.address < previous.address + previous.length) overlaps++;
        else if (run == game_code_max_run) limits++;
        run = 1;
    }
    compare_total(out, 0, load, "runs ending at a gap", gaps, game_code_main_gap_ends);
    compare_total(out, 0, load, "runs ending at an overlap", overlaps, game_code_main_overlap_ends);
    compare_total(out, 0, load, "runs ending after the longest run", limits, game_code_main_limit_ends);
}

}  // namespace

// Reads one image per spec, in spec order: the main program by unpacking, the others as disk files
// by source number. A failed read leaves that image's bytes empty instead of dropping it, so image
// k still matches spec k.
std::vector<TranslateImage> game_read_images()
{
    std::vector<TranslateImage> images;
    for (const GameCodeImageSpec& spec : game_code_image_specs) {
        TranslateImage& image = images.emplace_back();
        image.source = spec.source;
        image.load_address = spec.load_address;
        image.cut_at_overlaps = spec.source == CODE_IMAGE_MAIN_PROGRAM;
        std::string error;
        bool ok = spec.source == CODE_IMAGE_MAIN_PROGRAM ? disk_unpack_main_program(image.bytes, error)
                                                         : disk_read_file(unsigned(spec.source), image.bytes);
        if (!ok) image.bytes.clear();
    }
    return images;
}

// Reports each image that is missing or not its spec's length. The hooked-byte check runs only
// when the main program has exactly its spec's length.
std::vector<std::string> game_release_differences(const std::vector<TranslateImage>& images)
{
    std::vector<std::string> differences;
    for (size_t k = 0; k < size_t(game_code_image_count); k++) {
        const GameCodeImageSpec& spec = game_code_image_specs[k];
        const std::vector<uint8_t>* bytes = k < images.size() ? &images[k].bytes : nullptr;
        if (!bytes || bytes->empty()) differences.push_back("no " + image_name(k));
        else if (bytes->size() != spec.length)
            differences.push_back("the " + image_name(k) + " is " + hex(uint32_t(bytes->size())) + " bytes, not " +
                                  hex(spec.length));
    }
    if (images.empty() || images[0].bytes.size() != game_code_image_specs[0].length) return differences;
    const TranslateImage& main = images[0];
    for (uint32_t address : boot_hooked_addresses()) {
        const uint8_t* expected = boot_hooked_bytes(address);
        if (!expected) continue;   // a mend's address: the view routines' bytes vouch for it
        uint32_t offset = address - main.load_address;
        // The six bytes at each hooked address must match the bytes boot_hooked_bytes gives for
        // it.
        if (!std::equal(expected, expected + 6, main.bytes.begin() + offset))
            differences.push_back("the main program's bytes at " + hex(address) + " aren't the game's");
    }
    return differences;
}

// Turns each table row into at most one entry, covering one 16-bit word at the row's address and
// carrying the row's image mask. Only routine rows pass on a name.
std::vector<TranslateEntry> game_translate_entries(std::span<const GameCodeArea* const> areas)
{
    std::vector<TranslateEntry> entries;
    for (const GameCodeArea* area : areas) {
        for (const GameCodeRow& r : area->rows) {
            TranslateEntry e;
            e.start = r.address;
            e.end = r.address + 2;
            e.images = r.images;
            switch (r.kind) {
            case GameCodeKind::routine:
                e.kind = EntryKind::Entry;
                if (r.name) e.name = r.name;
                break;
            case GameCodeKind::range:
            case GameCodeKind::entry:
            case GameCodeKind::jump_target:
            case GameCodeKind::mended:
            case GameCodeKind::decode: e.kind = EntryKind::Entry; break;
            case GameCodeKind::interpreter_entry: e.kind = EntryKind::Interpreter; break;
            case GameCodeKind::run:
            case GameCodeKind::hook: e.kind = EntryKind::Function; break;
            case GameCodeKind::untranslated:
            case GameCodeKind::data:
                e.kind = r.kind == GameCodeKind::data ? EntryKind::Data : EntryKind::Untranslated;
                // Table ends are inclusive, while an entry's end lies one past its stretch: data
                // 0x2000-0x2003 becomes start 0x2000, end 0x2004.
                e.end = r.end + 1;
                break;
            case GameCodeKind::decoded_data:
            // Decoded data and module rows are used only by the checks, so continue skips the
            // push.
            case GameCodeKind::module: continue;
            }
            entries.push_back(e);
        }
    }
    return entries;
}

// Checks each image whose map exists, up to the spec count, and bit k of a row's images selects
// the rows checked against image k. With totals set, each map's size and number of distinct host
// functions are compared too, and for the main map its extent and run endings.
std::vector<std::string> game_translation_differences(std::span<const GameCodeArea* const> areas,
                                                      const TranslateOutput& output, bool totals)
{
    std::vector<Difference> found;
    size_t images = std::min(output.maps.size(), size_t(game_code_image_count));
    for (size_t k = 0; k < images; k++) {
        std::vector<uint32_t> runs;
        for (const GameCodeArea* area : areas)
            for (const GameCodeRow& r : area->rows)
                if (r.kind == GameCodeKind::run && (r.images >> k & 1)) runs.push_back(r.address);
        // Sorted and deduplicated for the binary search in decoded_entries.
        std::sort(runs.begin(), runs.end());
        runs.erase(std::unique(runs.begin(), runs.end()), runs.end());
        // The fields in order: the image, its view, the shared findings, the runs, and empty
        // routine tables.
        Checker checker{k, MapView{output.maps[k]}, found, runs, {}, {}};
        for (const GameCodeArea* area : areas)
            for (const GameCodeRow& r : area->rows)
                if (r.images >> k & 1) checker.row(r);
        checker.routine_totals();
        if (!totals) continue;
        const GameCodeImageSpec& spec = game_code_image_specs[k];
        compare_total(found, k, spec.load_address, "map entries", output.maps[k].size(), spec.map_entries);
        std::vector<uint32_t> functions;
        for (const TranslatedInstruction& in : output.maps[k]) functions.push_back(in.function);
        std::sort(functions.begin(), functions.end());
        // After sorting, unique counts each function number once.
        size_t distinct = size_t(std::unique(functions.begin(), functions.end()) - functions.begin());
        compare_total(found, k, spec.load_address, "host functions", distinct,
                      k == 0 ? game_code_main_functions : game_code_overlay_functions);
        if (k == 0) main_map_totals(checker.view, found);
    }
    // The overall count of function names is compared only when every image's map is present.
    if (totals && images == size_t(game_code_image_count))
        compare_total(found, 0, game_code_image_specs[0].load_address, "distinct host functions over the six maps",
                      output.function_names.size(), game_code_host_functions);

    // Groups the findings by image and then address for the report lines.
    std::stable_sort(found.begin(), found.end());
    std::vector<std::string> lines;
    for (const Difference& d : found) lines.push_back(image_name(d.image) + " " + hex(d.address) + ": " + d.text);
    return lines;
}
