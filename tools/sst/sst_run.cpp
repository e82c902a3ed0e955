// sst_run DIR [--families LIST] [--verbose]: runs every *.json.bin single-step vector file of DIR through
// the interpreter and compares registers, SR, PC, RAM and cycles. One line per file, the
// departures line, then "N passed, N failed, N skipped"; exit status 1 on any failure.
// LIST names the vector files (without ".json.bin") whose families are built, one a line;
// the others are reported as not built and not run. --verbose lists every failing test.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "cpu/interp/interp.h"
#include "tools/sst/sst.h"

namespace {

// Indexed like reg_of and the bits of register_mismatch: 0–7 D0–D7, 8–14 A0–A6, 15 USP, 16 SSP, 17
// SR, 18 PC.
const char* const REG_NAMES[19] = {"D0", "D1", "D2", "D3", "D4", "D5", "D6", "D7", "A0", "A1",
                                   "A2", "A3", "A4", "A5", "A6", "USP", "SSP", "SR", "PC"};

// Valid for indexes 0–18 only; for example 16 gives rest[1], the SSP.
uint32_t reg_of(const SstState& s, int i) {
    if (i < 8) return s.d[i];
    if (i < 15) return s.a[i - 8];
    const uint32_t rest[4] = {s.usp, s.ssp, s.sr, s.pc};
    return rest[i - 15];
}

// Runs one test: PC in the vectors is the address of the next prefetch, 4 past the opcode.
SstOutcome run_test(const SstTest& t) {
    const SstState& in = t.initial;
    // Clearing zeros only the bytes written since the last clear, so the previous test's words
    // cannot leak into this one; it must come before the load.
    sst_memory_clear();
    sst_memory_load(in.ram);
    // The stop flag, reset_due and nmi are reset so a STOP or pending event from the previous test
    // does not carry over.
    cpu_state.stopped = 0;
    interp.interp_cpu.reset_due = 0;
    interp.interp_cpu.nmi = 0;
    interp_set_reg(INTERP_REG_SR, in.sr);
    for (int i = 0; i < 8; i++) interp_set_reg(INTERP_REG_D0 + i, in.d[i]);
    for (int i = 0; i < 7; i++) interp_set_reg(INTERP_REG_A0 + i, in.a[i]);
    // SR bit 13 (0x2000) is the supervisor bit: with it set, SSP becomes the active SP and USP is
    // stored separately, otherwise the reverse. SR 0x2700 puts ssp in SP and usp in USP.
    const bool super = in.sr & 0x2000;
    interp_set_reg(INTERP_REG_SP, super ? in.ssp : in.usp);
    interp_set_reg(super ? INTERP_REG_USP : INTERP_REG_SSP, super ? in.usp : in.ssp);
    // The vectors' PC is 4 past the opcode and the interpreter starts at the opcode: 0x1004
    // becomes 0x1000.
    interp_set_reg(INTERP_REG_PC, in.pc - 4);
    interp_set_irq(0);

    SstOutcome o{};
    // The return value is recorded as the cycle count compared with the vector's.
    o.cycles = interp_execute(1);
    SstState& s = o.state;
    for (int i = 0; i < 8; i++) s.d[i] = interp_get_reg(INTERP_REG_D0 + i);
    for (int i = 0; i < 7; i++) s.a[i] = interp_get_reg(INTERP_REG_A0 + i);
    s.usp = interp_get_reg(INTERP_REG_USP);
    s.ssp = interp_get_reg(INTERP_REG_SSP);
    s.sr = interp_get_reg(INTERP_REG_SR);
    // A stopped 68000 prefetches nothing more: its PC is the next instruction's address.
    s.pc = interp_get_reg(INTERP_REG_PC) + (cpu_state.stopped ? 0 : 4);
    // RAM is read back only at the final list's addresses, in the same order, so compare can pair
    // words by index.
    for (const SstRamWord& w : t.final.ram) s.ram.push_back({w.address, sst_memory_word(w.address)});
    return o;
}

// Only ORs and increments into o, so it relies on run_test's zero-initialised outcome.
void compare(const SstTest& t, SstOutcome& o) {
    for (int i = 0; i < 19; i++)
        if (reg_of(t.final, i) != reg_of(o.state, i)) o.register_mismatch |= 1u << i;
    o.sr_diff = uint16_t(t.final.sr ^ o.state.sr);
    for (size_t i = 0; i < t.final.ram.size(); i++)
        if (t.final.ram[i].value != o.state.ram[i].value) o.ram_mismatches++;
    // The cast to unsigned means a negative count never matches.
    o.cycles_differ = uint32_t(o.cycles) != t.cycles;
}

// sr_diff is not consulted; an SR mismatch already sets bit 17.
bool matches(const SstOutcome& o) { return !o.register_mismatch && !o.ram_mismatches && !o.cycles_differ; }

// Shows every register with an arrow on mismatches, then initial RAM eight words a row and final
// RAM six a row, starring each differing word.
void print_failure(const SstTest& t, const SstOutcome& o) {
    std::printf("  first failure: %s\n", t.name.c_str());
    std::printf("    %-4s %-9s %-9s %-9s\n", "reg", "initial", "expected", "got");
    for (int i = 0; i < 19; i++) {
        const uint32_t want = reg_of(t.final, i), got = reg_of(o.state, i);
        std::printf("    %-4s %08X  %08X  %08X%s\n", REG_NAMES[i], reg_of(t.initial, i), want, got,
                    want != got ? "  <-" : "");
    }
    std::printf("    cycles expected %u got %d%s\n", t.cycles, o.cycles, o.cycles_differ ? "  <-" : "");
    std::printf("    initial RAM:");
    for (size_t i = 0; i < t.initial.ram.size(); i++)
        std::printf("%s%06X=%04X", i % 8 ? " " : "\n      ", t.initial.ram[i].address, t.initial.ram[i].value);
    std::printf("\n    final RAM (expected/got):");
    for (size_t i = 0; i < t.final.ram.size(); i++) {
        const uint16_t want = t.final.ram[i].value, got = o.state.ram[i].value;
        std::printf("%s%06X=%04X/%04X%s", i % 6 ? " " : "\n      ", t.final.ram[i].address, want, got,
                    want != got ? "*" : "");
    }
    std::printf("\n");
}

// One line per failing test (--verbose): the fields that differ.
void print_summary(const SstTest& t, const SstOutcome& o) {
    std::printf("  fail %s:", t.name.c_str());
    for (int i = 0; i < 19; i++)
        if (o.register_mismatch & (1u << i))
            std::printf(" %s %08X/%08X", REG_NAMES[i], reg_of(t.final, i), reg_of(o.state, i));
    if (o.ram_mismatches) std::printf(" ram %u", o.ram_mismatches);
    if (o.cycles_differ) std::printf(" cycles %u/%d", t.cycles, o.cycles);
    std::printf("\n");
}

// The departure that explains a mismatch of this file's test, or null.
const SstDeparture* departure_for(const std::string& file, const SstTest& t, const SstOutcome& o) {
    // The departure must name this file and its predicate must accept the mismatch; the first such
    // entry in table order wins.
    for (int i = 0; i < sst_departure_count; i++)
        if (file == sst_departures[i].file && sst_departures[i].explains(t, o)) return &sst_departures[i];
    return nullptr;
}

bool read_family_list(const std::string& path, std::set<std::string>& names) {
    std::ifstream in(path);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // Spaces and carriage returns are removed so CRLF files and indented names still match;
        // blank lines and lines starting with # are ignored.
        line.erase(std::remove_if(line.begin(), line.end(), [](char ch) { return ch == ' ' || ch == '\r'; }),
                   line.end());
        if (!line.empty() && line[0] != '#') names.insert(line);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string dir, family_list;
    bool verbose = false;
    for (int i = 1; i < argc; i++) {
        const std::string arg = argv[i];
        // --families without a following argument falls through to the usage error, as do a second
        // directory or any other option starting with "--".
        if (arg == "--families" && i + 1 < argc) family_list = argv[++i];
        else if (arg == "--verbose") verbose = true;
        else if (dir.empty() && arg.rfind("--", 0) != 0) dir = arg;
        else {
            std::fprintf(stderr, "usage: sst_run DIR [--families LIST] [--verbose]\n");
            return 2;
        }
    }
    if (dir.empty()) {
        std::fprintf(stderr, "usage: sst_run DIR [--families LIST] [--verbose]\n");
        return 2;
    }
    std::set<std::string> built;
    if (!family_list.empty() && !read_family_list(family_list, built)) {
        std::fprintf(stderr, "sst_run: cannot read family list %s\n", family_list.c_str());
        return 2;
    }
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        const std::string name = entry.path().filename().string();
        const std::string suffix = ".json.bin";
        // The name must be strictly longer than the suffix; the suffix is stripped before storing.
        if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
            files.push_back(name.substr(0, name.size() - suffix.size()));
    }
    // A failed directory walk and a directory without vector files both exit with status 2.
    if (ec || files.empty()) {
        std::fprintf(stderr, "sst_run: no vector files in %s\n", dir.c_str());
        return 2;
    }
    // Sorting fixes the output order whatever order the directory yields.
    std::sort(files.begin(), files.end());

    interp_init();
    interp_set_cpu_type(INTERP_CPU_68000);
    long passed = 0, failed = 0, skipped = 0, departed = 0;
    int files_failed = 0, files_not_built = 0;
    std::vector<SstTest> tests;
    std::vector<long> departure_uses(size_t(sst_departure_count), 0);
    for (const std::string& file : files) {
        // An empty set, from no list or a list without names, runs every file.
        if (!built.empty() && !built.count(file)) {
            std::printf("%-16s not built\n", file.c_str());
            files_not_built++;
            continue;
        }
        std::string error;
        if (!sst_read_file(dir + "/" + file + ".json.bin", tests, error)) {
            std::printf("%-16s unreadable: %s\n", file.c_str(), error.c_str());
            // An unreadable file counts as one failed test and one failed file.
            failed++;
            files_failed++;
            continue;
        }
        long p = 0, f = 0, s = 0, dep = 0;
        for (const SstTest& t : tests) {
            // Tests with an address-error transaction are skipped, not run.
            if (t.address_error) { s++; continue; }
            SstOutcome o = run_test(t);
            compare(t, o);
            if (matches(o)) { p++; continue; }
            // A mismatch explained by a departure counts as a pass and is tallied for that
            // departure, whose index the pointer difference gives.
            if (const SstDeparture* d = departure_for(file, t, o)) {
                p++;
                dep++;
                departure_uses[d - sst_departures]++;
                continue;
            }
            if (verbose) print_summary(t, o);
            // Only a file's first failure prints the FAILED header and the full dump; with
            // --verbose its summary line comes before them.
            if (f++ == 0) {
                std::printf("%-16s FAILED\n", file.c_str());
                print_failure(t, o);
            }
        }
        std::printf("%-16s %ld passed (%ld by departure), %ld failed, %ld skipped\n", file.c_str(), p, dep, f, s);
        passed += p;
        failed += f;
        skipped += s;
        departed += dep;
        if (f) files_failed++;
    }
    // A listed family without its file would otherwise go unchecked.
    for (const std::string& name : built) {
        // Each listed family with no vector file adds one failure.
        if (std::find(files.begin(), files.end(), name) != files.end()) continue;
        std::printf("%-16s listed but no vector file\n", name.c_str());
        failed++;
    }
    for (int i = 0; i < sst_departure_count; i++)
        if (departure_uses[i])
            std::printf("  departure %s: %s (%ld tests)\n", sst_departures[i].file, sst_departures[i].rule,
                        departure_uses[i]);
    std::printf("departures: %ld tests passed by a documented departure; %d files not built\n", departed,
                files_not_built);
    std::printf("%ld passed, %ld failed, %ld skipped\n", passed, failed, skipped);
    // Status 1 covers failed tests, unreadable files and missing listed families; usage and
    // directory errors returned 2 earlier.
    return failed ? 1 : 0;
}
