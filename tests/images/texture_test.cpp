// The programs' image resources: every name the models ask for is there, loads, and the
// maps are equirectangular, at most 2048 x 1024, and the right way round; the platform layer
// makes textures of them.
#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>

#include "platform/dx/rm/texture.h"
#include "resources/images/image_resources.h"

namespace assets_test {
namespace {

const char* const kMaps[] = {"XMOON",    "XMERCURY", "XVENUS",  "XEARTH",   "XMARS",
                             "XJUPITER", "XSATURN",  "XURANUS", "XNEPTUNE", "XPLUTO"};

// The resource decoded here, apart from the platform layer's loader, as a reference.
QImage Load(const char* name) {
    std::size_t size = 0;
    const char* format = nullptr;
    const unsigned char* bytes = resources::FindImageResource(name, &size, &format);
    if (bytes == nullptr)
        return QImage();
    return QImage::fromData(bytes, static_cast<int>(size), format);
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
    std::size_t lower = 0, upper = 0;
    const char* format = nullptr;
    const unsigned char* earth = resources::FindImageResource("xearth", &lower, &format);
    ASSERT_NE(earth, nullptr);
    EXPECT_STREQ(format, "jpg");
    EXPECT_EQ(resources::FindImageResource("XEARTH", &upper), earth);
    EXPECT_EQ(upper, lower);
    EXPECT_EQ(resources::FindImageResource("xEarth"), earth);
    // The bytes are the file's, as it lies in the source tree.
    EXPECT_EQ(std::memcmp(earth, "\xFF\xD8\xFF", 3), 0);
    const unsigned char* icon = resources::FindImageResource("Solvane", nullptr, &format);
    ASSERT_NE(icon, nullptr);
    EXPECT_STREQ(format, "png");
    EXPECT_EQ(std::memcmp(icon, "\x89PNG", 4), 0);

    std::size_t untouched = 7;
    for (const char* unknown : {"xsun", "xearthx", "xeart", "", "xearth.jpg"}) {
        SCOPED_TRACE(unknown);
        EXPECT_EQ(resources::FindImageResource(unknown, &untouched, &format), nullptr);
    }
    EXPECT_EQ(resources::FindImageResource(nullptr), nullptr);
    EXPECT_EQ(untouched, 7u);
}

// The platform layer decodes a resource as the programs load it: the map's size from its
// header, the texels when asked, and the same texels again after the renderer let them go.
TEST(ImageResources, TexturesDecodeFromTheBytes) {
    rm::Texture::RegisterImageResources(&resources::FindImageResource);
    for (const char* name : {"xEarth", "XMOON", "xjupiter", "SFERION"}) {
        SCOPED_TRACE(name);
        const QImage reference = Load(name).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(reference.isNull());
        rm::TexturePtr t;
        ASSERT_EQ(rm::Texture::LoadFromResource(name, &t), D3DRM_OK);
        ASSERT_EQ(t->Width(), reference.width());
        ASSERT_EQ(t->Height(), reference.height());
        const std::size_t bytes =
            std::size_t(reference.width()) * std::size_t(reference.height()) * 4;
        ASSERT_NE(t->Pixels(), nullptr);
        EXPECT_EQ(std::memcmp(t->Pixels(), reference.constBits(), bytes), 0);
        t->ReleasePixels();
        ASSERT_NE(t->Pixels(), nullptr);
        EXPECT_EQ(std::memcmp(t->Pixels(), reference.constBits(), bytes), 0);
        // Handed to the renderer for good: the texture decodes its source once more.
        rm::Texture::Texels taken = t->TakePixels();
        ASSERT_NE(taken, nullptr);
        EXPECT_EQ(std::memcmp(taken.get(), reference.constBits(), bytes), 0);
        ASSERT_NE(t->Pixels(), nullptr);
        EXPECT_NE(t->Pixels(), taken.get());
        EXPECT_EQ(std::memcmp(t->Pixels(), reference.constBits(), bytes), 0);
    }
    rm::TexturePtr none;
    EXPECT_EQ(rm::Texture::LoadFromResource("xsun", &none), D3DRMERR_NOTFOUND);
    EXPECT_FALSE(none);
    rm::Texture::RegisterImageResources(nullptr);
}

// Decoded ahead on a thread of their own, the texels are the same whatever the renderer
// asks for first, and a texture that goes while they are decoded waits for them.
TEST(ImageResources, TexturesDecodedAheadAreTheSame) {
    rm::Texture::RegisterImageResources(&resources::FindImageResource);
    const QImage reference = Load("xearth").convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(reference.isNull());
    const std::size_t bytes = std::size_t(reference.width()) * std::size_t(reference.height()) * 4;
    auto same = [&](const std::uint32_t* texels) {
        return texels != nullptr && std::memcmp(texels, reference.constBits(), bytes) == 0;
    };
    using Same = std::function<bool(const std::uint32_t*)>;
    struct Case {
        const char* name;
        bool (*firstUse)(const rm::Texture& t, const Same& same);
    };
    const Case cases[] = {
        {"pixels", [](const rm::Texture& t, const Same& ok) { return ok(t.Pixels()); }},
        {"taken",
         [](const rm::Texture& t, const Same& ok) {
             rm::Texture::Texels taken = t.TakePixels();
             return ok(taken.get()) && ok(t.Pixels());
         }},
        {"released first",
         [](const rm::Texture& t, const Same& ok) {
             t.ReleasePixels();
             return ok(t.Pixels());
         }},
        {"asked twice",
         [](const rm::Texture& t, const Same& ok) {
             t.DecodeAhead();
             return ok(t.Pixels());
         }},
        {"gone while decoding", [](const rm::Texture&, const Same&) { return true; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        rm::TexturePtr t;
        ASSERT_EQ(rm::Texture::LoadFromResource("xearth", &t), D3DRM_OK);
        t->DecodeAhead();
        EXPECT_TRUE(c.firstUse(*t, same));
    }
    // Texels given as pixels have no source to decode from: they stay as they are.
    const std::uint32_t argb[4] = {0xFF102030u, 0xFF405060u, 0xFF708090u, 0xFFA0B0C0u};
    rm::TexturePtr own;
    ASSERT_EQ(rm::Texture::FromPixels(2, 2, argb, &own), D3DRM_OK);
    own->DecodeAhead();
    ASSERT_NE(own->Pixels(), nullptr);
    EXPECT_EQ(std::memcmp(own->Pixels(), argb, sizeof argb), 0);
    rm::Texture::RegisterImageResources(nullptr);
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
