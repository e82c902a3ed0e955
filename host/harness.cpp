/*
 * Drives the headless run. harness_run calls harness_start once, then harness_frame for each frame
 * from 1, then gathers the end products: picture shots, the audio summary, the WAV file, the
 * record and the recompiler statistics. harness_frame applies scripted input, section jumps and
 * pokes before chip_run_frame. After the frame it takes the wide view's tick, the optional logs,
 * the checks, the record step, the sound drain, the shots and the save, in that order. Failed
 * outputs collect in HarnessRun::failures and are printed after the run, making the exit status 1.
 * Only a failed start stops the run before any frame.
 */
#include "host/harness.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "chipset/audio.h"
#include "chipset/audio_output.h"
#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/cia.h"
#include "chipset/custom.h"
#include "chipset/display.h"
#include "cpu/cpu_state.h"
#include "cpu/recomp/hooks.h"
#include "game/game_addresses.h"
#include "host/game/boot.h"
#include "host/game/game_drive.h"
#include "host/game/hooks.h"
#include "host/host_main.h"
#include "host/tools/png.h"
#include "host/tools/printable.h"
#include "host/tools/record.h"
#include "host/save/slots.h"
#include "host/save/state_file.h"
#include "host/tools/trace.h"
#include "host/tools/watch.h"
#include "host/wide/wide.h"

namespace {

// "VQ2_SHAKELOG": the screen-shake counters, the hero's vertical speed and the camera.
void harness_shake_log(int32_t frame)
{
    // The counters are printed unsigned, the camera scrolls as signed words, and the speed as a
    // raw long in hex.
    std::printf("shake %d: counters %d,%d  speed %08X  cam %d,%d\n", frame, bus_read16(game_shake_counter_1),
                bus_read16(game_shake_counter_2), bus_read32(game_hero_speed_y), int16_t(bus_read16(game_scroll_x)),
                int16_t(bus_read16(game_scroll_y)));
}

double milliseconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

}  // namespace

bool harness_boot(const std::vector<std::string>& candidates, bool first_given, std::string& message)
{
    // Kept only when every candidate is skipped.
    message = "no disk image (use --adf)";
    bool failed = false;
    for (size_t i = 0; i < candidates.size(); i++) {
        const std::string& path = candidates[i];
        if (path.empty()) continue;
        // A default place without a disk is not a failure: it would hide the given disk's reason.
        std::error_code ec;
        // A given first candidate is tried even when it seems absent, so that its boot error is
        // reported. An error from exists counts as missing.
        if (!(i == 0 && first_given) && !std::filesystem::exists(path, ec)) continue;
        std::string error;
        if (boot_from_disk(path, error)) return true;
        // The first failure's reason is kept and later failures do not replace it.
        if (!failed) message = error;
        failed = true;
    }
    return false;
}

void harness_scripted_input(const std::vector<HarnessInput>& inputs, int32_t frame)
{
    // Four direction bytes, then two button bytes. Starting at zero means a frame with no active
    // record releases everything.
    uint8_t joy[6] = {};
    for (const HarnessInput& in : inputs) {
        // The range includes both first_frame and last_frame.
        if (frame < in.first_frame || frame > in.last_frame) continue;
        if (frame == in.first_frame && !in.peeks.empty()) {
            std::printf("peek %d:", frame);
            for (uint32_t address : in.peeks) std::printf(" %X=%04X", address, bus_read16(address));
            std::printf("\n");
        }
        if (frame == in.first_frame && in.poke_size != 0) {
            // poke_size 2 writes a word, 1 a byte, and any other nonzero size a long.
            if (in.poke_size == 2) bus_write16(in.poke_address, uint16_t(in.poke_value));
            else if (in.poke_size == 1) bus_write8(in.poke_address, uint8_t(in.poke_value));
            else bus_write32(in.poke_address, in.poke_value);
        }
        for (int i = 0; i < 6; i++) joy[i] |= in.joy[i];
        if (in.key != -1) {
            // A one-frame record (first == last) queues both the press and the release in the same
            // frame.
            if (frame == in.first_frame) cia_queue_key(uint32_t(in.key), true);
            if (frame == in.last_frame) cia_queue_key(uint32_t(in.key), false);
        }
    }
    for (int i = 0; i < 4; i++) ports.joy_dirs[i] = joy[i];
    ports.joy_buttons[0] = joy[4];
    ports.joy_buttons[1] = joy[5];
}

void harness_sections(const std::vector<SectionRequest>& sections, int32_t frame)
{
    for (const SectionRequest& request : sections) {
        if (request.frame() == frame) host_jump_to_section(request.section());
        // Widened so that adding 150 cannot overflow. A request at frame 100 is reported at frame
        // 250.
        if (int64_t(request.frame()) + 150 == frame)
            std::printf("section %02X asked at frame %d: 150 frames on, section %02X, %s\n", request.section(),
                        request.frame(), bus_read16(game_section), wide_frame_ready() ? "playing" : "not playing");
    }
}

void harness_rumble_log(HarnessRun& run, int32_t frame)
{
    // 20 ms per frame, so frame 3 sits at 60 ms.
    constexpr uint64_t frame_time = 20 * RUMBLE_MS;
    const uint64_t t = uint64_t(frame) * frame_time;
    RumbleEvent event = rumble_note_frame(run.rumble, t);
    if (event != RumbleEvent::none) std::printf("rumble at frame %d: %s\n", frame, rumble_event_name(event));
    // Four samples per frame, 5 ms apart, at strength 5, which leaves the pairs unscaled.
    for (uint64_t at = t; at < t + frame_time; at += 5 * RUMBLE_MS) {
        RumbleOutput pad = rumble_output(run.rumble, at, 5, false);
        if (pad.send)
            std::printf("  pad at %6.3f s: %04X %04X for %u ms\n", double(at) / 1e9, pad.strong, pad.weak,
                        pad.duration_ms);
    }
}

void harness_pokes(const std::vector<PokeRequest>& pokes, int32_t frame)
{
    for (const PokeRequest& poke : pokes) {
        if (poke.frame != frame) continue;
        if (poke.is_long) bus_write32(poke.address, poke.value);
        else bus_write16(poke.address, uint16_t(poke.value));
    }
}

void harness_drain_sound(HarnessRun& run)
{
    float* buffer = run.sound_batch;
    float frame_peak = 0;
    for (;;) {
        // Up to 2048 stereo frames per batch, which fill sound_batch's 4096 floats. The loop
        // repeats until the ring is empty.
        int frames = audio_pop_frames(buffer, 2048);
        if (frames < 1) break;
        for (int i = 0; i < 2 * frames; i++) frame_peak = std::fmax(frame_peak, std::fabs(buffer[i]));
        if (run.wav) wav_append(*run.wav, buffer, size_t(2 * frames));
    }
    // The frame counts as having sound when its peak over all popped batches exceeds 0.01.
    if (frame_peak > 0.01f) run.sound_frames++;
    run.peak = std::fmax(run.peak, frame_peak);
}

void harness_shots(const std::vector<ShotRequest>& shots, HarnessRun& run, int32_t frame)
{
    // A failed write is kept for the end of the run; the run goes on.
    for (const ShotRequest& shot : shots) {
        if (shot.frame != frame) continue;
        std::string error;
        bool written = false;
        // The size test excludes a path that is only ".diff.png"; such a path becomes an ordinary
        // shot. When the wide shot returns false (nothing rendered), the window PNG is written
        // instead, starting at the window's row and column with a stride of DISPLAY_WIDTH.
        if (shot.path.size() > 9 && shot.path.ends_with(".diff.png")) written = wide_write_compare_image(shot.path, error);
        else if (!shot.wide || !harness_wide_shot(shot.path, run, written, error))
            written = png_write(shot.path, display.frame + DISPLAY_WINDOW_ROW * DISPLAY_WIDTH + DISPLAY_WINDOW_COLUMN,
                                DISPLAY_WINDOW_WIDTH, DISPLAY_WINDOW_HEIGHT, DISPLAY_WIDTH, error);
        if (!written) run.failures.push_back("shot at frame " + std::to_string(frame) + ": " + error);
    }
}

void harness_frame(const HostOptions& options, HarnessRun& run, int32_t j)
{
    harness_scripted_input(options.inputs, j);
    harness_sections(options.sections, j);
    harness_pokes(options.pokes, j);
    trace_begin_frame(j);
    bus_watch_frame = j;
    // t0 to t1 covers the frame and the trace's end. t1 to t2 covers wide_end_tick and the
    // parallax renders.
    const auto t0 = std::chrono::steady_clock::now();
    chip_run_frame();
    trace_end_frame();
    const auto t1 = std::chrono::steady_clock::now();
    // Runs before the logs and checks that read the wide view.
    wide_end_tick();
    if (run.parview) harness_wide_parview(run);
    if (run.frame_time_log) {
        const auto t2 = std::chrono::steady_clock::now();
        harness_wide_redraw(run);
        const auto t3 = std::chrono::steady_clock::now();
        std::printf("frametime %d: game %.2f ms  bookkeeping %.2f ms  redraw %.2f ms\n", j, milliseconds(t1 - t0),
                    milliseconds(t2 - t1), milliseconds(t3 - t2));
    }
    if (run.shake_log) harness_shake_log(j);
    if (run.rumble_log) harness_rumble_log(run, j);
    harness_wide_checks(run);
    record_next_frame();
    harness_drain_sound(run);
    harness_shots(options.shots, run, j);
    // The save comes after the frame's shots, so the state is the one left at the end of frame j.
    if (options.save_at_frame == j) harness_save(run, options.save_at_path, j);
}

void harness_save(HarnessRun& run, const std::string& path, int32_t frame)
{
    std::vector<uint8_t> bytes;
    std::string error = "no file to save into";
    // The file is written only when the state was taken and a path is given. An empty path leaves
    // "no file to save into" as the reason.
    bool saved = state_save(bytes) && !path.empty() && slot_write_file_atomic(path, bytes, error);
    std::printf("save at frame %d: %s\n", frame, saved ? "QUICK SAVED" : "SAVE FAILED");
    if (!saved) run.failures.push_back("save at frame " + std::to_string(frame) + ": " + error);
}

bool harness_start(const HostOptions& options, HarnessRun& run, std::string& error)
{
    harness_wide_start(options, run);
    audio_set_dma_start_hook(host_count_explosion_sound);
    // The folders are checked before the load, so a bad folder fails the start before any state
    // changes.
    if (!host_game.host_record_dir.empty() && !record_check_folder(host_game.host_record_dir, error)) return false;
    if (options.trace && !trace_check_folder(options.trace_dir, error)) return false;
    if (host_game.host_cheat_requested) host_enable_cheat();
    if (!options.load_path.empty()) {
        std::string reason;
        std::string caption = state_load_file(options.load_path, reason);
        std::printf("load %s: %s\n", host_printable(options.load_path).c_str(), caption.c_str());
        // Any caption other than "LOADED" fails the start and reports the reason.
        if (caption != "LOADED") {
            error = "can't load " + host_printable(options.load_path) + ": " + reason;
            return false;
        }
        if (std::getenv("VQ2_SHOWREGS"))
            std::printf("  pc %06X sr %04X a7 %08X d0 %08X a0 %08X\n", cpu_get_reg(CPU_REG_PC), cpu_get_reg(CPU_REG_SR),
                        cpu_get_reg(15), cpu_get_reg(0), cpu_get_reg(8));
    }
    // Recording starts once the run is sure to go ahead; a load runs no instructions.
    if (!host_game.host_record_dir.empty()) record_start(host_game.host_record_dir);
    // Only the presence of each variable matters, not its value.
    run.shake_log = std::getenv("VQ2_SHAKELOG") != nullptr;
    run.frame_time_log = std::getenv("VQ2_FRAMETIME") != nullptr;
    run.rumble_log = std::getenv("VQ2_RUMBLELOG") != nullptr;
    return true;
}

int harness_run(const HostOptions& options)
{
    HarnessRun run;
    std::string error;
    if (!harness_start(options, run, error)) {
        std::fprintf(stderr, "vq2: %s\n", error.c_str());
        return 1;
    }
    WavWriter wav;
    if (!options.wav_path.empty()) {
        wav_open(wav, options.wav_path);
        run.wav = &wav;
    }
    // Frames are numbered from 1 to headless inclusive. The 64-bit counter lets a count of
    // INT32_MAX end.
    for (int64_t frame = 1; frame <= options.headless; frame++) harness_frame(options, run, int32_t(frame));
    if (!trace_failure().empty()) run.failures.push_back("--trace: " + trace_failure());

    // --picture-shot is drawn by the program above the core (host_main refuses it when missing).
    std::string shot_error;
    // Drawn only when the host program supplies the hook.
    if (!options.picture_shots.empty() && host_app_hooks.picture_shots &&
        !host_app_hooks.picture_shots(options, shot_error))
        run.failures.push_back(shot_error);
    // A negative count runs no frames.
    std::printf("audio: peak %.3f, %d of %d frames with sound\n", double(run.peak), run.sound_frames,
                std::max(options.headless, 0));
    if (!options.wav_path.empty()) {
        const bool written = wav_close(wav);
        std::printf("wav %s: %s\n", host_printable(options.wav_path).c_str(), written ? "written" : "FAILED");
        if (!written) run.failures.push_back("--wav: " + wav.error);
    }
    // Checked after the run, so a record failure joins the other failures.
    if (!record_finish()) run.failures.push_back("--record: " + record_tool.record_error);
    recomp_print_stats();
    for (const std::string& failure : run.failures) std::fprintf(stderr, "vq2: %s\n", failure.c_str());
    // Any collected failure makes the exit status 1.
    return run.failures.empty() ? 0 : 1;
}
