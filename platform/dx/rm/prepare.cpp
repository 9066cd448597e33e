#include "platform/dx/rm/prepare.h"

#include <string>

#include "platform/dx/driver.h"
#include "platform/dx/rm/shaders_gl.h"

namespace rm {

void PrepareDriver() {
    using namespace detail;
    // The Gouraud mesh programs, as the renderer puts them together, and the cut-out
    // decals'; flat shading and blending decals are rare and made when first needed.
    static const std::string head = "#version 450 core\n#define SHADE\n";
    static const std::string vertex = head + kMeshVertexShader;
    static const std::string plain = head + kMeshFragmentShader;
    static const std::string textured = head + kTexturedFragmentShader;
    dx::PrepareProgram(vertex.c_str(), plain.c_str());
    dx::PrepareProgram(vertex.c_str(), textured.c_str());
    dx::PrepareProgram(kDecalVertexShader, kDecalCutoutFragmentShader);
    dx::PrepareDriver();
}

}  // namespace rm
