#include "resources/orbits/body_table.h"
#include "resources/orbits/orbit_paths.h"
#include "resources/orbits/planet_table.h"

namespace resources {

static_assert(kOrbitCount == kPlanetCount, "one stored orbit per planet-table row");
static_assert(kBodyPathCount == kBodyCount, "one path per row of the solar-system model");
static_assert(kDerivedPathCount == 1 + kAdjustedOrbitCount, "the circle, then the enlarged orbits");

PathPoints BodyPath(int row) {
    if (row >= 0 && row < kOrbitCount)
        return orbitPaths[row];
    if (row >= kOrbitCount && row < kBodyPathCount)
        return derivedPaths[row - kOrbitCount];
    return nullptr;
}

}  // namespace resources
