/*
 * Fills the entry point table by name and supplies the text that depends on the context.
 */
#include "platform/render/gl/gl_api.h"

namespace quiver {

namespace {

std::string glString(const GlApi& gl, GLenum name) {
    auto* s = reinterpret_cast<const char*>(gl.GetString(name));
    return s ? s : "?";
}

}  // namespace

const char* versionLine(ShaderDialect dialect) {
    return dialect == ShaderDialect::Es300 ? "#version 300 es\n" : "#version 330 core\n";
}

// The context must be current before this runs. A partly filled table never gets out, as the first
// missing name throws.
GlApi GlApi::load(ProcLoader loader) {
    GlApi api;
// For ActiveTexture this looks up "glActiveTexture" and stores it in api.ActiveTexture.
#define QUIVER_GL_LOAD(type, name)                         \
    api.name = reinterpret_cast<type>(loader("gl" #name)); \
    if (!api.name) throw GlError("the GL context has no entry point gl" #name);
    QUIVER_GL_FUNCTIONS(QUIVER_GL_LOAD)
#undef QUIVER_GL_LOAD
    return api;
}

std::string contextDescription(const GlApi& gl) {
    return glString(gl, GL_VERSION) + " on " + glString(gl, GL_RENDERER);
}

}  // namespace quiver
