#include "platform/render/gl/shader_sources.h"

#include <string>

namespace quiver {

namespace {

// Lit per vertex: the light of a flat face is the same all over it, and the
// round meshes are fine enough that it varies smoothly between vertices, so
// the fragments only mix in the fog and the shadows, and a triangle carries
// few values to interpolate (which counts when thousands of arrows are each a
// few pixels). Normals go through the model's rotation and the inverse of its
// scale (each row divided by its column's squared length), so they stay square
// to the surfaces of a non-uniformly scaled mesh. The light: a hemisphere fill
// (the ground colour facing down, the sky colour facing up: uFillMiddle plus
// uFillSlope times the normal's height) plus the sun; for unlit materials the
// fill is 1 and the sun 0. The colour is the instance's (its material's)
// times the vertex's own (a model's painted parts; a constant white for a
// mesh without colours); the alpha is the triangle's last vertex's.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aColor;
layout(location = 5) in vec3 aNormal;
layout(location = 6) in vec4 aVertexColor;
uniform mat4 uViewProjection;
uniform vec3 uFillMiddle;
uniform vec3 uFillSlope;
uniform vec3 uSunColor;
uniform vec3 uToSun;
out vec3 vLit;
flat out float vAlpha;
#ifdef RECEIVES_SHADOWS
out float vHeight;
#endif
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vec3 world = vec3(dot(aModel0, p), dot(aModel1, p), dot(aModel2, p));
    vec3 scale2 = aModel0.xyz * aModel0.xyz + aModel1.xyz * aModel1.xyz + aModel2.xyz * aModel2.xyz;
    vec3 m = aNormal / max(scale2, vec3(1e-12));
    vec3 n = normalize(vec3(dot(aModel0.xyz, m), dot(aModel1.xyz, m), dot(aModel2.xyz, m)));
    vec4 color = aColor * aVertexColor;
    vLit = color.rgb * (uFillMiddle + uFillSlope * n.y + uSunColor * max(dot(n, uToSun), 0.0));
    vAlpha = color.a;
#ifdef RECEIVES_SHADOWS
    vHeight = world.y;
#endif
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Fog by the fragment's depth along the view (1 / gl_FragCoord.w) fades
// towards the sky gradient's colour at the fragment's height on the screen:
// what is behind it. Built with RECEIVES_SHADOWS, it darkens what lies at the
// shadow plane by the shadow mask: the frame's blob shadows drawn at the
// plane, read at the fragment's place on the screen. (A variant of its own
// rather than a branch: the others pay nothing for it.)
constexpr const char* kMeshFragment = R"(
in vec3 vLit;
flat in float vAlpha;
#ifdef RECEIVES_SHADOWS
in float vHeight;
uniform sampler2D uShadowMask;
uniform float uShadowPlane;
uniform vec3 uShadowShade;
#endif
uniform vec3 uSkyTop;
uniform vec3 uSkyMid;
uniform vec2 uScreenSize;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
    vec2 screen = gl_FragCoord.xy / uScreenSize;
    vec3 lit = vLit;
#ifdef RECEIVES_SHADOWS
    float atPlane = 1.0 - clamp(abs(vHeight - uShadowPlane) * 8.0, 0.0, 1.0);
    lit *= 1.0 - texture(uShadowMask, screen).r * atPlane * uShadowShade;
#endif
    vec3 sky = mix(uSkyMid, uSkyTop, clamp(screen.y, 0.0, 1.0));
    float fog = clamp((1.0 / gl_FragCoord.w - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(lit, sky, fog * fog), vAlpha);
}
)";

// A soft dark ellipse on the shadow plane: corners at the centre plus or
// minus each half-axis; vCorner runs from -1 to 1 across it.
constexpr const char* kShadowVertex = R"(
layout(location = 0) in vec4 aCentreStrength;
layout(location = 1) in vec4 aAxes;
uniform mat4 uViewProjection;
out vec2 vCorner;
out float vStrength;
void main() {
    vCorner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) * 2.0 - 1.0;
    vStrength = aCentreStrength.w;
    vec2 xz = aCentreStrength.xz + aAxes.xy * vCorner.x + aAxes.zw * vCorner.y;
    gl_Position = uViewProjection * vec4(xz.x, aCentreStrength.y, xz.y, 1.0);
}
)";

// The darkness goes to the red channel of the shadow mask, where overlapping
// shadows keep the darker (blending by maximum), so a crowd's shadow is no
// darker than one.
constexpr const char* kShadowFragment = R"(
in vec2 vCorner;
in float vStrength;
out vec4 fragColor;
void main() {
    float edge = clamp(1.0 - dot(vCorner, vCorner), 0.0, 1.0);
    fragColor = vec4(vStrength * edge * edge * (3.0 - 2.0 * edge), 0.0, 0.0, 1.0);
}
)";

// One triangle over the whole screen; vHeight is 0 at the bottom edge and 1 at the top.
constexpr const char* kGradientVertex = R"(
out float vHeight;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vHeight = corner.y;
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kGradientFragment = R"(
in float vHeight;
uniform vec4 uColorTop;
uniform vec4 uColorMid;
out vec4 fragColor;
void main() {
    fragColor = vec4(mix(uColorMid.rgb, uColorTop.rgb, clamp(vHeight, 0.0, 1.0)), 1.0);
}
)";

constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec4 aCentreSize;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1)) - 0.5;
    vColor = aColor;
    vec3 world = aCentreSize.xyz + (uRight * vCorner.x + uUp * vCorner.y) * aCentreSize.w;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
out vec4 fragColor;
void main() {
    if (dot(vCorner, vCorner) > 0.25) discard;
    fragColor = vColor;
}
)";

// Texel coordinates are divided by the bound texture's size here, so quads
// stay right when the glyph atlas grows.
constexpr const char* kUiVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aTexel;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
uniform sampler2D uTexture;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aTexel / vec2(textureSize(uTexture, 0));
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// The glyph atlas holds coverage in its red channel (uCoverage): it draws as
// white ink of that alpha, so text and sprites share one shader. Done here
// rather than by a texture swizzle, which WebGL2 does not have.
constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uCoverage;
out vec4 fragColor;
void main() {
    vec4 texel = texture(uTexture, vUv);
    if (uCoverage) texel = vec4(1.0, 1.0, 1.0, texel.r);
    fragColor = texel * vColor;
}
)";

const std::string kReceivingMeshVertex = std::string("#define RECEIVES_SHADOWS\n") + kMeshVertex;
const std::string kReceivingMeshFragment = std::string("#define RECEIVES_SHADOWS\n") + kMeshFragment;

}  // namespace

const ShaderSources kMeshShader = {"mesh", kMeshVertex, kMeshFragment};
const ShaderSources kReceivingMeshShader = {"mesh receiving shadows", kReceivingMeshVertex.c_str(),
                                            kReceivingMeshFragment.c_str()};
const ShaderSources kShadowShader = {"shadows", kShadowVertex, kShadowFragment};
const ShaderSources kGradientShader = {"gradient", kGradientVertex, kGradientFragment};
const ShaderSources kParticleShader = {"particles", kParticleVertex, kParticleFragment};
const ShaderSources kUiShader = {"canvas", kUiVertex, kUiFragment};

}  // namespace quiver
