/*
 * Compiles the two stages, links them into one program and leaves only the program object to own.
 * Each compile and the link end in the same status check, which returns on success and otherwise
 * deletes the object and throws. The destructor does not run when the constructor throws, so a
 * failed compile or link has to release what was made up to then. The destructor calls through
 * gl_, so the GlApi must outlive the program.
 */
#include "platform/render/gl/shader_program.h"

#include <vector>

namespace quiver {

namespace {

// Shader and program objects report their status and log through calls of the same shapes.
struct StatusCalls {
    PFNGLGETSHADERIVPROC getiv;
    PFNGLGETSHADERINFOLOGPROC infoLog;
    PFNGLDELETESHADERPROC destroy;
};

// When `object` reports `status` false: reads its log, deletes the object and
// throws GlError with `failure` followed by the log.
void throwOnFailure(const StatusCalls& calls, GLuint object, GLenum status, const std::string& failure) {
    GLint ok = 0;
    calls.getiv(object, status, &ok);
    if (ok) return;
    GLint length = 0;
    calls.getiv(object, GL_INFO_LOG_LENGTH, &length);
    // One zeroed char beyond the reported length: a length of 0 still leaves an empty, terminated
    // string to append.
    std::vector<char> log(size_t(length) + 1, '\0');
    calls.infoLog(object, length, nullptr, log.data());
    calls.destroy(object);
    throw GlError(failure + log.data());
}

}  // namespace

ShaderProgram::ShaderProgram(const GlApi& gl, ShaderDialect dialect, const ShaderSources& sources)
    : gl_(gl), name_(sources.name) {
    GLuint vertex = compile(GL_VERTEX_SHADER, dialect, sources.vertex);
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, dialect, sources.fragment);
    } catch (...) {
        // A fragment shader that failed is already deleted, so only the vertex shader remains.
        gl_.DeleteShader(vertex);
        throw;
    }
    program_ = gl_.CreateProgram();
    gl_.AttachShader(program_, vertex);
    gl_.AttachShader(program_, fragment);
    gl_.LinkProgram(program_);
    // While attached, the shaders are only marked for deletion; GL frees them with the program.
    gl_.DeleteShader(vertex);
    gl_.DeleteShader(fragment);
    throwOnFailure({gl_.GetProgramiv, gl_.GetProgramInfoLog, gl_.DeleteProgram}, program_, GL_LINK_STATUS,
                   "shader '" + name_ + "' does not link: ");
}

ShaderProgram::~ShaderProgram() { gl_.DeleteProgram(program_); }

GLuint ShaderProgram::compile(GLenum kind, ShaderDialect dialect, const char* source) const {
    GLuint shader = gl_.CreateShader(kind);
    // GLSL wants the version line first; null lengths mean each part is null-terminated.
    const char* parts[] = {versionLine(dialect), "precision highp float;\n", source};
    gl_.ShaderSource(shader, 3, parts, nullptr);
    gl_.CompileShader(shader);
    throwOnFailure({gl_.GetShaderiv, gl_.GetShaderInfoLog, gl_.DeleteShader}, shader, GL_COMPILE_STATUS,
                   "shader '" + name_ + "' (" + (kind == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                       ") does not compile: ");
    return shader;
}

}  // namespace quiver
