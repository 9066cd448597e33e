#pragma once
// Stored orbits: each path is 121 points (x, y, z), point k the place after k/120 of the
// period, point 120 a repeat of point 0. Units are AU in the sphere's axes (x toward the
// vernal equinox, y toward the north celestial pole, z toward right ascension 6h);
// planets are heliocentric, the moon's path (path 0) is earth-centred at display scale.

namespace resources {

inline constexpr int kPathPoints = 121;
inline constexpr int kOrbitCount = 10;       // one per planet-table row
inline constexpr int kDerivedPathCount = 9;  // the solar-system model's paths 10..18
inline constexpr int kBodyPathCount = kOrbitCount + kDerivedPathCount;

extern const float orbitPaths[kOrbitCount][kPathPoints][3];

// The circle of radius 50 in the x-z plane: point k = (50 cos 3k°, 0, 50 sin 3k°).
extern const float circlePoints[kPathPoints][3];

// Path 10 the circle again; path 11 + j is orbit path j enlarged by adjustedOrbitScales[j].
extern const float derivedPaths[kDerivedPathCount][kPathPoints][3];

using PathPoints = const float (*)[3];

// Path `row` of the solar-system model (0..18), or null outside that range.
PathPoints BodyPath(int row);

}  // namespace resources
