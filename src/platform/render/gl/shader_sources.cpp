#include "platform/render/gl/shader_sources.h"

namespace quiver {

namespace {

constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec4 aModel0;
layout(location = 2) in vec4 aModel1;
layout(location = 3) in vec4 aModel2;
layout(location = 4) in vec4 aColor;
uniform mat4 uViewProjection;
out vec3 vWorld;
flat out vec4 vColor;
void main() {
    vec4 p = vec4(aPosition, 1.0);
    vWorld = vec3(dot(aModel0, p), dot(aModel1, p), dot(aModel2, p));
    vColor = aColor;
    gl_Position = uViewProjection * vec4(vWorld, 1.0);
}
)";

// The face normal comes from the screen-space slope of the world position, so
// every triangle is lit evenly whatever normals its mesh has.
constexpr const char* kMeshFragment = R"(
in vec3 vWorld;
flat in vec4 vColor;
uniform vec3 uCameraPosition;
uniform vec3 uLightDirection;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
uniform float uAmbient;
out vec4 fragColor;
void main() {
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    vec3 toCamera = uCameraPosition - vWorld;
    if (dot(n, toCamera) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    vec3 lit = vColor.rgb * (uAmbient + (1.0 - uAmbient) * diffuse);
    float fog = clamp((length(toCamera) - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    fragColor = vec4(mix(lit, uFogColor.rgb, fog * fog), 1.0);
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

}  // namespace

const ShaderSources kMeshShader = {"mesh", kMeshVertex, kMeshFragment};
const ShaderSources kGradientShader = {"gradient", kGradientVertex, kGradientFragment};
const ShaderSources kParticleShader = {"particles", kParticleVertex, kParticleFragment};
const ShaderSources kUiShader = {"canvas", kUiVertex, kUiFragment};

}  // namespace quiver
