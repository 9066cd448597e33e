// The label bitmaps of both models: every file the programs load exists, is a 24-bit BMP,
// and its picture sits where its decal origin and decal size put it on screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "tests/data/bmp_file.h"

namespace assets_test {
namespace {

const std::string kData = std::string(TESSARY_SOURCE_DIR) + "/data/";

enum class Place { Above, AboveLeft, Centred, Below, Right };

struct LabelSlot {
    std::string file;
    int originX, originY;
    // Decal width and height in units of the label height q of the view (the sizes the
    // views set); 0 for decals drawn at their pixel size.
    double decalW, decalH;
    Place place;
    int chars;         // characters of a Chinese text, 0 for other pictures
    double clearance;  // free height under a text, in q: the body picture, the marker cube
};

void PrintTo(const LabelSlot& s, std::ostream* os) {
    *os << s.file;
}

const char* const kSphereNames[] = {"Moon",    "Mercury", "Venus",  "Sun",     "Mars",
                                    "Jupiter", "Saturn",  "Uranus", "Neptune", "Pluto"};
const char* const kSolarNames[] = {"Moon",    "Mercury", "Venus",  "Earth",   "Mars",
                                   "Jupiter", "Saturn",  "Uranus", "Neptune", "Pluto"};
const int kNameChars[] = {2, 2, 2, 2, 2, 2, 2, 3, 3, 3};

// The marker cube stands 1.0 unit high above its centre; the label height q is 5.4 units
// in the sphere view and 4.25 in the solar-system view at start.
constexpr double kCubeClearance = 1.0 / 4.25;

void AddNamesAndMarks(std::vector<LabelSlot>& out, const std::string& dir,
                      const char* const (&names)[10]) {
    for (int i = 0; i < 10; ++i) {
        const bool wide = i >= 7;  // Uranus, Neptune, Pluto: the wide decal
        out.push_back({dir + "/8" + names[i] + ".bmp", 64, 96, wide ? 4.0 : 2.0, 1, Place::Above,
                       kNameChars[i], 0.5});
    }
    const char* marks[] = {"spring", "summer", "autumn", "winter", "8ecl", "8ecl", "8equ"};
    for (const char* m : marks) {
        out.push_back({dir + "/" + m + ".bmp", 64, 64, 2, 1, Place::Above, 2,
                       std::string(m) == "8equ" ? 0.0 : kCubeClearance});
    }
}

// The 79 slots of the sphere model in slot order.
std::vector<LabelSlot> SphereSlots() {
    std::vector<LabelSlot> s;
    AddNamesAndMarks(s, "planet_names", kSphereNames);
    for (int i = 0; i < 10; ++i) {
        const bool saturn = i == 6;
        s.push_back({std::string("planet_names/2") + kSphereNames[i] + ".bmp", saturn ? 64 : 32, 32,
                     saturn ? 2.0 : 1.0, 1, Place::Centred, 0, 0});
    }
    const int dotOrigin[] = {16, 8, 8, 4, 2};
    const double dotSize[] = {1.0 / 2, 1.0 / 4, 1.0 / 4, 1.0 / 8, 1.0 / 16};
    for (int m = 0; m < 5; ++m) {
        s.push_back({"planet_names/" + std::to_string(m + 1) + ".bmp", dotOrigin[m], dotOrigin[m],
                     dotSize[m], dotSize[m], Place::Centred, 0, 0});
    }
    s.push_back({"planet_names/8polaris.bmp", 96, 64, 4, 1, Place::AboveLeft, 3, 0});
    s.push_back({"planet_names/north.bmp", 64, 58, 4, 1, Place::Above, 1, 0});
    s.push_back({"planet_names/zennith.bmp", 64, 58, 4, 1, Place::Above, 2, 0});
    s.push_back({"planet_names/lov.bmp", 64, 58, 4, 1, Place::Above, 2, 0});
    for (int h = 0; h < 24; ++h) {
        s.push_back({"planet_names/h" + std::to_string(h) + ".bmp", h < 10 ? 16 : 32, 4, 0, 0,
                     Place::Below, 0, 0});
    }
    for (int k = 1; k <= 17; ++k) {
        s.push_back(
            {"planet_names/d" + std::to_string(k) + ".bmp", 4, 16, 0, 0, Place::Right, 0, 0});
    }
    for (int k : {0, 18}) {
        s.push_back(
            {"planet_names/d" + std::to_string(k) + ".bmp", 4, 16, 0, 0, Place::Right, 0, 0});
    }
    return s;
}

// The 17 label slots of the solar-system model, then the sun.
std::vector<LabelSlot> SolarSlots() {
    std::vector<LabelSlot> s;
    AddNamesAndMarks(s, "xbmp", kSolarNames);
    s.push_back({"xbmp/2sun.bmp", 32, 32, 1, 1, Place::Centred, 0, 0});
    return s;
}

TEST(LabelSlots, SlotCounts) {
    EXPECT_EQ(SphereSlots().size(), 79u);
    EXPECT_EQ(SolarSlots().size(), 18u);
}

struct Extent {
    int x0 = 1 << 30, y0 = 1 << 30, x1 = -1, y1 = -1;
    bool empty() const { return x1 < 0; }
};

Extent Content(const BmpFile& bmp) {
    Extent e;
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            if (bmp.black(x, y))
                continue;
            e.x0 = std::min(e.x0, x);
            e.x1 = std::max(e.x1, x);
            e.y0 = std::min(e.y0, y);
            e.y1 = std::max(e.y1, y);
        }
    }
    return e;
}

class LabelTest : public ::testing::TestWithParam<LabelSlot> {};

TEST_P(LabelTest, PictureFitsDecal) {
    const LabelSlot& s = GetParam();
    BmpFile bmp;
    std::string error;
    ASSERT_TRUE(ReadBmp24(kData + s.file, bmp, error)) << s.file << ": " << error;
    const Extent e = Content(bmp);
    ASSERT_FALSE(e.empty()) << "nothing drawn";
    // Black is the transparent colour: a picture touching the edge has been cut off (the two
    // faintest star dots are the whole of their few pixels).
    if (bmp.width >= 16) {
        EXPECT_GT(e.x0, 0);
        EXPECT_GT(e.y0, 0);
        EXPECT_LT(e.x1, bmp.width - 1);
        EXPECT_LT(e.y1, bmp.height - 1);
    }
    const double centreX = (e.x0 + e.x1 + 1) / 2.0, centreY = (e.y0 + e.y1 + 1) / 2.0;
    // q per bitmap pixel, down and across.
    const double qPerRow = s.decalH / bmp.height, qPerColumn = s.decalW / bmp.width;
    switch (s.place) {
        case Place::Above:
            EXPECT_LT(e.y1, s.originY);
            EXPECT_NEAR(centreX, s.originX, 2.0);
            if (s.decalH > 0) {
                EXPECT_GE((s.originY - e.y1 - 1) * qPerRow, s.clearance);
            }
            break;
        case Place::AboveLeft:
            EXPECT_LT(e.y1, s.originY);
            EXPECT_LT(e.x1, s.originX);
            break;
        case Place::Centred:
            EXPECT_NEAR(centreX, s.originX, 1.0);
            EXPECT_NEAR(centreY, s.originY, 1.0);
            break;
        case Place::Below:
            EXPECT_GT(e.y0, s.originY);
            EXPECT_NEAR(centreX, s.originX, 2.0);
            break;
        case Place::Right:
            EXPECT_GT(e.x0, s.originX);
            EXPECT_NEAR(centreY, s.originY, 3.0);
            break;
    }
    if (s.chars > 0 && s.decalW > 0) {
        // Chinese characters are about square on screen: a text squeezed or stretched by its
        // decal shows here.
        const double aspect = (e.x1 - e.x0 + 1) * qPerColumn / ((e.y1 - e.y0 + 1) * qPerRow);
        EXPECT_GT(aspect, 0.8 * s.chars) << "squeezed";
        EXPECT_LT(aspect, 1.2 * s.chars) << "stretched";
    }
}

std::string SlotName(const ::testing::TestParamInfo<LabelSlot>& info) {
    std::string n = std::to_string(info.index) + "_" + info.param.file;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Sphere, LabelTest, ::testing::ValuesIn(SphereSlots()), SlotName);
INSTANTIATE_TEST_SUITE_P(Solar, LabelTest, ::testing::ValuesIn(SolarSlots()), SlotName);

// Saturn's ring is a texture on a square 4.648 planet radii across from the centre: the
// ring must clear the planet at its enlarged size (1.36 times) and stay inside the square.
TEST(RingTexture, AnnulusClearsThePlanet) {
    BmpFile bmp;
    std::string error;
    ASSERT_TRUE(ReadBmp24(kData + "xbmp/ring.bmp", bmp, error)) << error;
    ASSERT_EQ(bmp.width, bmp.height);
    const double half = bmp.width / 2.0;
    double inner = 1e9, outer = 0;
    for (int y = 0; y < bmp.height; ++y) {
        for (int x = 0; x < bmp.width; ++x) {
            if (bmp.black(x, y))
                continue;
            const double r = std::hypot(x + 0.5 - half, y + 0.5 - half) / half;
            inner = std::min(inner, r);
            outer = std::max(outer, r);
        }
    }
    const double enlargedPlanet = 1.2 * std::pow(60.492 / 71.492, 0.25) / (60.492 / 71.492 * 4.648);
    EXPECT_GT(inner, enlargedPlanet * 1.05);
    EXPECT_LT(outer, 1.0);
    EXPECT_GT(outer - inner, 0.25);
}

}  // namespace
}  // namespace assets_test
