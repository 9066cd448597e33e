#include "platform/dx/rm/prepare.h"

#include <algorithm>
#include <string>

#include "platform/dx/driver.h"
#include "platform/dx/rm/shaders_gl.h"

namespace rm {

void PrepareDriver(const FirstFrameLook& look) {
    using namespace detail;
    // The mesh programs of that look, as the renderer puts them together, and the cut-out
    // decals'; decals that blend are rare and made when first needed.
    const int n = static_cast<int>(std::min<std::size_t>(look.lights.size(), kMaxLights));
    const std::string vertex =
        MeshVertexSource(look.flat, MeshLightCode(look.lit, look.lights.data(), n));
    const std::string plain = MeshFragmentSource(look.flat, false);
    const std::string textured = MeshFragmentSource(look.flat, true);
    dx::PrepareProgram(vertex.c_str(), plain.c_str());
    dx::PrepareProgram(vertex.c_str(), textured.c_str());
    dx::PrepareProgram(kDecalVertexShader, kDecalCutoutFragmentShader);
    dx::PrepareDriver();
}

}  // namespace rm
