/*
 * Converts between encoded pictures and the Image type: PNG and JPEG bytes or SVG text in, PNG
 * files out. The loaders wrap the caller's bytes in an SDL stream, decode to a surface and hand it
 * to from_surface(), which frees it and answers tightly packed RGBA pixels. SVG text is first
 * rewritten in a private copy, for its colours and its path data; decoded bitmaps instead get
 * bleed_edges() afterwards. Failures come back as nullopt or false.
 */
#include "engine/gfx/image.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cctype>
#include <cstring>

namespace eng {

namespace {

// The length of the number at the start of s (0 when none): sign, digits, one
// point, exponent, so "1.5.5" is 1.5 and then .5 as a path writes them.
size_t number_length(std::string_view s) {
    size_t i = 0;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    size_t digits = 0;
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i]))) ++i, ++digits;
    }
    // A lone sign or point is not a number; the caller then copies that character through.
    if (digits == 0) return 0;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        // The exponent counts only when a digit follows: "2e-3" has length 4, but "1em" has length
        // 1 and leaves the "e" unread.
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
        if (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
            while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
            i = j;
        }
    }
    return i;
}

// Path data with every token apart. Arcs may write their two one-digit flags
// run together with what follows ("a1.5 1.5 0 00-2.4-1.5"), which nanosvg
// reads as one number and so draws the rest of the path wrong.
std::string spaced_path(std::string_view d) {
    std::string out;
    out.reserve(d.size() + d.size() / 2);
    char command = 0;
    // Counts the numbers since the last command letter. It is taken modulo 7 below because one arc
    // letter may be followed by several arcs of seven numbers each.
    int arg = 0;
    for (size_t i = 0; i < d.size();) {
        const char c = d[i];
        if (std::isalpha(static_cast<unsigned char>(c)) && c != 'e' && c != 'E') {
            command = c;
            arg = 0;
            out += c;
            out += ' ';
            ++i;
        } else if (c == ' ' || c == ',' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
        } else if ((command == 'a' || command == 'A') && (arg % 7 == 3 || arg % 7 == 4) && (c == '0' || c == '1')) {
            // Numbers 3 and 4 of an arc are its flags, one character each. "a1.5 1.5 0 00-2.4-1.5"
            // thus becomes "a 1.5 1.5 0 0 0 -2.4 -1.5 ", where number_length() would have taken
            // "00" as one number.
            out += c;
            out += ' ';
            ++arg;
            ++i;
        } else if (size_t n = number_length(d.substr(i)); n > 0) {
            out.append(d.substr(i, n));
            out += ' ';
            ++arg;
            i += n;
        } else {
            out += c;  // not path data we know: left as it was
            ++i;
        }
    }
    return out;
}

void space_paths(std::string& svg) {
    for (size_t at = 0; (at = svg.find("d=", at)) != std::string::npos;) {
        const size_t open = at + 2;
        // Whitespace must come before the name, so the tail of a longer attribute such as id= is
        // not taken for path data.
        if (at == 0 || !std::isspace(static_cast<unsigned char>(svg[at - 1]))) {
            at = open;
            continue;
        }
        if (open >= svg.size() || (svg[open] != '"' && svg[open] != '\'')) {
            at = open;
            continue;
        }
        const size_t close = svg.find(svg[open], open + 1);
        // With no closing quote the rest of the text stays as it is.
        if (close == std::string::npos) return;
        const std::string spaced = spaced_path(std::string_view(svg).substr(open + 1, close - open - 1));
        svg.replace(open + 1, close - open - 1, spaced);
        // Continues after the closing quote, measured with the new length, as the replacement may
        // have moved it.
        at = open + 1 + spaced.size() + 1;
    }
}

// Takes ownership of the surface and frees it whether or not the conversion succeeds. Null, from a
// failed decode, gives nullopt.
std::optional<Image> from_surface(SDL_Surface* s) {
    if (!s) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return std::nullopt;
    Image img = Image::blank(rgba->w, rgba->h);
    SDL_LockSurface(rgba);
    // Copied row by row because a surface's pitch may be wider than its pixels.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img.at(0, y), static_cast<const uint8_t*>(rgba->pixels) + size_t(y) * rgba->pitch,
                    size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return img;
}

}  // namespace

Image Image::blank(int width, int height, PixelFormat format) {
    Image img;
    img.width = width > 0 ? width : 0;
    img.height = height > 0 ? height : 0;
    img.format = format;
    // Widening to size_t first keeps the product from overflowing int. The zero fill makes an
    // RGBA8 image fully transparent.
    img.pixels.assign(size_t(img.width) * img.height * img.channels(), 0);
    return img;
}

std::optional<Image> decode_image(std::string_view bytes) {
    // SDL takes the length as an int.
    if (bytes.empty() || bytes.size() > size_t(INT32_MAX)) return std::nullopt;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return std::nullopt;
    // Only the formats the game ships, so outside bytes never reach a less
    // travelled decoder.
    SDL_Surface* s = nullptr;
    // The format checks put the stream back where it was, so the loader reads from the start.
    if (IMG_isPNG(rw))
        s = IMG_LoadPNG_RW(rw);
    else if (IMG_isJPG(rw))
        s = IMG_LoadJPG_RW(rw);
    SDL_RWclose(rw);
    auto img = from_surface(s);
    if (img) bleed_edges(*img);
    return img;
}

std::optional<Image> rasterize_svg(std::string_view svg, int width, int height) {
    // nanosvg knows no "currentColor"; white lets the tint colour the icon.
    std::string text(svg);
    // 12 is the length of "currentColor".
    for (size_t at = 0; (at = text.find("currentColor", at)) != std::string::npos;) text.replace(at, 12, "#ffffff");
    space_paths(text);
    // The stream reads straight from the string, which must stay unchanged until the stream is
    // closed.
    SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
    if (!rw) return std::nullopt;
    SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, width > 0 ? width : 0, height > 0 ? height : 0);
    SDL_RWclose(rw);
    return from_surface(s);
}

bool save_png(const Image& image, const std::string& path) {
    if (image.empty()) return false;
    Image rgba = image;
    if (image.format == PixelFormat::R8) {
        rgba = Image::blank(image.width, image.height);
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            uint8_t v = image.pixels[i];
            // Single-channel images are saved as opaque grey.
            rgba.pixels[i * 4 + 0] = rgba.pixels[i * 4 + 1] = rgba.pixels[i * 4 + 2] = v;
            rgba.pixels[i * 4 + 3] = 255;
        }
    }
    // The surface borrows these pixels, so rgba must outlive it; freeing the surface leaves them
    // alone.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(rgba.pixels.data(), rgba.width, rgba.height, 32, rgba.width * 4,
                                                        SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// Gives fully transparent pixels the average colour of their visible neighbours and leaves their
// alpha at 0. Filtering at an outline would otherwise mix in whatever colour the hidden pixels
// hold. Only pixels touching a visible one change, diagonals included.
void bleed_edges(Image& image) {
    if (image.format != PixelFormat::RGBA8 || image.empty()) return;
    const int w = image.width, h = image.height;
    std::vector<uint8_t> src = image.pixels;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = image.at(x, y);
            if (p[3] != 0) continue;
            int sum[3] = {0, 0, 0}, n = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    int nx = x + dx, ny = y + dy;
                    if ((dx | dy) == 0 || nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const uint8_t* q = src.data() + (size_t(ny) * w + nx) * 4;
                    if (q[3] == 0) continue;
                    for (int c = 0; c < 3; ++c) sum[c] += q[c];
                    ++n;
                }
            }
            // Integer average: reds of 200 and 101 give 301 / 2 = 150. With no visible neighbour
            // the pixel keeps its colour.
            if (n > 0)
                for (int c = 0; c < 3; ++c) p[c] = uint8_t(sum[c] / n);
        }
    }
}

}  // namespace eng
