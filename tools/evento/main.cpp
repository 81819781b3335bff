// Draws the pictures of the winter event's dressing:
//   evento <folder>   writes floco.png (a snowflake) and gorro.png (a hat)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>

#include "../pele/canvas.hpp"

namespace {

constexpr float PI = 3.14159265f;

// Distance to a segment, in pixels.
float segmento(float px, float py, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay;
    const float t = pele::clampf(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0f, 1.0f);
    return std::hypot(px - ax - vx * t, py - ay - vy * t);
}

// A six-armed snowflake, white with soft edges, each arm with two pairs of twigs.
pele::Canvas floco() {
    constexpr int L = 64;
    pele::Canvas c(L, L);
    const float m = L / 2.0f, braco = L * 0.44f, grossura = 2.2f;
    auto dist = [&](float x, float y) {
        float d = 1e9f;
        for (int i = 0; i < 6; ++i) {
            const float a = PI / 3 * float(i);
            const float dx = std::cos(a), dy = std::sin(a);
            d = std::min(d, segmento(x, y, m, m, m + dx * braco, m + dy * braco));
            for (float k : {0.45f, 0.7f}) {
                const float bx = m + dx * braco * k, by = m + dy * braco * k;
                const float ramo = braco * (0.85f - k) * 0.9f;
                for (float s : {-1.0f, 1.0f}) {
                    const float b = a + s * PI / 4;
                    d = std::min(d, segmento(x, y, bx, by, bx + std::cos(b) * ramo, by + std::sin(b) * ramo));
                }
            }
        }
        return std::min(d - grossura, pele::sd_circle(x, y, m, m, 4.0f));
    };
    c.fill(dist, [](float, float) { return pele::hex("#ffffff"); });
    return c;
}

// A red hat leaning to one side with a white brim and bobble.
pele::Canvas gorro() {
    constexpr int W = 132, H = 116;
    pele::Canvas c(W, H);
    const std::vector<pele::Vec2> corpo = {{18, 92},  {30, 48}, {56, 20}, {92, 14}, {112, 30},
                                           {100, 40}, {84, 36}, {80, 56}, {114, 92}};
    c.fill([&](float x, float y) { return pele::sd_polygon(x, y, corpo); },
           [](float x, float y) {
               const float k = pele::clampf((x + y) / 220.0f, 0.0f, 1.0f);
               return pele::mix(pele::hex("#e8323a"), pele::hex("#a3121c"), k);
           });
    c.fill([](float x, float y) { return pele::sd_round_rect(x, y, 10, 84, 122, 106, 11); },
           [](float, float y) { return pele::mix(pele::hex("#ffffff"), pele::hex("#dfe6ee"), (y - 84) / 22); });
    c.fill([](float x, float y) { return pele::sd_circle(x, y, 112, 36, 12); },
           [](float x, float y) { return pele::mix(pele::hex("#ffffff"), pele::hex("#dfe6ee"), (x + y - 136) / 24); });
    return c;
}

bool gravar(const pele::Canvas& c, const std::string& caminho) {
    std::error_code ec;
    // Written beside and renamed, so a stopped build never leaves half a picture.
    if (!c.save_png(caminho + ".tmp")) return false;
    std::filesystem::rename(caminho + ".tmp", caminho, ec);
    return !ec;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: evento <folder>\n");
        return 2;
    }
    const std::string pasta = argv[1];
    std::error_code ec;
    std::filesystem::create_directories(pasta, ec);
    if (!gravar(floco(), pasta + "/floco.png") || !gravar(gorro(), pasta + "/gorro.png")) {
        std::fprintf(stderr, "evento: could not write into %s\n", pasta.c_str());
        return 1;
    }
    return 0;
}
