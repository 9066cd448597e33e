// The planet and body tables carry their numbers exactly and their names in Big5.
#include <gtest/gtest.h>

#include <string>

#include "resources/orbits/body_table.h"
#include "resources/orbits/planet_table.h"
#include "tests/cities/big5_text.h"

namespace {

using resources::bodyTable;
using resources::planetTable;

struct Row {
    const char* chinese;  // UTF-8
    const char* name;
    float radius, period, poleRa, poleDec, rotation;
};

const Row kPlanetRows[] = {
    {"月球", "Moon", 1.738f, 27.32f, 45, 107, 27.32f},
    {"水星", "Mercury", 2.44f, 87.97f, 281.02f, 61.45f, 58.65f},
    {"金星", "Venus", 6.052f, 224.7f, 272.78f, 247.21f, 243.02f},
    {"地球", "Sun", 66.378f, 365.256f, 0, 90, 0.9973f},
    {"火星", "Mars", 3.397f, 686.98f, 317.68f, 52.88f, 1.026f},
    {"木星", "Jupiter", 71.492f, 4332, 268.05f, 64.49f, 0.414f},
    {"土星", "Saturn", 60.492f, 10760, 40.66f, 83.52f, 0.444f},
    {"天王星", "Uranus", 25.56f, 30685, 257.43f, 164.5f, 0.718f},
    {"海王星", "Neptune", 24.764f, 60149, 295.33f, 40.65f, 0.671f},
    {"冥王星", "Pluto", 1.137f, 90469, 311.63f, 184.18f, 6.387f},
};

const Row kBodyRows[] = {
    {"月球", "Moon", 1.738f, 27.32f, 45, 107, 27.32f},
    {"水星", "Mercury", 2.44f, 87.97f, 281.02f, 61.45f, 58.65f},
    {"金星", "Venus", 6.052f, 224.7f, 272.78f, 247.21f, 243.02f},
    {"地球", "Earth", 6.378f, 365.256f, 0, 90, 0.997269f},
    {"火星", "Mars", 3.397f, 686.98f, 317.68f, 52.88f, 1.026f},
    {"木星", "Jupiter", 71.492f, 4332, 268.05f, 64.49f, 0.414f},
    {"土星", "Saturn", 60.492f, 10760, 40.66f, 83.52f, 0.444f},
    {"天王星", "Uranus", 25.56f, 30685, 257.43f, 164.5f, 0.718f},
    {"海王星", "Neptune", 24.764f, 60149, 295.33f, 40.65f, 0.802f},
    {"冥王星", "Pluto", 1.137f, 90469, 311.63f, 184.18f, 0.267f},
};

template <typename Record>
void ExpectRow(const Record& r, const Row& want) {
    EXPECT_EQ(Big5ToUtf8(r.chineseName), want.chinese);
    EXPECT_STREQ(r.name, want.name);
    EXPECT_EQ(r.radius, want.radius);
    EXPECT_EQ(r.period, want.period);
    EXPECT_EQ(r.poleRightAscension, want.poleRa);
    EXPECT_EQ(r.poleDeclination, want.poleDec);
    EXPECT_EQ(r.rotationPeriod, want.rotation);
}

TEST(OrbitPlanetTable, RowsInOrderWithTheirNumbers) {
    static_assert(resources::kPlanetCount == 10);
    for (int i = 0; i < resources::kPlanetCount; ++i) {
        SCOPED_TRACE(kPlanetRows[i].name);
        ExpectRow(planetTable[i], kPlanetRows[i]);
        EXPECT_EQ(planetTable[i].reserved, 0.0f);
        EXPECT_EQ(planetTable[i].frame, nullptr);
    }
}

TEST(OrbitBodyTable, BodyRowsWithTheirNumbersAndNothingBuilt) {
    static_assert(resources::kBodyCount == 19);
    for (int i = 0; i < resources::kBodyRowCount; ++i) {
        SCOPED_TRACE(kBodyRows[i].name);
        const auto& r = bodyTable[i];
        ExpectRow(r, kBodyRows[i]);
        EXPECT_EQ(r.spinRate, 0.0f);
        EXPECT_EQ(r.positionFrame, nullptr);
        EXPECT_EQ(r.spinFrame, nullptr);
        EXPECT_EQ(r.planeBuilder, nullptr);
        EXPECT_EQ(r.orbitBuilder, nullptr);
        EXPECT_EQ(r.bodyBuilder, nullptr);
        EXPECT_EQ(r.axisBuilder, nullptr);
        EXPECT_EQ(r.animation, nullptr);
        EXPECT_EQ(r.colour, 0u);
        EXPECT_EQ(r.flags, 0u);
    }
}

TEST(OrbitBodyTable, CircleAndAdjustedRowsStartEmpty) {
    for (int i = resources::kReferenceCircleRow; i < resources::kBodyCount; ++i) {
        SCOPED_TRACE(i);
        const auto& r = bodyTable[i];
        EXPECT_EQ(r.chineseName, nullptr);
        EXPECT_EQ(r.name, nullptr);
        EXPECT_EQ(r.period, 0.0f);
        EXPECT_EQ(r.radius, 0.0f);
        EXPECT_EQ(r.colour, 0u);
    }
}

TEST(OrbitBodyTable, ColoursAndEnlargements) {
    const DWORD colours[] = {0xFFE5E5E5, 0xFFB2B2B2, 0xFF7FCC00, 0xFF0019CC, 0xFFB26600, 0xFF7FE54C,
                             0xFFB27F33, 0xFF7FCCE5, 0xFF9999E5, 0xFF997F19, 0xFFE50000};
    for (int i = 0; i < resources::kBodyColourCount; ++i)
        EXPECT_EQ(resources::bodyColours[i], colours[i]) << "row " << i;
    const float scales[] = {7.5f, 8, 8, 8, 8, 3, 2, 1.2f};
    for (int j = 0; j < resources::kAdjustedOrbitCount; ++j)
        EXPECT_EQ(resources::adjustedOrbitScales[j], scales[j]) << "row " << j;
}

}  // namespace
