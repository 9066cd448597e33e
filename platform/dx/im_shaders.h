#pragma once
#include <string>

// The immediate-mode shaders. Matrices arrive as Direct3D stores them (row vectors), which
// GLSL reads as their transposes, so M * v in GLSL is v * M in Direct3D.
namespace d3d {

inline constexpr int kMaxLights = 8;

// The vertex shader is written for the lights of its draws (VertexShaderSource): llvmpipe
// runs both sides of every branch and the whole of a loop over the lights for each vertex.
inline constexpr const char* kVertexShaderBody = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 world, view, projection;
uniform vec4 clipMap;   // x' = x * clipMap.x + w * clipMap.y, y' = y * clipMap.z + w * clipMap.w
uniform vec2 depthMap;  // z' = z * depthMap.x + w * depthMap.y
uniform vec4 emissive, ambientMaterial, diffuseMaterial;
uniform vec3 ambientLight;
uniform vec3 lightColour[8];
uniform vec3 lightPosition[8];
uniform vec3 lightDirection[8];
uniform vec4 lightAttenuation[8];  // constant, linear, quadratic, range
uniform vec3 lightSpot[8];         // cos(theta / 2), cos(phi / 2), falloff
SHADING out vec4 shade;

// What light i adds at a vertex at p with normal n: one kind of light each.
vec3 Directional(int i, vec3 n) {
    vec3 l = -normalize(lightDirection[i]);
    return lightColour[i] * max(dot(n, l), 0.0);
}
vec3 ParallelPoint(int i, vec3 n) {
    vec3 l = normalize(lightPosition[i] - world[3].xyz);
    return lightColour[i] * max(dot(n, l), 0.0);
}
vec3 Point(int i, vec3 n, vec3 p, bool spot) {
    vec3 d = lightPosition[i] - p;
    float dist = length(d);
    if (dist > lightAttenuation[i].w) return vec3(0.0);
    vec3 l = dist > 0.0 ? d / dist : vec3(0.0);
    float k = lightAttenuation[i].x + lightAttenuation[i].y * dist +
              lightAttenuation[i].z * dist * dist;
    float strength = k > 0.0 ? 1.0 / k : 1.0;
    if (spot) {
        float c = dot(-l, normalize(lightDirection[i]));
        if (c <= lightSpot[i].y) return vec3(0.0);
        if (c < lightSpot[i].x) {
            float t = (c - lightSpot[i].y) / max(lightSpot[i].x - lightSpot[i].y, 1e-6);
            strength *= lightSpot[i].z > 0.0 ? pow(t, lightSpot[i].z) : 1.0;
        }
    }
    return lightColour[i] * max(dot(n, l), 0.0) * strength;
}

void main() {
    vec4 p = world * vec4(position, 1.0);
    vec3 n = mat3(world) * normal;
    float len = length(n);
    n = len > 0.0 ? n / len : n;
    vec3 diffuse = vec3(0.0);
    LIGHTS
    vec3 c = emissive.rgb + ambientLight * ambientMaterial.rgb + diffuse * diffuseMaterial.rgb;
    vec4 colour = vec4(clamp(c, 0.0, 1.0), clamp(diffuseMaterial.a, 0.0, 1.0));
    shade = colour;
    vec4 clip = projection * (view * p);
    gl_Position = vec4(clip.x * clipMap.x + clip.w * clipMap.y, clip.y * clipMap.z + clip.w * clipMap.w,
                       clip.z * depthMap.x + clip.w * depthMap.y, clip.w);
}
)";

// Flat shading is a program of its own rather than a uniform choosing between a smooth
// and a flat output: llvmpipe sets up the plane equations of every input the fragment
// shader reads, for every triangle and line, so the choice costs a second input each.
inline const char* ShadingQualifier(bool flat) {
    return flat ? "flat" : "";
}

// The whole vertex shader for lights of these D3DLIGHTTYPEs in this order (none: count 0).
inline std::string VertexShaderSource(const int* types, int count, bool flat = false) {
    std::string code = "#version 450 core\n#define SHADING ";
    code += ShadingQualifier(flat);
    code += "\n#define LIGHTS";
    for (int i = 0; i < count; ++i) {
        const std::string at = std::to_string(i);
        code += types[i] == 3   ? " diffuse += Directional(" + at + ", n);"
                : types[i] == 4 ? " diffuse += ParallelPoint(" + at + ", n);"
                : types[i] == 2 ? " diffuse += Point(" + at + ", n, p.xyz, true);"
                                : " diffuse += Point(" + at + ", n, p.xyz, false);";
    }
    return code + "\n" + kVertexShaderBody;
}

inline constexpr const char* kFragmentShaderBody = R"(
SHADING in vec4 shade;
out vec4 fragColour;
void main() { fragColour = shade; }
)";

inline std::string FragmentShaderSource(bool flat) {
    return std::string("#version 450 core\n#define SHADING ") + ShadingQualifier(flat) +
           kFragmentShaderBody;
}

// The program of Gouraud-shaded draws, which the driver's start builds ahead.
inline const std::string kFragmentShader = FragmentShaderSource(false);

}  // namespace d3d
