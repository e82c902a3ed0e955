// The table's areas, and the checks of its own consistency.
#include "game/code_table.h"

#include <cstdio>

namespace {

// The areas that game_code_areas spans; rows are gathered in this order, so faults are reported
// area by area in this order.
const GameCodeArea* const areas[] = {
    &game_code_area_system_flow,
    &game_code_area_display_sound,
    &game_code_area_hero_objects,
    &game_code_area_data_regions,
    &game_code_area_hooks,
};

// Any value outside the listed enumerators falls through to "?", so describe always gets a string
// to print.
const char* kind_name(GameCodeKind kind)
{
    switch (kind) {
    case GameCodeKind::routine: return "routine";
    case GameCodeKind::range: return "range";
    case GameCodeKind::entry: return "entry";
    case GameCodeKind::jump_target: return "jump target";
    case GameCodeKind::decode: return "decode";
    case GameCodeKind::interpreter_entry: return "interpreter entry";
    case GameCodeKind::run: return "run";
    case GameCodeKind::hook: return "hook";
    case GameCodeKind::mended: return "mended";
    case GameCodeKind::untranslated: return "untranslated";
    case GameCodeKind::data: return "data";
    case GameCodeKind::decoded_data: return "decoded data";
    case GameCodeKind::module: return "module";
    }
    return "?";
}

// Kinds whose address is an instruction the translation decodes from.
bool begins_instruction(GameCodeKind kind)
{
    return !game_code_kind_is_stretch(kind);
}

// Kinds that stand for one address; check_shape faults any of them that states an end or a count.
bool is_point(GameCodeKind kind)
{
    return kind == GameCodeKind::entry || kind == GameCodeKind::jump_target ||
           kind == GameCodeKind::interpreter_entry || kind == GameCodeKind::hook || kind == GameCodeKind::mended;
}

// A row together with its area, so a fault line can name the area the row came from.
struct Placed {
    const GameCodeArea* area;
    const GameCodeRow* row;
};

// Builds the prefix of a fault line: area, kind, then the address or address-end, then the name if
// there is one. For example, the routine at 0x49932 in "data regions" reads "data regions: routine
// 0x49932 game_sub_049932". snprintf truncates anything longer than 159 characters.
std::string describe(const Placed& p)
{
    char text[160];
    const GameCodeRow& r = *p.row;
    if (r.end)
        std::snprintf(text, sizeof text, "%s: %s 0x%X-0x%X%s%s", p.area->name, kind_name(r.kind),
                      unsigned(r.address), unsigned(r.end), r.name ? " " : "", r.name ? r.name : "");
    else
        std::snprintf(text, sizeof text, "%s: %s 0x%X%s%s", p.area->name, kind_name(r.kind),
                      unsigned(r.address), r.name ? " " : "", r.name ? r.name : "");
    return text;
}

// Rows conflict only when their image masks overlap; a main-only row (0x01) never meets a row for
// the overlay files (0x3E).
bool share_image(const GameCodeRow& a, const GameCodeRow& b) { return (a.images & b.images) != 0; }

// Instruction starts a row claims: its range, or its one address.
uint32_t claimed_last(const GameCodeRow& r)
{
    // A routine, range, run or decode with a stated end claims address..end; every other row, or
    // one with end 0, claims only its address.
    return game_code_kind_is_translated_range(r.kind) && r.end ? r.end : r.address;
}

// Checks one row without looking at any other row; it may add several faults for the same row.
void check_shape(const Placed& p, std::vector<std::string>& faults)
{
    const GameCodeRow& r = *p.row;
    auto fault = [&](const char* what) { faults.push_back(describe(p) + ": " + what); };
    if (r.images == 0 || r.images > game_images_all) fault("names no image, or one that does not exist");
    if (begins_instruction(r.kind) && r.address % 2) fault("odd address");
    if (r.kind == GameCodeKind::untranslated && r.address % 2) fault("odd address");
    if ((r.kind == GameCodeKind::run || r.kind == GameCodeKind::decode) && r.end % 2) fault("odd last instruction");
    if (is_point(r.kind) && (r.end || r.count)) fault("an entry states no range");
    // A run with neither end nor count only marks where a host function begins, so it is the one
    // kind of run that needs no end.
    bool start_only_run = r.kind == GameCodeKind::run && r.end == 0 && r.count == 0;
    bool needs_end = game_code_kind_is_stretch(r.kind) || r.kind == GameCodeKind::range ||
                     (r.kind == GameCodeKind::run && !start_only_run) || r.kind == GameCodeKind::decode;
    if (needs_end && r.end == 0) fault("no end");
    if (r.end && r.end < r.address) fault("ends before it begins");
    if (r.kind == GameCodeKind::routine && r.end == 0 && r.count) fault("a count without a range");
    if (r.kind == GameCodeKind::run && r.count > game_code_max_run) fault("more instructions than a host function holds");
    if (r.kind == GameCodeKind::range && !r.name) fault("names no routine");
    // rfind at position 0 matches only at the start, so this tests for the prefix.
    if (r.name && std::string(r.name).rfind("game_", 0) != 0) fault("name without the game_ prefix");
    for (int i = 0; i < game_code_image_count; i++) {
        if (!(r.images >> i & 1)) continue;
        const GameCodeImageSpec& image = game_code_image_specs[i];
        // A row with no end is checked at its address alone, against each image in its mask; e.g.
        // a main row at 0x500 passes because 0x300 <= 0x500 < 0x300 + 0x5665E.
        uint32_t last = r.end ? r.end : r.address;
        if (r.address < image.load_address || last >= image.load_address + image.length)
            fault("outside its image");
    }
}

// A stretch that runs interpreted, or holds data, must hold no translated instruction.
void check_stretch_empty(const Placed& s, const std::vector<Placed>& all, std::vector<std::string>& faults)
{
    for (const Placed& p : all) {
        const GameCodeRow& r = *p.row;
        if (!begins_instruction(r.kind) || !share_image(r, *s.row)) continue;
        // The two closed intervals overlap when each one begins no later than the other ends.
        if (r.address <= s.row->end && claimed_last(r) >= s.row->address)
            faults.push_back(describe(s) + " holds " + describe(p));
    }
}

// A hooked address begins a host function: no stated range or run runs across it.
void check_hook(const Placed& h, const std::vector<Placed>& all, std::vector<std::string>& faults)
{
    for (const Placed& p : all) {
        const GameCodeRow& r = *p.row;
        if (!game_code_kind_is_translated_range(r.kind) || !r.end || !share_image(r, *h.row)) continue;
        // Only ranges with a stated end can cross the hook. A range that begins exactly at the
        // hook passes, since the hook then begins it.
        if (r.address < h.row->address && h.row->address <= r.end)
            faults.push_back(describe(h) + " lies inside " + describe(p));
    }
}

// A module's counted rows, or a decoded stretch's runs, total its count in every image. A module
// none of whose rows states a count carries its total alone, for the translation to check.
void check_total(const Placed& t, const std::vector<Placed>& all, std::vector<std::string>& faults)
{
    // Sums the rows inside total.address..total.end separately for each image in the total's mask.
    // For example, the decoded_data stretch 0x3E410-0x4020D with a count of 7 holds runs of 5, 1
    // and 1.
    const GameCodeRow& total = *t.row;
    for (int i = 0; i < game_code_image_count; i++) {
        if (!(total.images >> i & 1)) continue;
        uint32_t sum = 0;
        for (const Placed& p : all) {
            const GameCodeRow& r = *p.row;
            // A module counts routine, range, run and decode rows; a decoded_data stretch counts
            // only its runs.
            bool counted = total.kind == GameCodeKind::module ? game_code_kind_is_translated_range(r.kind)
                                                              : r.kind == GameCodeKind::run;
            if (counted && (r.images >> i & 1) && r.address >= total.address && r.address <= total.end)
                sum += r.count;
        }
        // The exemption applies only to modules. decoded_data has none, and the caller checks it
        // only when it states a count.
        bool total_alone = total.kind == GameCodeKind::module && sum == 0;
        if (sum != total.count && !total_alone)
            faults.push_back(describe(t) + ": image " + std::to_string(i) + " totals " + std::to_string(sum) +
                             " instructions, not " + std::to_string(total.count));
    }
}

// Range rows must share an image with a routine of the same name. Every other named row must be
// unique among the non-range rows it shares an image with, and each duplicate pair is reported
// once, at the later row.
void check_names(const std::vector<Placed>& all, std::vector<std::string>& faults)
{
    for (size_t a = 0; a < all.size(); a++) {
        const GameCodeRow& r = *all[a].row;
        if (!r.name) continue;
        if (r.kind == GameCodeKind::range) {
            bool found = false;
            for (const Placed& p : all)
                if (p.row->kind == GameCodeKind::routine && p.row->name && share_image(*p.row, r) &&
                    std::string(p.row->name) == r.name)
                    found = true;
            if (!found) faults.push_back(describe(all[a]) + ": no routine of that name");
            continue;
        }
        for (size_t b = a + 1; b < all.size(); b++) {
            const GameCodeRow& o = *all[b].row;
            if (o.kind != GameCodeKind::range && o.name && share_image(r, o) && std::string(o.name) == r.name)
                faults.push_back(describe(all[b]) + ": name also at " + describe(all[a]));
        }
    }
}

}   // namespace

const std::span<const GameCodeArea* const> game_code_areas = areas;

// Gathers every row first, because the name, stretch, hook and total checks compare rows across
// all areas.
std::vector<std::string> game_code_table_faults(std::span<const GameCodeArea* const> table)
{
    std::vector<std::string> faults;
    std::vector<Placed> all;
    for (const GameCodeArea* area : table) {
        // previous restarts at 0 for each area, so address order is required only within an area.
        uint32_t previous = 0;
        for (const GameCodeRow& row : area->rows) {
            Placed p{area, &row};
            if (row.address < previous) faults.push_back(describe(p) + ": out of address order");
            previous = row.address;
            check_shape(p, faults);
            all.push_back(p);
        }
    }
    // Names are checked before the per-kind checks; this order affects only the order of the fault
    // lines.
    check_names(all, faults);
    for (const Placed& p : all) {
        switch (p.row->kind) {
        case GameCodeKind::untranslated:
        case GameCodeKind::data: check_stretch_empty(p, all, faults); break;
        case GameCodeKind::hook: check_hook(p, all, faults); break;
        case GameCodeKind::module: check_total(p, all, faults); break;
        case GameCodeKind::decoded_data:
            // A decoded_data stretch with count 0 states no total, so it is not summed at all.
            if (p.row->count) check_total(p, all, faults);
            break;
        default: break;
        }
    }
    return faults;
}
