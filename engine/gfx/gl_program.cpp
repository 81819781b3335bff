#include "engine/gfx/gl_program.hpp"

#include <epoxy/gl.h>

#include <algorithm>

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

}  // namespace eng::detail
