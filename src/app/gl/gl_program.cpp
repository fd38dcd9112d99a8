/*
 * Builds a program in one go: both stages are compiled and linked, and the id is stored only once
 * linking succeeds. Any earlier failure frees what was made and leaves the id 0, which the
 * destructor and the uniform lookup check for.
 */
#include "app/gl/gl_program.h"

#include <string>
#include <vector>

#include "app/gl/gl_api.h"
#include "app/gl/shader_prelude.h"
#include "platform/base/log.h"

namespace rf {
namespace {

GLuint compile(GLenum kind, const char* source, const char* name) {
    GLuint shader = glCreateShader(kind);
    // The GL joins the two strings into one source, prelude first; null lengths mean that both end
    // in a zero.
    const char* parts[2] = {shader_prelude(current_glsl_dialect()), source};
    glShaderSource(shader, 2, parts, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed char, so that an empty log still reads as an empty string.
        std::vector<char> text(std::size_t(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, GLsizei(text.size()), nullptr, text.data());
        log_error(std::string("shader ") + name + (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                  " does not compile: " + text.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::GlProgram(const char* vertex_source, const char* fragment_source, const char* name) {
    GLuint vs = compile(GL_VERTEX_SHADER, vertex_source, name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment_source, name);
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    // Attribute locations take effect at the next link, so they must be bound before it. Vertex
    // layouts can then count on 0 to 3 in every program.
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_normal");
    glBindAttribLocation(program, 2, "a_uv");
    glBindAttribLocation(program, 3, "a_paint");
    glLinkProgram(program);
    // Attached shaders are only marked here; the GL frees them together with the program, on the
    // failure path too.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[1024] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        log_error(std::string("shader ") + name + " does not link: " + text);
        glDeleteProgram(program);
        return;
    }
    id_ = program;
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

void GlProgram::use() const { glUseProgram(id_); }

// Asks the driver once per name and remembers the answer, -1 included.
int GlProgram::uniform(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    const int location = id_ ? glGetUniformLocation(id_, name) : -1;
    locations_.emplace(name, location);
    return location;
}

}  // namespace rf
