// The planet and body tables against the generator's own rows (tools/orbits/tables.js),
// read here rather than typed out a second time, and against what the two models rely on:
// both tables describe the same bodies in the same order, periods grow outwards, and
// nothing the scene builds is there before it builds it.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "resources/orbits/body_table.h"
#include "resources/orbits/planet_table.h"
#include "tests/cities/big5_text.h"

namespace {

using resources::bodyTable;
using resources::planetTable;

// One row of the generator: the names, then its numbers (the body rows end with a colour).
struct SourceRow {
    std::string chinese, name;
    std::vector<double> numbers;
};

struct Source {
    std::vector<SourceRow> planets, bodies;
    std::vector<double> adjustedScales;
    double referenceCircleColour = 0;
};

std::vector<double> Numbers(const std::string& list) {
    std::vector<double> out;
    static const std::regex number(R"(0x[0-9A-Fa-f]+|-?[0-9]+(\.[0-9]+)?)");
    for (auto it = std::sregex_iterator(list.begin(), list.end(), number);
         it != std::sregex_iterator(); ++it)
        out.push_back(std::stod(it->str()));  // strtod reads the 0x colours too
    return out;
}

// The text between "const NAME = [" and the "];" that closes it.
std::string ArrayText(const std::string& js, const std::string& name) {
    const std::string start = "const " + name + " = [";
    size_t a = js.find(start);
    if (a == std::string::npos)
        return "";
    a += start.size();
    return js.substr(a, js.find("];", a) - a);
}

std::vector<SourceRow> Rows(const std::string& text) {
    std::vector<SourceRow> rows;
    static const std::regex row(R"(\['([^']*)',\s*'([^']*)',([^\]]*)\])");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row);
         it != std::sregex_iterator(); ++it)
        rows.push_back({(*it)[1], (*it)[2], Numbers((*it)[3])});
    return rows;
}

Source ReadSource() {
    std::ifstream in(std::string(TESSARY_SOURCE_DIR) + "/tools/orbits/tables.js");
    std::stringstream text;
    text << in.rdbuf();
    const std::string js = text.str();
    Source s;
    s.planets = Rows(ArrayText(js, "planetRows"));
    s.bodies = Rows(ArrayText(js, "bodyRows"));
    s.adjustedScales = Numbers(ArrayText(js, "adjustedScales"));
    std::smatch m;
    if (std::regex_search(js, m, std::regex(R"(referenceCircleColour = (0x[0-9A-Fa-f]+))")))
        s.referenceCircleColour = static_cast<double>(std::stoull(m[1], nullptr, 16));
    return s;
}

class OrbitTables : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { source = new Source(ReadSource()); }
    static void TearDownTestSuite() { delete source; }
    static inline Source* source = nullptr;
};

// The generator writes each number as the nearest float.
template <typename Record>
void ExpectFromSource(const Record& r, const SourceRow& row) {
    ASSERT_GE(row.numbers.size(), 5u);
    EXPECT_EQ(Big5ToUtf8(r.chineseName), row.chinese);
    EXPECT_STREQ(r.name, row.name.c_str());
    EXPECT_EQ(r.radius, static_cast<float>(row.numbers[0]));
    EXPECT_EQ(r.period, static_cast<float>(row.numbers[1]));
    EXPECT_EQ(r.poleRightAscension, static_cast<float>(row.numbers[2]));
    EXPECT_EQ(r.poleDeclination, static_cast<float>(row.numbers[3]));
    EXPECT_EQ(r.rotationPeriod, static_cast<float>(row.numbers[4]));
}

TEST_F(OrbitTables, PlanetRowsAreTheGeneratorsRows) {
    ASSERT_EQ(source->planets.size(), static_cast<size_t>(resources::kPlanetCount));
    for (int i = 0; i < resources::kPlanetCount; ++i) {
        SCOPED_TRACE(source->planets[i].name);
        ExpectFromSource(planetTable[i], source->planets[i]);
        EXPECT_EQ(planetTable[i].reserved, 0.0f);
        EXPECT_EQ(planetTable[i].frame, nullptr);
    }
}

TEST_F(OrbitTables, BodyRowsAreTheGeneratorsRowsWithNothingBuilt) {
    ASSERT_EQ(source->bodies.size(), static_cast<size_t>(resources::kBodyRowCount));
    for (int i = 0; i < resources::kBodyRowCount; ++i) {
        SCOPED_TRACE(source->bodies[i].name);
        const auto& r = bodyTable[i];
        ExpectFromSource(r, source->bodies[i]);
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

TEST_F(OrbitTables, ColoursAndEnlargementsAreTheGenerators) {
    for (int i = 0; i < resources::kBodyRowCount; ++i) {
        ASSERT_EQ(source->bodies[i].numbers.size(), 6u) << source->bodies[i].name;
        EXPECT_EQ(resources::bodyColours[i], static_cast<DWORD>(source->bodies[i].numbers[5]))
            << "row " << i;
    }
    EXPECT_EQ(resources::bodyColours[resources::kReferenceCircleRow],
              static_cast<DWORD>(source->referenceCircleColour));
    ASSERT_EQ(source->adjustedScales.size(), static_cast<size_t>(resources::kAdjustedOrbitCount));
    for (int j = 0; j < resources::kAdjustedOrbitCount; ++j) {
        EXPECT_EQ(resources::adjustedOrbitScales[j], static_cast<float>(source->adjustedScales[j]))
            << "row " << j;
        // An enlarged orbit is drawn bigger than the real one.
        EXPECT_GT(resources::adjustedOrbitScales[j], 1.0f) << "row " << j;
    }
}

TEST(OrbitTablesAgree, BothModelsDescribeTheSameBodiesInOrder) {
    for (int i = 0; i < resources::kPlanetCount; ++i) {
        SCOPED_TRACE(i);
        const auto& p = planetTable[i];
        const auto& b = bodyTable[i];
        EXPECT_STREQ(p.chineseName, b.chineseName);
        EXPECT_EQ(p.period, b.period);
        EXPECT_EQ(p.poleRightAscension, b.poleRightAscension);
        EXPECT_EQ(p.poleDeclination, b.poleDeclination);
        if (i == resources::kPlanetEarthRow)
            continue;  // the sphere's earth row wears the sun's labels and size
        EXPECT_STREQ(p.name, b.name);
        EXPECT_EQ(p.radius, b.radius);
    }
    EXPECT_STREQ(planetTable[resources::kPlanetEarthRow].name, "Sun");
    EXPECT_STREQ(bodyTable[resources::kPlanetEarthRow].name, "Earth");
}

TEST(OrbitTablesAgree, PeriodsGrowOutwardsAndTheEarthsIsTheSiderealYear) {
    // Row 0 is the moon; the planets follow in order of distance from the sun.
    for (int i = 2; i < resources::kBodyRowCount; ++i)
        EXPECT_GT(bodyTable[i].period, bodyTable[i - 1].period) << bodyTable[i].name;
    EXPECT_NEAR(bodyTable[resources::kPlanetEarthRow].period, 365.256f, 1e-3f);
    // The moon turns once per orbit, so it keeps one face to the earth.
    EXPECT_EQ(bodyTable[0].rotationPeriod, bodyTable[0].period);
    // The earth turns once a sidereal day.
    EXPECT_NEAR(bodyTable[resources::kPlanetEarthRow].rotationPeriod, 0.99727f, 1e-4f);
}

TEST(OrbitTablesAgree, CircleAndAdjustedRowsStartEmpty) {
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

}  // namespace
