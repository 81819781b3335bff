/*
 * Builds shader programs and keeps the float textures that carry per-item data to shaders.
 * link_program() compiles both stages, links them and frees what it made when a step fails,
 * leaving the message in the log. For data, reserve_float_rows() must run first, since
 * upload_float_rows() writes to whatever texture is bound to the active unit.
 */
#include "engine/gfx/gl_program.hpp"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/gfx/frame_probe.hpp"

namespace eng::detail {

namespace {

GLuint compile_stage(GLenum kind, const std::string& source, std::string& log) {
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // At least one byte, so the buffer is valid even when the driver reports no log; c_str()
        // below then cuts the text at its terminator.
        std::string buf(size_t(std::max(length, 1)), '\0');
        glGetShaderInfoLog(s, GLsizei(buf.size()), nullptr, buf.data());
        log = (kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + std::string(buf.c_str());
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

unsigned link_program(const std::string& vs, const std::string& fs, std::string& log) {
    const StartupPart timed("shaders");
    GLuint v = compile_stage(GL_VERTEX_SHADER, vs, log);
    if (!v) return 0;
    GLuint f = compile_stage(GL_FRAGMENT_SHADER, fs, log);
    if (!f) {
        glDeleteShader(v);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL only marks an attached shader for deletion, so both live until the program is deleted.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::string buf(size_t(std::max(length, 1)), '\0');
        glGetProgramInfoLog(p, GLsizei(buf.size()), nullptr, buf.data());
        log = "link: " + std::string(buf.c_str());
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

bool reserve_float_rows(FloatRows& rows, size_t items, int per_row, int texels) {
    // Rounds up: 10 items at 4 a row need 3 rows, for which the loop below allocates 4.
    const int needed = int((items + size_t(per_row) - 1) / size_t(per_row));
    if (rows.tex && needed <= rows.capacity) {
        glBindTexture(GL_TEXTURE_2D, rows.tex);
        return false;
    }
    int height = 1;
    while (height < needed) height *= 2;
    // GL ignores the name 0, so the first call needs no special case. Storage from glTexStorage2D
    // cannot be resized, hence a new texture.
    glDeleteTextures(1, &rows.tex);
    glGenTextures(1, &rows.tex);
    glBindTexture(GL_TEXTURE_2D, rows.tex);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA32F, per_row * texels, height);
    // Without nearest filtering, sampling could blend the numbers of neighbouring items.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    rows.capacity = height;
    return true;
}

void upload_float_rows(const float* data, size_t items, int per_row, int texels) {
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const size_t full = items / size_t(per_row);
    // Full rows go in one call and the remainder in a second, so nothing is read past the data: 10
    // items at 4 a row send rows 0 and 1, then 2 items into row 2.
    if (full > 0) glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, per_row * texels, GLsizei(full), GL_RGBA, GL_FLOAT, data);
    if (const size_t rest = items % size_t(per_row))
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, GLint(full), GLsizei(rest) * texels, 1, GL_RGBA, GL_FLOAT,
                        data + full * size_t(per_row) * size_t(texels) * 4);
}

}  // namespace eng::detail
