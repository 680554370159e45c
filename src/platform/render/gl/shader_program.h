#pragma once
// A linked vertex and fragment shader pair. The sources start after the
// version line, which the dialect supplies, so one source serves GL ES 3.0
// and desktop 3.3 core alike.

#include <string>

#include "platform/render/gl/gl_api.h"
#include "platform/render/gl/shader_sources.h"

namespace quiver {

class ShaderProgram {
public:
    // Throws GlError with the compiler's or linker's log, naming the program.
    ShaderProgram(const GlApi& gl, ShaderDialect dialect, const ShaderSources& sources);
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const { gl_.UseProgram(program_); }
    // -1 for a uniform the program does not use (setting it then does nothing).
    GLint uniform(const char* uniformName) const { return gl_.GetUniformLocation(program_, uniformName); }

private:
    GLuint compile(GLenum kind, ShaderDialect dialect, const char* source) const;

    const GlApi& gl_;
    std::string name_;
    GLuint program_ = 0;
};

}  // namespace quiver
