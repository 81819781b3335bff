/*
 * Loads fonts with FreeType, shapes and wraps UTF-8 text with HarfBuzz, and draws glyphs into a
 * shared atlas on demand. A font is an ordered list of files, and each run of characters goes to
 * the first file able to show it. Layout works in font units scaled to the requested size and
 * touches no pixels: it gives glyph numbers, file indices and positions. A glyph number and file
 * index from a layout are then what the glyph lookup needs, with a quantised size and outline, to
 * find or draw the picture. Layouts share scratch buffers, and a full atlas is emptied as a whole,
 * which ends every glyph picture given out before.
 */
#include "engine/gfx/fonts.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_MULTIPLE_MASTERS_H
#include FT_STROKER_H
#include <hb-ft.h>
#include <hb.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

#include "base/arquivos.hpp"
#include "base/log.hpp"
#include "engine/gfx/glyph_atlas.hpp"
#include "engine/gfx/unicode.hpp"
#include "engine/gfx/frame_probe.hpp"

namespace eng {

namespace {

// One file of a font, opened at the font's weight.
struct FaceFile {
    // Must stay at one address while ft is open, which is why faces are held by unique_ptr and can
    // follow their FontEntry when the vector grows.
    std::string bytes;  // FreeType reads the file in place
    FT_Face ft = nullptr;
    hb_font_t* hb = nullptr;
    int upem = 1000;

    FaceFile() = default;
    FaceFile(const FaceFile&) = delete;
    FaceFile& operator=(const FaceFile&) = delete;
    ~FaceFile() {
        // The HarfBuzz font goes first, as its face holds a reference to ft. The bytes are a
        // member, so they are freed only after this body has run and nothing reads them any more.
        if (hb) hb_font_destroy(hb);
        if (ft) FT_Done_Face(ft);
    }
    bool has(char32_t cp) const { return FT_Get_Char_Index(ft, FT_ULong(cp)) != 0; }
};

// A loaded font. The files that failed to open are left out, so a face index counts opened files,
// not the names in the description. If the first of two names is missing, the second becomes face
// 0 and supplies the metrics.
struct FontEntry {
    std::vector<std::unique_ptr<FaceFile>> faces;
    float ascent = 0, descent = 0, line_gap = 0;  // in font units of the first file
    int upem = 1000;
};

// A glyph of a shaped run, in units; pen is from the start of the run.
struct Shaped {
    // cp is the index in the decoded text of the first character of the glyph's cluster, not a
    // character code. Glyphs of one cluster, such as a letter and its mark, share it.
    uint32_t glyph, cp;
    uint16_t face;
    float pen, advance, dx, dy;
};

bool is_space(char32_t c) { return c == ' ' || c == '\t' || c == 0x3000 || c == 0x200B; }
bool is_break_after(char32_t c) { return is_space(c) || c == '-' || c == 0x2013 || c == 0x2014; }

// Sets the weight axis of a variable font; a static font or a weight of 0 or less changes nothing.
// Both libraries must get the same value: HarfBuzz supplies the advances and FreeType the
// outlines, so otherwise the spacing would not suit the drawn shapes. Axis values are 16.16 fixed
// point: on an axis from 100 to 900, 950 is clamped to 900 and stored as 900 * 65536 = 58982400.
// The other axes get their defaults, since FreeType takes the coordinates of all axes together.
void set_weight(FT_Face ft, hb_font_t* hb, float weight) {
    if (weight <= 0 || !FT_HAS_MULTIPLE_MASTERS(ft)) return;
    FT_MM_Var* mm = nullptr;
    if (FT_Get_MM_Var(ft, &mm) != 0) return;
    std::vector<FT_Fixed> coords(mm->num_axis);
    bool found = false;
    float w = weight;
    for (FT_UInt i = 0; i < mm->num_axis; ++i) {
        const FT_Var_Axis& a = mm->axis[i];
        coords[i] = a.def;
        if (a.tag == FT_MAKE_TAG('w', 'g', 'h', 't')) {
            w = std::clamp(weight, float(a.minimum) / 65536.0f, float(a.maximum) / 65536.0f);
            coords[i] = FT_Fixed(std::lround(w * 65536.0f));
            found = true;
        }
    }
    if (found) {
        FT_Set_Var_Design_Coordinates(ft, mm->num_axis, coords.data());
        hb_variation_t v{HB_TAG('w', 'g', 'h', 't'), w};
        hb_font_set_variations(hb, &v, 1);
    }
    FT_Done_MM_Var(ft->glyph->library, mm);
}

// Pages of 1024 x 1024 coverage, 1 MiB each.
constexpr size_t kMaxAtlasPages = 8;

// Packs 12 bits of font, 4 of face and 16 each of glyph, size and outline. Higher bits are cut
// off, so keys are distinct only within those ranges: font ids below 4096 and faces below 16.
uint64_t glyph_key(uint32_t font, int face, uint32_t glyph, int size_q, int outline_q) {
    return (uint64_t(font & 0xFFF) << 52) | (uint64_t(face & 0xF) << 48) | (uint64_t(glyph & 0xFFFF) << 32) |
           (uint64_t(size_q & 0xFFFF) << 16) | uint64_t(outline_q & 0xFFFF);
}

}  // namespace

struct Fonts::Impl {
    // Held by reference: it has to outlive this object, as each load asks it for its generation.
    const base::Fonte& files;
    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    hb_buffer_t* buffer = nullptr;
    // Only ever appended to; a Font id is the index here plus one, so ids stay good for as long as
    // the Fonts object lives.
    std::vector<FontEntry> fonts;
    // Failed descriptions are stored too, with id 0. The order of the files is part of the key.
    std::map<std::pair<std::vector<std::string>, float>, uint32_t> by_desc;
    GlyphAtlas atlas;
    std::unordered_map<uint64_t, GlyphImage> glyphs;
    // Goes up each time the atlas is emptied, not when font files change.
    uint64_t generation = 1;
    uint64_t files_generation = 0;  // of the files the fonts were read from
    std::set<std::string> warned;
    // Scratch space of layout, kept to avoid allocating per call.
    std::u32string cps;
    std::vector<uint32_t> offsets;
    std::vector<Shaped> shaped;

    Impl(Device& device, const base::Fonte& f)
        : files(f), atlas(device, kMaxAtlasPages), files_generation(f.geracao()) {
        FT_Init_FreeType(&library);
        if (library) FT_Stroker_New(library, &stroker);
        buffer = hb_buffer_create();
    }
    ~Impl() {
        glyphs.clear();
        atlas.clear();
        // The faces must be closed before the library: FT_Done_FreeType destroys the faces still
        // open, and the FaceFile destructors would then release them a second time.
        fonts.clear();
        hb_buffer_destroy(buffer);
        if (stroker) FT_Stroker_Done(stroker);
        if (library) FT_Done_FreeType(library);
    }

    // Null for id 0 and for ids never given out. The pointer goes into the vector, so it holds
    // only until a load adds another font.
    const FontEntry* entry(Font f) const {
        return f.id > 0 && f.id <= fonts.size() && !fonts[f.id - 1].faces.empty() ? &fonts[f.id - 1] : nullptr;
    }

    void warn_once(const std::string& what) {
        if (warned.insert(what).second) base::aviso("gfx", what);
    }

    std::unique_ptr<FaceFile> open(const std::string& path, float weight) {
        auto bytes = files.ler(path);
        if (!bytes) {
            warn_once("font file missing: " + path);
            return nullptr;
        }
        auto face = std::make_unique<FaceFile>();
        face->bytes = std::move(*bytes);
        if (!library || FT_New_Memory_Face(library, reinterpret_cast<const FT_Byte*>(face->bytes.data()),
                                           FT_Long(face->bytes.size()), 0, &face->ft) != 0) {
            // Keeps the destructor from closing a face that was never opened.
            face->ft = nullptr;
            warn_once("font file unreadable: " + path);
            return nullptr;
        }
        if (!FT_IS_SCALABLE(face->ft)) {
            warn_once("font file has no outlines: " + path);
            return nullptr;
        }
        // At least 1, as sizes are divided by it.
        face->upem = std::max<int>(face->ft->units_per_EM, 1);
        hb_face_t* hf = hb_ft_face_create_referenced(face->ft);
        face->hb = hb_font_create(hf);
        hb_face_destroy(hf);
        // With the scale equal to the em, HarfBuzz gives positions in font units, independent of
        // the text size.
        hb_font_set_scale(face->hb, face->upem, face->upem);
        set_weight(face->ft, face->hb, weight);
        return face;
    }

    // Which file draws a character: the current one when it can, else the
    // first that has it.
    int pick_face(const FontEntry& e, char32_t cp, int current) const {
        // Staying with the current file keeps runs long: after a character from the second file, a
        // digit that both files have stays in the second. A character that no file has also stays
        // in the run, or goes to face 0 when there is none, and shows as that file's missing
        // glyph.
        if (current >= 0 && e.faces[size_t(current)]->has(cp)) return current;
        for (size_t i = 0; i < e.faces.size(); ++i)
            if (e.faces[i]->has(cp)) return int(i);
        return current >= 0 ? current : 0;
    }

    // Shapes characters [from, to) of cps, the rest being context, in runs
    // of one file each; k turns font units into interface units.
    void shape(const FontEntry& e, const std::u32string& cps, size_t from, size_t to, float k,
               std::vector<Shaped>& out) {
        out.clear();
        float pen = 0;
        for (size_t i = from; i < to;) {
            const int face = pick_face(e, cps[i], -1);
            size_t j = i + 1;
            while (j < to && pick_face(e, cps[j], face) == face) ++j;
            hb_buffer_clear_contents(buffer);
            // The whole text is passed with a range in it, so HarfBuzz sees the neighbouring
            // characters and numbers clusters from the start of cps. That lets callers use
            // Shaped::cp as an index straight away.
            hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(cps.data()), int(cps.size()), unsigned(i),
                                int(j - i));
            // Set before the guess, which fills in only what is still unset: script and language.
            hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
            hb_buffer_guess_segment_properties(buffer);
            hb_shape(e.faces[size_t(face)]->hb, buffer, nullptr, 0);
            unsigned count = 0;
            const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(buffer, &count);
            const hb_glyph_position_t* pos = hb_buffer_get_glyph_positions(buffer, &count);
            for (unsigned g = 0; g < count; ++g) {
                const float adv = float(pos[g].x_advance) * k;
                out.push_back({info[g].codepoint, info[g].cluster, uint16_t(face), pen, adv,
                               float(pos[g].x_offset) * k, float(pos[g].y_offset) * k});
                pen += adv;
            }
            i = j;
        }
    }
};

Fonts::Fonts(Device& device, const base::Fonte& files)
    : device_(device), impl_(std::make_unique<Impl>(device, files)) {}

Fonts::~Fonts() = default;

Font Fonts::load(const FontDesc& desc) {
    const StartupPart timed("fonts");
    // A pack mounted over the files: read the fonts again; the ones already
    // handed out keep their faces.
    if (impl_->files.geracao() != impl_->files_generation) {
        // Forgetting the descriptions makes the next load of each read its files again under a new
        // id, and clearing the warnings lets a file still missing be reported once more.
        impl_->files_generation = impl_->files.geracao();
        impl_->by_desc.clear();
        impl_->warned.clear();
    }
    auto key = std::make_pair(desc.files, desc.weight);
    // Also answers for a font that failed before, with an invalid handle, so its files are not
    // tried again until the generation changes.
    if (auto it = impl_->by_desc.find(key); it != impl_->by_desc.end()) return Font{it->second};
    FontEntry e;
    for (const std::string& path : desc.files)
        if (auto f = impl_->open(path, desc.weight)) e.faces.push_back(std::move(f));
    Font font{};
    if (!e.faces.empty()) {
        hb_font_extents_t ext{};
        hb_font_get_h_extents(e.faces[0]->hb, &ext);
        e.upem = e.faces[0]->upem;
        e.ascent = float(ext.ascender);
        // HarfBuzz gives the descender as a negative number below the baseline; here it is a
        // positive distance.
        e.descent = float(-ext.descender);
        e.line_gap = float(ext.line_gap);
        impl_->fonts.push_back(std::move(e));
        font.id = uint32_t(impl_->fonts.size());
    }
    impl_->by_desc.emplace(std::move(key), font.id);
    return font;
}

bool Fonts::is_valid(Font font) const { return impl_->entry(font) != nullptr; }

FontMetrics Fonts::metrics(Font font, float size) const {
    const FontEntry* e = impl_->entry(font);
    if (!e) return {};
    float k = size / float(e->upem);
    // With an em of 1000, ascent 800, descent 200 and gap 100, size 20 makes k 0.02 and gives 16,
    // 4 and a line height of 22.
    return {e->ascent * k, e->descent * k, (e->ascent + e->descent + e->line_gap) * k};
}

TextLayout Fonts::layout(Font font, std::string_view text, const TextOptions& opt) {
    TextLayout out;
    out.fonts = this;
    out.font = font;
    out.font_size = opt.size;
    out.text = std::string(text);
    const FontEntry* e = impl_->entry(font);
    if (!e || opt.size <= 0) return out;
    const FontMetrics m = metrics(font, opt.size);
    const float k = opt.size / float(e->upem);

    std::u32string& cps = impl_->cps;
    std::vector<uint32_t>& offsets = impl_->offsets;
    decode_utf8(text, cps, offsets);
    const size_t n = cps.size();
    // The index n, one past the last character, maps to the end of the text, so a line's end can
    // be asked for like any position.
    auto byte_at = [&](size_t i) { return i < n ? offsets[i] : uint32_t(text.size()); };

    // Each cluster's advance is given to its first character, so lines
    // break between clusters and widths add up per character.
    std::vector<Shaped>& shaped = impl_->shaped;
    std::vector<float> advance(n + 1, 0.0f);
    // 1 where a cluster begins. In an "fi" ligature the f has 1 and the whole advance, the i has 0
    // for both.
    std::vector<uint8_t> starts(n + 1, 0);
    std::vector<float> pen_at(n + 1, 0.0f);  // pen before each character, from its paragraph's start

    // Adds the line [from, to) without its trailing spaces. With reuse, shaped must still hold
    // exactly this paragraph; trimming a space forces a new shaping, which overwrites it.
    auto emit_line = [&](size_t from, size_t to, bool reuse) {
        size_t vis = to;
        while (vis > from && is_space(cps[vis - 1])) --vis;
        TextLine line;
        line.begin = byte_at(from);
        line.end = byte_at(vis);
        line.baseline = m.ascent + float(out.lines.size()) * (m.line_height + opt.line_spacing);
        line.first_glyph = uint32_t(out.glyphs.size());
        // A line of a wrapped paragraph is shaped again on its own, so no
        // kerning reaches across the break and its width is what it shows.
        if (!reuse || vis != to) impl_->shape(*e, cps, from, vis, k, shaped);
        float width = 0;
        for (const Shaped& s : shaped) {
            if (s.cp >= vis) continue;
            // HarfBuzz offsets point up and layout y points down, hence the minus.
            out.glyphs.push_back({s.glyph, byte_at(s.cp), s.face, s.pen + s.dx, line.baseline - s.dy});
            width = std::max(width, s.pen + s.advance);
        }
        line.width = width;
        line.glyph_count = uint32_t(out.glyphs.size()) - line.first_glyph;
        out.lines.push_back(line);
    };

    size_t p0 = 0;
    // Runs once per paragraph, and at least once: empty text gives one empty line, and "a\n" gives
    // two lines. The height below relies on there being a line.
    while (true) {
        size_t p1 = p0;
        while (p1 < n && cps[p1] != '\n') ++p1;
        const size_t end = (p1 > p0 && cps[p1 - 1] == '\r') ? p1 - 1 : p1;

        impl_->shape(*e, cps, p0, end, k, shaped);
        for (const Shaped& s : shaped) {
            advance[s.cp] += s.advance;
            starts[s.cp] = 1;
        }
        float x = 0;
        for (size_t i = p0; i < end; ++i) {
            pen_at[i] = x;
            x += advance[i];
        }
        // The wrap test reads the pen after the last character, so the paragraph's end needs a
        // value as well.
        pen_at[end] = x;

        size_t start = p0;
        bool wrapped = false;
        if (opt.max_width > 0) {
            size_t i = start;
            size_t last_break = start;  // where the next line may start; start for none yet
            while (i < end) {
                if (i > start && is_break_after(cps[i - 1]) && !is_space(cps[i])) last_break = i;
                // Spaces never cause a wrap; they hang past the edge and are trimmed. The first
                // character of a line never does either, so each line takes something and the loop
                // moves on. With "ab cd", 10 units a character and a width of 35, the c would end
                // at 40: the cut is at index 3 and the lines are "ab" and "cd".
                if (!is_space(cps[i]) && i > start && pen_at[i + 1] - pen_at[start] > opt.max_width) {
                    size_t cut = last_break > start ? last_break : i;
                    // Never split a cluster (a letter and its marks); a
                    // cluster wider than the line gets a line of its own.
                    while (cut > start && !starts[cut]) --cut;
                    if (cut == start) {
                        cut = start + 1;
                        while (cut < end && !starts[cut]) ++cut;
                    }
                    emit_line(start, cut, false);
                    wrapped = true;
                    // The character at the cut is looked at again as the first of its line. The
                    // pens still count from the paragraph's start, which is why the test subtracts
                    // pen_at[start].
                    start = i = last_break = cut;
                    continue;
                }
                ++i;
            }
        }
        emit_line(start, end, !wrapped);
        if (p1 >= n) break;
        p0 = p1 + 1;
    }

    float width = 0;
    for (const TextLine& l : out.lines) width = std::max(width, l.width);
    // Lines are aligned within the wrap width or, without one, within the widest line. A centred
    // line of 60 in a box of 100 moves by 20.
    const float box = opt.max_width > 0 ? opt.max_width : width;
    if (opt.align != TextAlign::Left) {
        for (TextLine& l : out.lines) {
            float shift = (box - l.width) * (opt.align == TextAlign::Center ? 0.5f : 1.0f);
            for (uint32_t g = 0; g < l.glyph_count; ++g) out.glyphs[l.first_glyph + g].x += shift;
        }
    }
    // The line gap and spacing count only between lines, not after the last.
    out.size = {opt.align == TextAlign::Left ? width : box,
                m.ascent + m.descent + float(out.lines.size() - 1) * (m.line_height + opt.line_spacing)};
    return out;
}

float Fonts::measure(Font font, std::string_view text, float size) {
    return layout(font, text, {.size = size}).size.x;
}

// Finds a glyph's picture or draws it now. The pointer stays good as the map grows, but a later
// call that empties the atlas ends it; a change in generation() tells that this happened. Null
// means a bad font, face or size, while a glyph without a picture, such as a space, gives an entry
// with nothing filled in.
const GlyphImage* Fonts::glyph(Font font, int face, uint32_t glyph, int size_q, int outline_q) {
    const FontEntry* e = impl_->entry(font);
    if (!e || face < 0 || size_t(face) >= e->faces.size() || size_q <= 0) return nullptr;
    const uint64_t key = glyph_key(font.id, face, glyph, size_q, outline_q);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return &it->second;

    GlyphImage out;
    FT_Face ft = e->faces[size_t(face)]->ft;
    // FreeType counts 64ths of a pixel here, since a point is a pixel at 72 dpi, so size_q is in
    // quarter pixels: 64 becomes 1024, which is 16 pixels.
    FT_Set_Char_Size(ft, 0, FT_F26Dot6(size_q) * 16, 72, 72);
    FT_Glyph g = nullptr;
    if (FT_Load_Glyph(ft, glyph, FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_LIGHT) == 0 && FT_Get_Glyph(ft->glyph, &g) == 0) {
        bool ok = true;
        if (outline_q > 0 && impl_->stroker) {
            // The radius is in 64ths too, so one step of outline_q is an eighth of a pixel: 16
            // gives 128, a border 2 pixels out.
            FT_Stroker_Set(impl_->stroker, FT_Fixed(outline_q) * 8, FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND,
                           0);
            // The last argument frees the old glyph and puts the new one in g, here and in the
            // bitmap step, so the single release at the end is right on every path.
            ok = FT_Glyph_StrokeBorder(&g, impl_->stroker, 0, 1) == 0;
        }
        if (ok && FT_Glyph_To_Bitmap(&g, FT_RENDER_MODE_NORMAL, nullptr, 1) == 0) {
            auto* bg = reinterpret_cast<FT_BitmapGlyph>(g);
            const FT_Bitmap& bm = bg->bitmap;
            const int w = int(bm.width), h = int(bm.rows);
            GlyphAtlas::Slot slot;
            if (w > 0 && h > 0 && bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
                bool placed = impl_->atlas.allocate(w + 2, h + 2, slot);
                // Emptying helps only a glyph that fits on a page; for a larger one it would throw
                // away the others for nothing.
                if (!placed && w + 2 <= GlyphAtlas::kPageSize && h + 2 <= GlyphAtlas::kPageSize) {
                    // Full: start again; the glyphs in use come back as they are drawn.
                    impl_->warn_once("glyph atlas full: emptied");
                    impl_->atlas.clear();
                    // The pictures point at places in the atlas, so the two must be emptied
                    // together.
                    impl_->glyphs.clear();
                    ++impl_->generation;
                    placed = impl_->atlas.allocate(w + 2, h + 2, slot);
                }
                if (!placed) {
                    impl_->warn_once("glyph too large for the atlas");
                } else {
                    const unsigned char* rows = bm.buffer;
                    int pitch = bm.pitch;
                    // With a negative pitch the bottom row comes first in memory, so the top row
                    // is the last one and the pitch steps back from it.
                    if (pitch < 0) rows += size_t(-pitch) * (h - 1);
                    impl_->atlas.write({slot.page, slot.x + 1, slot.y + 1}, w, h, rows, pitch);
                    const float s = 1.0f / GlyphAtlas::kPageSize;
                    out.page = slot.page;
                    out.width = w + 2;
                    out.height = h + 2;
                    out.u0 = float(slot.x) * s;
                    out.v0 = float(slot.y) * s;
                    out.u1 = float(slot.x + w + 2) * s;
                    out.v1 = float(slot.y + h + 2) * s;
                    // The picture includes the one-texel border, so its corner moves out by one
                    // each way: a bitmap 10 wide at left 2 becomes 12 wide at left 1, and the
                    // glyph itself stays in place.
                    out.left = bg->left - 1;
                    out.top = bg->top + 1;
                }
            }
        }
    }
    if (g) FT_Done_Glyph(g);
    // Failures are stored as well, so a glyph that cannot be drawn is not tried again until the
    // atlas is emptied.
    return &impl_->glyphs.emplace(key, out).first->second;
}

size_t Fonts::atlas_pages() const { return impl_->atlas.pages(); }

uint64_t Fonts::generation() const { return impl_->generation; }

}  // namespace eng
