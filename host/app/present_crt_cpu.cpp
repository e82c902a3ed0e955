#include "host/app/present_crt_cpu.h"

#include <algorithm>
#include <cmath>

#include "host/app/present_layout.h"

namespace {

constexpr uint32_t OUTSIDE = 0xFFFFFFFFu;
// The glow's share: alpha modulation 0.13 as the renderer keeps it, 33 of 255.
constexpr uint32_t GLOW_SHARE = 33;

// A linear resampling's taps along one axis: for each of n destination cells the first source
// cell and the second one's weight (0..256), sampling at the cell's centre as the renderers do.
void linear_taps(int from, int n, std::vector<uint16_t>& first, std::vector<uint16_t>& weight)
{
    first.resize(size_t(n));
    weight.resize(size_t(n));
    for (int i = 0; i < n; i++) {
        float t = (float(i) + 0.5f) * float(from) / float(n) - 0.5f;
        t = std::clamp(t, 0.0f, float(from - 1));
        const int a = std::min(int(t), from - 1);
        first[size_t(i)] = uint16_t(a);
        weight[size_t(i)] = a + 1 < from ? uint16_t(std::lround((t - float(a)) * 256)) : 0;
    }
}

// a + (b - a) * k / 256 for each of the four bytes.
inline uint32_t mix(uint32_t a, uint32_t b, uint32_t k)
{
    const uint32_t rb_a = a & 0x00FF00FFu, g_a = (a >> 8) & 0x00FF00FFu;
    const uint32_t rb_b = b & 0x00FF00FFu, g_b = (b >> 8) & 0x00FF00FFu;
    const uint32_t rb = (rb_a * (256 - k) + rb_b * k) >> 8 & 0x00FF00FFu;
    const uint32_t g = (g_a * (256 - k) + g_b * k) >> 8 & 0x00FF00FFu;
    return rb | g << 8;
}

// Each of red, green and blue times k / 256 (k at most 256), opaque.
inline uint32_t scale(uint32_t v, uint32_t k)
{
    const uint32_t rb = (((v & 0x00FF00FFu) * k + 0x00800080u) >> 8) & 0x00FF00FFu;
    const uint32_t g = (((v & 0x0000FF00u) * k + 0x00008000u) >> 8) & 0x0000FF00u;
    return 0xFF000000u | rb | g;
}

// Linear resampling of a sw x sh picture to dw x dh.
void resample(const uint32_t* src, int sw, int sh, uint32_t* dst, int dw, int dh)
{
    std::vector<uint16_t> cx, cw, ry, rw;
    linear_taps(sw, dw, cx, cw);
    linear_taps(sh, dh, ry, rw);
    for (int y = 0; y < dh; y++) {
        const uint32_t* a = src + size_t(ry[size_t(y)]) * size_t(sw);
        const uint32_t* b = ry[size_t(y)] + 1 < sh ? a + sw : a;
        for (int x = 0; x < dw; x++) {
            const int c = cx[size_t(x)];
            const int c1 = c + 1 < sw ? c + 1 : c;
            const uint32_t top = mix(a[c], a[c1], cw[size_t(x)]), bottom = mix(b[c], b[c1], cw[size_t(x)]);
            dst[size_t(y) * size_t(dw) + size_t(x)] = mix(top, bottom, rw[size_t(y)]);
        }
    }
}

void make_tables(PresentCrtCpu& c, int w, int h, int W, int H, int strength)
{
    c.w = w, c.h = h, c.W = W, c.H = H, c.strength = strength;
    linear_taps(w, W, c.column0, c.column_weight);
    // Rows repeated V times, then stretched linearly to H: a tube row's two source rows.
    const int V = present_tube_repeat(float(H), h);
    std::vector<uint16_t> tube_row, tube_weight;
    linear_taps(V * h, H, tube_row, tube_weight);
    c.row0.resize(size_t(H));
    c.row1.resize(size_t(H));
    c.row_weight.resize(size_t(H));
    for (int y = 0; y < H; y++) {
        const int r = tube_row[size_t(y)];
        c.row0[size_t(y)] = uint16_t(r / V);
        c.row1[size_t(y)] = uint16_t(std::min(r + 1, V * h - 1) / V);
        c.row_weight[size_t(y)] = tube_weight[size_t(y)];
    }
    c.column_factor.resize(size_t(W) * 3);
    for (int x = 0; x < W; x++) {
        const float shade = present_crt_shade((float(x) + 0.5f) / float(W), 0.5f);
        const uint32_t mask = present_aperture_texels[x % 3];
        for (int k = 0; k < 3; k++)
            c.column_factor[size_t(x) * 3 + size_t(k)] =
                uint16_t(std::lround(float(mask >> (16 - 8 * k) & 0xFF) / 255.0f * shade * 256.0f));
    }
    std::vector<uint8_t> alphas(static_cast<size_t>(H));
    present_scanline_alphas(h, H, strength, alphas.data());
    c.row_factor.resize(size_t(H));
    for (int y = 0; y < H; y++)
        c.row_factor[size_t(y)] = uint16_t(std::lround(present_crt_shade(0.5f, (float(y) + 0.5f) / float(H)) *
                                                       (1 - float(alphas[size_t(y)]) / 255) * 256.0f));
    c.bend.resize(size_t(W) * size_t(H));
    for (int py = 0; py < H; py++)
        for (int px = 0; px < W; px++) {
            float x, y;
            uint32_t& cell = c.bend[size_t(py) * size_t(W) + size_t(px)];
            if (!present_crt_unbend(W, H, float(px) + 0.5f, float(py) + 0.5f, x, y)) {
                cell = OUTSIDE;
                continue;
            }
            const uint32_t tx = uint32_t(std::min(int(x), W - 1)), ty = uint32_t(std::min(int(y), H - 1));
            cell = ty << 16 | tx;
        }
    c.stretched.resize(size_t(h) * size_t(W));
    c.output.resize(size_t(W) * size_t(H));
    const PresentSize glow = present_glow_size(W, H, 0);
    c.glow_small.resize(size_t(glow.w) * size_t(glow.h));
    c.glowing.resize(size_t(w) * size_t(h));
}

}  // namespace

bool present_crt_unbend(int W, int H, float px, float py, float& x, float& y)
{
    // The mesh puts the flat point (u, v) at a = u' (1 - 0.035 v'^2), b = v' (1 - 0.035 u'^2) in
    // the rectangle's -1..1 coordinates (u' = 2u - 1, v' = 2v - 1). The inverse by fixed-point
    // steps: each shrinks the error some fifteen times.
    const float a = 2 * px / float(W) - 1, b = 2 * py / float(H) - 1;
    float u = a, v = b;
    for (int i = 0; i < 6; i++) {
        u = a / (1 - 0.035f * v * v);
        v = b / (1 - 0.035f * u * u);
    }
    if (u < -1 || u >= 1 || v < -1 || v >= 1) return false;
    x = (u + 1) / 2 * float(W);
    y = (v + 1) / 2 * float(H);
    return true;
}

void present_crt_compose(PresentCrtCpu& c, const uint32_t* pixels, int w, int h, int W, int H, int strength)
{
    if (c.w != w || c.h != h || c.W != W || c.H != H || c.strength != strength) make_tables(c, w, h, W, H, strength);
    // The glow: the picture at a quarter of the tube's size, stretched back over it and added.
    const PresentSize glow = present_glow_size(W, H, 0);
    resample(pixels, w, h, c.glow_small.data(), glow.w, glow.h);
    resample(c.glow_small.data(), glow.w, glow.h, c.glowing.data(), w, h);
    for (size_t i = 0; i < c.glowing.size(); i++) {
        const uint32_t p = pixels[i], g = c.glowing[i];
        uint32_t out = 0xFF000000u;
        for (int shift : {0, 8, 16}) {
            const uint32_t v = ((p >> shift) & 0xFF) + (((g >> shift) & 0xFF) * GLOW_SHARE + 127) / 255;
            out |= std::min(v, 255u) << shift;
        }
        c.glowing[i] = out;
    }
    // Each picture row stretched to the tube's width, times the overlay's column factor.
    for (int r = 0; r < h; r++) {
        const uint32_t* src = c.glowing.data() + size_t(r) * size_t(w);
        uint32_t* dst = c.stretched.data() + size_t(r) * size_t(W);
        const uint16_t* k = c.column_factor.data();
        for (int x = 0; x < W; x++, k += 3) {
            const int c0 = c.column0[size_t(x)];
            const uint32_t v = mix(src[c0], src[c0 + 1 < w ? c0 + 1 : c0], c.column_weight[size_t(x)]);
            dst[x] = 0xFF000000u | ((v >> 16 & 0xFF) * k[0] + 128) >> 8 << 16 | ((v >> 8 & 0xFF) * k[1] + 128) >> 8 << 8 |
                     ((v & 0xFF) * k[2] + 128) >> 8;
        }
    }
    // Each output pixel: the flat tube's pixel under it (its two rows mixed), times the row factor.
    for (int py = 0; py < H; py++) {
        const uint32_t* bend = c.bend.data() + size_t(py) * size_t(W);
        uint32_t* out = c.output.data() + size_t(py) * size_t(W);
        for (int px = 0; px < W; px++) {
            const uint32_t cell = bend[px];
            if (cell == OUTSIDE) {
                out[px] = 0xFF000000u;
                continue;
            }
            const uint32_t tx = cell & 0xFFFF, ty = cell >> 16;
            const uint32_t* a = c.stretched.data() + size_t(c.row0[ty]) * size_t(W);
            const uint32_t* b = c.stretched.data() + size_t(c.row1[ty]) * size_t(W);
            const uint32_t flat = a == b || c.row_weight[ty] == 0 ? a[tx] : mix(a[tx], b[tx], c.row_weight[ty]);
            out[px] = scale(flat, c.row_factor[ty]);
        }
    }
}
