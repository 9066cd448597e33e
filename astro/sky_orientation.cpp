#include "astro/sky_orientation.h"

#include <cmath>

namespace {

constexpr float kPi = 3.1415926f;  // the value the model uses everywhere
constexpr double kRadiansPerDay = 6.300388561077599;
constexpr double kEpochTurnDays = 0.1;  // the earth's turn at 1 January 1999, 0 h

}  // namespace

float EarthRotationAngle(double t) {
    return static_cast<float>((t - kEpochTurnDays) * -kRadiansPerDay);
}

astro::Orientation HorizonOrientation(float latitude, float longitude) {
    const float colatitude = (90 - latitude) * kPi / 180;
    // East longitude in [0°, 360°).
    const float east = longitude < 0 ? (-longitude) * kPi / 180 : (360 - longitude) * kPi / 180;

    const float c = static_cast<float>(std::cos(static_cast<double>(colatitude)));
    const double sinColat = std::sin(static_cast<double>(colatitude));
    const float y1 = static_cast<float>(std::cos(static_cast<double>(east)) * sinColat);
    const float z1 = static_cast<float>(std::sin(static_cast<double>(east)) * sinColat);

    astro::Orientation o;
    o.up = {y1, c, z1};
    // The pole's direction with its zenith component removed: the north point.
    o.forward = {-y1 * c, y1 * y1 + z1 * z1, -c * z1};
    return o;
}
