// Loads a DirectX .x text mesh with Assimp in the file's own left-handed axes.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace assets_test {

using Vec3 = std::array<double, 3>;

struct MeshFile {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::array<double, 2>> uvs;  // empty when the file has none
    std::vector<std::vector<unsigned>> faces;
};

// Returns false with a message when Assimp cannot read the file.
bool LoadMeshFile(const std::string& path, MeshFile& out, std::string& error);

inline Vec3 Sub(const Vec3& a, const Vec3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline double Dot(const Vec3& a, const Vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

}  // namespace assets_test
