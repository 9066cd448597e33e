#include "astro/sky_orientation.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(EarthRotationAngle, TurnsOncePerSiderealDayFromTheEpochOffset) {
    EXPECT_FLOAT_EQ(EarthRotationAngle(0.1), 0.0f);
    EXPECT_FLOAT_EQ(EarthRotationAngle(1.1), static_cast<float>(-6.300388561077599));
    EXPECT_LT(EarthRotationAngle(1.1), -2 * 3.14159265f);  // a little more than one turn
    EXPECT_FLOAT_EQ(EarthRotationAngle(0.0), static_cast<float>(0.1 * 6.300388561077599));
    // Far from the epoch the double product keeps the angle right before it is narrowed.
    EXPECT_FLOAT_EQ(EarthRotationAngle(36525.1), static_cast<float>(-36525 * 6.300388561077599));
}

namespace {

float Dot(const astro::Vector3& a, const astro::Vector3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
float Length(const astro::Vector3& v) {
    return std::sqrt(Dot(v, v));
}

}  // namespace

TEST(HorizonOrientation, EquatorHasZenithInTheEquatorPlaneAndNorthAlongThePole) {
    auto o = HorizonOrientation(0, 0);
    EXPECT_NEAR(o.up.y, 0, 1e-6);
    EXPECT_NEAR(Length(o.up), 1, 1e-6);
    EXPECT_NEAR(o.forward.x, 0, 1e-6);
    EXPECT_NEAR(o.forward.y, 1, 1e-6);
    EXPECT_NEAR(o.forward.z, 0, 1e-6);
}

TEST(HorizonOrientation, PlacesByLatitudeAndEastLongitude) {
    struct Row {
        const char* city;
        float latitude, longitude;  // longitude positive west
        float eastDegrees;
    };
    const Row rows[] = {
        {"Greenwich", 51.48f, 0.0f, 0.0f},  // 360 - 0 is a full turn: the same meridian
        {"Tokyo", 35.68f, -139.77f, 139.77f},
        {"New York", 40.71f, 74.00f, 286.00f},
        {"Sydney", -33.87f, -151.21f, 151.21f},
    };
    for (const auto& r : rows) {
        auto o = HorizonOrientation(r.latitude, r.longitude);
        const double lat = r.latitude * 3.1415926 / 180, east = r.eastDegrees * 3.1415926 / 180;
        EXPECT_NEAR(o.up.y, std::sin(lat), 1e-5) << r.city;
        EXPECT_NEAR(o.up.x, std::cos(east) * std::cos(lat), 1e-5) << r.city;
        EXPECT_NEAR(o.up.z, std::sin(east) * std::cos(lat), 1e-5) << r.city;
        // North lies in the horizon plane, tilted toward the pole, of length sin(colatitude).
        EXPECT_NEAR(Dot(o.forward, o.up), 0, 1e-5) << r.city;
        EXPECT_GT(o.forward.y, 0) << r.city;
        EXPECT_NEAR(Length(o.forward), std::cos(lat), 1e-5) << r.city;
    }
}
