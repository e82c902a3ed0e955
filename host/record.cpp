/*
 * Records which instruction words the emulated program ran from, which instructions wrote into
 * code and which files were loaded in which frame, then writes all of it as files into a chosen
 * folder. record_start hands record_word_map to the recompiler and the bus and routes the bus's
 * code-write hook here; record_next_frame stamps every later event. record_flush and record_finish
 * both dump the state through record_write_files; only record_finish then switches recording off.
 */
#include "host/record.h"

#include "chipset/bus.h"
#include "cpu/cpu.h"
#include "cpu/recomp/hooks.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <system_error>

uint8_t record_on = 0;
std::string record_folder;
int32_t record_frame = 0;
uint8_t record_word_map[RECORD_WORDS];
std::vector<LoadRecord> record_loads;
std::map<uint32_t, CodeWriteStats> record_code_writers;

namespace {

FILE* open_in_folder(const char* name, const char* mode)
{
    // Null when the file can't be made; each writer in record_write_files then skips that one file
    // and still writes the others.
    return std::fopen((record_folder + "/" + name).c_str(), mode);
}

}  // namespace

bool record_check_folder(const std::string& folder, std::string& error)
{
    std::error_code ec;
    // With an error_code the queries report failure as false instead of throwing; the message
    // tells a missing path from one that is something else.
    if (std::filesystem::is_directory(folder, ec)) return true;
    error = "--record: " + folder + (std::filesystem::exists(folder, ec) ? " is not a folder" : " doesn't exist");
    return false;
}

void record_start(const std::string& folder)
{
    record_on = 1;
    record_folder = folder;
    recomp_set_interpreted_map(record_word_map);
    bus_record_hook = record_note_code_write;
    bus.record_map = record_word_map;
}

void record_next_frame() { record_frame++; }

void record_file_load(int32_t file, uint32_t address, uint32_t size, bool packed)
{
    if (!record_on) return;
    record_loads.push_back({record_frame, file, address, size, uint8_t(packed ? 1 : 0)});
}

void record_note_code_write(uint32_t address)
{
    if (!record_on) return;
    // One entry per writing instruction, keyed by cpu_pc(): the first write sets both bounds to
    // its address, a count of 1 and the current frame; later writes only widen the bounds and add
    // to the count.
    auto [it, first] = record_code_writers.try_emplace(cpu_pc(), CodeWriteStats{address, address, 1, record_frame});
    if (first) return;
    CodeWriteStats& s = it->second;
    s.lowest = std::min(s.lowest, address);
    s.highest = std::max(s.highest, address);
    s.count++;
}

void record_flush()
{
    // Unlike record_finish this leaves recording on, so it can run again later with the data grown
    // since.
    if (record_on) record_write_files();
}

size_t record_write_files()
{
    if (FILE* f = open_in_folder("coverage.bin", "wb")) {
        std::fwrite(record_word_map, 1, RECORD_WORDS, f);
        std::fclose(f);
    }

    // Each maximal run of marked words [i, j) is the byte range 2i up to 2j.
    size_t reached = 0;
    // e.g. marked words 3, 4 and 5 give the line "000006 00000C" and add 3 to reached.
    FILE* ranges = open_in_folder("coverage.txt", "w");
    for (size_t i = 0; i < RECORD_WORDS;) {
        if (!record_word_map[i]) {
            i++;
            continue;
        }
        size_t j = i;
        while (j < RECORD_WORDS && record_word_map[j]) j++;
        reached += j - i;
        if (ranges) std::fprintf(ranges, "%06X %06X\n", unsigned(2 * i), unsigned(2 * j));
        i = j;
    }
    if (ranges) std::fclose(ranges);

    if (FILE* f = open_in_folder("loads.txt", "w")) {
        for (const LoadRecord& l : record_loads)
            std::fprintf(f, "frame %6d  file %3d  -> $%06X  %6u bytes%s\n", l.frame, l.file, unsigned(l.address),
                         unsigned(l.load_size), l.packed ? "  packed" : "");
        std::fclose(f);
    }

    if (FILE* f = open_in_folder("code_writes.txt", "w")) {
        for (const auto& [pc, s] : record_code_writers)
            std::fprintf(f, "writer $%06X  wrote $%06X-$%06X  %u times  first frame %d\n", unsigned(pc),
                         unsigned(s.lowest), unsigned(s.highest), unsigned(s.count), s.first_write_frame);
        std::fclose(f);
    }
    return reached;
}

void record_finish()
{
    if (!record_on) return;
    size_t reached = record_write_files();
    std::printf("record: %zu instruction words reached, %zu instructions wrote into code\n", reached,
                record_code_writers.size());
    // Switched off only after the files are written, so a second record_finish or a later
    // record_flush does nothing.
    record_on = 0;
}
