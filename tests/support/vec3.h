#pragma once
// Three-component vectors of doubles, for checking geometry in tests independently of the
// program's own float vectors.
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace testsupport {

using Vec3 = std::array<double, 3>;

inline Vec3 Sub(const Vec3& a, const Vec3& b) {
    return {a[0] - b[0], a[1] - b[1], a[2] - b[2]};
}
inline double Dot(const Vec3& a, const Vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}
inline Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
inline double Length(const Vec3& a) {
    return std::sqrt(Dot(a, a));
}
inline double Distance(const Vec3& a, const Vec3& b) {
    return Length(Sub(a, b));
}
inline Vec3 Normalized(const Vec3& a) {
    const double n = Length(a);
    return {a[0] / n, a[1] / n, a[2] / n};
}
// The angle between two directions, in degrees; well-conditioned at small angles too.
inline double AngleDeg(const Vec3& a, const Vec3& b) {
    return std::atan2(Length(Cross(a, b)), Dot(a, b)) * 180 / std::numbers::pi;
}

}  // namespace testsupport
