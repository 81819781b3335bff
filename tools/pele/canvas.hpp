#pragma once
#include <cmath>
#include <string>
#include <vector>

// A small software rasteriser for the skin pictures. Shapes are signed
// distance functions, so every edge is anti-aliased by its distance to the
// pixel centre; colours are kept premultiplied while drawing and written out
// as straight alpha.
namespace pele {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;
};

Color hex(const char* text, float alpha = 1.0f);  // "#RRGGBB"
Color mix(Color a, Color b, float t);             // straight-alpha blend, t in [0, 1]
Color shade(Color c, float k);                    // multiplies the colour channels
Color with_alpha(Color c, float a);

inline float clampf(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
inline float smoothstep(float e0, float e1, float x) {
    float t = clampf((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
// Pixel coverage of a shape from its signed distance (negative inside).
inline float coverage(float d) { return clampf(0.5f - d, 0.0f, 1.0f); }

struct Vec2 {
    float x = 0, y = 0;
};

// Signed distances in pixels.
float sd_round_rect(float px, float py, float x0, float y0, float x1, float y1, float r);
float sd_circle(float px, float py, float cx, float cy, float r);
float sd_polygon(float px, float py, const std::vector<Vec2>& pts);
float sd_star(float px, float py, float cx, float cy, float r_outer, float r_inner, int points,
              float turn = 0.0f);

class Canvas {
public:
    Canvas(int w, int h) : w_(w), h_(h), px_(size_t(w) * h, Color{0, 0, 0, 0}) {}
    int width() const { return w_; }
    int height() const { return h_; }

    // Draws a shape over what is there. `dist(x, y)` gives the signed distance at
    // a pixel centre and `paint(x, y)` its straight-alpha colour.
    template <class Dist, class Paint>
    void fill(Dist&& dist, Paint&& paint) {
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                float fx = x + 0.5f, fy = y + 0.5f;
                float cov = coverage(dist(fx, fy));
                if (cov <= 0.0f) continue;
                blend(x, y, paint(fx, fy), cov);
            }
        }
    }

    // Draws a colour function sampled n x n times per pixel, for pictures whose
    // detail (facets, emblems) has no single distance.
    template <class Shader>
    void shade_supersampled(int n, Shader&& shader) {
        for (int y = 0; y < h_; ++y) {
            for (int x = 0; x < w_; ++x) {
                Color acc{0, 0, 0, 0};
                for (int j = 0; j < n; ++j) {
                    for (int i = 0; i < n; ++i) {
                        Color c = shader(x + (i + 0.5f) / n, y + (j + 0.5f) / n);
                        acc.r += c.r * c.a;
                        acc.g += c.g * c.a;
                        acc.b += c.b * c.a;
                        acc.a += c.a;
                    }
                }
                float k = 1.0f / float(n * n);
                Color& d = px_[size_t(y) * w_ + x];
                float a = acc.a * k;
                d.r = acc.r * k + d.r * (1 - a);
                d.g = acc.g * k + d.g * (1 - a);
                d.b = acc.b * k + d.b * (1 - a);
                d.a = a + d.a * (1 - a);
            }
        }
    }

    void blend(int x, int y, Color c, float cov) {
        Color& d = px_[size_t(y) * w_ + x];
        float a = clampf(c.a * cov, 0.0f, 1.0f);
        d.r = c.r * a + d.r * (1 - a);
        d.g = c.g * a + d.g * (1 - a);
        d.b = c.b * a + d.b * (1 - a);
        d.a = a + d.a * (1 - a);
    }

    // Straight-alpha colour of a pixel (transparent outside).
    Color at(int x, int y) const;
    // Bilinear sample at a point in pixel units, premultiplied.
    Color sample_premul(float x, float y) const;
    // Premultiplied pixel access, for compositing pictures together.
    Color& premul(int x, int y) { return px_[size_t(y) * w_ + x]; }

    // Draws `src` stretched as a nine-patch with the given borders into the
    // rectangle (x, y, w, h) of this canvas.
    void draw_nine_patch(const Canvas& src, int l, int r, int t, int b, int x, int y, int w, int h);
    // Draws `src` scaled into the rectangle.
    void draw_scaled(const Canvas& src, int x, int y, int w, int h);

    std::vector<unsigned char> rgba8() const;
    bool save_png(const std::string& path) const;

private:
    int w_, h_;
    std::vector<Color> px_;  // premultiplied
};

}  // namespace pele
