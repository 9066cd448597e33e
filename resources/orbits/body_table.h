#pragma once
// The 19 rows of the solar-system model: rows 0 to 9 the bodies (moon, Mercury ... Pluto),
// row 10 the reference circle, rows 11 to 18 the enlarged orbits of rows 0 to 7.
#include "platform/sys/types.h"

namespace rm {
class Frame;
class MeshBuilder;
class Animation;
}  // namespace rm

namespace resources {

inline constexpr int kBodyCount = 19;
inline constexpr int kBodyRowCount = 10;  // rows that are bodies
inline constexpr int kReferenceCircleRow = 10;
inline constexpr int kAdjustedOrbitCount = 8;  // rows 11..18 enlarge rows 0..7
inline constexpr int kBodyColourCount = 11;    // rows 0..10
static_assert(kReferenceCircleRow == kBodyRowCount, "the circle follows the bodies");
static_assert(kBodyCount == kBodyRowCount + 1 + kAdjustedOrbitCount,
              "bodies, the circle, then one enlarged orbit per adjusted row");
static_assert(kBodyColourCount == kBodyRowCount + 1, "a colour for each body and the circle");

// Bits of BodyRecord::flags.
inline constexpr DWORD kBodyShowsOrbit = 1;
inline constexpr DWORD kBodyShowsPlane = 2;
inline constexpr DWORD kBodyShowsAxis = 4;
inline constexpr DWORD kBodyShowsLabel = 8;
inline constexpr DWORD kBodyShowsBody = 16;

struct BodyRecord {
    const char* chineseName;  // Big5
    const char* name;         // ASCII; forms file and resource names
    float radius;             // thousands of km
    float period;             // days
    float poleRightAscension;
    float poleDeclination;  // above 90 for bodies that turn backwards
    float rotationPeriod;   // days
    float spinRate;         // radians per day, computed while building
    rm::Frame* positionFrame;
    rm::Frame* spinFrame;
    rm::MeshBuilder* planeBuilder;
    rm::MeshBuilder* orbitBuilder;
    rm::MeshBuilder* bodyBuilder;
    rm::MeshBuilder* axisBuilder;
    rm::Animation* animation;
    DWORD colour;  // ARGB of plane and orbit, written while building
    DWORD flags;   // kBodyShows* bits
};

// The stored table (colours and flags zero, rows 10..18 empty): copy it before building.
extern const BodyRecord bodyTable[kBodyCount];
// The colours that building writes into rows 0..10 (ARGB).
extern const DWORD bodyColours[kBodyColourCount];
// Enlargement of the adjusted orbit of row j (rows 11 + j).
extern const float adjustedOrbitScales[kAdjustedOrbitCount];

}  // namespace resources
