// The "Find your disk" screen drawn in the design space: page, title, a card with the
// explanation, the rows and the message or folder hint, and the hint row.
#include <algorithm>
#include <cmath>

#include "ui/finder.h"
#include "ui/glyphs.h"
#include "ui/render.h"

using namespace sdl3;

namespace {

// Draws the disk finder screen in design coordinates, 1080 high and ui_design_width wide: the page
// with its dot grid, the header, a card holding the wrapped explanation, the candidate rows and a
// message or folder hint, and then the menu's hint row. finder_screen_draw runs each frame. It
// advances the screen's anim_time into one fade factor f that scales every alpha, and it eases a
// highlight toward the selected row, so the FinderScreen carries animation state from call to
// call. finder_screen_render_once builds a throwaway screen from candidate paths, draws one fully
// faded-in frame and frees it. rgb turns 0-255 channels into SDL's 0-1 floats.
SDL_FColor rgb(float r, float g, float b, float a) { return {r / 255.0f, g / 255.0f, b / 255.0f, a}; }

// The interface palette, and this screen's error red.
SDL_FColor page(float a) { return rgb(10, 16, 28, a); }
SDL_FColor text(float a) { return rgb(238, 242, 248, a); }
SDL_FColor secondary(float a) { return rgb(152, 164, 186, a); }
SDL_FColor label(float a) { return rgb(93, 105, 130, a); }
SDL_FColor accent(float a) { return rgb(255, 181, 71, a); }
SDL_FColor error_red(float a) { return rgb(255, 138, 128, a); }
SDL_FColor card_top(float a) { return rgb(20, 31, 51, a); }
SDL_FColor card_bottom(float a) { return rgb(15, 24, 42, a); }
SDL_FColor selection_top(float a) { return rgb(37.36f, 51.92f, 79.04f, a); }
SDL_FColor selection_bottom(float a) { return rgb(29, 44, 72, a); }

// MARGIN is the left edge of the header and the card; the card's width of W - 192 leaves the same
// 96 on the right. DESIGN_HEIGHT is the height the dot grid covers.
constexpr float MARGIN = 96, DESIGN_HEIGHT = 1080;
constexpr int32_t MESSAGE_ICON = 0xE88E;

const char* const EXPLANATION =
    "Velmar Quisk 2 plays from your own copy of the Amiga disk. Choose a disk image (an .adf, or an .adz or "
    ".zip with one inside) or the folder of a WHDLoad install. It's copied into the game's own folder, so this "
    "happens only once.";

const std::vector<ButtonHint>& finder_hints()
{
    // Built once on first use and handed out by reference, so every frame passes menu_draw_hints
    // the same vector. Each entry pairs a pad button and a key's text with its label.
    static const std::vector<ButtonHint> hints = {{{pad_south}, {"Enter"}, "Select"},
                                                  {{pad_east}, {"Esc"}, "Quit"}};
    return hints;
}

// Moves value towards target by the factor 1 - k.
void ease_towards(float& value, float target, float k) { value += (1 - k) * (target - value); }

// The found list's place when it scrolls: a thin bar in the card's margin right of the rows.
void draw_scroll_bar(const FinderScreen& screen, float W, float f)
{
    const FinderScrollBar bar = finder_scroll_bar(screen);
    // A height of zero or less means the list needs no scrolling, so neither the track nor the
    // thumb is drawn.
    if (bar.height <= 0) return;
    // The faint track goes first and the brighter thumb over it, both at x = W - 112, just right
    // of the rows, which end at W - 120.
    ui_rounded_rect(W - 112, bar.top, 4, bar.height, 2, text(0.07f * f));
    ui_rounded_rect(W - 112, bar.thumb_top, 4, bar.thumb_height, 2, text(0.3f * f));
}

void draw_rows(FinderScreen& screen, float W, float f, float dt)
{
    // One box per item; screen.items[i] is read by box index below, so the two lists run in step.
    const std::vector<FinderRowBox> boxes = finder_row_layout(screen);
    if (boxes.empty()) return;
    // An out-of-range selection lands on the nearest row; for example, selected 7 with 3 boxes
    // puts the highlight on row 2.
    const size_t selected = size_t(std::clamp(screen.selected, 0, int(boxes.size()) - 1));
    const FinderRowBox target = boxes[selected];
    // On the first frame that has rows, the highlight snaps to its target instead of sliding in
    // from zero.
    if (!screen.highlight_ready) {
        screen.highlight_y = target.top;
        screen.highlight_height = target.height;
        screen.highlight_ready = true;
    }
    // k = e^(-16 dt). At dt = 1/60 s, k ≈ 0.766, so each frame closes about 23% of the remaining
    // gap. Two frames of dt compound to the same result as one frame of 2·dt, so the speed does
    // not depend on the frame rate.
    const float k = std::exp(-16 * dt);
    ease_towards(screen.highlight_y, target.top, k);
    ease_towards(screen.highlight_height, target.height, k);

    // Texts end 24 inside the row; a long file name loses its end, a long folder its start.
    const float text_width = W - 120 - 24 - 200;
    for (size_t i = 0; i < boxes.size(); i++) {
        const DiskListItem& item = screen.items[i];
        const FinderRowBox& box = boxes[i];
        // Rows scrolled out of view are skipped but still counted, so i keeps matching both items
        // and boxes.
        if (!box.shown) continue;
        SDL_FColor icon_colour;
        // The selected row is drawn at the eased highlight_y and highlight_height, not at its box,
        // so it slides between rows. The glow, the gradient and the ring all share radius 18.
        if (i == selected) {
            ui_rounded_rect_glow(120, screen.highlight_y, W - 240, screen.highlight_height, 18, 26, accent(0.2f * f));
            ui_rounded_rect_gradient(120, screen.highlight_y, W - 240, screen.highlight_height, 18, selection_top(f),
                                     selection_bottom(f));
            ui_rounded_rect_ring(120, screen.highlight_y, W - 240, screen.highlight_height, 18, 2, accent(f));
            icon_colour = accent(f);
        } else {
            // Unselected rows get only a faint fill, at their box's own place.
            ui_rounded_rect(120, box.top, W - 240, box.height, 18, text(0.035f * f));
            icon_colour = secondary(f);
        }
        const float centre = box.top + box.height / 2;
        ui_draw_icon(item.icon, 28, 166, centre, icon_colour);
        const std::string title = ui_fit_text(UI_FONT_REGULAR, 25, item.title, text_width, false);
        // With a subtitle, the two lines sit 14 above and 18 below the row's centre; without one,
        // the title is centred.
        if (!item.subtitle.empty()) {
            const std::string subtitle = ui_fit_text(UI_FONT_REGULAR, 19, item.subtitle, text_width, true);
            ui_draw_text_aligned(UI_FONT_REGULAR, 25, 200, centre - 14, title.c_str(), text(f), 0, 0);
            ui_draw_text_aligned(UI_FONT_REGULAR, 19, 200, centre + 18, subtitle.c_str(), secondary(f), 0, 0);
        } else {
            ui_draw_text_aligned(UI_FONT_REGULAR, 25, 200, centre, title.c_str(), text(f), 0, 0);
        }
    }
    // Drawn after the rows so the bar sits on top of them.
    draw_scroll_bar(screen, W, f);
}

// The message (in red) or the folder hint: an icon and the wrapped lines.
void draw_message(const FinderScreen& screen, float W, float f)
{
    // A non-empty message takes the place of the folder hint and is drawn in red. The hint names
    // screen.folder.
    const bool is_message = !screen.message.empty();
    const std::string line_text = is_message ? screen.message
                                             : "Or copy a disk image into " + screen.folder +
                                                   ", named disk.adf, and start the game again.";
    // Wrapped to W - 320 from x = 176. ui_text_block supplies the font size, the line spacing and
    // the first line's y.
    const UiTextBlock block = ui_text_block(line_text, W - 320);
    // The icon is centred on the first line at x = 152, in red for a message and the label colour
    // for the hint.
    ui_draw_icon(MESSAGE_ICON, 24, 152, block.first_y, is_message ? error_red(f) : label(f));
    for (size_t i = 0; i < block.lines.size(); i++)
        ui_draw_text_aligned(UI_FONT_REGULAR, block.size, 176, block.first_y + block.spacing * float(i),
                             block.lines[i].c_str(), is_message ? error_red(f) : secondary(f), 0, 0);
}

}  // namespace

void finder_screen_draw(FinderScreen& screen, float dt)
{
    // Runs before anything is laid out, so the rows drawn below use its result.
    finder_keep_in_view(screen);
    screen.anim_time += dt;
    // x rises from 0 to 1 over the first 0.25 s. f = 1 - (1 - x)^3 eases out; for example, at
    // 0.125 s, x = 0.5 and f = 0.875.
    const float x = std::min(4 * screen.anim_time, 1.0f);
    const float f = 1 - (1 - x) * (1 - x) * (1 - x);
    const float W = ui_design_width();

    // The page fill ignores f, so the background is opaque from the first frame while everything
    // else fades in.
    ui_fill_screen(page(1));
    ui_dot_grid(0, 0, W, DESIGN_HEIGHT, 32, 2, text(0.035f * f));
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 16, MARGIN, 108, "VELMAR QUISK 2  \u00B7  TESSARAN: KELBRIX", accent(f), 0, 3);
    ui_draw_text_aligned(UI_FONT_SEMIBOLD, 64, 93, 166, "Find your disk", text(f), 0, 0);

    // The card spans y 236 to 928 and x 96 to W - 96.
    ui_rounded_rect_gradient(MARGIN, 236, W - 192, 692, 28, card_top(0.96f * f), card_bottom(0.96f * f));
    ui_rounded_rect_ring(MARGIN, 236, W - 192, 692, 28, 1, text(0.07f * f));
    // Wrapped to W - 288 from x = 144, which leaves 144 on the right. At most three lines are
    // drawn, 33 apart from y = 306.
    const std::vector<std::string> explanation = ui_word_wrap(EXPLANATION, 23, W - 288);
    for (size_t i = 0; i < explanation.size() && i < 3; i++)
        ui_draw_text_aligned(UI_FONT_REGULAR, 23, 144, 306 + 33 * float(i), explanation[i].c_str(), secondary(f), 0, 0);
    // The label appears only when the first item is of type found_disk.
    if (!screen.items.empty() && screen.items[0].type == found_disk)
        ui_draw_text_aligned(UI_FONT_SEMIBOLD, 15, 144, 428, "FOUND ON THIS COMPUTER", label(f), 0, 2.2f);

    draw_rows(screen, W, f, dt);
    // A rule at y = 844 separates the rows from the message below.
    ui_hline(140, 844, W - 280, text(0.09f * f));
    draw_message(screen, W, f);

    // The hint row is the menu's, in this screen's input style and fade.
    MenuContext hint_context{};
    hint_context.pad_input = screen.pad_input ? 1 : 0;
    hint_context.pad_glyph_style = screen.pad_glyph_style;
    // menu_draw_hints reads the global menu_state.menu_opacity. It is set to this screen's fade
    // for the call and then restored, so the menu's own opacity is left as it was.
    const float saved_opacity = menu_state.menu_opacity;
    menu_state.menu_opacity = f;
    menu_draw_hints(hint_context, finder_hints());
    menu_state.menu_opacity = saved_opacity;
}

void finder_screen_render_once(int width, int height, const std::vector<std::string>& candidates, int32_t selected,
                               const std::string& message, uint32_t pad_glyph_style, const std::string& folder)
{
    FinderScreen screen;
    finder_build_items(screen, candidates);
    screen.selected = std::clamp(selected, 0, int32_t(screen.items.size()) - 1);
    screen.message = message;
    screen.folder = folder;
    screen.pad_glyph_style = pad_glyph_style;
    screen.pad_input = true;
    screen.anim_time = 10;   // the fade is complete
    ui_set_viewport(width, height);
    // dt = 1 only feeds anim_time and the easing. On this first draw the highlight snaps to its
    // row in any case, because highlight_ready starts unset.
    finder_screen_draw(screen, 1);
    finder_screen_free(screen);
}
