#include "platform/render/gl/shader_program.h"

#include <vector>

namespace quiver {

ShaderProgram::ShaderProgram(const GlApi& gl, ShaderDialect dialect, std::string name, const char* vertexSource,
                             const char* fragmentSource)
    : gl_(gl), name_(std::move(name)) {
    GLuint vertex = compile(GL_VERTEX_SHADER, dialect, vertexSource);
    GLuint fragment = compile(GL_FRAGMENT_SHADER, dialect, fragmentSource);
    program_ = gl_.CreateProgram();
    gl_.AttachShader(program_, vertex);
    gl_.AttachShader(program_, fragment);
    gl_.LinkProgram(program_);
    gl_.DeleteShader(vertex);
    gl_.DeleteShader(fragment);
    GLint linked = 0;
    gl_.GetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        GLint length = 0;
        gl_.GetProgramiv(program_, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(size_t(length) + 1, '\0');
        gl_.GetProgramInfoLog(program_, length, nullptr, log.data());
        gl_.DeleteProgram(program_);
        throw GlError("shader '" + name_ + "' does not link: " + log.data());
    }
}

ShaderProgram::~ShaderProgram() { gl_.DeleteProgram(program_); }

GLuint ShaderProgram::compile(GLenum kind, ShaderDialect dialect, const char* source) const {
    GLuint shader = gl_.CreateShader(kind);
    const char* parts[] = {versionLine(dialect), "precision highp float;\n", source};
    gl_.ShaderSource(shader, 3, parts, nullptr);
    gl_.CompileShader(shader);
    GLint compiled = 0;
    gl_.GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        GLint length = 0;
        gl_.GetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> log(size_t(length) + 1, '\0');
        gl_.GetShaderInfoLog(shader, length, nullptr, log.data());
        gl_.DeleteShader(shader);
        throw GlError("shader '" + name_ + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                      ") does not compile: " + log.data());
    }
    return shader;
}

}  // namespace quiver
