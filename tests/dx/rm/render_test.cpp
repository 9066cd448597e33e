// Real rendering on the GL context (llvmpipe where there is no GPU): pixels at projected
// points, never whole images.
#include <QImage>
#include <QTemporaryDir>
#include <functional>

#include "platform/dx/rm/shaders_gl.h"
#include "tests/dx/rm/scene_fixture.h"
#include "tests/support/turned_down_programs.h"

namespace rm_test {
namespace {

class RenderTest : public SceneTest {
  protected:
    // A sphere of radius 4 at the origin, half-covering blue, in full ambient light.
    rm::FramePtr GlassSphere(int rings = 16, int segments = 24) {
        rm::LightPtr ambient;
        d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
        scene->AddLight(ambient);
        auto glass = Child(0, 0, 0);
        rm::MeshPtr sphere;
        EXPECT_EQ(SphereBuilder(4, rings, segments)->CreateMesh(&sphere), D3DRM_OK);
        sphere->SetGroupColor(D3DRMGROUP_ALLGROUPS, D3DRGBA_PACK(128, 0, 0, 255));
        glass->AddVisual(sphere);
        return glass;
    }
};

TEST_F(RenderTest, DirectionalLightBrightensTheFacingSideAndFollowsItsFrame) {
    auto ball = Child(0, 0, 0);
    ball->AddVisual(SphereBuilder(4));
    auto sun = Child(0, 0, 0);
    rm::LightPtr light;
    ASSERT_EQ(d3drm->CreateLightRGB(D3DRMLIGHT_DIRECTIONAL, 1, 1, 1, &light), D3DRM_OK);
    sun->AddLight(light);
    sun->SetOrientation(scene.get(), 1, 0, 0, 0, 1, 0);  // shining toward +x: lights the -x side
    Draw();
    Save("rm_light_left");
    float lx, ly, rx, ry;
    Project({-3, 0, -2}, &lx, &ly);
    Project({3, 0, -2}, &rx, &ry);
    const int left = Luma(target->Pixel(int(lx), int(ly))),
              right = Luma(target->Pixel(int(rx), int(ry)));
    EXPECT_GT(left, 300);
    EXPECT_LT(right, 30);

    sun->SetOrientation(scene.get(), -1, 0, 0, 0, 1, 0);
    Draw();
    EXPECT_LT(Luma(target->Pixel(int(lx), int(ly))), 30);
    EXPECT_GT(Luma(target->Pixel(int(rx), int(ry))), 300);
}

TEST_F(RenderTest, AmbientAloneGivesAnEvenShade) {
    auto ball = Child(0, 0, 0);
    auto mb = SphereBuilder(4);
    mb->SetColorRGB(1, 0.5f, 0);
    ball->AddVisual(mb);
    rm::LightPtr ambient;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 0.5f, 0.5f, 0.5f, &ambient);
    scene->AddLight(ambient);
    Draw();
    for (float x : {-3.0f, 0.0f, 3.0f}) {
        float px, py;
        Project({x, 0, 0}, &px, &py);
        std::uint32_t p = target->Pixel(int(px), int(py));
        EXPECT_NEAR(Red(p), 128, 3) << x;
        EXPECT_NEAR(Green(p), 64, 3) << x;
        EXPECT_EQ(Blue(p), 0) << x;
    }
    // Outside the sphere the background stays black.
    EXPECT_EQ(target->Pixel(5, 5) & 0xFFFFFF, 0u);
}

TEST_F(RenderTest, TranslucentSphereShowsWhatIsBehindIt) {
    // The translucent sphere comes first in the hierarchy: order must not depend on it.
    GlassSphere();
    auto wall = Child(2, 0, 6);
    auto square = SquareBuilder(2);
    square->SetColor(D3DRGBA_PACK(255, 255, 0, 0));
    wall->AddVisual(square);
    Draw();
    Save("rm_translucent");
    float x, y;
    Project({2, 0, 6}, &x, &y);
    std::uint32_t both = target->Pixel(int(x), int(y));
    EXPECT_NEAR(Red(both), 127, 4);
    EXPECT_NEAR(Blue(both), 128, 4);
    Project({-2, 0, 0}, &x, &y);
    std::uint32_t glassOnly = target->Pixel(int(x), int(y));
    EXPECT_EQ(Red(glassOnly), 0);
    EXPECT_NEAR(Blue(glassOnly), 128, 4);
}

// An 8 x 8 bitmap: white with a black (keyed) left half of the top row block.
rm::TexturePtr Bitmap(int w, int h, bool blackTopLeft) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(w * h), 0xFFFFFFFF);
    if (blackTopLeft)
        for (int y = 0; y < h / 2; ++y)
            for (int x = 0; x < w / 2; ++x) px[static_cast<std::size_t>(y * w + x)] = 0xFF000000;
    rm::TexturePtr t;
    rm::Texture::FromPixels(w, h, px.data(), &t);
    return t;
}

TEST_F(RenderTest, DecalStandsAtItsFrameWithOriginSizeAndColourKey) {
    rm::LightPtr ambient;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
    scene->AddLight(ambient);
    auto wall = Child(0, 0, 5);
    auto square = SquareBuilder(20);
    square->SetColor(D3DRGBA_PACK(255, 255, 0, 0));
    wall->AddVisual(square);

    // Unscaled: 16 x 16 pixels, origin (4, 4) at the frame's projected place.
    auto pin = Child(-4, 2, 0);
    auto pixels = Bitmap(16, 16, true);
    pixels->SetDecalScale(FALSE);
    pixels->SetDecalOrigin(4, 4);
    pixels->SetDecalTransparency(TRUE);
    pin->AddVisual(pixels);
    // Scaled: 2 x 2 scene units = 20 x 20 pixels at 0.1 unit a pixel; origin at its centre.
    auto tag = Child(4, -2, 0);
    auto units = Bitmap(8, 8, false);
    units->SetDecalScale(TRUE);
    units->SetDecalSize(2, 2);
    units->SetDecalOrigin(4, 4);
    tag->AddVisual(units);
    Draw();
    Save("rm_decals");

    float x, y;
    Project({-4, 2, 0}, &x, &y);
    const int px = int(x), py = int(y);
    // Bitmap pixel (b) lands at projected point + b - origin.
    EXPECT_EQ(target->Pixel(px + 8, py + 8) & 0xFFFFFF, 0xFFFFFFu);    // bitmap (12, 12)
    EXPECT_EQ(target->Pixel(px + 11, py - 2) & 0xFFFFFF, 0xFFFFFFu);   // bitmap (15, 2)
    EXPECT_EQ(target->Pixel(px + 13, py + 13) & 0xFFFFFF, 0xFF0000u);  // past the bitmap
    EXPECT_EQ(target->Pixel(px - 6, py - 6) & 0xFFFFFF, 0xFF0000u);    // before it
    EXPECT_EQ(target->Pixel(px - 2, py - 2) & 0xFFFFFF, 0xFF0000u);  // keyed black: the wall shows
    EXPECT_EQ(target->Pixel(px + 2, py - 2) & 0xFFFFFF, 0xFF0000u);  // still the keyed quarter

    Project({4, -2, 0}, &x, &y);
    const int sx = int(x), sy = int(y);
    EXPECT_EQ(target->Pixel(sx + 8, sy + 8) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(target->Pixel(sx - 8, sy - 8) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(target->Pixel(sx + 12, sy) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(target->Pixel(sx, sy - 12) & 0xFFFFFF, 0xFF0000u);

    // Zooming in by two doubles the scaled decal and leaves the unscaled one as it is.
    viewport->SetPlane(-2.5f, 2.5f, -2.5f, 2.5f);
    tag->SetPosition(scene.get(), 1, -1, 0);
    pin->SetPosition(scene.get(), -1, 1, 0);
    Draw();
    Project({1, -1, 0}, &x, &y);
    EXPECT_EQ(target->Pixel(int(x) + 18, int(y) + 18) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(target->Pixel(int(x) + 22, int(y)) & 0xFFFFFF, 0xFF0000u);
    Project({-1, 1, 0}, &x, &y);
    EXPECT_EQ(target->Pixel(int(x) + 11, int(y) + 11) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(target->Pixel(int(x) + 13, int(y) + 13) & 0xFFFFFF, 0xFF0000u);
}

// A label's bitmap is mostly keyed away; what it shows stands where it stands in the whole
// bitmap, scaled or not, and the keyed rest leaves the wall behind it alone.
TEST_F(RenderTest, DecalShowsItsOpaquePartWhereTheWholeBitmapPutsIt) {
    rm::LightPtr ambient;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
    scene->AddLight(ambient);
    auto square = SquareBuilder(40);
    square->SetColor(D3DRGBA_PACK(255, 255, 0, 0));
    Child(0, 0, 5)->AddVisual(square);
    // 32 x 32 keyed black texels, a white 4 x 4 block at columns 20-23, rows 6-9.
    std::vector<std::uint32_t> px(32 * 32, 0xFF000000u);
    for (int y = 6; y < 10; ++y)
        for (int x = 20; x < 24; ++x) px[static_cast<std::size_t>(y * 32 + x)] = 0xFFFFFFFFu;
    for (const bool scaled : {false, true}) {
        SCOPED_TRACE(scaled ? "scaled" : "in pixels");
        rm::TexturePtr t;
        ASSERT_EQ(rm::Texture::FromPixels(32, 32, px.data(), &t), D3DRM_OK);
        t->SetDecalTransparency(TRUE);
        t->SetDecalOrigin(0, 0);
        t->SetDecalScale(scaled ? TRUE : FALSE);
        t->SetDecalSize(3.2f, 3.2f);  // a texel a pixel at 10 pixels a unit
        auto pin = Child(-3, 2, 0);
        pin->AddVisual(t);
        Draw();
        float x, y;
        Project({-3, 2, 0}, &x, &y);
        const int bx = int(std::lround(x)), by = int(std::lround(y));
        for (const auto& [dx, dy] : {std::pair{21, 7}, {22, 8}})
            EXPECT_EQ(target->Pixel(bx + dx, by + dy) & 0xFFFFFF, 0xFFFFFFu) << dx << "," << dy;
        for (const auto& [dx, dy] :
             {std::pair{18, 7}, {25, 8}, {21, 4}, {22, 11}, {2, 2}, {29, 29}})
            EXPECT_EQ(target->Pixel(bx + dx, by + dy) & 0xFFFFFF, 0xFF0000u) << dx << "," << dy;
        scene->DeleteChild(pin.get());
    }
}

// A texture from a compressed file lets its texels go once uploaded; changing its colour key
// later must upload the file's own texels again, the keyed ones included.
TEST_F(RenderTest, FileTextureUploadsItsTexelsAgainWhenItsKeyChanges) {
    QTemporaryDir dir;
    QImage picture(16, 16, QImage::Format_RGB32);
    picture.fill(0xFFFFFFFFu);
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) picture.setPixel(x, y, 0xFF0000FFu);  // blue, keyed below
    const QString path = dir.filePath("keyed.png");
    ASSERT_TRUE(picture.save(path));
    rm::TexturePtr t;
    ASSERT_EQ(rm::Texture::Load(path.toStdString(), &t), D3DRM_OK);
    const std::vector<std::uint32_t> loaded(t->Pixels(), t->Pixels() + 16 * 16);

    rm::LightPtr ambient;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
    scene->AddLight(ambient);
    auto wall = Child(0, 0, 5);
    auto square = SquareBuilder(20);
    square->SetColor(D3DRGBA_PACK(255, 255, 0, 0));  // red
    wall->AddVisual(square);
    auto pin = Child(0, 0, 0);
    t->SetDecalScale(FALSE);
    t->SetDecalOrigin(0, 0);
    t->SetDecalTransparency(TRUE);
    t->SetDecalTransparentColor(0x0000FF);
    pin->AddVisual(t);
    float x, y;
    Project({0, 0, 0}, &x, &y);
    const int px = int(x), py = int(y);
    Draw();
    EXPECT_EQ(target->Pixel(px + 3, py + 3) & 0xFFFFFF, 0xFF0000u);  // keyed: the wall shows
    EXPECT_EQ(target->Pixel(px + 12, py + 12) & 0xFFFFFF, 0xFFFFFFu);

    t->SetDecalTransparency(FALSE);
    Draw();
    EXPECT_EQ(target->Pixel(px + 3, py + 3) & 0xFFFFFF, 0x0000FFu);  // the file's blue again
    EXPECT_EQ(target->Pixel(px + 12, py + 12) & 0xFFFFFF, 0xFFFFFFu);
    ASSERT_NE(t->Pixels(), nullptr);
    EXPECT_EQ(std::vector<std::uint32_t>(t->Pixels(), t->Pixels() + 16 * 16), loaded);
}

// A size x size decal of one colour centred on its frame; a keyed one has its top left
// quarter black.
rm::TexturePtr PlainDecal(int size, std::uint32_t colour, bool keyed = true) {
    std::vector<std::uint32_t> px(static_cast<std::size_t>(size * size), 0xFF000000u | colour);
    for (int y = 0; y < (keyed ? size / 2 : 0); ++y)
        for (int x = 0; x < size / 2; ++x) px[static_cast<std::size_t>(y * size + x)] = 0xFF000000;
    rm::TexturePtr t;
    rm::Texture::FromPixels(size, size, px.data(), &t);
    t->SetDecalScale(FALSE);
    t->SetDecalOrigin(size / 2, size / 2);
    t->SetDecalTransparency(keyed ? TRUE : FALSE);
    return t;
}

// Decals are batched by texture, so the batch of the farther one may come last: the nearer
// one must still show where they overlap, and the far one (without a key) through the near
// one's keyed quarter.
TEST_F(RenderTest, NearerOfTwoOverlappingDecalsShowsWhicheverIsDrawnLast) {
    for (const bool greenNear : {true, false}) {
        for (const bool nearFirst : {true, false}) {
            SCOPED_TRACE(::testing::Message()
                         << "green near " << greenNear << ", near made first " << nearFirst);
            SetUpScene(200, 100);
            auto green = PlainDecal(20, 0x00FF00, greenNear),
                 blue = PlainDecal(20, 0x0000FF, !greenNear);
            const rm::TexturePtr& nearTexture = greenNear ? green : blue;
            const rm::TexturePtr& farTexture = greenNear ? blue : green;
            // Both project to the same pixels: the view is orthographic along z.
            rm::FramePtr nearFrame, farFrame;
            if (nearFirst) {
                nearFrame = Child(0, 0, -2);
                farFrame = Child(0, 0, 3);
            } else {
                farFrame = Child(0, 0, 3);
                nearFrame = Child(0, 0, -2);
            }
            nearFrame->AddVisual(nearTexture);
            farFrame->AddVisual(farTexture);
            Draw();
            float x, y;
            Project({0, 0, 0}, &x, &y);
            const int px = int(x), py = int(y);
            const std::uint32_t nearColour = greenNear ? 0x00FF00u : 0x0000FFu,
                                farColour = greenNear ? 0x0000FFu : 0x00FF00u;
            EXPECT_EQ(target->Pixel(px + 5, py + 5) & 0xFFFFFF, nearColour);
            EXPECT_EQ(target->Pixel(px - 5, py + 5) & 0xFFFFFF, nearColour);
            EXPECT_EQ(target->Pixel(px - 5, py - 5) & 0xFFFFFF, farColour);  // near one keyed
        }
    }
}

// A decal with texels of its own part transparency blends over what lies behind it, as a
// translucent mesh does, and a nearer cut-out covers it.
TEST_F(RenderTest, PartlyTransparentDecalBlendsOverWhatLiesBehindIt) {
    std::vector<std::uint32_t> half(16 * 16, 0x800000FFu);  // blue at alpha 128
    rm::TexturePtr glass;
    rm::Texture::FromPixels(16, 16, half.data(), &glass);
    glass->SetDecalScale(FALSE);
    glass->SetDecalOrigin(8, 8);
    auto solid = PlainDecal(20, 0x00FF00);
    Child(0, 0, 3)->AddVisual(solid);  // behind the glass
    Child(0, 0, -2)->AddVisual(glass);
    Child(2, 0, -4)->AddVisual(PlainDecal(20, 0xFF0000));  // before the glass, red
    Draw();
    float x, y;
    Project({0, 0, 0}, &x, &y);
    const std::uint32_t behind = target->Pixel(int(x) + 5, int(y) + 5);
    EXPECT_NEAR(Green(behind), 127, 4);
    EXPECT_NEAR(Blue(behind), 128, 4);
    Project({2, 0, 0}, &x, &y);
    EXPECT_EQ(target->Pixel(int(x) + 5, int(y) + 5) & 0xFFFFFF, 0xFF0000u);
}

// Labels are bitmaps of their own: many of them, scaled or not, opaque or half
// transparent, share draws, and each still shows its own bitmap at its own place.
TEST_F(RenderTest, DecalsOfManyBitmapsShareDraws) {
    std::vector<rm::TexturePtr> labels;
    auto colour = [](int i) { return std::uint32_t((i * 6) << 16 | (i * 5) << 8 | (255 - i * 6)); };
    for (int i = 0; i < 40; ++i) {
        std::vector<std::uint32_t> px(64, (i % 13 == 5 ? 0x80000000u : 0xFF000000u) | colour(i));
        rm::TexturePtr t;
        rm::Texture::FromPixels(8, 8, px.data(), &t);
        t->SetDecalOrigin(4, 4);
        t->SetDecalScale(i % 2 == 0 ? TRUE : FALSE);  // scaled: 0.8 units, 8 pixels too
        t->SetDecalSize(0.8f, 0.8f);
        rm::FramePtr f = Child(-9 + 2.0f * float(i % 10), -3 + 2.0f * float(i / 10), 0);
        f->AddVisual(t);
        labels.push_back(t);
    }
    Draw();
    EXPECT_EQ(device->Stats().decals, 40);
    EXPECT_LE(device->Stats().drawCalls, 4);  // 37 opaque ones, 3 half transparent
    for (int i = 0; i < 40; ++i) {
        float x = 0, y = 0;
        Project({-9 + 2.0f * float(i % 10), -3 + 2.0f * float(i / 10), 0}, &x, &y);
        const std::uint32_t p = target->Pixel(int(x) + 1, int(y) + 1) & 0xFFFFFF;
        if (i % 13 == 5) {
            EXPECT_NEAR(Blue(p), Blue(colour(i)) / 2, 2) << i;
        } else {
            EXPECT_EQ(p, colour(i)) << i;
        }
    }
}

TEST_F(RenderTest, ManyDecalsDrawInOneCallPerTexture) {
    std::vector<rm::TexturePtr> dots;
    for (int k = 0; k < 5; ++k) {
        dots.push_back(Bitmap(4 + k, 4 + k, false));
        dots.back()->SetDecalScale(FALSE);
    }
    rm::FramePtr stars;
    d3drm->CreateFrame(scene, &stars);
    for (int i = 0; i < 800; ++i) {
        rm::FramePtr star;
        d3drm->CreateFrame(stars, &star);
        star->SetPosition(stars.get(), float(i % 40) * 0.5f - 10, float(i / 40) * 0.5f - 5, 0);
        star->AddVisual(dots[static_cast<std::size_t>((i * 7) % 5)]);
    }
    Draw();
    EXPECT_EQ(device->Stats().decals, 800);
    EXPECT_LE(device->Stats().drawCalls, 5);
    EXPECT_GT(device->Stats().drawCalls, 0);
}

// More decals of one bitmap than one draw takes (682 quads) go in several draws, and every
// one of them shows where its frame is, the last ones too.
TEST_F(RenderTest, DecalsBeyondOneDrawEachShowWhereTheirFrameIs) {
    auto dot = Bitmap(2, 2, false);
    dot->SetDecalScale(FALSE);
    constexpr int kColumns = 40, kRows = 18;  // 720 decals, 5 pixels apart
    auto place = [](int i) {
        return D3DVECTOR{-9.75f + 0.5f * float(i % kColumns), -4.5f + 0.5f * float(i / kColumns),
                         0};
    };
    for (int i = 0; i < kColumns * kRows; ++i) {
        const D3DVECTOR p = place(i);
        Child(p.x, p.y, p.z)->AddVisual(dot);
    }
    Draw();
    ASSERT_EQ(device->Stats().decals, kColumns * kRows);
    EXPECT_GE(device->Stats().drawCalls, 2);
    int missing = 0;
    for (int i = 0; i < kColumns * kRows; ++i) {
        float x = 0, y = 0;
        Project(place(i), &x, &y);
        if ((target->Pixel(int(x) + 1, int(y) + 1) & 0xFFFFFF) != 0xFFFFFF) {
            ADD_FAILURE() << "decal " << i << " not at " << x << ", " << y;
            if (++missing == 5)
                break;
        }
    }
}

TEST_F(RenderTest, OrthographicPlaneMapsAMinSquareAndTransformAgrees) {
    rm::LightPtr ambient;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
    scene->AddLight(ambient);
    // 200 x 100 pixels, window 10 x 10 units: 100 pixels for 10 units either way.
    D3DRMVECTOR4D s;
    D3DVECTOR corner{5, 5, 0};
    ASSERT_EQ(viewport->Transform(&s, &corner), D3DRM_OK);
    EXPECT_FLOAT_EQ(s.w, 1);
    EXPECT_NEAR(s.x, 150, 1e-3);
    EXPECT_NEAR(s.y, 0, 1e-3);
    EXPECT_NEAR(s.z, 9.0f / 99.0f, 1e-5);  // 10 units ahead: 9 past the front plane at 1, of 99
    D3DVECTOR wide{-9, -4, 0};             // the longer side shows more
    viewport->Transform(&s, &wide);
    EXPECT_NEAR(s.x, 10, 1e-3);
    EXPECT_NEAR(s.y, 90, 1e-3);

    auto dot = Child(-9, -4, 0);
    auto square = SquareBuilder(0.3f);
    square->SetColor(D3DRGBA_PACK(255, 0, 255, 0));
    dot->AddVisual(square);
    Draw();
    EXPECT_EQ(target->Pixel(10, 90) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(target->Pixel(10, 84) & 0xFFFFFF, 0u);  // 0.6 units away
    EXPECT_EQ(target->Pixel(16, 90) & 0xFFFFFF, 0u);
}

TEST_F(RenderTest, PerspectiveFieldIsTheHalfWindowAtDistanceOne) {
    rm::LightPtr ambient;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
    scene->AddLight(ambient);
    viewport->SetProjection(D3DRMPROJECT_PERSPECTIVE);
    ASSERT_EQ(viewport->SetField(0.5f), D3DRM_OK);
    // 20 units ahead of the camera the half window is 10 units = 50 pixels.
    D3DVECTOR p{4, 2, 10};
    D3DRMVECTOR4D s;
    viewport->Transform(&s, &p);
    EXPECT_NEAR(s.w, 20, 1e-3);
    EXPECT_NEAR(s.x / s.w, 100 + 20, 1e-2);
    EXPECT_NEAR(s.y / s.w, 50 - 10, 1e-2);
    EXPECT_GE(s.z, 0);
    EXPECT_LE(s.z, s.w);
    auto dot = Child(4, 2, 10);
    auto square = SquareBuilder(0.4f);
    square->SetColor(D3DRGBA_PACK(255, 0, 0, 255));
    dot->AddVisual(square);
    Draw();
    Save("rm_perspective");
    EXPECT_EQ(target->Pixel(120, 40) & 0xFFFFFF, 0x0000FFu);
    EXPECT_EQ(target->Pixel(124, 40) & 0xFFFFFF, 0u);  // 0.4 units = 2 pixels at 20 units
}

TEST_F(RenderTest, WithoutAClearThePreviousFrameStays) {
    rm::LightPtr ambient;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
    scene->AddLight(ambient);
    auto mover = Child(-3, 0, 0);
    auto square = SquareBuilder(1);
    square->SetColor(D3DRGBA_PACK(255, 0, 255, 0));
    mover->AddVisual(square);
    Draw();
    mover->SetPosition(scene.get(), 3, 0, 0);
    Draw(false);
    float x, y;
    Project({-3, 0, 0}, &x, &y);
    EXPECT_EQ(target->Pixel(int(x), int(y)) & 0xFFFFFF, 0x00FF00u);
    Project({3, 0, 0}, &x, &y);
    EXPECT_EQ(target->Pixel(int(x), int(y)) & 0xFFFFFF, 0x00FF00u);
    Draw(true);
    Project({-3, 0, 0}, &x, &y);
    EXPECT_EQ(target->Pixel(int(x), int(y)) & 0xFFFFFF, 0u);
}

}  // namespace
}  // namespace rm_test

namespace rm_test {
namespace {

// The earth as the program builds it: the course's sphere, a spherical wrap with u offset
// 0.25 relative to the earth's frame, the map from a file; lit by a light from the camera.
TEST_F(RenderTest, SphericalWrapPutsTheMapRoundTheSphere) {
    SetUpScene(200, 200);
    rm::LightPtr light;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &light);
    scene->AddLight(light);
    auto earth = Child(0, 0, 0);
    auto mb = rm::MeshBuilder::Create();
    ASSERT_EQ(mb->Load(TESSARY_SOURCE_DIR "/data/planet_names/sphere2.x"), D3DRM_OK);
    rm::MeshPtr mesh;
    mb->CreateMesh(&mesh);
    // Four bands of longitude: red, yellow, green, blue from u = 0 to 1.
    const std::uint32_t bands[4] = {0xFFFF0000u, 0xFFFFFF00u, 0xFF00FF00u, 0xFF0000FFu};
    std::vector<std::uint32_t> px(64 * 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) px[static_cast<std::size_t>(y * 64 + x)] = bands[x / 16];
    rm::TexturePtr map;
    ASSERT_EQ(rm::Texture::FromPixels(64, 32, px.data(), &map), D3DRM_OK);
    rm::WrapPtr wrap;
    d3drm->CreateWrap(D3DRMWRAP_SPHERE, earth.get(), 0, 0, 0, 0, 1, 0, 0, 0, 1, 0.25f, 0, 1, 1,
                      &wrap);
    ASSERT_EQ(wrap->Apply(mesh), D3DRM_OK);
    mesh->SetGroupTexture(D3DRMGROUP_ALLGROUPS, map);
    earth->AddVisual(mesh);
    Draw();
    Save("rm_wrap");
    // Seen from -z: u = 0.25 + longitude from +z round +y, so the facing meridian is
    // u = 0.75, with green (0.5 .. 0.75) to the left and blue to the right.
    float x, y;
    Project({-2.5f, 0, -4.5f}, &x, &y);
    EXPECT_EQ(target->Pixel(int(x), int(y)) & 0xFFFFFF, 0x00FF00u);
    Project({2.5f, 0, -4.5f}, &x, &y);
    EXPECT_EQ(target->Pixel(int(x), int(y)) & 0xFFFFFF, 0x0000FFu);

    // Turned a quarter about y, the seam (u = 1 | 0) faces the camera: blue meets red with
    // no smear of the other bands across the triangles that span it.
    earth->AddRotation(D3DRMCOMBINE_REPLACE, 0, 1, 0, 1.5707963f);
    Draw();
    Save("rm_wrap_seam");
    int smeared = 0, red = 0, blue = 0;
    for (int row = 60; row < 140; ++row)
        for (int i = 40; i < 160; ++i) {
            std::uint32_t p = target->Pixel(i, row);
            smeared += Green(p) > 128;
            red += (p & 0xFFFFFF) == 0xFF0000u;
            blue += (p & 0xFFFFFF) == 0x0000FFu;
        }
    EXPECT_EQ(smeared, 0);
    EXPECT_GT(red, 1000);
    EXPECT_GT(blue, 1000);
}

}  // namespace
}  // namespace rm_test

namespace rm_test {
namespace {

// A translucent sphere shows one layer, whether its frame mirrors it or not and under
// either projection: the faces turned away are left out before GL, and a mirrored sphere
// shows its inside, as GL's own culling would have it. From inside, where every face
// turns away, nothing shows.
TEST_F(RenderTest, ATranslucentSphereShowsOneLayerMirroredOrNot) {
    auto glass = GlassSphere(24, 32);
    const int all = 24 * 32 * 2;
    struct Case {
        const char* name;
        D3DRMPROJECTIONTYPE projection;
        D3DVECTOR scale;
    };
    const Case cases[] = {
        {"orthographic", D3DRMPROJECT_ORTHOGRAPHIC, {1, 1, 1}},
        {"orthographic, mirrored", D3DRMPROJECT_ORTHOGRAPHIC, {-1, 1, 1}},
        {"perspective", D3DRMPROJECT_PERSPECTIVE, {1, 1, 1}},
        {"perspective, mirrored in x", D3DRMPROJECT_PERSPECTIVE, {-1, 1, 1}},
        {"perspective, mirrored in z", D3DRMPROJECT_PERSPECTIVE, {1, 1, -1}},
        {"perspective, mirrored twice", D3DRMPROJECT_PERSPECTIVE, {-1, -1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        viewport->SetProjection(c.projection);
        glass->AddScale(D3DRMCOMBINE_REPLACE, c.scale.x, c.scale.y, c.scale.z);
        Draw();
        // One layer of half-covering blue over black; two would give about 192.
        for (D3DVECTOR p : {D3DVECTOR{0, 0, 0}, D3DVECTOR{2.5f, 1.5f, 0}}) {
            float x, y;
            Project(p, &x, &y);
            EXPECT_NEAR(Blue(target->Pixel(int(x), int(y))), 128, 4) << p.x;
        }
        // The faces turned away (and those too small to hold a pixel) never reach GL.
        EXPECT_LT(device->Stats().triangles, all / 2);
    }
    viewport->SetProjection(D3DRMPROJECT_PERSPECTIVE);
    glass->AddScale(D3DRMCOMBINE_REPLACE, 1, 1, 1);
    camera->SetPosition(scene.get(), 0, 0, 0);
    viewport->SetFront(0.5f);
    Draw();
    EXPECT_EQ(target->Pixel(100, 50) & 0xFFFFFF, 0u);
    EXPECT_LT(device->Stats().triangles, all);
}

// A square of quads half a pixel wide, most of them holding no pixel centre, still
// fills every pixel it covers: the ones that hold one all reach GL.
TEST_F(RenderTest, AMeshOfTrianglesSmallerThanAPixelLeavesNoHole) {
    rm::LightPtr ambient;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
    scene->AddLight(ambient);
    auto grid = GridBuilder(2, 80);  // 40 pixels across
    grid->SetColorRGB(0, 1, 0);
    auto square = Child(0, 0, 0);
    square->AddVisual(grid);
    for (const auto projection : {D3DRMPROJECT_ORTHOGRAPHIC, D3DRMPROJECT_PERSPECTIVE}) {
        viewport->SetProjection(projection);
        square->AddRotation(D3DRMCOMBINE_REPLACE, 0, 0, 1, 0.3f);  // no edge on a pixel row
        Draw();
        float x0, y0, x1, y1;
        Project({-1.8f, 1.8f, 0}, &x0, &y0);
        Project({1.8f, -1.8f, 0}, &x1, &y1);
        int holes = 0;
        for (int y = int(y0) + 1; y < int(y1); ++y)
            for (int x = int(x0) + 1; x < int(x1); ++x) {
                // Inside the turned square: the circle it holds.
                float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
                if (std::hypot(x + 0.5f - cx, y + 0.5f - cy) > (x1 - x0) / 2)
                    continue;
                holes += Green(target->Pixel(x, y)) < 200 ? 1 : 0;
            }
        EXPECT_EQ(holes, 0) << projection;
        EXPECT_LT(device->Stats().triangles, 80 * 80 * 2 / 2) << projection;
    }
}

// A mesh large enough to be drawn only from the triangles found to show finds them again
// when it is moved or scaled between frames, the view staying the same.
TEST_F(RenderTest, ALargeMeshChangedBetweenFramesShowsWhereItIsNow) {
    rm::LightPtr ambient;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
    scene->AddLight(ambient);
    rm::MeshPtr ball;
    ASSERT_EQ(SphereBuilder(2)->CreateMesh(&ball), D3DRM_OK);  // 768 triangles
    Child(0, 0, 0)->AddVisual(ball);
    auto lit = [&](float x) {
        float px, py;
        Project({x, 0, 0}, &px, &py);
        return Luma(target->Pixel(int(px), int(py))) > 600;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool atZero, atThree;
    } const steps[] = {
        {"as made", [] {}, true, false},
        {"moved by 3", [&] { ball->Translate(3, 0, 0); }, false, true},
        {"scaled by a half", [&] { ball->Scale(0.5f, 0.5f, 0.5f); }, false, false},
        {"moved back", [&] { ball->Translate(-1.5f, 0, 0); }, true, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.change();
        Draw();
        EXPECT_EQ(lit(0), s.atZero);
        EXPECT_EQ(lit(3), s.atThree);
    }
}

TEST_F(RenderTest, TranslucentMeshesBlendFarToNearWhateverTheirOrder) {
    rm::LightPtr ambient;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
    scene->AddLight(ambient);
    // The near red square is made first, the far blue one second.
    auto near = Child(0, 0, 0);
    auto red = SquareBuilder(2);
    red->SetColor(D3DRGBA_PACK(128, 255, 0, 0));
    near->AddVisual(red);
    auto far = Child(0, 0, 5);
    auto blue = SquareBuilder(2);
    blue->SetColor(D3DRGBA_PACK(128, 0, 0, 255));
    far->AddVisual(blue);
    Draw();
    // Blue over black, then red over that: red 128, blue 64 or so.
    std::uint32_t p = target->Pixel(100, 50);
    EXPECT_NEAR(Red(p), 128, 3);
    EXPECT_NEAR(Blue(p), 64, 3);
}

// The sphere and the circles of a model share a centre: translucent meshes at one depth
// blend in the order they were made, in every frame alike.
TEST_F(RenderTest, TranslucentMeshesAtOneDepthBlendInTheOrderMade) {
    rm::LightPtr ambient;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
    scene->AddLight(ambient);
    // Enough of them that the sort cannot fall back to a plain insertion.
    for (int i = 0; i < 40; ++i) {
        auto square = SquareBuilder(2);
        square->SetColor(i < 39 ? D3DRGBA_PACK(128, 255, 0, 0) : D3DRGBA_PACK(250, 0, 0, 255));
        Child(0, 0, 0)->AddVisual(square);
    }
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        const std::uint32_t p = target->Pixel(100, 50);
        EXPECT_GE(Blue(p), 245) << "frame " << frame;  // the last made, blue, on top
        EXPECT_LE(Red(p), 10) << "frame " << frame;
    }
}

TEST_F(RenderTest, MaterialFromFrameImposesTheFrameColour) {
    rm::LightPtr ambient;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
    scene->AddLight(ambient);
    auto ring = Child(-3, 0, 0);
    auto own = Child(3, 0, 0);
    auto green = SquareBuilder(1);
    green->SetColor(D3DRGBA_PACK(255, 0, 255, 0));
    ring->AddVisual(green);
    own->AddVisual(green);
    ASSERT_EQ(ring->SetMaterialMode(D3DRMMATERIAL_FROMFRAME), D3DRM_OK);
    ring->SetColor(D3DRGBA_PACK(255, 255, 229, 0));
    Draw();
    float x, y;
    Project({-3, 0, 0}, &x, &y);
    EXPECT_EQ(target->Pixel(int(x), int(y)) & 0xFFFFFF, 0xFFE500u);
    Project({3, 0, 0}, &x, &y);
    EXPECT_EQ(target->Pixel(int(x), int(y)) & 0xFFFFFF, 0x00FF00u);
    EXPECT_EQ(ring->SetMaterialMode(9), D3DRMERR_BADVALUE);
}

// Point and spot lights from a frame in front of a wall: light falls off with the cone.
TEST_F(RenderTest, PointAndSpotLightsFromTheirFrames) {
    auto wall = Child(0, 0, 5);
    wall->AddVisual(GridBuilder(10, 40));  // light is reckoned at vertices, every half unit
    auto lamp = Child(0, 0, 0);
    rm::LightPtr light;
    d3drm->CreateLightRGB(D3DRMLIGHT_SPOT, 1, 1, 1, &light);
    light->SetUmbra(0.4f);
    light->SetPenumbra(0.6f);
    lamp->AddLight(light);
    lamp->SetOrientation(scene.get(), 0, 0, 1, 0, 1, 0);
    Draw();
    Save("rm_spot");
    float x, y;
    Project({0, 0, 5}, &x, &y);
    EXPECT_GT(Luma(target->Pixel(int(x), int(y))), 700);  // inside the umbra, straight on
    Project({3, 0, 5}, &x, &y);  // 31 degrees off the axis: outside the penumbra's 17
    EXPECT_EQ(Luma(target->Pixel(int(x), int(y))), 0);
    // The same frame turned toward that point lights it.
    lamp->SetOrientation(scene.get(), 3, 0, 5, 0, 1, 0);
    Draw();
    EXPECT_GT(Luma(target->Pixel(int(x), int(y))), 600);

    ASSERT_EQ(light->SetType(D3DRMLIGHT_POINT), D3DRM_OK);
    light->SetRange(4);  // the wall is 5 away: out of range
    Draw();
    Project({0, 0, 5}, &x, &y);
    EXPECT_EQ(Luma(target->Pixel(int(x), int(y))), 0);
    light->SetRange(100);
    Draw();
    const int straight = Luma(target->Pixel(int(x), int(y)));
    Project({4, 0, 5}, &x, &y);
    EXPECT_GT(straight, Luma(target->Pixel(int(x), int(y))) + 100);  // slanting light is weaker
}

// Lights of different kinds in one frame each add what their own kind gives, whatever
// their order, and a frame with other lights than the last draws with those.
TEST_F(RenderTest, LightsOfDifferentKindsAddUpInOneFrame) {
    auto wall = Child(0, 0, 5);
    wall->AddVisual(GridBuilder(10, 40));
    rm::LightPtr sun, spot;
    d3drm->CreateLightRGB(D3DRMLIGHT_DIRECTIONAL, 0.25f, 0.25f, 0.25f, &sun);
    d3drm->CreateLightRGB(D3DRMLIGHT_SPOT, 0.5f, 0.5f, 0.5f, &spot);
    spot->SetUmbra(0.4f);
    spot->SetPenumbra(0.6f);
    auto lamp = Child(0, 0, 0);  // shining straight at the wall, as the sun does
    lamp->SetOrientation(scene.get(), 0, 0, 1, 0, 1, 0);
    float cx, cy, ox, oy;
    Project({0, 0, 5}, &cx, &cy);  // in the spot's umbra
    Project({3, 0, 5}, &ox, &oy);  // outside its penumbra
    auto centre = [&] { return Luma(target->Pixel(int(cx), int(cy))); };
    auto outside = [&] { return Luma(target->Pixel(int(ox), int(oy))); };

    lamp->AddLight(sun);
    Draw();
    const int sunAlone = centre();
    EXPECT_GT(sunAlone, 100);
    EXPECT_EQ(outside(), sunAlone);  // a plane under a directional light: one shade
    for (bool spotFirst : {false, true}) {
        SCOPED_TRACE(spotFirst ? "spot, then sun" : "sun, then spot");
        lamp->DeleteLight(sun.get());
        lamp->DeleteLight(spot.get());
        lamp->AddLight(spotFirst ? spot : sun);
        lamp->AddLight(spotFirst ? sun : spot);
        Draw();
        EXPECT_EQ(outside(), sunAlone);
        EXPECT_GT(centre(), sunAlone + 200);
    }
    lamp->DeleteLight(spot.get());
    Draw();
    EXPECT_EQ(centre(), sunAlone);
}

// A frame whose lights' program does not build leaves its meshes out, as before, but the
// program is tried and reported once, not again in every frame; other lights draw on.
TEST_F(RenderTest, LightsWhoseProgramDoesNotBuildAreTriedOnceAndLeftOut) {
    // A set of kinds of its own, so that no other case has built its program before.
    const int kinds[3] = {D3DRMLIGHT_SPOT, D3DRMLIGHT_DIRECTIONAL, D3DRMLIGHT_POINT};
    testsupport::TurnedDownPrograms turnedDown(rm::detail::MeshLightCode(true, kinds, 3));
    rm::LightPtr ambient;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
    scene->AddLight(ambient);
    auto wall = Child(0, 0, 5);
    wall->AddVisual(SquareBuilder(3));
    auto lamp = Child(0, 0, 0);
    std::vector<rm::LightPtr> lights;
    for (int kind : kinds) {
        rm::LightPtr light;  // dark: the ambient light alone decides the wall's shade
        ASSERT_EQ(d3drm->CreateLightRGB(static_cast<D3DRMLIGHTTYPE>(kind), 0, 0, 0, &light),
                  D3DRM_OK);
        lamp->AddLight(light);
        lights.push_back(light);
    }
    float x, y;
    Project({0, 0, 5}, &x, &y);
    for (int frame = 0; frame < 3; ++frame) {
        Draw();
        EXPECT_EQ(Luma(target->Pixel(int(x), int(y))), 0) << "frame " << frame;
    }
    EXPECT_EQ(turnedDown.Tried(), 1);
    EXPECT_EQ(turnedDown.Reports(), 1) << turnedDown.Said();
    lamp->DeleteLight(lights[0].get());
    Draw();
    EXPECT_EQ(Luma(target->Pixel(int(x), int(y))), 3 * 255);
}

}  // namespace
}  // namespace rm_test

namespace rm_test {
namespace {

// Flat shading gives a face one colour; Gouraud blends the colours of its corners.
TEST_F(RenderTest, QualitySelectsFlatOrGouraudShading) {
    auto wall = Child(0, 0, 5);
    wall->AddVisual(GridBuilder(5, 2));  // quads of 5 units, 50 pixels
    auto lamp = Child(-5, 5, -1);
    rm::LightPtr light;
    d3drm->CreateLightRGB(D3DRMLIGHT_POINT, 1, 1, 1, &light);
    lamp->AddLight(light);
    auto samples = [&] {
        float x, y;
        Project({-4, 4, 5}, &x, &y);
        const std::uint32_t a = target->Pixel(int(x), int(y));
        Project({-1, 1, 5}, &x, &y);
        return std::pair{a, target->Pixel(int(x), int(y))};
    };
    EXPECT_EQ(device->GetQuality(), D3DRMRENDER_FLAT);  // the default
    Draw();
    auto [flatNear, flatFar] = samples();
    EXPECT_EQ(flatNear, flatFar);
    EXPECT_GT(Luma(flatNear), 0);
    ASSERT_EQ(device->SetQuality(D3DRMRENDER_GOURAUD), D3DRM_OK);
    Draw();
    auto [near, far] = samples();
    EXPECT_GT(Luma(near), Luma(far) + 30);
}

}  // namespace
}  // namespace rm_test
