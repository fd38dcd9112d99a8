#include "app/gl/shader_prelude.h"

#include <cstring>

#include "app/gl/gl_api.h"

namespace rf {

GlslDialect glsl_dialect_of(const char* gl_version) {
    return gl_version && std::strncmp(gl_version, "OpenGL ES", 9) == 0 ? GlslDialect::Es : GlslDialect::DesktopCore;
}

GlslDialect current_glsl_dialect() { return glsl_dialect_of(reinterpret_cast<const char*>(glGetString(GL_VERSION))); }

const char* shader_prelude(GlslDialect dialect) {
    // High precision in both stages: the lighting is worked out per vertex and the haze and
    // highlights carried to the pixels must not band; a uniform that both stages declare
    // (none today) must have one precision in ES.
    return dialect == GlslDialect::Es ? "#version 300 es\nprecision highp float;\nprecision highp int;\n"
                                      : "#version 330 core\n";
}

const char* glsl_version_line(GlslDialect dialect) {
    return dialect == GlslDialect::Es ? "#version 300 es" : "#version 330 core";
}

}  // namespace rf
