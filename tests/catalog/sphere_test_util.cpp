#include "tests/catalog/sphere_test_util.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace catalog_test {
namespace {

using testsupport::Cross;
using testsupport::Dot;
using testsupport::Normalized;

constexpr double kDeg = std::numbers::pi / 180.0;

Vec PoolPoint(int index) {
    const D3DVERTEX& p = catalog::boundaryPointPool[index];
    return Normalized({p.x, p.y, p.z});
}

// Angular distance from p to the great-circle arc from a to b.
double DistanceToArcDeg(const Vec& p, const Vec& a, const Vec& b) {
    Vec n = Cross(a, b);
    if (Dot(n, n) < 1e-24)
        return AngleDeg(p, a);
    n = Normalized(n);
    if (Dot(Cross(a, p), n) >= 0 && Dot(Cross(p, b), n) >= 0) {
        return std::asin(std::min(1.0, std::abs(Dot(p, n)))) / kDeg;
    }
    return std::min(AngleDeg(p, a), AngleDeg(p, b));
}

}  // namespace

Vec FromRaDec(double raDeg, double decDeg) {
    double a = raDeg * kDeg, d = decDeg * kDeg;
    return {std::cos(d) * std::cos(a), std::sin(d), std::cos(d) * std::sin(a)};
}

Vec FromFloats(const float v[3]) {
    return Normalized({v[0], v[1], v[2]});
}

double AngleDeg(const Vec& a, const Vec& b) {
    return testsupport::AngleDeg(a, b);
}

// Winding of the polyline around p, summed from the turn seen at p along each chord: a
// full turn inside, none outside. An edge walked out and back adds nothing. The polyline
// winds around the point opposite p just as much, so p must also lie on the boundary's
// side of the sphere (every constellation is far smaller than a hemisphere).
bool InsideBoundary(int c, const Vec& p) {
    const catalog::ConstellationRecord& r = catalog::constellationTable[c];
    double turn = 0;
    Vec centre = {0, 0, 0};
    for (int k = 0; k + 1 < r.boundaryIndexCount; ++k) {
        Vec a = PoolPoint(r.boundaryIndices[k]), b = PoolPoint(r.boundaryIndices[k + 1]);
        for (int n = 0; n < 3; ++n) centre[n] += a[n];
        double pa = Dot(a, p), pb = Dot(b, p);
        Vec ta = {a[0] - pa * p[0], a[1] - pa * p[1], a[2] - pa * p[2]};
        Vec tb = {b[0] - pb * p[0], b[1] - pb * p[1], b[2] - pb * p[2]};
        turn += std::atan2(Dot(p, Cross(ta, tb)), Dot(ta, tb));
    }
    return std::abs(turn) > std::numbers::pi && Dot(centre, p) > 0;
}

double DistanceToBoundaryDeg(int c, const Vec& p) {
    const catalog::ConstellationRecord& r = catalog::constellationTable[c];
    double best = 180;
    for (int k = 0; k + 1 < r.boundaryIndexCount; ++k) {
        best = std::min(best, DistanceToArcDeg(p, PoolPoint(r.boundaryIndices[k]),
                                               PoolPoint(r.boundaryIndices[k + 1])));
    }
    return best;
}

std::string ListAbbrev(int item) {
    return std::string(catalog::constellationList[item] + catalog::kListAbbrevOffset,
                       catalog::kListAbbrevBytes);
}

}  // namespace catalog_test
