#pragma once

// The earth's turn and an observer's horizon on the celestial sphere. Together they
// place the horizon for a model time and a place, as a local sidereal time would; there
// is no precession, nutation or time-zone correction.

namespace astro {

struct Vector3 {
    float x = 0;
    float y = 0;
    float z = 0;
};

// The horizon frame's orientation relative to the earth frame: its z axis along
// `forward` (the north point, length sin(colatitude), to be normalised by the frame
// call) and its y axis along `up` (the zenith).
struct Orientation {
    Vector3 forward;
    Vector3 up;
};

}  // namespace astro

// Rotation of the earth about the polar (y) axis, in radians, for the model time t in
// days since 1 January 1999, 0 h: one turn per sidereal day.
float EarthRotationAngle(double t);

// Latitude positive north, longitude positive west, both in degrees.
astro::Orientation HorizonOrientation(float latitude, float longitude);
