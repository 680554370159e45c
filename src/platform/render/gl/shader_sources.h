#pragma once
// The GLSL of the renderer's programs. Each source starts after the version
// line, which ShaderProgram puts first for the context's dialect. Attribute
// locations and uniform names are the contract with GlRenderer, which fills
// the buffers and sets the uniforms.

namespace quiver {

// One program's two stages; `name` names the program in compile and link errors.
struct ShaderSources {
    const char* name;
    const char* vertex;
    const char* fragment;
};

// Mesh instances, flat-shaded per face by one directional light, fading into fog.
extern const ShaderSources kMeshShader;
// The whole-screen background, from its middle colour at the bottom to its top colour at the top.
extern const ShaderSources kGradientShader;
// Particles as round dots facing the camera.
extern const ShaderSources kParticleShader;
// Textured, tinted quads of the canvas and of world text, glyph atlas coverage included.
extern const ShaderSources kUiShader;

}  // namespace quiver
