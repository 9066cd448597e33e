#pragma once
#include <string>

// GLSL sources of the Retained-Mode renderer. Matrices arrive as Direct3D row-major
// arrays, which GLSL reads as their transposes: clip = viewProj * world * v.
namespace rm::detail {

inline constexpr int kMaxLights = 8;
inline constexpr int kDecalSlots = 16;  // bitmaps of one decal draw, uTextures below

// The mesh vertex shader is written for the lights of a frame: llvmpipe runs both sides of
// every branch and the whole of a loop over the lights for each vertex, so a general shader
// paid for a point, a spot and a directional light in each of up to eight turns. The
// renderer puts "#version 450 core" and "#define SHADE flat" (flat shading: one colour a
// face) or "#define SHADE" in front, then the lights' code (MeshLightCode) and this.
inline constexpr const char* kMeshVertexShader = R"(
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
uniform mat4 uWorld;
uniform mat4 uViewProj;
uniform mat4 uWorldInverse;   // uploaded transposed: the real inverse
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec4 uLightPos[8];    // xyz, type
uniform vec4 uLightDir[8];    // xyz (unit), range
uniform vec4 uLightColor[8];
uniform vec4 uLightAtt[8];    // constant, linear, quadratic
uniform vec2 uLightCone[8];   // cos of half umbra, cos of half penumbra
SHADE out vec4 vColor;
out vec2 vUV;
// What light i adds at a vertex at world with normal n: one kind of light each.
vec3 Directional(int i, vec3 n, vec3 world) {
    vec3 l = -uLightDir[i].xyz;
    return uLightColor[i].rgb * max(dot(n, l), 0.0);
}
vec3 Point(int i, vec3 n, vec3 world, bool spot) {
    vec3 d = uLightPos[i].xyz - world;
    float dist = length(d);
    if (dist > uLightDir[i].w) return vec3(0.0);
    vec3 l = dist > 0.0 ? d / dist : vec3(0.0);
    vec3 a = uLightAtt[i].xyz;
    float k = 1.0 / max(a.x + a.y * dist + a.z * dist * dist, 1e-6);
    if (spot) {
        float c = dot(-l, uLightDir[i].xyz);
        float inner = uLightCone[i].x, outer = uLightCone[i].y;
        k *= c >= inner ? 1.0 : (c <= outer ? 0.0 : (c - outer) / max(inner - outer, 1e-6));
    }
    return uLightColor[i].rgb * max(dot(n, l), 0.0) * k;
}
void main() {
    vec4 world = uWorld * vec4(aPos, 1.0);
    gl_Position = uViewProj * world;
    vUV = aUV;
#ifdef LIGHTS
    vec3 n = normalize(mat3(uWorldInverse) * aNormal);
    vec3 sum = uAmbient;
    LIGHTS
    vColor = vec4(min(sum, vec3(1.0)) * uColor.rgb, uColor.a);
#else
    vColor = uColor;
#endif
}
)";

// The lines that go between the head and kMeshVertexShader for lights of these D3DRMLIGHT
// types in this order (a parallel point light is lit as a point light); none for a frame
// without lighting, whose faces show their own colour.
inline std::string MeshLightCode(bool lit, const int* types, int count) {
    if (!lit)
        return {};
    std::string code = "#define LIGHTS";
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i);
        code += types[i] == 3   ? " sum += Directional(" + n + ", n, world.xyz);"
                : types[i] == 2 ? " sum += Point(" + n + ", n, world.xyz, true);"
                                : " sum += Point(" + n + ", n, world.xyz, false);";
    }
    return code + "\n";
}

// Two builds of one fragment shader: untextured faces must not pay for a texture fetch,
// which llvmpipe would run even behind a uniform branch.
inline constexpr const char* kMeshFragmentShader = R"(
SHADE in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    // No discard: it would cost llvmpipe its early depth test on opaque meshes.
    fragColor = vColor;
}
)";

inline constexpr const char* kTexturedFragmentShader = R"(
SHADE in vec4 vColor;
in vec2 vUV;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUV);
}
)";

// Whole sources of a mesh program: its shading, the lights' code and the shader.
inline std::string MeshShadeHead(bool flat) {
    return flat ? "#version 450 core\n#define SHADE flat\n" : "#version 450 core\n#define SHADE\n";
}

inline std::string MeshVertexSource(bool flat, const std::string& lightCode) {
    return MeshShadeHead(flat) + lightCode + kMeshVertexShader;
}

inline std::string MeshFragmentSource(bool flat, bool textured) {
    return MeshShadeHead(flat) + (textured ? kTexturedFragmentShader : kMeshFragmentShader);
}

// A decal's bitmap is one of its draw's units, the same for all its corners: llvmpipe
// shades a block of one triangle at a time, so the index is uniform where it is used.
inline constexpr const char* kDecalVertexShader = R"(#version 450 core
layout(location = 0) in vec4 aClip;
layout(location = 1) in vec2 aUV;
layout(location = 2) in float aSlot;
out vec2 vUV;
flat out int vSlot;
void main() {
    gl_Position = aClip;
    vUV = aUV;
    vSlot = int(aSlot);
}
)";

// Decals whose texels are opaque or fully transparent are cut-outs: they write depth for
// the texels they keep, so the transparent ones must go (the filtered edge of a scaled
// decal is cut where the key's edge lies). Only decals discard: on opaque meshes a discard
// would cost llvmpipe its early depth test.
inline constexpr const char* kDecalCutoutFragmentShader = R"(#version 450 core
in vec2 vUV;
flat in int vSlot;
uniform sampler2D uTextures[16];
out vec4 fragColor;
void main() {
    vec4 c = texture(uTextures[vSlot], vUV);
    if (c.a < 0.5)
        discard;
    fragColor = c;
}
)";

// Decals with partly transparent texels blend, without depth, as translucent meshes do.
inline constexpr const char* kDecalBlendFragmentShader = R"(#version 450 core
in vec2 vUV;
flat in int vSlot;
uniform sampler2D uTextures[16];
out vec4 fragColor;
void main() {
    fragColor = texture(uTextures[vSlot], vUV);
}
)";

}  // namespace rm::detail
