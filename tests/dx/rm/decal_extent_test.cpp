// The part of a decal's bitmap that can show: the texels with some alpha and one texel
// around them, cut to the bitmap; nothing for a bitmap that is clear throughout.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/dx/rm/decal_extent.h"

namespace {

using rm::detail::ShownTexels;
using rm::detail::TexelBox;

struct Dot {
    int x, y;
    std::uint32_t texel;
};

struct Case {
    const char* name;
    int width, height;
    std::vector<Dot> dots;  // on a clear bitmap
    TexelBox expected;
};

TEST(DecalExtentTest, BoxOfTheTexelsWithAlphaAndOneAround) {
    const Case cases[] = {
        {"clear throughout", 8, 6, {}, {}},
        {"colour without alpha is clear", 8, 6, {{3, 3, 0x00FFFFFFu}}, {}},
        {"one opaque texel inside", 8, 6, {{3, 2, 0xFF123456u}}, {2, 1, 5, 4}},
        {"the faintest alpha shows", 8, 6, {{3, 2, 0x01000000u}}, {2, 1, 5, 4}},
        {"corners cut to the bitmap",
         8,
         6,
         {{0, 0, 0xFF000000u}, {7, 5, 0x80FFFFFFu}},
         {0, 0, 8, 6}},
        {"spread over rows and columns",
         16,
         10,
         {{5, 7, 0xFF0000FFu}, {9, 2, 0xFF00FF00u}, {6, 4, 0x40FF0000u}},
         {4, 1, 11, 9}},
        {"a row alone", 10, 10, {{2, 9, 0xFFFFFFFFu}, {6, 9, 0xFFFFFFFFu}}, {1, 8, 8, 10}},
        {"one texel bitmap", 1, 1, {{0, 0, 0xFFFFFFFFu}}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::uint32_t> texels(static_cast<std::size_t>(c.width * c.height), 0);
        for (const Dot& d : c.dots) texels[static_cast<std::size_t>(d.y * c.width + d.x)] = d.texel;
        const TexelBox box = ShownTexels(texels.data(), c.width, c.height);
        EXPECT_EQ(box.Empty(), c.expected.Empty());
        if (!c.expected.Empty()) {
            EXPECT_EQ(box.x0, c.expected.x0);
            EXPECT_EQ(box.y0, c.expected.y0);
            EXPECT_EQ(box.x1, c.expected.x1);
            EXPECT_EQ(box.y1, c.expected.y1);
        }
    }
}

TEST(DecalExtentTest, WithoutTexelsTheWholeBitmapShows) {
    const TexelBox box = ShownTexels(nullptr, 12, 7);
    EXPECT_FALSE(box.Empty());
    EXPECT_EQ(box.x0, 0);
    EXPECT_EQ(box.y0, 0);
    EXPECT_EQ(box.x1, 12);
    EXPECT_EQ(box.y1, 7);
}

}  // namespace
