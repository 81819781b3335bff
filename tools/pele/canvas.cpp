/*
 * Computes shape distances, samples and composites pictures, and turns a canvas into PNG data. The
 * distances serve as input to Canvas::fill, while whole pictures pass through sample_premul and
 * composite, which both work on premultiplied colours. Straight colours come back only in at and
 * rgba8, where the division by alpha happens, so code between them must not divide. save_png
 * writes what rgba8 returns.
 */
#include "canvas.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include <stb_image_write.h>

namespace pele {

// The digits are read as one number and split by shifts: "#26303D" gives red 0x26 = 38, so 38 /
// 255, about 0.149. The leading # may be left out.
Color hex(const char* text, float alpha) {
    unsigned v = unsigned(std::strtoul(text + (text[0] == '#' ? 1 : 0), nullptr, 16));
    return {((v >> 16) & 0xff) / 255.0f, ((v >> 8) & 0xff) / 255.0f, (v & 0xff) / 255.0f, alpha};
}

Color mix(Color a, Color b, float t) {
    t = clampf(t, 0.0f, 1.0f);
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color shade(Color c, float k) {
    return {clampf(c.r * k, 0, 1), clampf(c.g * k, 0, 1), clampf(c.b * k, 0, 1), c.a};
}

Color with_alpha(Color c, float a) {
    c.a = a;
    return c;
}

// Measures to a box shrunk by r on each side, then subtracts r, which rounds the corners. For the
// square 0 to 10 with r = 2, the point (12, 5) has qx = 4 and qy = -3, so the distance is 4 - 2 =
// 2; the centre gives -3 - 2 = -5.
float sd_round_rect(float px, float py, float x0, float y0, float x1, float y1, float r) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    float hx = (x1 - x0) * 0.5f - r, hy = (y1 - y0) * 0.5f - r;
    float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}

float sd_circle(float px, float py, float cx, float cy, float r) {
    return std::hypot(px - cx, py - cy) - r;
}

// Takes the nearest edge for the size and the parity of edge crossings for the sign, so either
// winding works. The list must not be empty, and neighbouring points must differ because t divides
// by the squared edge length.
float sd_polygon(float px, float py, const std::vector<Vec2>& v) {
    size_t n = v.size();
    float dx = px - v[0].x, dy = py - v[0].y;
    float d = dx * dx + dy * dy;
    float s = 1.0f;
    for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
        float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
        float wx = px - v[i].x, wy = py - v[i].y;
        float t = clampf((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
        float bx = wx - ex * t, by = wy - ey * t;
        d = std::min(d, bx * bx + by * by);
        // The >= and < pair counts a corner shared by two edges once, so a point level with a
        // corner keeps the right sign.
        bool c1 = py >= v[i].y, c2 = py < v[j].y, c3 = ex * wy > ey * wx;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}

float sd_star(float px, float py, float cx, float cy, float ro, float ri, int points, float turn) {
    std::vector<Vec2> pts;
    const float pi = 3.14159265358979f;
    for (int i = 0; i < points * 2; ++i) {
        // Starts at the top, since y grows downward, and alternates outer and inner corners: five
        // points make ten corners 36 degrees apart.
        float ang = turn - pi / 2 + i * pi / points;
        float rad = (i % 2 == 0) ? ro : ri;
        pts.push_back({cx + rad * std::cos(ang), cy + rad * std::sin(ang)});
    }
    return sd_polygon(px, py, pts);
}

Color Canvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {0, 0, 0, 0};
    Color c = px_[size_t(y) * w_ + x];
    if (c.a <= 0.0f) return {0, 0, 0, 0};
    return {c.r / c.a, c.g / c.a, c.b / c.a, c.a};
}

Color Canvas::sample_premul(float x, float y) const {
    // Pixel centres lie at half units, so x = 3.0 becomes 2.5 and mixes pixels 2 and 3 equally.
    // Neighbours beyond the border repeat the edge pixel.
    x -= 0.5f;
    y -= 0.5f;
    int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    float fx = x - x0, fy = y - y0;
    auto get = [&](int xi, int yi) {
        xi = std::clamp(xi, 0, w_ - 1);
        yi = std::clamp(yi, 0, h_ - 1);
        return px_[size_t(yi) * w_ + xi];
    };
    Color a = get(x0, y0), b = get(x0 + 1, y0), c = get(x0, y0 + 1), d = get(x0 + 1, y0 + 1);
    auto lerp = [](Color p, Color q, float t) {
        return Color{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
    };
    return lerp(lerp(a, b, fx), lerp(c, d, fx), fy);
}

namespace {

// Maps a target coordinate to the source along one axis of a nine-patch.
float nine_axis(float t, int size, int src_size, int lo, int hi) {
    if (t < lo) return t;
    if (t >= size - hi) return src_size - (size - t);
    float mid_dst = float(size - lo - hi), mid_src = float(src_size - lo - hi);
    return lo + (t - lo) * mid_src / mid_dst;
}

void composite(Canvas& dst, int x, int y, Color s) {
    // Pixels outside the target are skipped, so a picture may hang over its edge.
    if (x < 0 || y < 0 || x >= dst.width() || y >= dst.height()) return;
    Color& d = dst.premul(x, y);
    d.r = s.r + d.r * (1 - s.a);
    d.g = s.g + d.g * (1 - s.a);
    d.b = s.b + d.b * (1 - s.a);
    d.a = s.a + d.a * (1 - s.a);
}

}  // namespace

void Canvas::draw_nine_patch(const Canvas& src, int l, int r, int t, int b, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j) {
        float sy = nine_axis(j + 0.5f, h, src.height(), t, b);
        for (int i = 0; i < w; ++i) {
            float sx = nine_axis(i + 0.5f, w, src.width(), l, r);
            composite(*this, x + i, y + j, src.sample_premul(sx, sy));
        }
    }
}

void Canvas::draw_scaled(const Canvas& src, int x, int y, int w, int h) {
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            float sx = (i + 0.5f) * src.width() / w, sy = (j + 0.5f) * src.height() / h;
            composite(*this, x + i, y + j, src.sample_premul(sx, sy));
        }
    }
}

std::vector<unsigned char> Canvas::rgba8() const {
    std::vector<unsigned char> out(size_t(w_) * h_ * 4);
    auto q = [](float v) { return (unsigned char)std::lround(clampf(v, 0, 1) * 255.0f); };
    std::vector<char> known(px_.size(), 0);
    for (size_t i = 0; i < px_.size(); ++i) {
        Color c = px_[i];
        float a = clampf(c.a, 0, 1);
        out[i * 4 + 3] = q(a);
        // An alpha that rounds to zero leaves the pixel unknown, which also avoids dividing by a
        // zero alpha.
        if (out[i * 4 + 3] == 0) continue;
        out[i * 4 + 0] = q(c.r / a);
        out[i * 4 + 1] = q(c.g / a);
        out[i * 4 + 2] = q(c.b / a);
        known[i] = 1;
    }
    // Transparent pixels take the colour of their visible neighbours, so that a
    // straight-alpha texture filtered by the GPU shows no dark fringe.
    for (int pass = 0; pass < 4; ++pass) {
        // Pixels filled in this pass count as sources only in the next one; otherwise colour would
        // smear along the scan direction. Each pass grows the colour by one pixel, and alpha stays
        // zero.
        std::vector<char> next = known;
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                size_t i = size_t(y) * w_ + x;
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w_ || ny >= h_) continue;
                        size_t k = size_t(ny) * w_ + nx;
                        if (!known[k]) continue;
                        for (int c = 0; c < 3; ++c) sum[c] += out[k * 4 + c];
                        ++n;
                    }
                }
                if (n == 0) continue;
                // Adding n / 2 rounds to nearest: a sum of 10 over 4 neighbours gives 3.
                for (int c = 0; c < 3; ++c) out[i * 4 + c] = (unsigned char)((sum[c] + n / 2) / n);
                next[i] = 1;
            }
        }
        known.swap(next);
    }
    return out;
}

bool Canvas::save_png(const std::string& path) const {
    std::vector<unsigned char> data = rgba8();
    return stbi_write_png(path.c_str(), w_, h_, 4, data.data(), w_ * 4) != 0;
}

}  // namespace pele
