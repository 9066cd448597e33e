#pragma once
// The ten bodies of the celestial sphere: names, sizes and periods. Row 3 is the earth's
// orbit, but its labels are the sun's (the sun is drawn opposite the earth).

namespace rm {
class Frame;
}

namespace resources {

inline constexpr int kPlanetCount = 10;
inline constexpr int kPlanetEarthRow = 3;

struct PlanetRecord {
    const char* chineseName;  // Big5
    const char* name;         // ASCII; forms the label file names
    float radius;
    float period;  // days; spacing of the animation keys
    float poleRightAscension;
    float poleDeclination;
    float rotationPeriod;  // days
    float reserved;        // always 0
    rm::Frame* frame;      // null here; the scene keeps its own copy and fills it
};

// The stored table: copy it before filling in frames.
extern const PlanetRecord planetTable[kPlanetCount];

}  // namespace resources
