// The stored orbits: closed, sampled at equal steps of time, in the sphere's axes.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "resources/orbits/body_table.h"
#include "resources/orbits/orbit_paths.h"
#include "tests/support/vec3.h"

namespace {

using resources::BodyPath;
using resources::kPathPoints;
using resources::PathPoints;
using V = testsupport::Vec3;

constexpr double kPi = 3.14159265358979323846;

V At(PathPoints p, int k) {
    return {p[k][0], p[k][1], p[k][2]};
}
using testsupport::AngleDeg;
using testsupport::Cross;
using testsupport::Distance;
using testsupport::Dot;
using testsupport::Length;

// Area swept about the centre between points `from` and `to`: by Kepler's second law a
// path sampled at equal times sweeps equal areas per step, whatever its eccentricity.
double SweptArea(PathPoints p, int from, int to) {
    double area = 0;
    for (int k = from; k < to; ++k) area += Length(Cross(At(p, k), At(p, k + 1))) / 2;
    return area;
}

class EveryPath : public testing::TestWithParam<int> {};

TEST_P(EveryPath, ClosesOnItsFirstPoint) {
    PathPoints p = BodyPath(GetParam());
    ASSERT_NE(p, nullptr);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(p[kPathPoints - 1][c], p[0][c]) << "coordinate " << c;
}

TEST_P(EveryPath, EveryQuarterOfTheStepsIsAQuarterPeriod) {
    PathPoints p = BodyPath(GetParam());
    const double whole = SweptArea(p, 0, 120);
    ASSERT_GT(whole, 0);
    for (int from = 0; from <= 90; from += 10)
        EXPECT_NEAR(SweptArea(p, from, from + 30) / whole, 0.25, 5e-4) << "from point " << from;
}

TEST_P(EveryPath, LiesInOnePlaneThroughTheCentre) {
    PathPoints p = BodyPath(GetParam());
    V normal = Cross(At(p, 0), At(p, 30));
    const double n = Length(normal);
    for (auto& c : normal) c /= n;
    const double size = Length(At(p, 0));
    for (int k = 0; k < kPathPoints; ++k)
        EXPECT_LT(std::abs(Dot(At(p, k), normal)), 1e-5 * size) << "point " << k;
}

// Every body runs the way the planets do: eastward, right ascension growing.
TEST_P(EveryPath, RunsEastward) {
    PathPoints p = BodyPath(GetParam());
    for (int k = 0; k < 120; ++k) {
        double step = std::atan2(p[k + 1][2], p[k + 1][0]) - std::atan2(p[k][2], p[k][0]);
        if (step < 0)
            step += 2 * kPi;
        EXPECT_GT(step, 0) << "point " << k;
        EXPECT_LT(step, kPi / 3) << "point " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Orbit, EveryPath, testing::Range(0, resources::kBodyPathCount),
                         [](const testing::TestParamInfo<int>& info) {
                             return "path" + std::to_string(info.param);
                         });

TEST(OrbitBodyPath, OutsideTheTableThereIsNoPath) {
    EXPECT_EQ(BodyPath(-1), nullptr);
    EXPECT_EQ(BodyPath(resources::kBodyPathCount), nullptr);
    EXPECT_EQ(BodyPath(3), resources::orbitPaths[3]);
    EXPECT_EQ(BodyPath(10), resources::derivedPaths[0]);
}

TEST(OrbitPaths, EarthStartsAtItsPlaceOnNewYear1999) {
    const V earth = At(resources::orbitPaths[3], 0);
    EXPECT_LT(Distance(earth, {-0.173787, 0.384983, 0.887966}), 0.002);
}

// Places of 1 January 1999, 0 h from a full planetary theory (heliocentric, the earth's row
// the earth-moon barycentre), with the bound the mean elements reach.
TEST(OrbitPaths, FirstPointsAgreeWithAnEphemeris) {
    struct Case {
        int row;
        V place;
        double degrees;
    } cases[] = {
        {1, {-0.359039, -0.086911, -0.232410}, 0.02},
        {2, {0.525699, -0.234044, -0.446282}, 0.02},
        {3, {-0.172912, 0.385048, 0.888123}, 0.02},
        {4, {-1.588016, 0.243119, 0.436443}, 0.02},
        {5, {4.948899, -0.005230, 0.269071}, 0.3},
        {6, {7.799435, 1.621943, 4.739105}, 0.3},
        {7, {13.416126, -6.048365, -13.374797}, 0.05},
        {8, {15.857551, -10.042200, -23.573221}, 0.05},
        {9, {-10.975705, -5.287422, -27.547108}, 0.05},
    };
    for (const auto& c : cases) {
        const V p = At(resources::orbitPaths[c.row], 0);
        EXPECT_LT(AngleDeg(p, c.place), c.degrees) << "row " << c.row;
        EXPECT_NEAR(Length(p) / Length(c.place), 1.0, 2e-3) << "row " << c.row;
    }
}

// The ecliptic's pole lies at right ascension 18h, 23.44° from the celestial pole.
TEST(OrbitPaths, EarthOrbitLiesInTheEcliptic) {
    PathPoints p = resources::orbitPaths[3];
    const double e = 23.43928 * kPi / 180;
    const double angle = AngleDeg(Cross(At(p, 0), At(p, 30)), {0, std::cos(e), -std::sin(e)});
    EXPECT_LT(std::min(angle, 180 - angle), 0.01);
}

TEST(OrbitPaths, MoonCirclesTheEarthAtDisplayScale) {
    for (int k = 0; k < kPathPoints; ++k) {
        const double r = Length(At(resources::orbitPaths[0], k));
        EXPECT_GE(r, 0.45) << "point " << k;
        EXPECT_LE(r, 0.52) << "point " << k;
    }
}

TEST(OrbitPaths, PlutoStaysInsideTheSphere) {
    double farthest = 0;
    for (int k = 0; k < kPathPoints; ++k)
        farthest = std::max(farthest, Length(At(resources::orbitPaths[9], k)));
    EXPECT_GT(farthest, 49.0);
    EXPECT_LT(farthest, 50.0);
}

TEST(OrbitCirclePoints, ThreeDegreesApartOnTheEquatorOfRadiusFifty) {
    for (int k = 0; k < kPathPoints; ++k) {
        const double a = 3.0 * k * kPi / 180;
        SCOPED_TRACE(k);
        EXPECT_NEAR(resources::circlePoints[k][0], 50 * std::cos(a), 1e-4);
        EXPECT_EQ(resources::circlePoints[k][1], 0.0f);
        EXPECT_NEAR(resources::circlePoints[k][2], 50 * std::sin(a), 1e-4);
    }
    for (int c = 0; c < 3; ++c)
        EXPECT_EQ(resources::circlePoints[120][c], resources::circlePoints[0][c]);
    EXPECT_EQ(resources::circlePoints[0][0], 50.0f);
    EXPECT_EQ(resources::circlePoints[0][2], 0.0f);
}

TEST(OrbitDerivedPaths, CircleThenEnlargedOrbits) {
    for (int k = 0; k < kPathPoints; ++k)
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(resources::derivedPaths[0][k][c], resources::circlePoints[k][c]);
            for (int j = 0; j < resources::kAdjustedOrbitCount; ++j)
                EXPECT_EQ(BodyPath(11 + j)[k][c],
                          resources::orbitPaths[j][k][c] * resources::adjustedOrbitScales[j])
                    << "path " << 11 + j << " point " << k;
        }
}

}  // namespace
