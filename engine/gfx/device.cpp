/*
 * Owns textures, meshes and custom canvas shaders behind handles, and draws each frame into an
 * offscreen target that is then copied to the window. Creating or editing a resource changes only
 * its CPU copy; the GPU objects are made or refreshed when the resource is next used for drawing.
 * Without an attached context the same calls still work on the CPU data and count draw calls, but
 * nothing is rendered. A frame runs begin_frame, then canvas and mesh draws, then end_frame, and
 * attach_gl must have succeeded before any of it reaches the GPU.
 */
#include "engine/gfx/device.hpp"

#include <epoxy/gl.h>

#include <algorithm>
#include <unordered_map>

#include "base/log.hpp"
#include "engine/gfx/canvas_shaders.hpp"
#include "engine/gfx/gl_program.hpp"

namespace eng {

// The image is the source of truth for ordinary textures, and the GL texture is a copy made by
// gl_texture. Rows dirty_y0 up to but not including dirty_y1 still have to be sent; the range is
// empty when dirty_y0 >= dirty_y1. For a render texture the image supplies the size, and the drawn
// pixels live only on the GPU.
struct Device::TextureSlot {
    Image image;
    TextureDesc desc;
    GLuint name = 0;
    GLuint framebuffer = 0;  // render textures only
    bool render = false;
    bool allocated = false;  // storage of the current size exists on the GPU
    int dirty_y0 = 0, dirty_y1 = 0;
};

struct Device::MeshSlot {
    MeshData data;
    GLuint vao = 0, vbo = 0, ibo = 0;
    bool dirty = true;
};

// The program is linked at the first draw that uses it. The flag tried stops a failing shader from
// being compiled and logged again each frame, and locations remembers uniform lookups by name.
struct Device::ShaderSlot {
    std::string code;
    GLuint program = 0;
    bool tried = false;
    bool failed = false;
    std::unordered_map<std::string, GLint> locations;
};

struct Device::Pools {
    HandlePool<TextureSlot, TextureTag> textures;
    HandlePool<MeshSlot, MeshTag> meshes;
    HandlePool<ShaderSlot, CanvasShaderTag> shaders;
};

namespace {

std::string canvas_fragment(const std::string* custom) {
    std::string fs = shaders::kCanvasFragmentHead;
    if (custom) fs += "#define CUSTOM 1\n#line 1\n" + *custom + "\n";
    fs += shaders::kCanvasFragmentBody;
    return fs;
}

// Units 0 to 3 hold the pictures, 4 the glyphs, 5 the ramp and 6 the shape records.
constexpr int kShapesUnit = kCanvasImageSlots + 2;
// The vertex shader finds a record with & 255 and >> 8, so this value cannot change on its own.
constexpr int kShapesPerRow = 256;

struct CanvasProgram {
    GLuint program = 0;
    GLint view = -1, time = -1;
};

// Sampler uniforms are stored in the program, so setting them once after linking is enough. The
// program has to be current for glUniform1i, and it is left current on return. A uniform the
// linker removed has location -1, which GL ignores.
CanvasProgram prepare_canvas_program(GLuint p) {
    CanvasProgram c{p, glGetUniformLocation(p, "u_view"), glGetUniformLocation(p, "u_time")};
    glUseProgram(p);
    for (int i = 0; i < kCanvasImageSlots; ++i)
        glUniform1i(glGetUniformLocation(p, ("u_image" + std::to_string(i)).c_str()), i);
    glUniform1i(glGetUniformLocation(p, "u_glyphs"), kCanvasImageSlots);
    glUniform1i(glGetUniformLocation(p, "u_ramp"), kCanvasImageSlots + 1);
    glUniform1i(glGetUniformLocation(p, "u_shapes"), kShapesUnit);
    return c;
}

}  // namespace

// The device's own GL objects. The pointer to this is null until attach_gl succeeds, and the other
// methods test it to know whether they may call GL.
struct Device::Gl {
    CanvasProgram canvas;
    GLuint canvas_vao = 0, canvas_vbo = 0, canvas_ibo = 0;
    size_t vbo_size = 0, ibo_size = 0;
    GLuint resolve = 0;
    GLint resolve_encode = -1;
    GLuint empty_vao = 0;
    detail::FloatRows shapes;  // four texels per shape record
    GLuint frame_fbo = 0, frame_color = 0, frame_depth = 0;
    int frame_w = 0, frame_h = 0;
    bool window_srgb = false;
    Texture white;

    // Names never generated are still 0, which the glDelete calls ignore, so a partly filled Gl
    // can be destroyed too. The context must be current.
    ~Gl() {
        glDeleteProgram(canvas.program);
        glDeleteProgram(resolve);
        glDeleteVertexArrays(1, &canvas_vao);
        glDeleteVertexArrays(1, &empty_vao);
        glDeleteBuffers(1, &canvas_vbo);
        glDeleteBuffers(1, &canvas_ibo);
        glDeleteFramebuffers(1, &frame_fbo);
        glDeleteTextures(1, &frame_color);
        glDeleteTextures(1, &shapes.tex);
        glDeleteRenderbuffers(1, &frame_depth);
    }
};

Device::Device() : pools_(std::make_unique<Pools>()) {}

// Slots own their GL names but do not release them themselves, so they are released here while the
// context is still current. Without a context there are no names to delete.
Device::~Device() {
    if (gl_) {
        pools_->textures.for_each([](TextureSlot& t) {
            glDeleteTextures(1, &t.name);
            glDeleteFramebuffers(1, &t.framebuffer);
        });
        pools_->meshes.for_each([](MeshSlot& m) {
            glDeleteVertexArrays(1, &m.vao);
            glDeleteBuffers(1, &m.vbo);
            glDeleteBuffers(1, &m.ibo);
        });
        pools_->shaders.for_each([](ShaderSlot& s) { glDeleteProgram(s.program); });
    }
}

// Needs the context to be current on this thread. A second call after success does nothing; after
// a failure gl_ stays null and the device goes on without rendering.
bool Device::attach_gl() {
    if (gl_) return true;
    int major = epoxy_gl_version();
    if (epoxy_is_desktop_gl() || major < 30) {
        base::aviso("gfx", "the context is not GL ES 3");
        return false;
    }
    auto gl = std::make_unique<Gl>();
    std::string log;
    GLuint p = detail::link_program(shaders::kCanvasVertex, canvas_fragment(nullptr), log);
    if (!p) {
        base::erro("gfx", "canvas shader: " + log);
        return false;
    }
    gl->canvas = prepare_canvas_program(p);
    gl->resolve = detail::link_program(shaders::kResolveVertex, shaders::kResolveFragment, log);
    if (!gl->resolve) {
        base::erro("gfx", "resolve shader: " + log);
        glDeleteProgram(p);
        return false;
    }
    glUseProgram(gl->resolve);
    glUniform1i(glGetUniformLocation(gl->resolve, "u_frame"), 0);
    gl->resolve_encode = glGetUniformLocation(gl->resolve, "u_encode");

    glGenVertexArrays(1, &gl->canvas_vao);
    glGenVertexArrays(1, &gl->empty_vao);
    glGenBuffers(1, &gl->canvas_vbo);
    glGenBuffers(1, &gl->canvas_ibo);
    glBindVertexArray(gl->canvas_vao);
    glBindBuffer(GL_ARRAY_BUFFER, gl->canvas_vbo);
    // The vertex array remembers the index buffer, so this bind must come after glBindVertexArray.
    // draw_canvas relies on it: it uploads indices without binding the buffer again.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gl->canvas_ibo);
    const auto offset = [](size_t bytes) { return reinterpret_cast<const void*>(bytes); };
    const GLsizei stride = sizeof(CanvasVertex);
    for (GLuint i = 0; i < 5; ++i) glEnableVertexAttribArray(i);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(CanvasVertex, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(CanvasVertex, uv)));
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, offset(offsetof(CanvasVertex, local)));
    glVertexAttribPointer(3, 4, GL_HALF_FLOAT, GL_FALSE, stride, offset(offsetof(CanvasVertex, color)));
    glVertexAttribIPointer(4, 1, GL_UNSIGNED_INT, stride, offset(offsetof(CanvasVertex, info)));
    glBindVertexArray(0);

    // Stays GL_LINEAR if the query fails, and end_frame then encodes to sRGB in the shader.
    GLint encoding = GL_LINEAR;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING,
                                          &encoding);
    gl->window_srgb = encoding == GL_SRGB;
    glGetError();  // some drivers refuse the query on the default framebuffer

    gl_ = std::move(gl);
    Image white = Image::blank(1, 1);
    std::fill(white.pixels.begin(), white.pixels.end(), 255);
    // Stands in for missing textures. Multiplying by white changes nothing, so an item without a
    // picture keeps its own colour.
    gl_->white = create_texture(std::move(white));
    return true;
}

// Textures

Texture Device::create_texture(Image image, const TextureDesc& desc) {
    TextureSlot slot;
    // The height is read before the image is moved away on the next line. Marking all rows dirty
    // makes the first use upload the whole image.
    slot.dirty_y1 = image.height;
    slot.image = std::move(image);
    slot.desc = desc;
    return pools_->textures.add(std::move(slot));
}

bool Device::is_valid(Texture tex) const { return pools_->textures.get(tex) != nullptr; }

const Image* Device::texture_image(Texture tex) const {
    const TextureSlot* t = pools_->textures.get(tex);
    return t ? &t->image : nullptr;
}

// Rows are marked before the caller writes them, so the writing must be done before the texture is
// next used for drawing; writes through a kept pointer after that upload are not noticed. y1 is
// exclusive, and an empty range gives access without marking anything.
Image* Device::edit_texture(Texture tex, int y0, int y1) {
    TextureSlot* t = pools_->textures.get(tex);
    if (!t) return nullptr;
    y0 = std::clamp(y0, 0, t->image.height);
    y1 = std::clamp(y1, y0, t->image.height);
    if (y0 < y1) {
        // One span covers all pending edits: rows 2 to 5 followed by 10 to 12 upload 2 to 12,
        // including the untouched rows between them.
        if (t->dirty_y0 < t->dirty_y1) {
            t->dirty_y0 = std::min(t->dirty_y0, y0);
            t->dirty_y1 = std::max(t->dirty_y1, y1);
        } else {
            t->dirty_y0 = y0;
            t->dirty_y1 = y1;
        }
    }
    return &t->image;
}

void Device::replace_texture(Texture tex, Image image) {
    TextureSlot* t = pools_->textures.get(tex);
    if (!t) return;
    // Storage is reused only when size and format match, in which case new pixels go into the
    // existing texture. A render texture always gets new storage, because its own was made without
    // regard to desc.
    if (image.width != t->image.width || image.height != t->image.height || image.format != t->image.format ||
        t->render)
        t->allocated = false;
    t->render = false;
    t->image = std::move(image);
    t->dirty_y0 = 0;
    t->dirty_y1 = t->image.height;
}

void Device::destroy(Texture tex) {
    TextureSlot old;
    if (pools_->textures.remove(tex, &old) && gl_) {
        glDeleteTextures(1, &old.name);
        glDeleteFramebuffers(1, &old.framebuffer);
    }
}

bool Device::is_uploaded(Texture tex) const {
    const TextureSlot* t = pools_->textures.get(tex);
    // A render texture has no dirty rows, so it counts as uploaded once its storage exists.
    return t && t->allocated && t->dirty_y0 >= t->dirty_y1;
}

// Returns the GL name with storage and pixels up to date, or 0 without a context, for a stale
// handle or for an empty image. It binds the texture to whichever unit is active, so callers
// choose the unit first.
unsigned Device::gl_texture(Texture tex) {
    TextureSlot* t = pools_->textures.get(tex);
    if (!gl_ || !t || t->image.empty()) return 0;
    const Image& img = t->image;
    if (t->render) {
        if (!t->allocated) {
            glGenTextures(1, &t->name);
            glBindTexture(GL_TEXTURE_2D, t->name);
            // No pixels are sent, since the content comes from drawing into it. The sRGB format
            // makes GL encode on write and decode on sampling, so shaders work with linear values.
            glTexStorage2D(GL_TEXTURE_2D, 1, GL_SRGB8_ALPHA8, img.width, img.height);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            t->allocated = true;
        } else {
            glBindTexture(GL_TEXTURE_2D, t->name);
        }
        return t->name;
    }
    const bool r8 = img.format == PixelFormat::R8;
    const GLenum format = r8 ? GL_RED : GL_RGBA;
    // Rows are tightly packed. With GL's default alignment of 4, an R8 image 5 pixels wide would
    // be read as 8 bytes per row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!t->allocated) {
        if (!t->name) glGenTextures(1, &t->name);
        else {
            // Immutable storage cannot change size: start a new texture.
            glDeleteTextures(1, &t->name);
            glGenTextures(1, &t->name);
        }
        glBindTexture(GL_TEXTURE_2D, t->name);
        GLenum internal = r8 ? GL_R8 : (t->desc.srgb ? GL_SRGB8_ALPHA8 : GL_RGBA8);
        // Counts levels down to a single pixel: 256 by 64 gives 9, for 256, 128 and so on to 1.
        // Immutable storage needs the number up front.
        int levels = 1;
        if (t->desc.mipmaps)
            while ((std::max(img.width, img.height) >> levels) > 0) ++levels;
        glTexStorage2D(GL_TEXTURE_2D, levels, internal, img.width, img.height);
        GLint mag = t->desc.filter == Filter::Nearest ? GL_NEAREST : GL_LINEAR;
        GLint min = t->desc.mipmaps ? (mag == GL_NEAREST ? GL_NEAREST_MIPMAP_NEAREST : GL_LINEAR_MIPMAP_LINEAR) : mag;
        GLint wrap = t->desc.wrap == Wrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, mag);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, min);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
        t->allocated = true;
        // New storage is undefined, so all rows are sent, even if only a few were dirty before.
        t->dirty_y0 = 0;
        t->dirty_y1 = img.height;
    } else {
        glBindTexture(GL_TEXTURE_2D, t->name);  // callers rely on it being bound
    }
    if (t->dirty_y0 < t->dirty_y1) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, t->dirty_y0, img.width, t->dirty_y1 - t->dirty_y0, format,
                        GL_UNSIGNED_BYTE, img.at(0, t->dirty_y0));
        // Only level 0 is uploaded, so the smaller levels are rebuilt even after a one-row edit.
        if (t->desc.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
        t->dirty_y0 = t->dirty_y1 = 0;
        ++stats_.texture_uploads;
    }
    return t->name;
}

Texture Device::create_render_texture(int width, int height) {
    TextureSlot slot;
    slot.image = Image::blank(std::max(width, 1), std::max(height, 1));
    slot.render = true;
    slot.dirty_y0 = slot.dirty_y1 = 0;
    return pools_->textures.add(std::move(slot));
}

bool Device::is_render_texture(Texture tex) const {
    const TextureSlot* t = pools_->textures.get(tex);
    return t && t->render;
}

// The framebuffer is made at the first request, after gl_texture has given the texture its
// storage. Creating it leaves it bound, while later calls do not touch the binding, so callers
// bind the result themselves.
unsigned Device::gl_framebuffer(Texture tex) {
    TextureSlot* t = pools_->textures.get(tex);
    if (!gl_ || !t || !t->render) return 0;
    if (!t->framebuffer) {
        const GLuint name = gl_texture(tex);
        glGenFramebuffers(1, &t->framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            base::erro("gfx", "a render texture is incomplete");
    }
    return t->framebuffer;
}

namespace {
// GL rows start at the bottom.
void flip_rows(Image& img) {
    const size_t row = size_t(img.width) * size_t(img.channels());
    std::vector<uint8_t> tmp(row);
    // Swaps rows from the outside in. With 5 rows, 0 and 4 then 1 and 3 change places and the
    // middle one stays.
    for (int y = 0; y < img.height / 2; ++y) {
        uint8_t* a = img.at(0, y);
        uint8_t* b = img.at(0, img.height - 1 - y);
        std::copy(a, a + row, tmp.begin());
        std::copy(b, b + row, a);
        std::copy(tmp.begin(), tmp.end(), b);
    }
}
}  // namespace

std::optional<Image> Device::read_texture(Texture tex) {
    TextureSlot* t = pools_->textures.get(tex);
    if (!t) return std::nullopt;
    // Ordinary textures are answered from the CPU copy, which includes edits not yet uploaded and
    // needs no context.
    if (!t->render) return t->image;
    const GLuint fb = gl_framebuffer(tex);
    if (!fb) return std::nullopt;
    Image img = Image::blank(t->image.width, t->image.height);
    glBindFramebuffer(GL_FRAMEBUFFER, fb);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, img.width, img.height, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    return img;  // drawn with the top row first, like every texture
}

// Meshes

Mesh Device::create_mesh(MeshData data) {
    MeshSlot slot;
    slot.data = std::move(data);
    return pools_->meshes.add(std::move(slot));
}

bool Device::is_valid(Mesh mesh) const { return pools_->meshes.get(mesh) != nullptr; }

const MeshData* Device::mesh_data(Mesh mesh) const {
    const MeshSlot* m = pools_->meshes.get(mesh);
    return m ? &m->data : nullptr;
}

MeshData* Device::edit_mesh(Mesh mesh) {
    MeshSlot* m = pools_->meshes.get(mesh);
    if (!m) return nullptr;
    // Marked on every call, whether or not the caller changes anything, so the whole mesh is
    // uploaded again at its next draw.
    m->dirty = true;
    return &m->data;
}

void Device::destroy(Mesh mesh) {
    MeshSlot old;
    if (pools_->meshes.remove(mesh, &old) && gl_) {
        glDeleteVertexArrays(1, &old.vao);
        glDeleteBuffers(1, &old.vbo);
        glDeleteBuffers(1, &old.ibo);
    }
}

bool Device::is_uploaded(Mesh mesh) const {
    const MeshSlot* m = pools_->meshes.get(mesh);
    return m && m->vao && !m->dirty;
}

// Uploads the mesh if needed and draws it with the program, framebuffer and GL state the caller
// has set. The call is counted before the context is checked, so the statistics also work without
// GL. An index_count of 0 means up to the last index; a mesh without indices ignores the range and
// draws all its vertices.
void Device::draw_mesh(Mesh mesh, int instances, uint32_t first_index, uint32_t index_count) {
    MeshSlot* m = pools_->meshes.get(mesh);
    if (!m || instances <= 0) return;
    ++stats_.draw_calls;
    if (!gl_) return;
    const MeshData& d = m->data;
    if (!m->vao) {
        glGenVertexArrays(1, &m->vao);
        glGenBuffers(1, &m->vbo);
        glGenBuffers(1, &m->ibo);
    }
    glBindVertexArray(m->vao);
    if (m->dirty) {
        glBindBuffer(GL_ARRAY_BUFFER, m->vbo);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(d.vertices.size()), d.vertices.data(), GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m->ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(d.indices.size() * 4), d.indices.data(), GL_STATIC_DRAW);
        // An edit may have changed the layout, and the vertex array still remembers the old one,
        // so attributes are switched off before those of the new layout are set. The vertex buffer
        // must still be bound here, because glVertexAttribPointer records it.
        for (GLuint i = 0; i < 16; ++i) glDisableVertexAttribArray(i);
        for (const VertexAttribute& a : d.layout) {
            GLenum type = a.type == AttributeType::Float ? GL_FLOAT
                          : a.type == AttributeType::UByte ? GL_UNSIGNED_BYTE
                                                           : GL_UNSIGNED_SHORT;
            glEnableVertexAttribArray(a.location);
            glVertexAttribPointer(a.location, a.components, type, a.normalized ? GL_TRUE : GL_FALSE, GLsizei(d.stride),
                                  reinterpret_cast<const void*>(uintptr_t(a.offset)));
        }
        m->dirty = false;
        ++stats_.mesh_uploads;
    }
    GLenum mode = d.primitive == Primitive::Lines ? GL_LINES : d.primitive == Primitive::Points ? GL_POINTS : GL_TRIANGLES;
    if (!d.indices.empty()) {
        // Ranges are cut to the index buffer: first 30 and count 12 in a mesh of 36 indices draw
        // 6, and a start past the end draws nothing.
        const size_t first = std::min<size_t>(first_index, d.indices.size());
        const size_t count = index_count ? std::min<size_t>(index_count, d.indices.size() - first) : d.indices.size() - first;
        if (count > 0)
            glDrawElementsInstanced(mode, GLsizei(count), GL_UNSIGNED_INT,
                                    reinterpret_cast<const void*>(uintptr_t(first * sizeof(uint32_t))), instances);
    } else {
        glDrawArraysInstanced(mode, 0, GLsizei(d.vertex_count()), instances);
    }
    // Unbinding keeps later index buffer binds from changing this mesh's vertex array.
    glBindVertexArray(0);
}

// Custom shaders

CanvasShader Device::create_canvas_shader(std::string fragment_code) {
    ShaderSlot slot;
    slot.code = std::move(fragment_code);
    return pools_->shaders.add(std::move(slot));
}

void Device::destroy(CanvasShader shader) {
    ShaderSlot old;
    if (pools_->shaders.remove(shader, &old) && gl_) glDeleteProgram(old.program);
}

bool Device::shader_failed(CanvasShader shader) const {
    const ShaderSlot* s = pools_->shaders.get(shader);
    // A stale handle counts as failed. A shader not yet drawn has not been compiled, so false does
    // not prove that it will compile.
    return !s || s->failed;
}

// Frames

void Device::begin_frame(int pixel_width, int pixel_height, Color clear) {
    // Only the draw calls restart with each frame; the upload counters are left as they are.
    stats_.draw_calls = 0;
    pixel_width = std::max(pixel_width, 1);
    pixel_height = std::max(pixel_height, 1);
    frame_w_ = pixel_width;
    frame_h_ = pixel_height;
    if (!gl_) return;
    Gl& g = *gl_;
    // The target is rebuilt when the size changes. Its texture has immutable storage and must be
    // replaced, whereas the framebuffer object is kept and gets the new attachments.
    if (g.frame_w != pixel_width || g.frame_h != pixel_height || !g.frame_fbo) {
        if (!g.frame_fbo) glGenFramebuffers(1, &g.frame_fbo);
        glDeleteTextures(1, &g.frame_color);
        glDeleteRenderbuffers(1, &g.frame_depth);
        glGenTextures(1, &g.frame_color);
        glBindTexture(GL_TEXTURE_2D, g.frame_color);
        glTexStorage2D(GL_TEXTURE_2D, 1, GL_SRGB8_ALPHA8, pixel_width, pixel_height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenRenderbuffers(1, &g.frame_depth);
        glBindRenderbuffer(GL_RENDERBUFFER, g.frame_depth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, pixel_width, pixel_height);
        glBindFramebuffer(GL_FRAMEBUFFER, g.frame_fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.frame_color, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.frame_depth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            base::erro("gfx", "the frame target is incomplete");
        g.frame_w = pixel_width;
        g.frame_h = pixel_height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, g.frame_fbo);
    glViewport(0, 0, pixel_width, pixel_height);
    // glClear obeys the scissor, so one left on by an earlier pass would clear only part of the
    // target.
    glDisable(GL_SCISSOR_TEST);
    // The target is sRGB and GL encodes what is written, so the clear colour has to be linear like
    // the shader output.
    glClearColor(srgb_to_linear(clear.r), srgb_to_linear(clear.g), srgb_to_linear(clear.b), clear.a);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
}

unsigned Device::gl_frame_framebuffer() const { return gl_ ? gl_->frame_fbo : 0; }

// Uploads the frame's geometry and shape records once, then walks the draws in order, changing
// program, textures and scissor only where they differ from the previous draw. Order matters
// because items blend over what is already there, with no depth test.
void Device::draw_canvas(const CanvasFrame& frame) {
    if (!gl_) {
        stats_.draw_calls += int(frame.draws.size());
        return;
    }
    if (frame.draws.empty() || frame.vertices.empty()) return;
    Gl& g = *gl_;
    glBindFramebuffer(GL_FRAMEBUFFER, g.frame_fbo);
    glViewport(0, 0, g.frame_w, g.frame_h);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colours are premultiplied, so the source is added as it is: half-transparent white arrives
    // as 0.5 in all channels and gives 0.5 over black.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

    glBindVertexArray(g.canvas_vao);
    size_t vbytes = frame.vertices.size_bytes(), ibytes = frame.indices.size_bytes();
    // A fresh store each frame (orphaning), so the driver never waits for
    // the GPU to finish reading the last frame's vertices.
    glBindBuffer(GL_ARRAY_BUFFER, g.canvas_vbo);
    // The store grows to the largest frame seen and does not shrink, while only the bytes in use
    // are copied.
    g.vbo_size = std::max(vbytes, g.vbo_size);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(g.vbo_size), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), frame.vertices.data());
    g.ibo_size = std::max(ibytes, g.ibo_size);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(g.ibo_size), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), frame.indices.data());

    if (!frame.shapes.empty()) {
        // The draw loop binds only units 0 to 5, so it leaves this unit alone.
        glActiveTexture(GL_TEXTURE0 + kShapesUnit);
        // Records are passed on as raw floats, four RGBA texels each, so padding or a new field
        // would shift what the vertex shader reads.
        static_assert(sizeof(CanvasShapeRecord) == 16 * sizeof(float));
        detail::reserve_float_rows(g.shapes, frame.shapes.size(), kShapesPerRow, 4);
        detail::upload_float_rows(reinterpret_cast<const float*>(frame.shapes.data()), frame.shapes.size(),
                                  kShapesPerRow, 4);
    }

    // Scale to clip space, where the viewport is 2 wide: at 1280 units, x = 640 becomes 1 and
    // lands on 0 after the shader subtracts 1. An empty viewport gives 0 instead of a division by
    // zero.
    const float view_x = frame.size.x > 0 ? 2.0f / frame.size.x : 0.0f;
    const float view_y = frame.size.y > 0 ? 2.0f / frame.size.y : 0.0f;
    GLuint bound_program = 0;
    // Differs from -1, which means no clip, so the first draw sets the scissor state even when it
    // has no clip.
    int bound_clip = -2;
    Texture bound_tex[kCanvasImageSlots + 2];
    bool first_draw = true;

    for (const CanvasDraw& d : frame.draws) {
        GLuint program = g.canvas.program;
        GLint loc_view = g.canvas.view, loc_time = g.canvas.time;
        ShaderSlot* custom = nullptr;
        if (d.shader >= 0 && size_t(d.shader) < frame.shaders.size()) {
            custom = pools_->shaders.get(frame.shaders[size_t(d.shader)].shader);
            if (custom && !custom->tried) {
                // Set before linking, so a failure is logged once and later draws go straight to
                // the built-in shader.
                custom->tried = true;
                std::string log;
                custom->program = detail::link_program(shaders::kCanvasVertex, canvas_fragment(&custom->code), log);
                if (custom->program) {
                    // This makes the new program current, while bound_program still names the
                    // previous one. The two differ, so the block below selects the program and
                    // sets its view and time.
                    prepare_canvas_program(custom->program);
                } else {
                    custom->failed = true;
                    base::aviso("gfx", "custom shader does not compile: " + log);
                }
            }
            if (custom && custom->program) program = custom->program;
            else custom = nullptr;
        }
        if (program != bound_program) {
            glUseProgram(program);
            bound_program = program;
            if (custom) {
                loc_view = glGetUniformLocation(program, "u_view");
                loc_time = glGetUniformLocation(program, "u_time");
            }
            glUniform2f(loc_view, view_x, view_y);
            glUniform1f(loc_time, float(frame.time));
        }
        // Uniforms are set for each draw, even when the program stays the same, since two uses of
        // one shader may carry different values.
        if (custom) {
            for (const ShaderUniform& u : frame.shaders[size_t(d.shader)].uniforms) {
                auto it = custom->locations.find(u.name);
                if (it == custom->locations.end())
                    it = custom->locations.emplace(u.name, glGetUniformLocation(program, u.name.c_str())).first;
                // A name the program does not have is cached as -1 too, so it is looked up only
                // once.
                if (it->second < 0) continue;
                switch (u.count) {
                    case 1: glUniform1f(it->second, u.value[0]); break;
                    case 2: glUniform2f(it->second, u.value[0], u.value[1]); break;
                    case 3: glUniform3f(it->second, u.value[0], u.value[1], u.value[2]); break;
                    default: glUniform4f(it->second, u.value[0], u.value[1], u.value[2], u.value[3]); break;
                }
            }
        }
        constexpr int kUnits = kCanvasImageSlots + 2;
        Texture slots[kUnits];
        for (int i = 0; i < kCanvasImageSlots; ++i) slots[i] = d.images[size_t(i)];
        slots[kCanvasImageSlots] = d.glyphs;
        slots[kCanvasImageSlots + 1] = d.ramp;
        for (int unit = 0; unit < kUnits; ++unit) {
            if (!slots[unit]) slots[unit] = g.white;
            // The first draw binds all units, because other code may have changed them since the
            // last canvas.
            if (first_draw || slots[unit] != bound_tex[unit]) {
                glActiveTexture(GL_TEXTURE0 + unit);
                // For a stale handle or an empty image gl_texture returns 0, and white is bound in
                // its place. The requested handle is still remembered below, so the next draw with
                // it skips the work.
                if (!gl_texture(slots[unit])) gl_texture(g.white);
                bound_tex[unit] = slots[unit];
            }
        }
        first_draw = false;
        glActiveTexture(GL_TEXTURE0);
        if (d.clip != bound_clip) {
            if (d.clip >= 0 && size_t(d.clip) < frame.clips.size()) {
                const Rect& c = frame.clips[size_t(d.clip)];
                const float k = frame.pixel_ratio;
                // Edges round outward so that partly covered pixels are kept. GL counts scissor
                // rows from the bottom: at ratio 1.5 a clip from y 10 to 21 covers pixels 15 to
                // 32, which in a frame 600 high starts at row 568 and is 17 high.
                int x0 = int(std::floor(c.x * k)), x1 = int(std::ceil(c.right() * k));
                int y0 = int(std::floor(c.y * k)), y1 = int(std::ceil(c.bottom() * k));
                glEnable(GL_SCISSOR_TEST);
                glScissor(x0, g.frame_h - y1, std::max(0, x1 - x0), std::max(0, y1 - y0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
            bound_clip = d.clip;
        }
        glDrawElements(GL_TRIANGLES, GLsizei(d.count), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(uintptr_t(d.first) * sizeof(uint32_t)));
        ++stats_.draw_calls;
    }
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

// Copies the frame target to the window, replacing what was there. Sampling the sRGB target gives
// linear values, so the shader encodes them again unless the window framebuffer does so on write.
// Presenting the window is left to the caller.
void Device::end_frame() {
    if (!gl_) return;
    Gl& g = *gl_;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, g.frame_w, g.frame_h);
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glUseProgram(g.resolve);
    glUniform1i(g.resolve_encode, g.window_srgb ? 0 : 1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g.frame_color);
    glBindVertexArray(g.empty_vao);
    // The vertex shader has no inputs: ids 0, 1 and 2 become (-1, -1), (3, -1) and (-1, 3), one
    // triangle that covers the whole viewport.
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
}

Device::Memory Device::memory() const {
    Memory m;
    pools_->textures.for_each([&](const TextureSlot& t) {
        // An estimate from the CPU side: four bytes per pixel whatever the format, counted even
        // before upload. Mipmaps add a third, so 256 by 256 goes from 262144 to 349525 bytes. The
        // frame target and the canvas buffers are not included.
        const size_t px = size_t(std::max(t.image.width, 0)) * size_t(std::max(t.image.height, 0)) * 4;
        m.texture_bytes += t.desc.mipmaps ? px * 4 / 3 : px;
    });
    pools_->meshes.for_each(
        [&](const MeshSlot& s) { m.buffer_bytes += s.data.vertices.size() + s.data.indices.size() * sizeof(uint32_t); });
    return m;
}

void Device::finish() {
    if (gl_) glFinish();
}

// Reads the offscreen target, not the window, so it works before or after end_frame; there is
// nothing to read until begin_frame has run with a context. GL returns the bottom row first, hence
// the flip.
std::optional<Image> Device::read_pixels() {
    if (!gl_ || !gl_->frame_fbo) return std::nullopt;
    Gl& g = *gl_;
    Image img = Image::blank(g.frame_w, g.frame_h);
    glBindFramebuffer(GL_FRAMEBUFFER, g.frame_fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, g.frame_w, g.frame_h, GL_RGBA, GL_UNSIGNED_BYTE, img.pixels.data());
    flip_rows(img);
    return img;
}

}  // namespace eng
