#include "vorel/planisphere/chart_projection.h"

#include <cmath>

D3DVECTOR ChartImage(D3DVECTOR p, float radius) {
    const float rho = std::sqrt(p.z * p.z + p.x * p.x);
    const float theta = std::atan2(rho, p.y);  // polar distance, 0 at the north pole
    if (rho < 1e-6f) {
        // On the axis the direction is lost: the north pole maps to the centre, the south
        // pole to one point of the outermost circle.
        return {p.y >= 0 ? 0 : theta * radius, radius, 0};
    }
    const float k = theta / rho * radius;
    return {k * p.x, radius, k * p.z};
}
