/*
 * Splits a surface shader's source into its uniforms, varyings, render state, the two stage bodies
 * and the code both stages share, and caches the results by path. parse() blanks the comments,
 * then walks the text one top-level item at a time and stops at the first item that fails. Each
 * kept piece of code carries its line in the source, which works because blanking never removes a
 * newline. Failure is held in the shader's error text rather than thrown, so SurfaceShaders::get
 * returns an object in every case and callers look at ok().
 */
#include "engine/gfx/surface_shader.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <regex>

#include "base/arquivos.hpp"
#include "base/log.hpp"
#include "engine/gfx/mesh_3d.hpp"

namespace eng {

namespace {

// The cast matters: std::isalnum is undefined for a negative char, which bytes outside ASCII can
// be.
bool is_word(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// Comments become spaces, keeping every newline, so lines still count.
std::string blank_comments(std::string_view in) {
    std::string out(in);
    for (size_t i = 0; i + 1 < out.size(); ++i) {
        if (out[i] == '/' && out[i + 1] == '/') {
            while (i < out.size() && out[i] != '\n') out[i++] = ' ';
        } else if (out[i] == '/' && out[i + 1] == '*') {
            out[i] = out[i + 1] = ' ';
            i += 2;
            while (i < out.size() && !(out[i] == '*' && i + 1 < out.size() && out[i + 1] == '/')) {
                if (out[i] != '\n') out[i] = ' ';
                ++i;
            }
            if (i < out.size()) out[i] = ' ';
            if (i + 1 < out.size()) out[i + 1] = ' ';
        }
    }
    return out;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Matches only a whole word: "uniform vec4 c" starts with "uniform", "uniforms" does not.
bool starts_with_word(std::string_view s, std::string_view word) {
    return s.size() >= word.size() && s.substr(0, word.size()) == word && (s.size() == word.size() || !is_word(s[word.size()]));
}

bool contains_word(std::string_view s, std::string_view word) {
    for (size_t at = s.find(word); at != std::string_view::npos; at = s.find(word, at + 1)) {
        const bool left = at == 0 || !is_word(s[at - 1]);
        const bool right = at + word.size() >= s.size() || !is_word(s[at + word.size()]);
        if (left && right) return true;
    }
    return false;
}

// Cuts at separators outside parentheses and trims each part. Empty parts are kept, so an empty
// input gives one empty part and "a," gives two. The parts are views into the caller's text and
// must not outlive it.
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    int depth = 0;
    // Runs one step past the end so that the last part is pushed too.
    for (size_t i = 0; i <= s.size(); ++i) {
        if (i < s.size() && (s[i] == '(')) ++depth;
        if (i < s.size() && (s[i] == ')')) --depth;
        if (i == s.size() || (s[i] == sep && depth == 0)) {
            parts.push_back(trim(s.substr(start, i - start)));
            start = i + 1;
        }
    }
    return parts;
}

bool parse_number(std::string_view s, float& out) {
    s = trim(s);
    if (s.empty()) return false;
    // A copy, because std::strtof needs a terminated string and the view has none.
    std::string text(s);
    if (text.back() == 'f' || text.back() == 'F') text.pop_back();
    char* end = nullptr;
    out = std::strtof(text.c_str(), &end);
    // The whole text must be consumed: "0.5f" loses its suffix and passes, "0.5x" leaves the x and
    // fails, and a lone "f" becomes empty and fails.
    return end && *end == '\0' && end != text.c_str();
}

// A literal default: a number, true or false, or vecN(...) of numbers.
bool parse_default(SurfaceShader::Type type, std::string_view text, ParamValue& out) {
    using T = SurfaceShader::Type;
    text = trim(text);
    float f = 0;
    switch (type) {
        case T::Float:
            if (!parse_number(text, f)) return false;
            out = f;
            return true;
        case T::Int:
            // Integers are read as floats and must have no fraction, so "2.0" is taken as 2 and
            // "2.5" is refused.
            if (!parse_number(text, f) || f != std::floor(f)) return false;
            out = int(f);
            return true;
        case T::Bool:
            if (text != "true" && text != "false") return false;
            out = text == "true";
            return true;
        // A texture has no literal form, so any default on a sampler makes its declaration fail.
        case T::Sampler2D: return false;
        default: break;
    }
    const int n = type == T::Vec2 ? 2 : type == T::Vec3 ? 3 : 4;
    const std::string ctor = "vec" + std::to_string(n);
    if (!starts_with_word(text, ctor)) return false;
    std::string_view rest = trim(text.substr(ctor.size()));
    if (rest.size() < 2 || rest.front() != '(' || rest.back() != ')') return false;
    auto parts = split(rest.substr(1, rest.size() - 2), ',');
    float v[4] = {0, 0, 0, 0};
    // One number fills every component, as in GLSL: vec3(0.5) gives 0.5, 0.5, 0.5. Otherwise the
    // count must match exactly, so vec3(1.0, 2.0) is refused.
    if (parts.size() == 1) {
        if (!parse_number(parts[0], v[0])) return false;
        v[1] = v[2] = v[3] = v[0];
    } else if (int(parts.size()) == n) {
        for (int i = 0; i < n; ++i)
            if (!parse_number(parts[size_t(i)], v[i])) return false;
    } else {
        return false;
    }
    if (n == 2) out = Vec2{v[0], v[1]};
    else if (n == 3) out = Vec3{v[0], v[1], v[2]};
    else out = Vec4{v[0], v[1], v[2], v[3]};
    return true;
}

int line_at(const std::string& s, size_t pos) { return 1 + int(std::count(s.begin(), s.begin() + long(pos), '\n')); }

}  // namespace

SurfaceShader::SurfaceShader() : id_(next_resource_id()) {}

std::shared_ptr<SurfaceShader> SurfaceShader::missing(std::string name) {
    std::shared_ptr<SurfaceShader> s(new SurfaceShader());
    s->name_ = std::move(name);
    // Any error text makes ok() false; this one has no line number, as there is no source to point
    // into.
    s->error_ = "missing";
    return s;
}

// Keeps only the first error, so later calls on the same item cannot hide the cause. It returns
// false in every case.
bool SurfaceShader::fail(int line, std::string message) {
    if (error_.empty()) error_ = "line " + std::to_string(line) + ": " + std::move(message);
    return false;
}

const SurfaceShader::Uniform* SurfaceShader::uniform(ParamId id) const {
    for (const Uniform& u : uniforms_)
        if (u.id == id) return &u;
    return nullptr;
}

// Takes one declaration without its semicolon. A false return carries no reason; parse() adds the
// line and the text. The uniform is appended only after every check has passed, so a refused one
// leaves the list unchanged.
bool SurfaceShader::parse_uniform(std::string_view decl) {
    // uniform TYPE NAME [: hint, ...] [= default]
    std::string_view def;
    // The default is cut off first, then the hints. "uniform vec4 cor : color = vec4(1.0)" gives
    // the default "vec4(1.0)", then the hint "color", and leaves "uniform vec4 cor" for the
    // pattern below.
    if (size_t eq = decl.find('='); eq != std::string_view::npos) {
        def = trim(decl.substr(eq + 1));
        decl = trim(decl.substr(0, eq));
    }
    std::string_view hints;
    if (size_t colon = decl.find(':'); colon != std::string_view::npos) {
        hints = trim(decl.substr(colon + 1));
        decl = trim(decl.substr(0, colon));
    }
    // Anchored at both ends, so anything left over is refused; "float a[4]" fails here because
    // brackets are not word characters.
    static const std::regex kDecl(R"(^uniform\s+(?:(?:highp|mediump|lowp)\s+)?(\w+)\s+(\w+)$)");
    std::match_results<std::string_view::const_iterator> m;
    if (!std::regex_match(decl.begin(), decl.end(), m, kDecl)) return false;
    Uniform u;
    u.name = m[2].str();
    const std::string type = m[1].str();
    static const std::pair<const char*, Type> kTypes[] = {{"float", Type::Float}, {"int", Type::Int},
                                                          {"bool", Type::Bool},   {"vec2", Type::Vec2},
                                                          {"vec3", Type::Vec3},   {"vec4", Type::Vec4},
                                                          {"sampler2D", Type::Sampler2D}};
    auto t = std::find_if(std::begin(kTypes), std::end(kTypes), [&](const auto& p) { return type == p.first; });
    if (t == std::end(kTypes)) return false;
    u.type = t->second;
    if (!hints.empty()) {
        // The one hint known is color, and only on a vec3 or vec4; any other hint refuses the
        // whole declaration.
        for (std::string_view h : split(hints, ',')) {
            if (h == "color" && (u.type == Type::Vec3 || u.type == Type::Vec4)) u.color = true;
            else return false;
        }
    }
    // Sets the variant to the kind that matches the type, so a uniform without a default still
    // holds a zero of its own type and not the variant's initial float.
    switch (u.type) {
        case Type::Float: u.value = 0.0f; break;
        case Type::Int: u.value = 0; break;
        case Type::Bool: u.value = false; break;
        case Type::Vec2: u.value = Vec2{}; break;
        case Type::Vec3: u.value = Vec3{}; break;
        case Type::Vec4: u.value = Vec4{}; break;
        case Type::Sampler2D: u.value = TextureRef{}; break;
    }
    if (!def.empty() && !parse_default(u.type, def, u.value)) return false;
    // A second uniform of the same name is an error, so an id finds at most one entry.
    if (uniform(param_id(u.name))) return false;
    u.id = param_id(u.name);
    uniforms_.push_back(std::move(u));
    return true;
}

std::shared_ptr<SurfaceShader> SurfaceShader::parse(std::string_view source, std::string name) {
    std::shared_ptr<SurfaceShader> s(new SurfaceShader());
    s->name_ = std::move(name);
    const std::string src = blank_comments(source);
    const size_t n = src.size();
    // Remembers that a blend mode was named, so the ALPHA rule at the end does not replace it.
    bool blend_given = false;
    size_t i = 0;
    while (i < n && s->ok()) {
        while (i < n && std::isspace(static_cast<unsigned char>(src[i]))) ++i;
        if (i >= n) break;
        const size_t start = i;
        const int line = line_at(src, start);
        // Handled before the search for ';' or '{', since such a line ends at its newline and
        // would otherwise swallow the item after it.
        if (src[i] == '#') {
            // A preprocessor line stands alone, in both stages.
            const size_t end = std::min(src.find('\n', i), n);
            s->shared_.push_back({line, src.substr(i, end - i)});
            i = end;
            continue;
        }
        // The item runs to its ';' or through its braces, whichever comes first.
        size_t semi = src.find(';', i), brace = src.find('{', i);
        if (semi == std::string::npos && brace == std::string::npos) {
            s->fail(line, "unexpected end: " + std::string(trim(std::string_view(src).substr(i))));
            break;
        }
        // A ';' before any '{' means a plain declaration; a '{' first means a function or a
        // struct.
        if (brace == std::string::npos || (semi != std::string::npos && semi < brace)) {
            std::string_view item = trim(std::string_view(src).substr(start, semi - start));
            i = semi + 1;
            if (starts_with_word(item, "render_mode")) {
                // 11 is the length of "render_mode". Modes apply from left to right, so of two
                // that set the same state the last one wins.
                for (std::string_view mode : split(item.substr(11), ',')) {
                    RenderState& st = s->state_;
                    if (mode == "unshaded") st.unshaded = true;
                    else if (mode == "blend_mix") st.blend = BlendMode::Alpha, blend_given = true;
                    else if (mode == "blend_add") st.blend = BlendMode::Additive, blend_given = true;
                    else if (mode == "cull_back") st.cull = CullMode::Back;
                    else if (mode == "cull_front") st.cull = CullMode::Front;
                    else if (mode == "cull_disabled") st.cull = CullMode::None;
                    else if (mode == "depth_draw_never") st.depth_write = false;
                    else if (mode == "depth_test_disabled") st.depth_test = false;
                    else if (mode == "billboard") st.billboard = BillboardMode::On;
                    else if (mode == "billboard_y") st.billboard = BillboardMode::FixedY;
                    else if (mode == "shadow_discard") s->shadow_discard_ = true;
                    else s->fail(line, "unknown render mode: " + std::string(mode));
                }
            } else if (starts_with_word(item, "uniform")) {
                if (!s->parse_uniform(item)) s->fail(line, "bad uniform: " + std::string(item));
            } else if (starts_with_word(item, "varying") || starts_with_word(item, "flat")) {
                // The optional first group tells whether "flat" was written, and its match becomes
                // the varying's flat flag.
                static const std::regex kVarying(R"(^(flat\s+)?varying\s+(?:(?:highp|mediump|lowp)\s+)?(\w+)\s+(\w+)$)");
                std::match_results<std::string_view::const_iterator> m;
                if (!std::regex_match(item.begin(), item.end(), m, kVarying))
                    s->fail(line, "bad varying: " + std::string(item));
                else
                    s->varyings_.push_back({m[2].str(), m[3].str(), m[1].matched});
            } else {
                // The cut above dropped the ';', so it is put back for the code to stay valid
                // GLSL.
                s->shared_.push_back({line, std::string(item) + ";"});
            }
            continue;
        }
        // Through the matching brace.
        int depth = 0;
        // Starts on the opening brace, which takes the depth to 1. "{ a { b } }" counts 1, 2, 1, 0
        // and stops at the last brace. Braces inside comments are already blanked and cannot upset
        // the count.
        size_t j = brace;
        for (; j < n; ++j) {
            if (src[j] == '{') ++depth;
            if (src[j] == '}' && --depth == 0) break;
        }
        if (j >= n) {
            s->fail(line, "unclosed brace");
            break;
        }
        std::string_view head = trim(std::string_view(src).substr(start, brace - start));
        std::string_view body = std::string_view(src).substr(brace + 1, j - brace - 1);
        i = j + 1;
        static const std::regex kEntry(R"(^void\s+(vertex|fragment)\s*\(\s*(void)?\s*\)$)");
        std::match_results<std::string_view::const_iterator> m;
        if (std::regex_match(head.begin(), head.end(), m, kEntry)) {
            Code& code = m[1] == "vertex" ? s->vertex_ : s->fragment_;
            // The body is kept without its outer braces, and its line is that of the text just
            // after '{', even when the function's head began on an earlier line.
            code = {line_at(src, brace + 1), std::string(body)};
            // A separate flag, because a vertex() with an empty body leaves no text to tell it by.
            if (m[1] == "vertex") s->has_vertex_ = true;
        } else {
            std::string text = std::string(std::string_view(src).substr(start, j + 1 - start));
            // A struct ends with its own ';'.
            size_t k = i;
            while (k < n && std::isspace(static_cast<unsigned char>(src[k]))) ++k;
            // Without this the lone ';' would be read as an item of its own, apart from the struct
            // it closes.
            if (k < n && src[k] == ';') {
                text += ';';
                i = k + 1;
            }
            s->shared_.push_back({line, std::move(text)});
        }
    }
    // Decided only after the whole source is read, because render_mode may stand below fragment().
    // Just the body of fragment() is searched, so ALPHA in a shared helper does not count, nor
    // does a longer name such as ALPHA_MAX.
    if (s->ok() && !blend_given && contains_word(s->fragment_.text, "ALPHA")) s->state_.blend = BlendMode::Alpha;
    return s;
}

std::shared_ptr<const SurfaceShader> SurfaceShaders::get(std::string_view path) {
    auto it = cache_.find(std::string(path));
    if (it != cache_.end()) return it->second;
    std::shared_ptr<SurfaceShader> shader;
    // A path that base::caminho_seguro refuses is never read and is treated like a missing file.
    std::optional<std::string> text = base::caminho_seguro(path) ? files_.ler(path) : std::nullopt;
    if (!text) {
        base::aviso("gfx", "shader not found, drawn in magenta: " + std::string(path));
        shader = SurfaceShader::missing(std::string(path));
    } else {
        shader = SurfaceShader::parse(*text, std::string(path));
        if (!shader->ok()) base::aviso("gfx", "shader " + std::string(path) + ": " + shader->error());
    }
    // Failures are stored as well, which keeps the warning to one per path; a file that appears or
    // changes later is not read again by this cache.
    cache_.emplace(std::string(path), shader);
    return shader;
}

}  // namespace eng
