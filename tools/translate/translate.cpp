// Analysis and output: decoding from every entry by following control flow, cutting the
// decoded instructions into host functions, and composing the generated sources.
#include "tools/translate/translate.h"

#include "host/save/atomic_file.h"
#include "host/disk/disk_image.h"
#include "tools/translate/emit.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <set>
#include <unordered_map>

namespace {

// Translates 68000 code images into generated C++ sources. For each image, its entries and hooked
// addresses seed a Walker's work stack, and the Walker decodes by following constant targets and
// fall-through, filling an ImagePlan with instructions, cut addresses and names. cut_functions
// groups the plan's instructions into host functions, and function_key merges identical ones
// across images, so each distinct function is emitted once under a unique name. Instruction maps
// and the image table go into the tables source, declarations into the header, and bodies into
// parts balanced by instruction count. translate_write_output then writes these, leaving unchanged
// files alone.
constexpr uint32_t CHIP_RAM_END = 0x100000;

// Formats as "$" and six uppercase hex digits, e.g. 0x1234 gives "$001234"; every report line
// begins with one.
std::string address_text(uint32_t a)
{
    char text[16];
    std::snprintf(text, sizeof text, "$%06X", a);
    return text;
}

// Reflected CRC-32 with polynomial 0xEDB88320, initial value and final xor all ones; the byte
// table is built on the first call and kept in statics.
uint32_t crc32(const std::vector<uint8_t>& bytes)
{
    static uint32_t table[256];
    static bool ready = false;
    if (!ready) {
        for (uint32_t n = 0; n < 256; n++) {
            uint32_t c = n;
            for (int k = 0; k < 8; k++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[n] = c;
        }
        ready = true;
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (uint8_t b : bytes) crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// What one image's analysis found.
struct ImagePlan {
    // A map, so iteration runs in address order, which cut_functions depends on to find gaps and
    // overlaps.
    std::map<uint32_t, Instr> instrs;   // by address
    std::set<uint32_t> cuts;            // addresses that begin a host function
    // Entry names by start address; one is used only if a host function begins at exactly that
    // address.
    std::map<uint32_t, std::string> names;
};

// These kinds describe a range [start, end) rather than a single point where code is entered.
bool is_stretch(EntryKind kind) { return kind == EntryKind::Data || kind == EntryKind::Untranslated; }

// Depth-first decoder over a work stack; it refers to the caller's bytes, reports and plan, so the
// plan outlives the walk.
struct Walker {
    const CodeBytes& bytes;
    std::vector<const TranslateEntry*> stretches;   // this image's data and untranslated stretches
    std::set<uint32_t> interpreted;                 // this image's interpreter entries
    std::vector<std::string>& reports;
    ImagePlan& plan;
    std::vector<std::pair<uint32_t, uint32_t>> work;   // (address, from); from = address for entries
    // Addresses already reported, so a spot reached from many places is reported once, naming the
    // first origin popped.
    std::set<uint32_t> reported;

    // The stretch entry covering address, if any.
    const TranslateEntry* stretch(uint32_t address) const
    {
        // Linear scan; if stretches overlap, the first one listed decides the kind.
        for (const TranslateEntry* e : stretches)
            if (address >= e->start && address < e->end) return e;
        return nullptr;
    }
    // True only if a whole word at a lies inside the image.
    bool in_image(uint32_t a) const { return bytes.has(a, 2); }

    void report(uint32_t at, const std::string& what)
    {
        if (reported.insert(at).second) reports.push_back(address_text(at) + ": " + what);
    }

    void visit(uint32_t address, uint32_t from)
    {
        // Addresses already decoded stop the walk here, which is what ends loops in the followed
        // control flow.
        if (plan.instrs.count(address)) return;
        std::string origin = from == address ? "an entry" : "from " + address_text(from);
        if (address & 1) {
            report(address, "odd address (" + origin + "); not followed");
            return;
        }
        // Leaving the image is not an error, so nothing is reported.
        if (!in_image(address)) return;   // leaves the image: the dispatcher goes on there
        // Untranslated stretches stop decoding silently; only Data ones are reported.
        if (const TranslateEntry* s = stretch(address)) {
            if (s->kind == EntryKind::Data) report(address, "jump into data (" + origin + "); not followed");
            return;
        }
        Instr in;
        DecodeResult r = decode_instruction(bytes, address, in);
        // An interpreter entry is kept whatever its bytes hold, unless the instruction is cut off
        // by the image's end.
        if (interpreted.count(address) && r != DecodeResult::Truncated) {
            // Left to the interpreter whatever it holds; bytes that are no instruction are one word.
            if (r == DecodeResult::NotInstruction) {
                in = Instr{};
                in.address = address;
                in.length = 2;
                in.opcode = uint16_t(bytes.word(address));
                in.op = InterpOp::Illegal;
            }
            in.interpret = true;
            plan.instrs[address] = in;
            // Only fall-through is followed from an interpreted instruction; its branch targets
            // are not decoded.
            work.push_back({address + in.length, address});
            return;
        }
        if (r == DecodeResult::NotInstruction) {
            report(address, "not an instruction (" + origin + "); treated as data");
            return;
        }
        if (r == DecodeResult::Truncated) {
            report(address, "instruction runs past the image's end (" + origin + "); treated as data");
            return;
        }
        // An instruction whose bytes run into a data stretch is data itself.
        for (uint32_t b = address + 2; b < address + in.length; b += 2)
            if (const TranslateEntry* s = stretch(b); s && s->kind == EntryKind::Data) {
                report(address, "instruction runs into data at " + address_text(b) + " (" + origin + "); treated as data");
                return;
            }
        plan.instrs[address] = in;
        uint32_t target;
        // Constant targets are decoded too; computed jumps rely on entries to be reached.
        if (instr_constant_target(in, target)) work.push_back({target, address});
        if (!instr_ends_flow(in)) work.push_back({address + in.length, address});
    }

    void run()
    {
        // LIFO order affects only which origin a report names, since visit depends on nothing but
        // whether the address is already decoded.
        while (!work.empty()) {
            auto [a, from] = work.back();
            work.pop_back();
            visit(a, from);
        }
    }
};

// Host functions of one image: runs of instructions that touch or overlap (or, cutting at
// overlaps, that each begin where the one before ends), cut at every function start of the
// entries, every hooked address of `hooks` and after max instructions; the hooked addresses of
// `tested` each function holds are its own to test. A call target inside a run is no cut:
// calls leave through the dispatcher and enter at any case.
std::vector<HostFunctionPlan> cut_functions(const ImagePlan& plan, int max_instructions, bool cut_at_overlaps,
                                            const std::vector<uint32_t>& tested)
{
    std::vector<HostFunctionPlan> functions;
    uint32_t end = 0, previous_end = 0;
    for (const auto& [address, in] : plan.instrs) {
        // Without cut_at_overlaps only a gap past the furthest end seen breaks a run; with it, any
        // overlap breaks it too. E.g. $1000 (4 bytes) then $1002: end $1004 keeps them together,
        // but previous_end $1004 differs from $1002, so the flag cuts.
        bool broken = cut_at_overlaps ? address != previous_end : address > end;
        previous_end = address + in.length;
        // With max_instructions 400, the 401st instruction of a run starts a new function.
        bool start = functions.empty() || broken || plan.cuts.count(address) ||
                     int(functions.back().instrs.size()) >= max_instructions;
        if (start) {
            functions.emplace_back();
            auto named = plan.names.find(address);
            if (named != plan.names.end()) functions.back().name = named->second;
            else {
                char name[32];
                std::snprintf(name, sizeof name, "game_sub_%06X", address);
                functions.back().name = name;
            }
            end = 0;
        }
        functions.back().instrs.push_back(in);
        if (std::find(tested.begin(), tested.end(), address) != tested.end())
            functions.back().tested.push_back(address);
        end = std::max(end, address + in.length);
    }
    return functions;
}

// The bytes a function was made from: identical code in two images shares one host function.
std::string function_key(const HostFunctionPlan& f, const CodeBytes& bytes)
{
    // Tested addresses, each instruction's address, interpret flag and bytes all enter the key, so
    // the same bytes at another address or with another tested set stay separate functions.
    std::string key;
    for (uint32_t t : f.tested) key.append(reinterpret_cast<const char*>(&t), 4);
    key.push_back('|');
    for (const Instr& in : f.instrs) {
        key.append(reinterpret_cast<const char*>(&in.address), 4);
        key.push_back(in.interpret ? 'i' : 't');
        // Offsets into the image from the load address; every planned instruction was decoded
        // inside it.
        key.append(reinterpret_cast<const char*>(bytes.data + (in.address - bytes.load_address)), in.length);
    }
    return key;
}

// Formats a C++ unsigned literal, e.g. 0x1234 gives "0x00001234u".
std::string hex32(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08Xu", v);
    return text;
}

}  // namespace

uint32_t translate_fnv1a(const uint8_t* bytes, uint32_t count)
{
    // FNV-1a 32-bit offset basis; a count of zero returns it unchanged.
    uint32_t hash = 0x811C9DC5u;
    for (uint32_t i = 0; i < count; i++) hash = (hash ^ bytes[i]) * 0x01000193u;
    return hash;
}

TranslateOutput translate_images(const std::vector<TranslateImage>& images, const std::vector<TranslateEntry>& entries,
                                 const std::vector<uint32_t>& hooks, const TranslateOptions& options,
                                 const uint8_t* costs, std::vector<std::string>& reports)
{
    TranslateOutput out;
    const std::string& ns = options.name_space;

    // Bit k of the mask selects image k; an image at index 32 or beyond is held by every entry, as
    // the mask has 32 bits.
    auto holds = [](const TranslateEntry& e, size_t k) { return k >= 32 || (e.images >> k & 1); };
    // Entries that no image holds, or that are odd, are reported once here.
    for (const TranslateEntry& e : entries) {
        if (is_stretch(e.kind)) continue;
        if (e.start & 1) {
            reports.push_back(address_text(e.start) + ": entry on an odd address; left out");
            continue;
        }
        bool held = false;
        for (size_t k = 0; k < images.size(); k++) {
            const TranslateImage& im = images[k];
            // The subtraction follows the >= test, so it cannot wrap.
            held = held || (holds(e, k) && e.start >= im.load_address && e.start - im.load_address < im.bytes.size());
        }
        // Only reported here; the per-image loop below skips such entries without a second report.
        if (!held) reports.push_back(address_text(e.start) + ": entry outside every code image; left out");
    }

    struct Emitted {
        std::string name;
        size_t instructions;
        std::string code;
    };
    std::vector<Emitted> emitted;
    // Lets a later image reuse a host function emitted for an earlier one with the same key.
    std::unordered_map<std::string, uint32_t> shared;   // function key -> index into emitted
    // Names across all images, so no two emitted functions share one.
    std::set<std::string> taken;
    std::string maps, table;
    char line[256];

    for (size_t k = 0; k < images.size(); k++) {
        const TranslateImage& image = images[k];
        CodeBytes bytes{image.bytes.data(), image.load_address, uint32_t(image.bytes.size())};
        ImagePlan plan;
        Walker walker{bytes, {}, {}, reports, plan, {}, {}};
        for (const TranslateEntry& e : entries) {
            if (!holds(e, k)) continue;
            if (is_stretch(e.kind)) {
                walker.stretches.push_back(&e);
                continue;
            }
            // Already reported above, so skipped silently here.
            if ((e.start & 1) || !bytes.has(e.start, 2)) continue;
            if (e.kind == EntryKind::Function) plan.cuts.insert(e.start);
            if (e.kind == EntryKind::Interpreter) walker.interpreted.insert(e.start);
            if (!e.name.empty()) plan.names[e.start] = e.name;
            walker.work.push_back({e.start, e.start});
        }
        // Each hooked address always starts a host function; decoding from it depends on
        // decode_from_hooks.
        for (uint32_t h : hooks) {
            if ((h & 1) || !bytes.has(h, 2)) continue;
            plan.cuts.insert(h);
            if (options.decode_from_hooks) walker.work.push_back({h, h});
        }
        // Tested hooks never cut; they only seed decoding.
        for (uint32_t h : options.tested_hooks)
            if (options.decode_from_hooks && !(h & 1) && bytes.has(h, 2)) walker.work.push_back({h, h});
        walker.run();

        // Every hooked address is tested where a host function's own flow reaches it: a
        // mended one inside its run, one that begins a host function by a branch back to it.
        std::vector<uint32_t> tested = options.tested_hooks;
        // Hooked addresses join the tested list, so a function beginning at one also records it as
        // tested.
        tested.insert(tested.end(), hooks.begin(), hooks.end());
        std::vector<HostFunctionPlan> functions =
            cut_functions(plan, options.max_function_instructions, image.cut_at_overlaps, tested);
        std::map<uint32_t, uint32_t> function_of;   // instruction address -> index into emitted
        for (HostFunctionPlan& f : functions) {
            std::string key = function_key(f, bytes);
            auto it = shared.find(key);
            if (it == shared.end()) {
                std::string name = f.name;
                // A taken name gets a suffix: "foo" becomes "foo_2", then "foo_3".
                for (int n = 2; taken.count(name); n++) name = f.name + "_" + std::to_string(n);
                f.name = name;
                taken.insert(name);
                it = shared.emplace(key, uint32_t(emitted.size())).first;
                emitted.push_back({name, f.instrs.size(), emit_host_function(f, costs)});
                out.function_names.push_back(name);
                out.functions++;
            }
            // Points at the shared function's index even when an earlier image emitted it.
            for (const Instr& in : f.instrs) function_of[in.address] = it->second;
        }
        std::vector<TranslatedInstruction>& map = out.maps.emplace_back();
        for (const auto& [address, in] : plan.instrs)
            map.push_back({address, in.length, function_of[address], instr_translated(in)});

        std::snprintf(line, sizeof line, "const InstructionMapEntry map_%zu[] = {\n", k);
        // No array is emitted for an empty plan; the table row then holds nullptr.
        if (!plan.instrs.empty()) maps += line;
        for (const auto& [address, in] : plan.instrs) {
            const uint8_t* p = image.bytes.data() + (address - image.load_address);
            std::snprintf(line, sizeof line, "    {0x%06X, %u, %s, %s, 0},\n", address, in.length,
                          emitted[function_of[address]].name.c_str(), hex32(translate_fnv1a(p, in.length)).c_str());
            maps += line;
            out.instructions++;
            if (!instr_translated(in)) out.untranslated++;
        }
        if (!plan.instrs.empty()) maps += "};\n";
        std::snprintf(line, sizeof line, "    {%d, 0x%06X, 0x%X, %s, %s, %zu, 0},\n", image.source, image.load_address,
                      uint32_t(image.bytes.size()), hex32(crc32(image.bytes)).c_str(),
                      plan.instrs.empty() ? "nullptr" : ("map_" + std::to_string(k)).c_str(), plan.instrs.size());
        table += line;
    }

    // Header: declarations of everything the parts and the tables share.
    out.header = "// Generated by tools/translate (vq2-translate): host functions translated from 68000 code.\n"
                 "#pragma once\n#include \"cpu/recomp/code_image.h\"\n\nnamespace " + ns + " {\n";
    // Declared in emission order, one per distinct host function.
    for (const Emitted& e : emitted) out.header += "void " + e.name + "();\n";
    out.header += "extern const CodeImage* const code_images;\nextern const int32_t code_image_count;\n}  // namespace " +
                  ns + "\n";

    const std::string header_name = "translated.h";
    out.tables = "// Generated by tools/translate (vq2-translate): instruction maps and the code-image table.\n"
                 "#include \"" + header_name + "\"\n";
    // The global definitions below alias the namespaced table.
    if (options.global_table) out.tables += "#include \"game/code_images.h\"\n";
    out.tables += "\nnamespace " + ns + " {\nnamespace {\n" + maps;
    // With no images no array is written and code_images is nullptr.
    if (!images.empty()) out.tables += "const CodeImage table[] = {\n" + table + "};\n";
    out.tables += "}  // namespace\n";
    out.tables += images.empty() ? "const CodeImage* const code_images = nullptr;\n"
                                 : "const CodeImage* const code_images = table;\n";
    out.tables += "const int32_t code_image_count = " + std::to_string(images.size()) + ";\n}  // namespace " + ns + "\n";
    if (options.global_table)
        out.tables += "\nconst CodeImage* const code_images = " + ns + "::code_images;\nconst int32_t code_image_count = " +
                      ns + "::code_image_count;\n";

    // Parts: functions spread so that each part holds about the same number of instructions.
    int parts = std::max(1, options.parts);
    out.parts.assign(size_t(parts), "");
    std::vector<size_t> load(size_t(parts), 0);
    for (std::string& p : out.parts)
        p = "// Generated by tools/translate (vq2-translate): host functions.\n#include \"" + header_name +
            "\"\n#include \"cpu/recomp/translated_ops.h\"\n\nnamespace " + ns + " {\n\n";
    for (const Emitted& e : emitted) {
        // Greedy balance: each function goes to the part with fewest instructions so far, the
        // earliest on a tie; sizes 10, 3, 4 over two parts put 10 in part 0 and 3 then 4 in part
        // 1.
        size_t least = size_t(std::min_element(load.begin(), load.end()) - load.begin());
        out.parts[least] += e.code + "\n";
        load[least] += e.instructions;
    }
    for (std::string& p : out.parts) p += "}  // namespace " + ns + "\n";
    return out;
}

namespace {

// An unchanged file is not rewritten, so its timestamp stays and builds skip it.
bool write_if_changed(const std::string& path, const std::string& text)
{
    std::vector<uint8_t> old;
    if (std::filesystem::is_regular_file(path) && disk_read_host_file(path, old) &&
        std::string(old.begin(), old.end()) == text)
        return true;
    return host_write_file_atomic(path, text.data(), text.size());
}

}  // namespace

bool translate_write_output(const TranslateOutput& out, const std::string& out_dir)
{
    std::error_code ec;
    // Errors are ignored here; a directory that can't be made shows as a failed write below.
    std::filesystem::create_directories(out_dir, ec);
    // Stops at the first failed write; later files are then not written.
    bool ok = write_if_changed(out_dir + "/translated.h", out.header) &&
              write_if_changed(out_dir + "/translated_tables.cpp", out.tables);
    for (size_t p = 0; ok && p < out.parts.size(); p++)
        ok = write_if_changed(out_dir + "/translated_part_" + std::to_string(p) + ".cpp", out.parts[p]);
    return ok;
}
