#include "vorel/scene/scene_tables.h"

#include <cstring>

namespace scene {

char language = 'c';

OrbitPath* OrbitPaths() {
    static OrbitPath* paths = [] {
        static OrbitPath copy[resources::kOrbitCount];
        std::memcpy(copy, resources::orbitPaths, sizeof copy);
        return copy;
    }();
    return paths;
}

void ScaleMoonOrbit() {
    static bool scaled = false;
    if (scaled)
        return;
    scaled = true;
    for (auto& point : OrbitPaths()[0])
        for (float& c : point) c *= 0.6f;
}

}  // namespace scene
