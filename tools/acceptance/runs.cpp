/*
 * Drives the emulator for the acceptance suite: it boots a disk on the interpreted or translated
 * code path, runs frames under scripted input with optional byte pokes, and reduces each frame to
 * CRC-32 digests of the display buffer and of the audio drained that frame. Digest lists from two
 * runs are compared frame by frame, naming the first frame that differs and whether picture, sound
 * or both differ. States are saved and loaded through the state file routines, so runs on either
 * path can start from one point. One routine can also be called alone with given registers and
 * memory, run until it returns into a STOP, and its results checked; the report helpers print each
 * outcome and tally it.
 */
#include "tools/acceptance/acceptance.h"

#include "base/checksum.h"
#include "chipset/audio_output.h"
#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/display.h"
#include "cpu/cpu.h"
#include "cpu/cpu_state.h"
#include "cpu/recomp/code_image.h"
#include "game/code_images.h"
#include "host/game/boot.h"
#include "host/harness.h"
#include "host/save/state_file.h"
#include "host/wide/wide.h"

#include <cstdio>
#include <cstring>

// ---- Report ---------------------------------------------------------------------------------------

void acceptance_ok(AcceptanceReport& report, const std::string& check, const std::string& note)
{
    // The note follows a colon only when one is given, so a bare check name prints alone.
    std::printf("  ok    %s%s%s\n", check.c_str(), note.empty() ? "" : ": ", note.c_str());
    report.passed++;
}

void acceptance_fail(AcceptanceReport& report, const std::string& check, const std::string& why)
{
    std::printf("  FAIL  %s: %s\n", check.c_str(), why.c_str());
    report.failed++;
}

void acceptance_skip(AcceptanceReport& report, const std::string& check, const std::string& why)
{
    std::printf("  skip  %s: %s\n", check.c_str(), why.c_str());
    report.skipped++;
}

// ---- Runs ------------------------------------------------------------------------------------------

const char* acceptance_path_name(CodePath path) { return path == CodePath::interpreted ? "interpreted" : "translated"; }

// True when the code image table has at least one entry.
bool acceptance_translation_built() { return code_image_count > 0; }

bool acceptance_boot(const std::string& disk, CodePath path, std::string& error)
{
    // The boot loads the code images of the table in force; none leaves every instruction to
    // the interpreter.
    if (path == CodePath::interpreted) recomp_clear_images();
    else boot_use_game_images();
    // The table in force during this call decides which images this boot loads.
    const bool booted = boot_from_disk(disk, error);
    // The game's images are put back after the boot whichever path was asked for, so the next boot
    // does not inherit a cleared table.
    boot_use_game_images();
    return booted;
}

std::vector<FrameDigest> acceptance_run_frames(int32_t first, int32_t last, const std::vector<HarnessInput>& input,
                                               const std::vector<Poke>& pokes)
{
    // Reused across calls; holds 2048 frames of two floats each, the most one audio_pop_frames
    // call is asked for.
    static float sound[2048 * 2];
    std::vector<FrameDigest> digests;
    std::vector<float> frame_sound;
    for (int32_t j = first; j <= last; j++) {
        // Input and pokes for frame j are applied before that frame runs, so a poke at frame 60
        // already shows in frame 60's digest.
        harness_scripted_input(input, j);
        for (const Poke& p : pokes)
            if (p.frame == j) bus_write8(p.address, p.value);
        chip_run_frame();
        wide_end_tick();
        frame_sound.clear();
        // Drains every audio frame queued by this video frame, chunk by chunk until none are left,
        // so the sound digest covers exactly this frame's output.
        for (int n; (n = audio_pop_frames(sound, 2048)) > 0;) frame_sound.insert(frame_sound.end(), sound, sound + 2 * n);
        FrameDigest d;
        // The digest covers the whole display buffer, so pixels left from an earlier run would
        // count; acceptance_path_run clears it first for that reason.
        d.picture = host_crc32(reinterpret_cast<const uint8_t*>(display.frame), sizeof display.frame);
        d.sound = host_crc32(reinterpret_cast<const uint8_t*>(frame_sound.data()), frame_sound.size() * sizeof(float));
        digests.push_back(d);
    }
    return digests;
}

std::string acceptance_first_difference(const std::vector<FrameDigest>& a, const std::vector<FrameDigest>& b,
                                        int32_t first_frame)
{
    // Only the frames both runs have are compared first; a length mismatch is reported only when
    // that common part matches. With first_frame 51 and a picture mismatch at i = 3, the text is
    // "frame 54: picture differs".
    for (size_t i = 0; i < a.size() && i < b.size(); i++) {
        const bool picture = a[i].picture != b[i].picture, sound = a[i].sound != b[i].sound;
        if (!picture && !sound) continue;
        return "frame " + std::to_string(first_frame + int32_t(i)) + ": " +
               (picture && sound ? "picture and sound differ" : picture ? "picture differs" : "sound differs");
    }
    if (a.size() != b.size()) return "the runs have " + std::to_string(a.size()) + " and " + std::to_string(b.size()) + " frames";
    // An empty string means the runs are alike.
    return "";
}

std::vector<uint8_t> acceptance_save()
{
    std::vector<uint8_t> state;
    // A failed save gives an empty vector, which callers take as no state.
    if (!state_save(state)) state.clear();
    return state;
}

bool acceptance_load(const std::vector<uint8_t>& state, std::string& error) { return state_load(state, error); }

std::vector<FrameDigest> acceptance_path_run(const std::string& disk, CodePath path, const std::vector<uint8_t>& start,
                                             int32_t frames, const std::vector<HarnessInput>& input,
                                             std::string& error)
{
    if (!acceptance_boot(disk, path, error) || !acceptance_load(start, error)) return {};
    // The display frame is no part of a state: each run starts from a blank one.
    std::memset(display.frame, 0, sizeof display.frame);
    return acceptance_run_frames(1, frames, input);
}

// ---- Routines run alone -----------------------------------------------------------------------------

namespace {

// A STOP #$2700 in the free memory below 0x80000, as every routine's return address, and the
// stack above it: the routine ends stopped there, interrupts masked throughout.
constexpr uint32_t EDGE_STOP = 0x7FF80;
// The stack top sits 16 bytes below the STOP; each call pushes its return address at EDGE_STACK -
// 4.
constexpr uint32_t EDGE_STACK = 0x7FF70;
// Each step below is one cpu_run(454), so a routine gets at most 6260 of them.
constexpr int EDGE_LINE_LIMIT = 313 * 20;   // twenty frames' time

void put_value(const EdgeValue& v)
{
    // Registers take the value whole; memory writes pick their width from the mask: 0xFF a byte,
    // 0xFFFF a word, anything else a long.
    if (v.reg >= 0) cpu_set_reg(v.reg, v.value);
    else if (v.mask == 0xFF) bus_write8(v.address, uint8_t(v.value));
    else if (v.mask == 0xFFFF) bus_write16(v.address, uint16_t(v.value));
    else bus_write32(v.address, v.value);
}

uint32_t get_value(const EdgeValue& v)
{
    // Register reads are masked; memory reads get their width from the mask, as in put_value.
    if (v.reg >= 0) return cpu_get_reg(v.reg) & v.mask;
    if (v.mask == 0xFF) return bus_read8(v.address);
    if (v.mask == 0xFFFF) return bus_read16(v.address);
    return bus_read32(v.address);
}

std::string hex(uint32_t v)
{
    char text[16];
    std::snprintf(text, sizeof text, "$%X", unsigned(v));
    return text;
}

std::string value_name(const EdgeValue& v)
{
    // Registers 0-7 are named D0-D7 and 8-15 A0-A7.
    if (v.reg >= 0) return (v.reg < 8 ? "D" : "A") + std::to_string(v.reg & 7);
    return hex(v.address);
}

}  // namespace

std::string acceptance_run_case(const EdgeCase& c)
{
    // STOP is 0x4E72 with 0x2700 as its operand word, four bytes in all, so a routine that returns
    // there stops with PC at EDGE_STOP + 4.
    bus_write32(EDGE_STOP, 0x4E722700);
    for (const EdgeValue& v : c.given) put_value(v);
    // Each call resets SR, A7, the return address and PC, but leaves other registers and memory as
    // the previous call left them, so later calls see what earlier ones changed.
    for (int call = 0; call < c.calls; call++) {
        cpu_set_reg(CPU_REG_SR, 0x2700);
        cpu_set_reg(15, EDGE_STACK - 4);
        bus_write32(EDGE_STACK - 4, EDGE_STOP);
        cpu_set_reg(CPU_REG_PC, c.entry);
        cpu_state.stopped = 0;
        // Runs in slices until the CPU reports stopped or the slice limit is reached.
        for (int line = 0; line < EDGE_LINE_LIMIT && !cpu_state.stopped; line++) cpu_run(454);
        if (!cpu_state.stopped) return "did not return (pc " + hex(cpu_get_reg(CPU_REG_PC)) + ")";
        if (cpu_get_reg(CPU_REG_PC) != EDGE_STOP + 4) return "stopped at " + hex(cpu_get_reg(CPU_REG_PC)) + ", not on return";
        // RTS pops the four-byte return address, so a routine that leaves the stack balanced
        // returns with A7 at EDGE_STACK.
        if (cpu_get_reg(15) != EDGE_STACK) return "returned with A7 " + hex(cpu_get_reg(15)) + ", not " + hex(EDGE_STACK);
    }
    std::string differences;
    for (const EdgeValue& v : c.expected) {
        // Expected register values are masked as the read is; memory reads are already limited to
        // their width, so memory expectations are compared as given.
        const uint32_t got = get_value(v), want = v.reg >= 0 ? v.value & v.mask : v.value;
        if (got == want) continue;
        // Every mismatch is listed, joined by ", ", such as "D0 $1 (expected $2468ACF1)"; an empty
        // result means the case passed.
        differences += (differences.empty() ? "" : ", ") + value_name(v) + " " + hex(got) + " (expected " + hex(want) + ")";
    }
    return differences;
}
