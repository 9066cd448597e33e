#pragma once
// Geometry on the unit sphere for checking the catalogue against its boundaries, written
// independently of the generator (which tests membership exactly in B1875).
#include <array>
#include <string>

#include "resources/catalog/catalog.h"
#include "tests/support/vec3.h"

namespace catalog_test {

using Vec = testsupport::Vec3;

// Unit vector in the sphere's axes for a J2000 position given as the data gives it
// (RA in degrees, possibly negative, and Dec in degrees).
Vec FromRaDec(double raDeg, double decDeg);
Vec FromFloats(const float v[3]);
double AngleDeg(const Vec& a, const Vec& b);

// Whether the closed boundary polyline of constellation c surrounds p, and how far p is
// from that polyline; the polyline's chords stand for the edges.
bool InsideBoundary(int c, const Vec& p);
double DistanceToBoundaryDeg(int c, const Vec& p);

// The abbreviation a constellation list item shows (bytes 7 to 9).
std::string ListAbbrev(int item);

}  // namespace catalog_test
