// The programs' image resources: every name the models ask for is there, loads, and the
// maps are equirectangular, at most 2048 x 1024, and the right way round.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>

#include "resources/images/image_resources.h"

namespace assets_test {
namespace {

const char* const kMaps[] = {"XMOON",    "XMERCURY", "XVENUS",  "XEARTH",   "XMARS",
                             "XJUPITER", "XSATURN",  "XURANUS", "XNEPTUNE", "XPLUTO"};

QImage Load(const char* name) {
    const char* path = resources::FindImageResource(name);
    return path == nullptr ? QImage() : QImage(QString::fromLatin1(path));
}

TEST(ImageResources, MapsLoadAtMost2048By1024) {
    for (const char* name : kMaps) {
        SCOPED_TRACE(name);
        const QImage img = Load(name);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), 2 * img.height());
        EXPECT_LE(img.width(), 2048);
        EXPECT_GE(img.width(), 512);
    }
}

TEST(ImageResources, NamesCompareWithoutCase) {
    // The sphere model asks for "xearth", the solar-system model for "x" + "Earth".
    EXPECT_STREQ(resources::FindImageResource("xearth"), resources::FindImageResource("XEARTH"));
    EXPECT_STREQ(resources::FindImageResource("xEarth"), resources::FindImageResource("XEARTH"));
    EXPECT_EQ(resources::FindImageResource("xsun"), nullptr);
    EXPECT_EQ(resources::FindImageResource("xearthx"), nullptr);
    EXPECT_EQ(resources::FindImageResource(""), nullptr);
    EXPECT_EQ(resources::FindImageResource(nullptr), nullptr);
}

TEST(ImageResources, IconsAreSquare) {
    for (const char* name : {"SFERION", "SOLVANE"}) {
        SCOPED_TRACE(name);
        const QImage img = Load(name);
        ASSERT_FALSE(img.isNull());
        EXPECT_EQ(img.width(), img.height());
        EXPECT_GE(img.width(), 32);
        // Something is drawn in the middle.
        EXPECT_GT(qAlpha(img.pixel(img.width() / 2, img.height() / 2)), 200);
    }
}

// The earth map runs from longitude -180 on the left to +180, north at the top: the
// Sahara is sand, the Atlantic and the Pacific are sea, Antarctica is white.
TEST(ImageResources, EarthMapOrientation) {
    const QImage img = Load("xearth");
    ASSERT_FALSE(img.isNull());
    auto at = [&](double lon, double lat) {
        const int x = std::clamp(int((lon + 180) / 360 * img.width()), 0, img.width() - 1);
        const int y = std::clamp(int((90 - lat) / 180 * img.height()), 0, img.height() - 1);
        return img.pixel(x, y);
    };
    const QRgb sahara = at(10, 23), atlantic = at(-30, 0), pacific = at(-150, 0),
               antarctica = at(0, -85);
    EXPECT_GT(qRed(sahara), qBlue(sahara) + 30);
    EXPECT_GT(qBlue(atlantic), qRed(atlantic) + 20);
    EXPECT_GT(qBlue(pacific), qRed(pacific) + 20);
    EXPECT_GT(qGray(antarctica), 200);
}

}  // namespace
}  // namespace assets_test
