#include "resources/orbits/orbit_paths.h"

namespace resources {

PathPoints BodyPath(int row) {
    if (row >= 0 && row < kOrbitCount)
        return orbitPaths[row];
    if (row >= kOrbitCount && row < kBodyPathCount)
        return derivedPaths[row - kOrbitCount];
    return nullptr;
}

}  // namespace resources
