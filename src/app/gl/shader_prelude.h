#pragma once
// The first lines of every shader, for the GL the current context speaks. The game's shaders
// are written once in the common part of GLSL 3.30 core and GLSL ES 3.00: desktop GL gets
// "#version 330 core", OpenGL ES 3 (and WebGL 2, which reports itself as ES 3.0) gets
// "#version 300 es" with precision lines.
namespace rf {

enum class GlslDialect { DesktopCore, Es };

/// The dialect of the current context, read from its version string.
GlslDialect current_glsl_dialect();
/// The same from a GL_VERSION string ("4.5 (Core Profile) Mesa ...", "OpenGL ES 3.0 ...").
GlslDialect glsl_dialect_of(const char* gl_version);
/// What goes before a shader's source in that dialect (ends with a new line).
const char* shader_prelude(GlslDialect dialect);
/// The version line alone, without its new line (ImGui's GL back end asks for it).
const char* glsl_version_line(GlslDialect dialect);

}  // namespace rf
