#pragma once
// The vertices and strip plans of the procedural primitives, as pure functions over
// caller-owned arrays, so the geometry is computed once and can be checked on its own.
//
// Angles follow the program's pi (3.1415926); loops advance an angle by adding the step
// to a single-precision accumulator, so the last points of a ring carry the rounding of
// every step before them (a closing point is not bit-equal to its first one).
#include <span>

#include "platform/dx/d3d_im_types.h"

namespace meshes {

inline constexpr double kPi = 3.1415926;
inline constexpr double kStep15 = kPi / 12;  // 15 degrees
inline constexpr double kStep10 = kPi / 18;  // 10 degrees
inline constexpr float kHalfPi = 1.5707963f;

// Solid sphere: 19 rings from the south pole (ring 0) to the north pole, 24 points each.
inline constexpr int kSphereRings = 19;
inline constexpr int kSpherePoints = 24;
inline constexpr int kSphereVertices = kSphereRings * kSpherePoints;
inline constexpr int kSphereBands = kSphereRings - 1;
inline constexpr int kBandIndices = 2 * kSpherePoints + 2;

// Coordinate grid: 24 meridians of 19 points (+90 to -90 degrees) and 19 parallels of
// 25 points (the last closes the circle).
inline constexpr int kMeridians = 24;
inline constexpr int kMeridianPoints = 19;
inline constexpr int kParallels = 19;
inline constexpr int kParallelPoints = 25;

// Vertex 24*i + j: ring i, longitude j; position = normal on the unit sphere,
// tu = j / 24, tv = (18 - i) / 18.
void FillSphere(std::span<D3DVERTEX, kSphereVertices> out);

// The index strip of band b (between rings b and b + 1), closed on the ring's first point.
void SphereBand(int band, std::span<WORD, kBandIndices> out);

// Point k of meridian m at m * 19 + k; point k of parallel p at p * 25 + k.
// Texture coordinates are left at 0.
void FillMeridians(std::span<D3DVERTEX, kMeridians * kMeridianPoints> out);
void FillParallels(std::span<D3DVERTEX, kParallels * kParallelPoints> out);

// One line strip of the grid: `count` points from the start of meridian or parallel `line`.
struct GridStrip {
    bool parallel = false;
    int line = 0;
    int count = 0;
};

enum class GridKind {
    Full,    // every meridian, then every parallel
    Half,    // the northern hemisphere
    Circle,  // the equator only
    Simple,  // every 30 degrees of latitude, then every 45 degrees of longitude
};

// The strips of a grid kind in drawing order.
std::span<const GridStrip> GridStrips(GridKind kind);

}  // namespace meshes
