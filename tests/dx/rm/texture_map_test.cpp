// Texture maps as they reach the screen: a large opaque map is kept at 16 bits a texel, a
// small bitmap or one with transparency at 8 bits a channel.
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include <QImage>
#include <QTemporaryDir>

#include "tests/dx/rm/scene_fixture.h"

namespace rm_test {
namespace {

// A width x height map whose left half is `left` and right half `right`, the top eighth of
// the right half `top`.
std::vector<std::uint32_t> Halves(int width, int height, std::uint32_t left, std::uint32_t right,
                                  std::uint32_t top) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(width * height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            px[static_cast<std::size_t>(y * width + x)] =
                x < width / 2 ? left : (y < height / 8 ? top : right);
    return px;
}

class TextureMapTest : public SceneTest {
  protected:
    void SetUp() override { SetUpScene(200, 200); }

    // A square filling the view, textured with the map, under full ambient light; gives the
    // pixels at the middle of each half and near the top right corner.
    void Show(const rm::TexturePtr& map, std::uint32_t* seenLeft, std::uint32_t* seenRight,
              std::uint32_t* seenTop) {
        rm::LightPtr ambient;
        d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
        scene->AddLight(ambient);
        auto square = SquareBuilder(5);
        // Corners from the top left clockwise: u runs left to right, v top to bottom.
        const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (DWORD i = 0; i < 4; ++i) square->SetTextureCoordinates(i, uv[i][0], uv[i][1]);
        square->SetTexture(map);
        Child(0, 0, 0)->AddVisual(square);
        Draw();
        *seenLeft = target->Pixel(50, 100) & 0xFFFFFF;
        *seenRight = target->Pixel(150, 120) & 0xFFFFFF;
        *seenTop = target->Pixel(190, 10) & 0xFFFFFF;
    }

    void Show(int width, int height, std::uint32_t left, std::uint32_t right, std::uint32_t top,
              std::uint32_t* seenLeft, std::uint32_t* seenRight, std::uint32_t* seenTop) {
        const std::vector<std::uint32_t> px = Halves(width, height, left, right, top);
        rm::TexturePtr map;
        ASSERT_EQ(rm::Texture::FromPixels(width, height, px.data(), &map), D3DRM_OK);
        Show(map, seenLeft, seenRight, seenTop);
    }
};

// Pure colours survive the 16-bit form exactly, so orientation and channel order are seen
// as they are; other colours come within one 5- or 6-bit step.
TEST_F(TextureMapTest, LargeOpaqueMapKeepsItsColoursAndOrientation) {
    std::uint32_t left, right, top;
    Show(512, 256, 0xFFFF0000u, 0xFF0000FFu, 0xFF00FF00u, &left, &right, &top);
    EXPECT_EQ(left, 0xFF0000u);
    EXPECT_EQ(right, 0x0000FFu);
    EXPECT_EQ(top, 0x00FF00u);
}

TEST_F(TextureMapTest, LargeOpaqueMapComesWithinOneStepOfEachChannel) {
    std::uint32_t left, right, top;
    Show(512, 256, 0xFFC86432u, 0xFF1E8CDCu, 0xFF7F7F7Fu, &left, &right, &top);
    for (auto [seen, want] : {std::pair{left, 0xC86432u}, {right, 0x1E8CDCu}, {top, 0x7F7F7Fu}}) {
        EXPECT_NEAR(Red(seen), Red(want), 5) << std::hex << seen;
        EXPECT_NEAR(Green(seen), Green(want), 3) << std::hex << seen;
        EXPECT_NEAR(Blue(seen), Blue(want), 5) << std::hex << seen;
    }
}

// Below the size of a map, and with any texel not opaque, every channel stays exact.
TEST_F(TextureMapTest, SmallOrTranslucentMapsKeepEveryBit) {
    for (const auto& [width, height, alpha] : {std::tuple{64, 32, 0xFFu}, {512, 256, 0xFEu}}) {
        SCOPED_TRACE(::testing::Message() << width << "x" << height << " alpha " << alpha);
        SetUpScene(200, 200);
        std::uint32_t left, right, top;
        Show(width, height, 0xFFC86432u, alpha << 24 | 0x1E8CDCu, 0xFF7F7F7Fu, &left, &right, &top);
        EXPECT_EQ(left, 0xC86432u);
        EXPECT_EQ(top, 0x7F7F7Fu);
        if (alpha == 0xFF) {
            EXPECT_EQ(right, 0x1E8CDCu);
        }
    }
}

// A map from a file goes to GL from its own texels, packed where they lie; they come back
// from the file when asked for again.
TEST_F(TextureMapTest, LargeMapFromAFileShowsAndGivesItsTexelsAgain) {
    const std::vector<std::uint32_t> px = Halves(512, 256, 0xFFFF0000u, 0xFF0000FFu, 0xFF00FF00u);
    const QImage picture(reinterpret_cast<const uchar*>(px.data()), 512, 256, 512 * 4,
                         QImage::Format_RGB32);
    QTemporaryDir dir;
    const QString path = dir.filePath("map.png");
    ASSERT_TRUE(picture.save(path));
    rm::TexturePtr map;
    ASSERT_EQ(rm::Texture::Load(path.toStdString(), &map), D3DRM_OK);
    std::uint32_t left, right, top;
    Show(map, &left, &right, &top);
    EXPECT_EQ(left, 0xFF0000u);
    EXPECT_EQ(right, 0x0000FFu);
    EXPECT_EQ(top, 0x00FF00u);
    ASSERT_NE(map->Pixels(), nullptr);
    EXPECT_EQ(std::vector<std::uint32_t>(map->Pixels(), map->Pixels() + px.size()), px);
}

}  // namespace
}  // namespace rm_test
