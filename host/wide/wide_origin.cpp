// Parallax origin: which pixel of the 512 x 256 parallax bitmap plane 5 shows at the display
// window's top-left. Answered by the tick's noted blit when its D pointer is the plane's
// pointer, else by matching sampled plane-5 pixels of the frame against the bitmap: near the
// last origin first, then by a full scan spread over ticks.
#include <algorithm>
#include <array>
#include <utility>
#include <cstdlib>

#include "host/wide/wide_internal.h"

namespace {

constexpr int SCAN_ROWS_PER_TICK = 32;
constexpr int RETRY_TICKS = 25;   // after a search that found nothing
constexpr int RING_RADIUS = 32;   // search around the last origin

// Bitmap row shown at window row r for origin row y.
inline int bitmap_row(int y, int r, bool backwards) { return backwards ? y - r : y + r; }

struct Sample {
    int16_t column, row;
    uint8_t bit;
};
// Plane-5 samples of a window of at most WIDE_MAX_WINDOW columns, on one call's stack.
template <int N>
struct Samples {
    Sample at[N];
    int count = 0;
    void push(Sample s) { at[count++] = s; }
};
// The search's rows 0, 5, ..., 205 and columns 0, 7, 14, ...; the check's rows 1, 5, ..., 205
// and columns 2, 7, 12, ....
using SearchSamples = Samples<42 * ((WIDE_MAX_WINDOW + 6) / 7)>;
using CheckSamples = Samples<52 * ((WIDE_MAX_WINDOW + 2) / 5)>;

// Plane 5 of the window at rows 0, 5, ..., 205 and columns 0, 7, 14, ...: false when more than
// 95 % of them agree (nothing to match). Otherwise the rarer value's samples come first, so a
// wrong candidate meets its mismatches early.
bool take_samples(const WideParallaxView& v, SearchSamples& samples)
{
    samples.count = 0;
    int ones = 0;
    for (int r = 0; r <= 205; r += 5)
        for (int c = 0; c < v.window_width; c += 7) {
            const uint8_t bit = uint8_t(wide_window_plane5(v, r, c));
            samples.push({int16_t(c), int16_t(r), bit});
            ones += bit;
        }
    const int n = samples.count;
    if (ones < n / 20 || ones > 19 * n / 20) return false;
    const uint8_t rare = 2 * ones < n ? 1 : 0;
    std::stable_partition(samples.at, samples.at + n, [rare](const Sample& s) { return s.bit == rare; });
    return true;
}

// Does origin (x, y) explain the samples? Rejected once its mismatches exceed 3 within the first
// 24 samples, or 1 in 50 of all samples after that.
bool origin_passes(const SearchSamples& samples, int x, int y, bool backwards)
{
    const int n = samples.count;
    int mismatches = 0;
    for (int t = 0; t < n; t++) {
        const Sample& s = samples.at[t];
        if (wide_bitmap_pixel(s.column + x, bitmap_row(y, s.row, backwards)) == s.bit) continue;
        mismatches++;
        if (mismatches > (t + 1 < 24 ? 3 : n / 50)) return false;
    }
    return true;
}

// At most one in ten of the 9 x (width / 37) verification samples may differ.
bool blit_origin_verified(const WideParallaxView& v, int ox, int oy)
{
    if (v.window_width < 6) return true;
    int samples = 0, mismatches = 0;
    for (int r = 3; r <= 187; r += 23)
        for (int c = 5; c < v.window_width; c += 37) {
            samples++;
            mismatches += wide_window_plane5(v, r, c) != wide_bitmap_pixel(ox + c, oy + r);
        }
    return 10 * mismatches <= samples;
}

// Plane 5's horizontal repeat inside the window (a multiple of 16), 0 when none: the first p
// where at most one sample in 500 differs from the one p columns left of it.
int plane5_period(const WideParallaxView& v)
{
    if (v.window_width <= 31) return 0;
    for (int p = 16; p <= v.window_width / 2; p += 16) {
        int compared = 0, differences = 0;
        for (int r = 0; r <= 204; r += 3)
            for (int j = p; j < v.window_width; j += 3) {
                compared++;
                differences += wide_window_plane5(v, r, j) != wide_window_plane5(v, r, j - p);
            }
        if (500 * differences <= compared) return p;
    }
    return 0;
}

// Searches for the origin; true with the candidate's x (plus scroll) and y set and confirmed by
// the check.
bool search(const WideParallaxView& v, int scroll, WideOriginCandidate& candidate)
{
    SearchSamples samples;
    const bool have_samples = take_samples(v, samples);
    const bool backwards = wide_state.plane5_backwards;
    auto found_at = [&](int x, int y) {
        candidate.x = x + scroll;
        candidate.y = y & 255;
        wide_state.scan_row = 0;
        return wide_check_parallax_candidate(v.window_x, v.window_y, v.window_width, scroll, candidate);
    };

    if (wide_state.last_origin_known) {
        const int x0 = wide_state.last_origin_x - scroll, y0 = wide_state.last_origin_y;
        if (!have_samples) return found_at(x0 & 511, y0);
        // Rings of growing radius around the last origin, each ring its border.
        for (int radius = 0; radius <= RING_RADIUS; radius++)
            for (int dy = -radius; dy <= radius; dy++) {
                const int step = std::abs(dy) == radius ? 1 : 2 * radius;
                for (int dx = -radius; dx <= radius; dx += step)
                    if (origin_passes(samples, (x0 + dx) & 511, y0 + dy, backwards))
                        return found_at((x0 + dx) & 511, y0 + dy);
            }
    }
    if (!have_samples) return false;

    const int end = wide_state.scan_all ? 256 : std::min<int>(wide_state.scan_row, 256 - SCAN_ROWS_PER_TICK) + SCAN_ROWS_PER_TICK;
    wide_state.scan_all = 0;
    for (int y = std::max<int>(wide_state.scan_row, 0); y < end; y++)
        for (int x = 0; x < 512; x++)
            if (origin_passes(samples, x, y, backwards)) return found_at(x, y);
    wide_state.scan_row = end % 256;
    return false;
}

// The candidate remembered for this BPL5PT, or a fresh one in the slot next in turn.
WideOriginCandidate& candidate_for(uint32_t bpl5)
{
    for (WideOriginCandidate& c : wide_state.origin_candidates)
        if (c.key == bpl5) return c;
    WideOriginCandidate& c = wide_state.origin_candidates[uint32_t(wide_state.candidate_next) % 4];
    wide_state.candidate_next++;
    c = WideOriginCandidate{};
    c.key = bpl5;
    return c;
}

void remember_origin(int x_with_scroll, int y)
{
    wide_state.last_origin_x = x_with_scroll;
    wide_state.last_origin_y = y;
    wide_state.last_origin_known = 1;
}

}  // namespace

const WideTick* wide_blit_into(uint32_t bpl5)
{
    const WideTick* entries[] = {&wide_state.ticks[3], &wide_state.ticks[4], &wide_state.ticks[2], &wide_state.blit_cache[0],
                                 &wide_state.blit_cache[1]};
    for (const WideTick* t : entries)
        if (t->blit_noted && (t->blit_d == bpl5 || t->blit_d == bpl5 - 2)) return t;
    return nullptr;
}

bool wide_find_parallax_origin(WideParallaxView& view)
{
    const DisplayFrameLatch& latch = display.frame_latch;
    WideParallaxView v{};
    v.window_x = latch.diwstrt & 0xFF;
    v.window_y = latch.diwstrt >> 8;
    v.window_width = ((latch.diwstop & 0xFF) | 0x100) - v.window_x;
    // A level display: the map is drawable, bitplanes were fetched, BPLCON0 asks for five
    // low-resolution planes in one playfield without HAM, and the window is at most 320 wide.
    if (!wide_state.ticks[3].map_ok || latch.first_line < 0 || (latch.bplcon0 & 0xFC00) != 0x5000 ||
        v.window_width > WIDE_MAX_WINDOW)
        return false;
    const int scroll = latch.bplcon1 & 15;   // delay of planes 1, 3 and 5
    // Plane 5's line stride: its modulo plus the words fetched per line.
    const int stride =
        int16_t(latch.bpl1mod) + 2 * ((int(latch.ddfstop & 0xFC) - int(latch.ddfstrt & 0xFC)) / 8) + 2;
    v.backwards = wide_state.plane5_backwards = stride < 0;
    const uint32_t bpl5 = latch.bplpt[4];

    if (!v.backwards) {
        if (const WideTick* blit = wide_blit_into(bpl5)) {
            // The blit's A pointer is bitmap row (A - bitmap) / 64, word (A & 63) / 2; its D word
            // shows from window position 2 x DDFSTRT + 17 + scroll, less the blit's own shift.
            const int ddf = latch.ddfstrt & 0xFC;
            const int64_t words = int64_t(blit->blit_a & 63) + int64_t(bpl5) - int64_t(blit->blit_d);
            // The shift is BLTCON0's top four bits (a loaded save may hold any value).
            const int ox = v.window_x - (2 * ddf + 17 + scroll + (blit->blit_shift & 15)) + int(8 * words);
            const int oy = int((blit->blit_a - game_parallax_bitmap) >> 6);
            if (blit_origin_verified(v, ox, oy)) {
                remember_origin(ox + scroll, oy);
                v.origin_x = ox;
                v.origin_y = oy;
                v.origin_known = 1;
                view = v;
                return true;
            }
        }
    }

    WideOriginCandidate& candidate = candidate_for(bpl5);
    bool found = false;
    if (candidate.valid) {
        found = wide_check_parallax_candidate(v.window_x, v.window_y, v.window_width, scroll, candidate);
        candidate.valid = found;
    }
    if (!found && wide_state.tick_count >= candidate.not_before && wide_state.tick_count >= wide_state.retry_tick) {
        found = search(v, scroll, candidate);
        candidate.valid = found;
        if (wide_state.scan_row == 0 && !found) wide_state.retry_tick = candidate.not_before = wide_state.tick_count + RETRY_TICKS;
    }

    if (found) {
        v.origin_x = candidate.x - scroll;
        v.origin_y = candidate.y;
        v.origin_known = 1;
        remember_origin(candidate.x, candidate.y);
    } else {
        v.period = plane5_period(v);
    }
    view = v;
    return true;
}

bool wide_check_parallax_candidate(int window_x, int window_y, int window_width, int scroll,
                                   WideOriginCandidate& candidate)
{
    struct Start { int x, y; } starts[2];
    int start_count = 0;
    if (wide_state.last_origin_known) starts[start_count++] = {wide_state.last_origin_x, wide_state.last_origin_y};
    starts[start_count++] = {candidate.x, candidate.y};
    if (window_width <= 2) {
        candidate.x = ((starts[0].x - scroll) & 511) + scroll;
        candidate.y = starts[0].y & 255;
        return true;
    }

    // The window's plane 5 at rows 1, 5, ..., 205 and columns 2, 7, 12, ..., read once.
    WideParallaxView v{};
    v.window_x = window_x;
    v.window_y = window_y;
    v.window_width = std::min(window_width, WIDE_MAX_WINDOW);
    CheckSamples samples;
    for (int r = 1; r <= 205; r += 4)
        for (int c = 2; c < v.window_width; c += 5)
            samples.push({int16_t(c), int16_t(r), uint8_t(wide_window_plane5(v, r, c))});
    const int n = samples.count;
    const bool backwards = wide_state.plane5_backwards;

    // The best of the 7 x 7 points around each start: the fewest mismatches, then the nearest its
    // start, then the first in the order start, dy, dx (outer to inner). A start equal to the one
    // before adds only ties, which never win.
    if (start_count == 2 && ((starts[0].x - starts[1].x) & 511) == 0 && ((starts[0].y - starts[1].y) & 255) == 0)
        start_count = 1;
    int best_mismatches = n + 1, best_distance = 0, best_x = 0, best_y = 0;
    auto try_point = [&](const Start& start, int dx, int dy) {
        const int x = (start.x - scroll + dx) & 511, y = (start.y + dy) & 255;
        const int distance = dx * dx + dy * dy;
        // A point can only win with fewer mismatches, or as many and nearer.
        const int limit = distance < best_distance ? best_mismatches : best_mismatches - 1;
        int mismatches = 0;
        for (int t = 0; t < n && mismatches <= limit; t++) {
            const Sample& p = samples.at[t];
            mismatches += wide_bitmap_pixel(x + p.column, bitmap_row(y, p.row, backwards)) != p.bit;
        }
        if (mismatches > limit) return;
        best_mismatches = mismatches;
        best_distance = distance;
        best_x = x;
        best_y = y;
    };
    // Tried by growing distance, each distance's points in that order: the same winner as going
    // through them all in order, but a good point found near a start cuts the farther ones short.
    static const auto offsets = [] {
        std::array<std::pair<int, int>, 49> o{};
        for (int k = 0; k < 49; k++) o[size_t(k)] = {k % 7 - 3, k / 7 - 3};
        std::stable_sort(o.begin(), o.end(), [](auto a, auto b) {
            return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
        });
        return o;
    }();
    for (size_t g = 0; g < offsets.size();) {
        const int distance = offsets[g].first * offsets[g].first + offsets[g].second * offsets[g].second;
        size_t end = g;
        while (end < offsets.size() &&
               offsets[end].first * offsets[end].first + offsets[end].second * offsets[end].second == distance)
            end++;
        for (int s = 0; s < start_count; s++)
            for (size_t k = g; k < end; k++) try_point(starts[s], offsets[k].first, offsets[k].second);
        g = end;
    }
    if (10 * best_mismatches > n) return false;
    candidate.x = best_x + scroll;
    candidate.y = best_y;
    return true;
}
