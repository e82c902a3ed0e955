// One pass of the interactive program's main loop.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "chipset/audio_output.h"
#include "chipset/bus.h"
#include "chipset/chip.h"
#include "chipset/display.h"
#include "game/game_addresses.h"
#include "host/app/interactive.h"
#include "host/app/loop_rules.h"
#include "host/save/data_dir.h"
#include "host/game/game_drive.h"
#include "host/platform/window.h"
#include "host/tools/printable.h"
#include "host/tools/record.h"
#include "host/wide/wide.h"
#include "ui/render.h"
#include "ui/shots.h"

using namespace sdl3;

namespace {

// The game window's place inside display.frame: make_picture copies APP_FRAME_HEIGHT rows of
// APP_FRAME_WIDTH pixels starting 16 rows down and 32 columns in, whenever the wide renderer does
// not draw.
constexpr int WINDOW_ROW = 16, WINDOW_COLUMN = 32;
// Meters run 0..1, so a full meter falls to zero in two thirds of a second unless new sound holds
// it up.
constexpr float PREVIEW_METER_FALL = 1.5f;   // meter units a second
constexpr SDL_FColor FPS_TEXT = {238 / 255.0f, 242 / 255.0f, 248 / 255.0f, 1.0f};
constexpr SDL_FColor FPS_BOX = {10 / 255.0f, 16 / 255.0f, 28 / 255.0f, 0.72f};

// Columns added on each side in widescreen, half the extra width: a wide width 80 pixels more than
// APP_VIEW_WIDTH gives 40. Zero when widescreen is off, whatever the width.
int extra_columns(const Settings& s, int wide_width) { return s.widescreen ? (wide_width - APP_VIEW_WIDTH) / 2 : 0; }

// Acts only on the settings that differ from the last applied copy, then records the whole set as
// applied, so each change takes effect once; app_pass calls it only while settings_equal reports a
// difference.
void apply_settings()
{
    const Settings& s = app.settings;
    Settings& was = app.applied_settings;
    if (s.fullscreen != was.fullscreen) SDL_SetWindowFullscreen(app.window, s.fullscreen != 0);
    if (s.widescreen != was.widescreen) wide_set_extra_columns(extra_columns(s, app.wide_width));
    if (s.sound_model != was.sound_model || s.stereo != was.stereo || s.volume != was.volume ||
        s.ring_out != was.ring_out)
        host_apply_audio_settings(s);
    // The test pulse plays only with a pad present and rumble on, and only when the strength
    // changed or rumble has just been turned on.
    if (app.pad && s.rumble &&
        (s.rumble_strength != was.rumble_strength || !was.rumble)) {
        // A test pulse at the new strength.
        const uint32_t k = uint32_t(std::clamp(s.rumble_strength, 0, 10));
        SDL_RumbleGamepad(app.pad, uint16_t(std::min(k * 0xD000u / 5, 0xFFFFu)),
                          uint16_t(std::min(k * 0x9000u / 5, 0xFFFFu)), 200);
    }
    // Copied even when a call above failed, so a failed change is not retried until the setting
    // changes again.
    was = s;
}

void quick_save_or_load(uint64_t now)
{
    // At most one request is served per pass: a save wins when both are set, and both flags clear
    // below, so a load asked for in the same pass is dropped.
    if (!app.save_requested && !app.load_requested) return;
    if (app.save_requested) {
        std::string error;
        // Slot 0 is the quick save; slot_save's return becomes the caption, and a non-empty error
        // adds its reason to it and goes to stderr.
        app.caption = slot_save(0, app.thumbnail_source(), error);
        if (!error.empty()) {
            std::fprintf(stderr, "quick save: %s\n", error.c_str());
            app.caption = app_caption_with_reason(app.caption, host_reason_of(error));
        }
    } else {
        // Rumble tracking is reset before the loaded state replaces the game, and the audio is
        // topped up after it.
        rumble_reset_tracking(app.rumble);
        app.caption = app_load_state(slot_quicksave_path());
        host_top_up_audio();
    }
    app.caption_until = now + APP_CAPTION_TIME;
    app.save_requested = app.load_requested = 0;
}

int run_frames(uint64_t now)
{
    // app_frames_due moves the local due time on for each frame it grants, and storing it back
    // keeps the frame clock on its own schedule. A count of zero means nothing new to show or hear
    // this pass.
    uint64_t due = app.next_frame_time;
    const int count = app_frames_due(now, due);
    for (int i = 0; i < count; i++) {
        chip_run_frame();
        wide_end_tick();
        host_level_skip_step();
        rumble_note_frame(app.rumble, now);
        // Applied once per emulated frame, after the frame ran: lives below lives_hold are written
        // back up to it.
        if (app.infinite_lives && game_read16(game_lives) < app.lives_hold) bus_write16(game_lives, app.lives_hold);
        record_next_frame();
        // frame_count is tested before its increment, so the flush comes as the 3000th, 6000th and
        // later frames finish.
        if ((app.frame_count + 1) % 3000 == 0 && !record_flush() && !app.record_warned) {
            // Told once: the next flush tries again, 3000 frames on.
            std::fprintf(stderr, "record: %s\n", record_tool.record_error.c_str());
            app.record_warned = 1;
        }
        app.frame_count++;
    }
    app.next_frame_time = due;
    return count;
}

void feed_sound()
{
    // Drains every frame the emulator produced, 2048 at a time. Without a stream the frames are
    // still popped and dropped, so the emulator's queue does not grow.
    float* batch = app.sound_batch;
    for (;;) {
        const int frames = audio_pop_frames(batch, 2048);
        if (frames < 1) break;
        if (app.stream) SDL_PutAudioStreamData(app.stream, batch, frames * APP_AUDIO_FRAME_BYTES);
    }
    if (!app.stream) return;
    // When app_audio_rate returns true, the queue is thrown away and refilled by
    // host_top_up_audio; otherwise app.rate becomes the stream's frequency ratio.
    if (app_audio_rate(SDL_GetAudioStreamQueued(app.stream), app.rate)) {
        SDL_ClearAudioStream(app.stream);
        host_top_up_audio();
    } else {
        SDL_SetAudioStreamFrequencyRatio(app.stream, app.rate);
    }
}

void update_wide_width()
{
    // Checked each pass. Only a changed width recreates the texture and resizes wide_pixels to
    // width × APP_VIEW_HEIGHT, before wide_set_extra_columns and before the next wide_render
    // writes into that buffer.
    int w = 0, h = 0;
    SDL_GetWindowSizeInPixels(app.window, &w, &h);
    const int width = app_wide_width(w, h);
    if (width == app.wide_width) return;
    SDL_DestroyTexture(app.wide_texture);
    app.wide_texture = SDL_CreateTexture(app.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width,
                                         APP_VIEW_HEIGHT);
    app.wide_pixels.assign(size_t(width) * APP_VIEW_HEIGHT, 0);
    app.wide_width = width;
    wide_set_extra_columns(extra_columns(app.settings, width));
}

// The game picture into its texture: the wide renderer's when it draws, else the game's window,
// with the caption (when not null) written into its pixels. Returns the texture and its size.
SDL_Texture* make_picture(double alpha, const char* caption, int& w, int& h)
{
    app.view_width = app.settings.widescreen ? app.wide_width : APP_VIEW_WIDTH;
    // wide_ok records whether the wide renderer drew; picture_menu_closed reads it to keep
    // redrawing for smooth motion.
    app.wide_ok = wide_render(app.wide_pixels.data(), app.view_width, alpha, true) ? 1 : 0;
    if (app.wide_ok) {
        if (caption) ui_draw_frame_caption(app.wide_pixels.data(), app.view_width, APP_VIEW_HEIGHT, caption);
        SDL_Texture* t = app.settings.widescreen ? app.wide_texture : app.view_texture;
        // The row pitch is width × 4 bytes, since each pixel is a 32-bit ARGB value.
        SDL_UpdateTexture(t, nullptr, app.wide_pixels.data(), app.view_width * 4);
        w = app.view_width;
        h = APP_VIEW_HEIGHT;
        // Remembered so that last_picture can show this texture again without drawing.
        app.shown = t, app.shown_width = w, app.shown_height = h;
        return t;
    }
    // Fallback: the game window's rows are copied out of the full display frame into frame_pixels.
    for (int y = 0; y < APP_FRAME_HEIGHT; y++)
        std::memcpy(&app.frame_pixels[size_t(y) * APP_FRAME_WIDTH],
                    &display.frame[size_t(WINDOW_ROW + y) * DISPLAY_WIDTH + WINDOW_COLUMN], APP_FRAME_WIDTH * 4);
    if (caption) ui_draw_frame_caption(app.frame_pixels.data(), APP_FRAME_WIDTH, APP_FRAME_HEIGHT, caption);
    SDL_UpdateTexture(app.frame_texture, nullptr, app.frame_pixels.data(), APP_FRAME_WIDTH * 4);
    w = APP_FRAME_WIDTH;
    h = APP_FRAME_HEIGHT;
    app.shown = app.frame_texture, app.shown_width = w, app.shown_height = h;
    return app.frame_texture;
}

SDL_Texture* last_picture(int& w, int& h)
{
    // Before any picture has been made, frame_texture is returned.
    w = app.shown_width;
    h = app.shown_height;
    return app.shown ? app.shown : app.frame_texture;
}

void present(SDL_Texture* t, int w, int h)
{
    // The texture's pixels as the program keeps them: the wide picture's or the game window's.
    const uint32_t* pixels = t == app.frame_texture ? app.frame_pixels.data() : app.wide_pixels.data();
    present_frame(app.presenter, t, w, h, app.settings.picture, app.settings.scanlines, pixels);
}

// The picture's blurred copy covering the output (its shape kept, a little larger), at alpha.
void draw_backdrop(SDL_Texture* source, int w, int h, float alpha)
{
    // The output size and the frame count are part of the cache key, so a resize or a new emulated
    // frame forces a new blur.
    int ow = 0, oh = 0;
    SDL_GetRenderOutputSize(app.renderer, &ow, &oh);
    const BackdropSource now{source, w, h, ow, oh, app.frame_count};
    // When nothing changed, the cached cover is drawn again with a null source. When that fails,
    // the blur is rebuilt.
    if (now == app.last_backdrop && present_cover(app.presenter, nullptr, {}, alpha)) return;
    app.last_backdrop = {};
    SDL_Texture* blurred = present_glow_chain(app.presenter, source, w, h, 2);
    if (!blurred || w <= 0 || h <= 0) return;
    // The scale is chosen to cover the output, plus 6%: a 320×256 picture on 1920×1080 gives
    // max(6, 4.22) × 1.06 = 6.36, a 2035×1628 rectangle at (−57.6, −274).
    const float scale = std::max(float(ow) / float(w), float(oh) / float(h)) * 1.06f;
    const SDL_FRect dst{(float(ow) - float(w) * scale) / 2, (float(oh) - float(h) * scale) / 2, float(w) * scale,
                        float(h) * scale};
    // The key is kept only when the cover drew, so a failed draw is rebuilt next pass.
    if (present_cover(app.presenter, blurred, dst, alpha)) app.last_backdrop = now;
}

// "N FPS" in a rounded box at the top left.
void draw_fps(size_t count)
{
    int ow = 0, oh = 0;
    SDL_GetRenderOutputSize(app.renderer, &ow, &oh);
    ui_set_viewport(ow, oh);
    char text[32];
    std::snprintf(text, sizeof text, "%zu FPS", count);
    // The box is the text width plus 16 on each side. Its text is centred at 24 + w/2, and y 44 is
    // the middle of the box's 24..64 band.
    const float w = ui_text_width(UI_FONT_SEMIBOLD, 20, text, 0) + 32;
    ui_rounded_rect(24, 24, w, 40, 20, FPS_BOX);
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 20, 24 + w / 2, 44, text, FPS_TEXT, 1, 0);
}

void picture_menu_closed(uint64_t now, bool frame_ran)
{
    app.last_backdrop = {};   // a state loaded meanwhile changes the picture without a frame
    bool draw_caption = false;
    // An expired caption still forces one redraw, which takes it off the picture, and it is
    // cleared from app.caption.
    bool redraw = frame_ran || !app.caption.empty();
    if (redraw && !app.caption.empty()) {
        if (now < app.caption_until) draw_caption = true;
        else app.caption.clear();
    }
    // With smooth motion and the wide renderer drawing, every pass redraws with app_motion_alpha
    // between frames. Otherwise an idle pass shows the last texture again.
    if (!redraw) redraw = app.settings.smooth_motion && app.wide_ok;
    int w, h;
    SDL_Texture* t;
    if (redraw) {
        const double alpha = app.settings.smooth_motion ? app_motion_alpha(now, app.next_frame_time) : 1.0;
        t = make_picture(alpha, draw_caption ? app.caption.c_str() : nullptr, w, h);
    } else {
        t = last_picture(w, h);
    }
    present(t, w, h);
    if (app.settings.show_fps) {
        app.fps_times.push_back(now);
        // fps_times holds the nanosecond time of each present in the last second, so its size is
        // the rate. Old times left while show_fps was off are dropped here.
        while (!app.fps_times.empty() && now - app.fps_times.front() > 1000000000ull)
            app.fps_times.erase(app.fps_times.begin());
        draw_fps(app.fps_times.size());
    }
}

void live_preview(float dt)
{
    if (!app.stream) return;
    if (menu_wants_live_preview()) {
        // The first pass that wants the preview clears the stream and resumes the device, which
        // host_open_menu had paused.
        if (!app.preview_live) {
            SDL_ClearAudioStream(app.stream);
            SDL_ResumeAudioStreamDevice(app.stream);
            app.preview_live = 1;
        }
        const int frames = app_top_up_frames(SDL_GetAudioStreamQueued(app.stream));
        if (frames <= 0) return;
        std::vector<float>& buffer = app.sound_scratch;
        // Interleaved stereo, so sample i of channel c is at i × 2 + c.
        buffer.assign(size_t(frames) * 2, 0.0f);
        audio_preview_render(buffer.data(), frames);
        SDL_PutAudioStreamData(app.stream, buffer.data(), frames * APP_AUDIO_FRAME_BYTES);
        float* meters[2] = {&app.context.meter_left, &app.context.meter_right};
        for (int c = 0; c < 2; c++) {
            float m = 0;
            for (int i = 0; i < frames; i++) m = std::max(m, std::fabs(buffer[size_t(i) * 2 + c]));
            // Peak to decibels, mapped −40 dB → 0 and 0 dB → 1: a peak of 0.1 (−20 dB) gives 0.5.
            // The 0.000001 keeps log10 off zero. The meter falls at PREVIEW_METER_FALL but never
            // below the new level.
            const float level = std::clamp((20.0f * std::log10(m + 0.000001f) + 40.0f) / 40.0f, 0.0f, 1.0f);
            *meters[c] = std::max(*meters[c] - PREVIEW_METER_FALL * dt, level);
        }
    } else if (app.preview_live) {
        // On leaving the preview, the queue is emptied, the device paused again and the meters
        // zeroed.
        SDL_ClearAudioStream(app.stream);
        SDL_PauseAudioStreamDevice(app.stream);
        app.preview_live = 0;
        app.context.meter_left = app.context.meter_right = 0;
    }
}

void picture_menu_open(float dt)
{
    int w, h;
    // A fresh picture each pass, with no motion blend and no caption.
    SDL_Texture* t = make_picture(1.0, nullptr, w, h);
    const float p = menu_picture_preview();
    if (menu_resume_prompt_active()) {
        if (app.resume_thumbnail) draw_backdrop(app.resume_thumbnail, THUMB_WIDTH, THUMB_HEIGHT, 1.0f);
    } else {
        // Under a backdrop that covers the output opaquely the picture would not show: it is
        // drawn only while the menu lets some of it through.
        if (p > 0.001f) present(t, w, h);
        if (p < 0.999f) draw_backdrop(t, w, h, 1 - p);
    }
    int ow = 0, oh = 0;
    SDL_GetRenderOutputSize(app.renderer, &ow, &oh);
    ui_set_viewport(ow, oh);
    // The dimming fades out as the preview p rises, from 0.74 alpha at p 0 to none at p 1.
    ui_fill_screen({10 / 255.0f, 16 / 255.0f, 28 / 255.0f, (1 - p) * 0.74f});
    live_preview(dt);
    MenuContext& c = app.context;
    c.in_level = wide_frame_ready() ? 1 : 0;
    c.invincible = game_read16(game_invincible) != 0;
    c.infinite_lives = app.infinite_lives;
    c.wings = game_read8(game_hero_wings) != 0;
    c.score = int32_t(game_read32(game_score));
    c.lives = game_read16(game_lives);
    c.energy = game_read16(game_energy);
    // Level −1 when no wide frame is ready, which is taken as not in a level.
    c.level = c.in_level ? game_read16(game_section) : -1;
    // dt is capped at 0.1 s, so a long stall does not jump the menu's animations.
    menu_draw(c, std::min(dt, 0.1f));
}

}  // namespace

bool app_pass(uint64_t now)
{
    app_run_script(now);
    app_handle_events(now);
    app_joystick_step(now);
    // Quit is seen after input is handled and before anything is drawn, and it ends the loop with
    // false.
    if (!app.running) return false;
    if (!settings_equal(app.settings, app.applied_settings)) apply_settings();
    const bool menu_open = menu_is_open();
    int frames = 0;
    // Settings are written, saves and loads served and frames run only while the menu is closed.
    // Applying settings and rumble run in both states.
    if (!menu_open) {
        if (!settings_equal(app.settings, app.written_settings)) app_save_settings();
        quick_save_or_load(now);
        frames = run_frames(now);
    }
    if (app.pad) {
        RumbleOutput out = rumble_output(app.rumble, now, app.settings.rumble_strength,
                                         menu_open || !app.settings.rumble);
        if (out.send) SDL_RumbleGamepad(app.pad, out.strong, out.weak, out.duration_ms);
    }
    if (frames > 0) feed_sound();
    update_wide_width();
    // Nanoseconds to seconds: 16,666,667 ns gives about 0.0167.
    const float dt = float(double(now - app.last_picture_time) / 1e9);
    SDL_SetRenderDrawColor(app.renderer, 0, 0, 0, 255);
    SDL_RenderClear(app.renderer);
    if (menu_open) picture_menu_open(dt);
    else picture_menu_closed(now, frames > 0);
    if (!app.shot_path.empty()) {
        // Taken before SDL_RenderPresent, so the file holds this pass's drawing, menu and FPS box
        // included.
        ui_save_screenshot(app.renderer, app.shot_path);
        app.shot_path.clear();
    }
    SDL_RenderPresent(app.renderer);
    app.last_picture_time = now;
    return true;
}
