#include "vorel/meshes/grid_geometry.h"

#include <array>
#include <cmath>

namespace meshes {
namespace {

D3DVERTEX UnitPoint(double x, double y, double z) {
    D3DVERTEX v;
    v.x = v.nx = static_cast<float>(x);
    v.y = v.ny = static_cast<float>(y);
    v.z = v.nz = static_cast<float>(z);
    return v;
}

// Latitude lat, longitude phi: (cos lat cos phi, sin lat, cos lat sin phi).
D3DVERTEX GridPoint(float lat, float phi) {
    const double c = std::cos(static_cast<double>(lat));
    return UnitPoint(c * std::cos(static_cast<double>(phi)), std::sin(static_cast<double>(lat)),
                     c * std::sin(static_cast<double>(phi)));
}

constexpr int kFullStrips = kMeridians + kParallels;
constexpr int kHalfStrips = kMeridians + 10;
constexpr int kSimpleStrips = 7 + 8;

constexpr std::array<GridStrip, kFullStrips> kFull = [] {
    std::array<GridStrip, kFullStrips> s{};
    for (int m = 0; m < kMeridians; ++m) s[m] = {false, m, kMeridianPoints};
    for (int p = 0; p < kParallels; ++p) s[kMeridians + p] = {true, p, kParallelPoints};
    return s;
}();

constexpr std::array<GridStrip, kHalfStrips> kHalf = [] {
    std::array<GridStrip, kHalfStrips> s{};
    for (int m = 0; m < kMeridians; ++m) s[m] = {false, m, 10};
    for (int p = 0; p < 10; ++p) s[kMeridians + p] = {true, p, kParallelPoints};
    return s;
}();

constexpr std::array<GridStrip, 1> kCircle = {GridStrip{true, 9, kParallelPoints}};

constexpr std::array<GridStrip, kSimpleStrips> kSimple = [] {
    std::array<GridStrip, kSimpleStrips> s{};
    for (int i = 0; i < 7; ++i) s[i] = {true, 3 * i, kParallelPoints};
    for (int i = 0; i < 8; ++i) s[7 + i] = {false, 3 * i, kMeridianPoints};
    return s;
}();

}  // namespace

void FillSphere(std::span<D3DVERTEX, kSphereVertices> out) {
    for (auto& v : out) v = D3DVERTEX{};
    for (int i = 0; i < kSphereRings; ++i) {
        const double theta = (18 - i) * kPi / 18;
        const double s = std::sin(theta);
        const double y = std::cos(theta);
        float phi = 0;
        for (int j = 0; j < kSpherePoints; ++j) {
            D3DVERTEX& v = out[kSpherePoints * i + j];
            v = UnitPoint(std::cos(static_cast<double>(phi)) * s, y,
                          std::sin(static_cast<double>(phi)) * s);
            v.tu = static_cast<float>(j) / 24;
            v.tv = static_cast<float>(18 - i) / 18;
            phi += kStep15;
        }
    }
}

void SphereBand(int band, std::span<WORD, kBandIndices> out) {
    const int base = band * kSpherePoints;
    for (int j = 0; j < kSpherePoints; ++j) {
        out[2 * j] = static_cast<WORD>(base + j);
        out[2 * j + 1] = static_cast<WORD>(base + j + kSpherePoints);
    }
    out[2 * kSpherePoints] = static_cast<WORD>(base);
    out[2 * kSpherePoints + 1] = static_cast<WORD>(base + kSpherePoints);
}

void FillMeridians(std::span<D3DVERTEX, kMeridians * kMeridianPoints> out) {
    float phi = 0;
    for (int m = 0; m < kMeridians; ++m) {
        float lat = kHalfPi;
        for (int k = 0; k < kMeridianPoints; ++k) {
            out[m * kMeridianPoints + k] = GridPoint(lat, phi);
            lat -= kStep10;
        }
        phi += kStep15;
    }
}

void FillParallels(std::span<D3DVERTEX, kParallels * kParallelPoints> out) {
    float lat = kHalfPi;
    for (int p = 0; p < kParallels; ++p) {
        float phi = 0;
        for (int k = 0; k < kParallelPoints; ++k) {
            out[p * kParallelPoints + k] = GridPoint(lat, phi);
            phi += kStep15;
        }
        lat -= kStep10;
    }
}

std::span<const GridStrip> GridStrips(GridKind kind) {
    switch (kind) {
        case GridKind::Half:
            return kHalf;
        case GridKind::Circle:
            return kCircle;
        case GridKind::Simple:
            return kSimple;
        case GridKind::Full:
            break;
    }
    return kFull;
}

}  // namespace meshes
