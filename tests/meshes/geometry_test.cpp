// The vertices and strip plans of the primitives, checked without a device.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "vorel/meshes/grid_geometry.h"

namespace {

using namespace meshes;

std::vector<D3DVERTEX> Sphere() {
    std::vector<D3DVERTEX> v(kSphereVertices);
    FillSphere(std::span<D3DVERTEX, kSphereVertices>(v.data(), v.size()));
    return v;
}
std::vector<D3DVERTEX> Meridians() {
    std::vector<D3DVERTEX> v(kMeridians * kMeridianPoints);
    FillMeridians(std::span<D3DVERTEX, kMeridians * kMeridianPoints>(v.data(), v.size()));
    return v;
}
std::vector<D3DVERTEX> Parallels() {
    std::vector<D3DVERTEX> v(kParallels * kParallelPoints);
    FillParallels(std::span<D3DVERTEX, kParallels * kParallelPoints>(v.data(), v.size()));
    return v;
}

void ExpectUnitWithNormal(const D3DVERTEX& v, const char* what, int i) {
    EXPECT_NEAR(std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z), 1.0f, 1e-6f) << what << " " << i;
    EXPECT_EQ(v.nx, v.x) << what << " " << i;
    EXPECT_EQ(v.ny, v.y) << what << " " << i;
    EXPECT_EQ(v.nz, v.z) << what << " " << i;
}

TEST(SphereGeometry, PolesAndTextureCoordinates) {
    const auto v = Sphere();
    for (int i = 0; i < kSphereVertices; ++i) ExpectUnitWithNormal(v[i], "vertex", i);
    for (int j = 0; j < kSpherePoints; ++j) {
        const D3DVERTEX& s = v[j];
        EXPECT_NEAR(s.x, 0, 1e-6f) << j;
        EXPECT_FLOAT_EQ(s.y, -1) << j;
        EXPECT_NEAR(s.z, 0, 1e-6f) << j;
        EXPECT_FLOAT_EQ(s.tv, 1) << j;
        const D3DVERTEX& n = v[432 + j];
        EXPECT_NEAR(n.x, 0, 1e-6f) << j;
        EXPECT_FLOAT_EQ(n.y, 1) << j;
        EXPECT_NEAR(n.z, 0, 1e-6f) << j;
        EXPECT_FLOAT_EQ(n.tv, 0) << j;
    }
    for (int i = 0; i < kSphereRings; ++i) {
        EXPECT_NEAR(v[24 * i + 6].x, 0, 1e-6f) << "ring " << i;  // longitude 90 degrees
        EXPECT_FLOAT_EQ(v[24 * i + 5].tu, 5.0f / 24) << i;
        EXPECT_FLOAT_EQ(v[24 * i].tv, (18.0f - i) / 18) << i;
    }
    // Ring 9 is the equator; point 0 at +x, point 12 at -x.
    EXPECT_NEAR(v[24 * 9].x, 1, 1e-6f);
    EXPECT_NEAR(v[24 * 9].y, 0, 1e-6f);
    EXPECT_NEAR(v[24 * 9 + 12].x, -1, 1e-6f);
}

TEST(SphereGeometry, BandsPairRingsAndCloseOnTheFirstPoint) {
    WORD band[kBandIndices];
    SphereBand(0, band);
    EXPECT_EQ(band[0], 0);
    EXPECT_EQ(band[1], 24);
    EXPECT_EQ(band[46], 23);
    EXPECT_EQ(band[47], 47);
    EXPECT_EQ(band[48], 0);
    EXPECT_EQ(band[49], 24);
    SphereBand(kSphereBands - 1, band);
    EXPECT_EQ(band[0], 408);
    EXPECT_EQ(band[1], 432);
    EXPECT_EQ(band[47], 455);
    EXPECT_EQ(band[48], 408);
    EXPECT_EQ(band[49], 432);
}

TEST(GridGeometry, MeridianZeroAndTheEquatorAndThePoles) {
    const auto m = Meridians();
    const auto p = Parallels();
    for (int i = 0; i < kMeridians * kMeridianPoints; ++i)
        ExpectUnitWithNormal(m[i], "meridian point", i);
    for (int i = 0; i < kParallels * kParallelPoints; ++i)
        ExpectUnitWithNormal(p[i], "parallel point", i);
    // Meridian 0 lies in the x-y plane from the north pole through +x to the south pole.
    for (int k = 0; k < kMeridianPoints; ++k) EXPECT_EQ(m[k].z, 0) << k;
    EXPECT_NEAR(m[0].y, 1, 1e-6f);
    EXPECT_NEAR(m[9].x, 1, 1e-6f);
    EXPECT_NEAR(m[18].y, -1, 1e-6f);
    // Parallel 9 is the unit circle in the x-z plane; 0 and 18 collapse to the poles.
    for (int k = 0; k < kParallelPoints; ++k) {
        EXPECT_NEAR(p[9 * 25 + k].y, 0, 1e-7f) << k;
        EXPECT_NEAR(p[k].y, 1, 1e-6f) << k;
        EXPECT_NEAR(std::hypot(p[k].x, p[k].z), 0, 1e-6f) << k;
        EXPECT_NEAR(p[18 * 25 + k].y, -1, 1e-6f) << k;
        EXPECT_NEAR(std::hypot(p[18 * 25 + k].x, p[18 * 25 + k].z), 0, 1e-6f) << k;
    }
    // Meridian m point k is parallel k point m.
    for (int mm = 0; mm < kMeridians; ++mm) {
        for (int k = 0; k < kMeridianPoints; ++k) {
            EXPECT_FLOAT_EQ(m[mm * 19 + k].x, p[k * 25 + mm].x) << mm << "," << k;
            EXPECT_FLOAT_EQ(m[mm * 19 + k].z, p[k * 25 + mm].z) << mm << "," << k;
        }
    }
}

// The angles are sums of single-precision steps, so the far ends carry their rounding:
// these values tell a summed angle from one computed as index times step.
struct AccumulatedPoint {
    const char* name;
    bool parallel;
    int line, point;
    char axis;
    float expected;
    float tolerance;
};

class GridAccumulation : public ::testing::TestWithParam<AccumulatedPoint> {};

TEST_P(GridAccumulation, CarriesTheSumOfSteps) {
    const AccumulatedPoint& c = GetParam();
    const auto v = c.parallel ? Parallels() : Meridians();
    const D3DVERTEX& p = v[c.line * (c.parallel ? kParallelPoints : kMeridianPoints) + c.point];
    const float actual = c.axis == 'x' ? p.x : c.axis == 'y' ? p.y : p.z;
    EXPECT_NEAR(actual, c.expected, c.tolerance) << c.name;
}

INSTANTIATE_TEST_SUITE_P(
    Edges, GridAccumulation,
    ::testing::Values(
        // Point 24 closes the equator 7.8e-7 short of a full turn (index times step: 3.0e-7).
        AccumulatedPoint{"equator_closing_point_z", true, 9, 24, 'z', -7.7882876e-07f, 3e-8f},
        AccumulatedPoint{"equator_closing_point_x", true, 9, 24, 'x', 1.0f, 1e-7f},
        // Nine latitude steps stop 3.2e-8 below the equator (index times step: 4.9e-8).
        AccumulatedPoint{"equator_height", true, 9, 0, 'y', -3.1902399e-08f, 4e-9f},
        // Eighteen steps stop just short of -pi/2: x stays positive (index times step: -4.4e-8).
        AccumulatedPoint{"south_end_of_meridian_0_x", false, 0, 18, 'x', 7.5497900e-08f, 1e-8f},
        AccumulatedPoint{"north_end_of_meridian_0_x", false, 0, 0, 'x', 7.5497900e-08f, 1e-8f},
        // Twelve longitude steps: 3.9e-7 short of pi (index times step: 1.5e-7).
        AccumulatedPoint{"meridian_12_equator_z", false, 12, 9, 'z', 3.8941438e-07f, 3e-8f},
        AccumulatedPoint{"meridian_12_equator_x", false, 12, 9, 'x', -1.0f, 1e-7f},
        AccumulatedPoint{"meridian_23_equator_z", false, 23, 9, 'z', -0.25881975f, 1e-7f},
        AccumulatedPoint{"meridian_23_equator_x", false, 23, 9, 'x', 0.96592564f, 1e-7f}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlanCase {
    const char* name;
    GridKind kind;
    int parallels, meridians;
    int parallelPoints, meridianPoints;
    bool parallelsFirst;
    std::vector<int> parallelLines, meridianLines;
};

class GridPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(GridPlan, DrawsItsLinesInOrder) {
    const PlanCase& c = GetParam();
    std::vector<int> par, mer;
    bool seenParallel = false, meridianAfterParallel = false, parallelAfterMeridian = false;
    bool seenMeridian = false;
    for (const GridStrip& s : GridStrips(c.kind)) {
        if (s.parallel) {
            par.push_back(s.line);
            EXPECT_EQ(s.count, c.parallelPoints) << c.name;
            parallelAfterMeridian |= seenMeridian;
            seenParallel = true;
        } else {
            mer.push_back(s.line);
            EXPECT_EQ(s.count, c.meridianPoints) << c.name;
            meridianAfterParallel |= seenParallel;
            seenMeridian = true;
        }
    }
    EXPECT_EQ(static_cast<int>(par.size()), c.parallels) << c.name;
    EXPECT_EQ(static_cast<int>(mer.size()), c.meridians) << c.name;
    EXPECT_EQ(par, c.parallelLines) << c.name;
    EXPECT_EQ(mer, c.meridianLines) << c.name;
    // Never interleaved: one group, then the other.
    EXPECT_FALSE(c.parallelsFirst ? parallelAfterMeridian : meridianAfterParallel) << c.name;
}

std::vector<int> Range(int first, int last, int step = 1) {
    std::vector<int> r;
    for (int i = first; i <= last; i += step) r.push_back(i);
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, GridPlan,
    ::testing::Values(
        PlanCase{"full", GridKind::Full, 19, 24, 25, 19, false, Range(0, 18), Range(0, 23)},
        PlanCase{"half", GridKind::Half, 10, 24, 25, 10, false, Range(0, 9), Range(0, 23)},
        PlanCase{"circle", GridKind::Circle, 1, 0, 25, 0, true, {9}, {}},
        PlanCase{"simple", GridKind::Simple, 7, 8, 25, 19, true, Range(0, 18, 3), Range(0, 21, 3)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
