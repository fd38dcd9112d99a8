#pragma once
// A linked GLSL program with its uniforms looked up by name.
#include <cstdint>
#include <map>
#include <string>

namespace rf {

class GlProgram {
public:
    GlProgram() = default;
    /// Compiles the sources, each after the current context's prelude (shader_prelude.h), and
    /// links them; on failure logs the driver's message and stays empty.
    GlProgram(const char* vertex_source, const char* fragment_source, const char* name);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool ok() const { return id_ != 0; }
    void use() const;
    /// The uniform's location (-1 when the shader has none of that name; GL ignores -1).
    int uniform(const char* name);

private:
    std::uint32_t id_ = 0;
    std::map<std::string, int, std::less<>> locations_;
};

}  // namespace rf
