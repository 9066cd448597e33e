#pragma once
// The traditional chart's projection: every point of the sphere carried onto the plane
// that touches the sphere at the north celestial pole, at a distance from the pole equal
// to its angular distance from it, in the direction of its own right ascension.
#include "platform/dx/d3d_types.h"

// The image of p (sphere axes, y toward the pole) on the plane y = radius, at distance
// radius × polar distance from the axis. The pole itself stays on the axis; the south
// pole, whose direction on the chart is any, goes along +x.
D3DVECTOR ChartImage(D3DVECTOR p, float radius);
