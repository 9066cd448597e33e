// Loads a DirectX .x text mesh with Assimp in the file's own left-handed axes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "tests/support/vec3.h"

namespace assets_test {

using testsupport::Cross;
using testsupport::Dot;
using testsupport::Sub;
using testsupport::Vec3;

struct MeshFile {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<std::array<double, 2>> uvs;  // empty when the file has none
    std::vector<std::vector<unsigned>> faces;
};

// Returns false with a message when Assimp cannot read the file.
bool LoadMeshFile(const std::string& path, MeshFile& out, std::string& error);

}  // namespace assets_test
