/*
 * Gathers, into the global record_tool, which 68000 words ran in the interpreter, which
 * instructions wrote into them and which game files were loaded, then writes all of it as four
 * files in the record folder. record_start hands the word map to the recompiler runtime and the
 * bus and installs record_note_code_write as the bus hook. From then on record_file_load and
 * record_note_code_write keep entries only while record_on is set, each stamped with the frame
 * that record_next_frame counts. record_flush and record_finish both rewrite every file through
 * record_write_files; record_finish also prints a summary and turns recording off.
 */
#include "host/tools/record.h"

#include "chipset/bus.h"
#include "cpu/cpu.h"
#include "cpu/recomp/hooks.h"

#include "host/save/atomic_file.h"
#include "host/save/file_read.h"
#include "host/tools/printable.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

RecordTool record_tool;

namespace {

// Writes one of the files through the atomic writer; the first failure of a write is kept.
void write_in_folder(const char* name, const std::string& text)
{
    std::string error;
    // An error is stored only while record_error is empty, so across the several calls of one
    // record_write_files the first failure wins.
    if (!host_write_file_atomic(record_tool.record_folder + "/" + name, text.data(), text.size(), error) && record_tool.record_error.empty())
        record_tool.record_error = error;
}

void append(std::string& text, const char* format, ...) __attribute__((format(printf, 2, 3)));
void append(std::string& text, const char* format, ...)
{
    char line[160];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would need, so a longer line is cut to 159
    // characters rather than lost; a result of 0 or below appends nothing.
    if (n > 0) text.append(line, std::min(size_t(n), sizeof line - 1));
}

}  // namespace

bool record_check_folder(const std::string& folder, std::string& error)
{
    std::string reason;
    if (host_folder_exists(folder, reason)) return true;
    error = "--record: " + host_printable(folder) + " " + reason;
    return false;
}

void record_start(const std::string& folder)
{
    record_tool.record_on = 1;
    record_tool.record_folder = folder;
    // The map lives inside the global record_tool, so the pointers handed out here stay valid for
    // the whole run.
    recomp_set_interpreted_map(record_tool.record_word_map);
    chip_hooks.bus_record = record_note_code_write;
    bus.record_map = record_tool.record_word_map;
}

void record_next_frame() { record_tool.record_frame++; }

void record_file_load(int32_t file, uint32_t address, uint32_t size, bool packed)
{
    if (!record_tool.record_on) return;
    record_tool.record_loads.push_back({record_tool.record_frame, file, address, size, uint8_t(packed ? 1 : 0)});
}

void record_note_code_write(uint32_t address)
{
    if (!record_tool.record_on) return;
    // Keyed by the writing instruction's pc. The first write creates the entry with the address as
    // both ends, a count of 1 and the current frame; later writes only widen the range and count.
    // Example: writes to $1000 and then $0F00 give $0F00-$1000, 2 times.
    auto [it, first] = record_tool.record_code_writers.try_emplace(cpu_pc(), CodeWriteStats{address, address, 1, record_tool.record_frame});
    if (first) return;
    CodeWriteStats& s = it->second;
    s.lowest = std::min(s.lowest, address);
    s.highest = std::max(s.highest, address);
    s.count++;
}

bool record_flush()
{
    // When not recording, nothing is written and the result is that of the last write, if any.
    if (record_tool.record_on) record_write_files();
    return record_tool.record_error.empty();
}

size_t record_write_files()
{
    // Cleared first so the result speaks of this write only.
    record_tool.record_error.clear();
    write_in_folder("coverage.bin", std::string(reinterpret_cast<const char*>(record_tool.record_word_map), RECORD_WORDS));

    // Each maximal run of marked words [i, j) is the byte range 2i up to 2j.
    size_t reached = 0;
    std::string text;
    for (size_t i = 0; i < RECORD_WORDS;) {
        if (!record_tool.record_word_map[i]) {
            i++;
            continue;
        }
        size_t j = i;
        while (j < RECORD_WORDS && record_tool.record_word_map[j]) j++;
        reached += j - i;
        // The end is exclusive. Example: words 0x800 to 0x802 marked give i = 0x800, j = 0x803 and
        // the line "001000 001006".
        append(text, "%06X %06X\n", unsigned(2 * i), unsigned(2 * j));
        i = j;
    }
    write_in_folder("coverage.txt", text);

    text.clear();
    for (const LoadRecord& l : record_tool.record_loads)
        append(text, "frame %6d  file %3d  -> $%06X  %6u bytes%s\n", l.frame, l.file, unsigned(l.address),
               unsigned(l.load_size), l.packed ? "  packed" : "");
    write_in_folder("loads.txt", text);

    text.clear();
    // std::map iterates by ascending pc, so the file is sorted by writer.
    for (const auto& [pc, s] : record_tool.record_code_writers)
        append(text, "writer $%06X  wrote $%06X-$%06X  %u times  first frame %d\n", unsigned(pc), unsigned(s.lowest),
               unsigned(s.highest), unsigned(s.count), s.first_write_frame);
    write_in_folder("code_writes.txt", text);
    return reached;
}

bool record_finish()
{
    if (!record_tool.record_on) return true;
    size_t reached = record_write_files();
    // The second number counts distinct writer pcs, not writes.
    std::printf("record: %zu instruction words reached, %zu instructions wrote into code\n", reached,
                record_tool.record_code_writers.size());
    // With record_on at 0 the load and code-write hooks return at once.
    record_tool.record_on = 0;
    return record_tool.record_error.empty();
}
