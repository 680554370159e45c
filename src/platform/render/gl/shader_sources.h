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

// Mesh instances, opaque or blended by their colour's alpha: lit per vertex from
// their normals by the sun and the sky and ground fill, fading into the sky by distance.
extern const ShaderSources kMeshShader;
// The same, darkened by the shadow mask where it lies at the shadow plane.
extern const ShaderSources kReceivingMeshShader;
// Blob shadows into the shadow mask: soft ellipses on the shadow plane, one instance each.
extern const ShaderSources kShadowShader;
// The whole-screen background, from its middle colour at the bottom to its top colour at the top.
extern const ShaderSources kGradientShader;
// Particles as round dots facing the camera.
extern const ShaderSources kParticleShader;
// Textured, tinted quads of the canvas and of world text, glyph atlas coverage included.
extern const ShaderSources kUiShader;

}  // namespace quiver
