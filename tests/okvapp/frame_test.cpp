// The render step: the order of its steps seen through what each failure skips, lost
// surfaces restored at the next frame, the clear switch on real pixels, and the light
// mirroring.
#include "framework_fixture.h"
#include "platform/gdi/gdi.h"

namespace fwtest {
namespace {

using fwtest::PrintTo;

class FrameTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();
        ASSERT_TRUE(Create()) << TraceText();
        // A frame that Retained Mode moves one unit along x per frame: it tells whether
        // the frame got as far as the scene's Move.
        ASSERT_EQ(framework->d3drm()->CreateFrame(framework->scene(), &mover), D3DRM_OK);
        mover->SetVelocity(framework->scene(), 1, 0, 0, FALSE);
        ClearTrace();
    }
    void TearDown() override {
        mover.reset();
        FrameworkTest::TearDown();
    }
    float Moved() const {
        D3DVECTOR p;
        mover->GetPosition(nullptr, &p);
        return p.x;
    }
    COLORREF BackPixel(int x, int y) const {
        HDC dc = nullptr;
        EXPECT_EQ(framework->back()->GetDC(&dc), DD_OK);
        COLORREF c = GetPixel(dc, x, y);
        framework->back()->ReleaseDC(dc);
        return c;
    }
    void PaintBack(COLORREF colour) const {
        HDC dc = nullptr;
        ASSERT_EQ(framework->back()->GetDC(&dc), DD_OK);
        HBRUSH brush = CreateSolidBrush(colour);
        RECT all{0, 0, W, H};
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        framework->back()->ReleaseDC(dc);
    }

    rm::FramePtr mover;
};

TEST_F(FrameTest, OneFrameMovesTheSceneOnce) {
    framework->RenderFrame();
    EXPECT_FLOAT_EQ(Moved(), 1.0f);
    framework->RenderFrame();
    EXPECT_FLOAT_EQ(Moved(), 2.0f);
    EXPECT_TRUE(TraceText().empty()) << TraceText();
    EXPECT_FALSE(framework->d3dDevice()->InScene());
    // The immediate-mode device draws with the camera Retained Mode used.
    D3DMATRIX view, projection, world;
    framework->d3dDevice()->GetTransform(D3DTRANSFORMSTATE_VIEW, &view);
    framework->d3dDevice()->GetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection);
    framework->d3dDevice()->GetTransform(D3DTRANSFORMSTATE_WORLD, &world);
    D3DMATRIX rmView, rmProjection;
    framework->rmD3DDevice()->GetTransform(D3DTRANSFORMSTATE_VIEW, &rmView);
    framework->rmD3DDevice()->GetTransform(D3DTRANSFORMSTATE_PROJECTION, &rmProjection);
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_FLOAT_EQ(view.m[r][c], rmView.m[r][c]);
            EXPECT_FLOAT_EQ(projection.m[r][c], rmProjection.m[r][c]);
            EXPECT_FLOAT_EQ(world.m[r][c], r == c ? 1.0f : 0.0f);
        }
    }
}

struct StepFailure {
    const char* name;
    const char* call;
    std::string trace;
    bool moved;  // the scene's Move ran before the failure
};

class RenderFrameFailures : public FrameTest, public ::testing::WithParamInterface<StepFailure> {};

TEST_P(RenderFrameFailures, RestOfFrameSkipped) {
    const StepFailure& c = GetParam();
    Fail(c.call, DDERR_GENERIC);
    framework->RenderFrame();
    EXPECT_EQ(TraceText(), c.trace);
    EXPECT_FLOAT_EQ(Moved(), c.moved ? 1.0f : 0.0f);
    // A failure inside the scene closes it: the next frame begins a scene of its own.
    EXPECT_FALSE(framework->d3dDevice()->InScene());

    dx::Display d = dx::CurrentDisplay();
    d.failures.clear();
    dx::SetDisplay(d);
    ClearTrace();
    framework->RenderFrame();
    EXPECT_TRUE(TraceText().empty()) << TraceText();
    EXPECT_FLOAT_EQ(Moved(), c.moved ? 2.0f : 1.0f);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RenderFrameFailures,
    ::testing::Values(StepFailure{"ClearTarget", "Blt",
                                  Trace("清除 render target 失敗.\n%s", DDERR_GENERIC), false},
                      StepFailure{"ClearDepth", "Clear",
                                  Trace("清除z-buffer失敗.\n%s", DDERR_GENERIC), false},
                      StepFailure{"ViewTransform", "GetTransform",
                                  Trace("無法得到 View transform.\n%s", DDERR_GENERIC), true},
                      StepFailure{"BeginScene", "BeginScene",
                                  Trace("BeginScene() 失敗.\n%s", DDERR_GENERIC), true},
                      StepFailure{"CurrentViewport", "SetCurrentViewport",
                                  Trace("Set CurrentViewport failed.\n%s", DDERR_GENERIC), true},
                      StepFailure{"WorldTransform", "SetTransform",
                                  Trace("無法設定 World transform.\n%s", DDERR_GENERIC), true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, SurfaceHeldByDCFailsRendering) {
    // Trails on, so the clear does not stop first: Retained Mode cannot draw into a
    // surface whose DC is out.
    framework->clearEachFrame = 0;
    HDC dc = nullptr;
    ASSERT_EQ(framework->back()->GetDC(&dc), DD_OK);
    framework->RenderFrame();
    framework->back()->ReleaseDC(dc);
    EXPECT_EQ(TraceText(), Trace("Rendering scene failed.\n%s", D3DRMERR_BADDEVICE));
    EXPECT_FLOAT_EQ(Moved(), 1.0f);
}

struct LostCase {
    const char* name;
    int restoredBefore;  // how many of primary, back, z-buffer the test restores itself
    std::string trace;   // of the failing restore
};

class LostSurfaces : public FrameTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostSurfaces, FailingRestoreSkipsTheFrame) {
    const LostCase& c = GetParam();
    dx::LoseSurfaces();
    dx::Surface* surfaces[] = {framework->primary(), framework->back(), framework->zbuffer()};
    for (int i = 0; i < c.restoredBefore; ++i) ASSERT_EQ(surfaces[i]->Restore(), DD_OK);
    Fail("Restore", DDERR_OUTOFMEMORY, 1);
    framework->RenderFrame();
    EXPECT_EQ(TraceText(), c.trace);
    EXPECT_FLOAT_EQ(Moved(), 0.0f);
    EXPECT_EQ(surfaces[c.restoredBefore]->IsLost(), DDERR_SURFACELOST);

    // The next frame tries again and gets through.
    ClearTrace();
    framework->RenderFrame();
    EXPECT_TRUE(TraceText().empty()) << TraceText();
    EXPECT_FLOAT_EQ(Moved(), 1.0f);
    for (dx::Surface* s : surfaces) EXPECT_EQ(s->IsLost(), DD_OK);
}

INSTANTIATE_TEST_SUITE_P(
    Surfaces, LostSurfaces,
    ::testing::Values(
        LostCase{"Primary", 0, Trace("重新配置 primary surface 失敗.\n%s", DDERR_OUTOFMEMORY)},
        LostCase{"Back", 1, Trace("重新配置 back surface 失敗.\n%s", DDERR_OUTOFMEMORY)},
        LostCase{"ZBuffer", 2, Trace("重新配置 z-buffer 失敗.\n%s", DDERR_OUTOFMEMORY)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FrameTest, LostSurfacesRestoredAtNextFrame) {
    PaintBack(RGB(255, 255, 255));
    dx::LoseSurfaces();
    EXPECT_EQ(framework->ClearTarget(framework->renderRect()), FALSE);
    ClearTrace();
    framework->RenderFrame();
    EXPECT_TRUE(TraceText().empty()) << TraceText();
    EXPECT_EQ(framework->primary()->IsLost(), DD_OK);
    EXPECT_EQ(framework->back()->IsLost(), DD_OK);
    EXPECT_EQ(framework->zbuffer()->IsLost(), DD_OK);
    EXPECT_FLOAT_EQ(Moved(), 1.0f);
    EXPECT_EQ(BackPixel(W / 2, H / 2), RGB(0, 0, 0));
}

TEST_F(FrameTest, ClearSwitchKeepsTrails) {
    PaintBack(RGB(255, 255, 255));
    framework->clearEachFrame = 0;
    framework->RenderFrame();
    EXPECT_EQ(BackPixel(3, 3), RGB(255, 255, 255));
    EXPECT_EQ(BackPixel(W - 3, H - 3), RGB(255, 255, 255));

    framework->clearEachFrame = 1;
    framework->RenderFrame();
    EXPECT_EQ(BackPixel(3, 3), RGB(0, 0, 0));
    EXPECT_EQ(BackPixel(W - 3, H - 3), RGB(0, 0, 0));
    EXPECT_TRUE(TraceText().empty()) << TraceText();
}

TEST_F(FrameTest, ClearTargetCoversItsRectangleOnly) {
    PaintBack(RGB(255, 255, 255));
    EXPECT_TRUE(framework->ClearTarget(RECT{0, 0, W / 2, H}));
    EXPECT_EQ(BackPixel(2, H / 2), RGB(0, 0, 0));
    EXPECT_EQ(BackPixel(W - 2, H / 2), RGB(255, 255, 255));
}

TEST_F(FrameTest, NothingBeforeTheDeviceOrAfterRelease) {
    framework->ReleaseAll();
    mover.reset();
    EXPECT_FALSE(framework->RestoreSurfaces());
    EXPECT_FALSE(framework->ClearTarget(RECT{0, 0, W, H}));
    framework->RenderFrame();
    EXPECT_TRUE(TraceText().empty()) << TraceText();

    CRenderFramework fresh;
    EXPECT_FALSE(fresh.ready());
    fresh.RenderFrame();
    ASSERT_TRUE(fresh.Initialize(TestWindow()));
    fresh.RenderFrame();  // between the two creation steps
    EXPECT_FALSE(fresh.RestoreSurfaces());
    EXPECT_TRUE(TraceText().empty()) << TraceText();
    fresh.ReleaseAll();
}

TEST_F(FrameTest, AmbientLightMirroredTwiceKeepsTheSecond) {
    rm::LightPtr first, second;
    ASSERT_EQ(framework->d3drm()->CreateLightRGB(D3DRMLIGHT_AMBIENT, 0.2f, 0.4f, 0.6f, &first),
              D3DRM_OK);
    ASSERT_EQ(framework->d3drm()->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1.0f, 0.5f, 0.0f, &second),
              D3DRM_OK);
    framework->MirrorLight(framework->scene(), first.get());
    DWORD ambient = 0;
    framework->d3dDevice()->GetLightState(D3DLIGHTSTATE_AMBIENT, &ambient);
    // Truncated: 0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 = 153.
    EXPECT_EQ(ambient, 0xFF336699u);
    framework->MirrorLight(framework->scene(), second.get());
    framework->d3dDevice()->GetLightState(D3DLIGHTSTATE_AMBIENT, &ambient);
    EXPECT_EQ(ambient, 0xFFFF7F00u);
    EXPECT_FLOAT_EQ(framework->ambientRed(), 1.0f);
    EXPECT_FLOAT_EQ(framework->ambientGreen(), 0.5f);
    EXPECT_FLOAT_EQ(framework->ambientBlue(), 0.0f);
    EXPECT_EQ(framework->world()->Lights(), nullptr);  // no IM light for an ambient one
}

struct MirrorCase {
    const char* name;
    D3DRMLIGHTTYPE type;
    D3DLIGHTTYPE imType;
};

class MirroredLight : public FrameTest, public ::testing::WithParamInterface<MirrorCase> {};

TEST_P(MirroredLight, CopiedAndPlacedByItsFrame) {
    const MirrorCase& c = GetParam();
    rm::FramePtr place;
    ASSERT_EQ(framework->d3drm()->CreateFrame(framework->scene(), &place), D3DRM_OK);
    place->SetPosition(nullptr, 10, 20, 30);
    place->SetOrientation(nullptr, 0, -1, 0, 0, 0, 1);
    rm::LightPtr light;
    ASSERT_EQ(framework->d3drm()->CreateLightRGB(c.type, 1.0f, 0.5f, 0.25f, &light), D3DRM_OK);
    light->SetRange(75);
    light->SetConstantAttenuation(2);
    light->SetLinearAttenuation(0.5f);
    light->SetQuadraticAttenuation(0.125f);
    framework->MirrorLight(place.get(), light.get());

    const CWorld::LightNode* node = framework->world()->Lights();
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->next, nullptr);
    EXPECT_EQ(node->frame.get(), place.get());
    const D3DLIGHT2& l = node->light->descriptor;
    EXPECT_EQ(l.dltType, c.imType);
    EXPECT_NEAR(l.dcvColor.r, 1.0f, 1e-2);
    EXPECT_NEAR(l.dcvColor.g, 0.5f, 1e-2);
    EXPECT_NEAR(l.dcvColor.b, 0.25f, 1e-2);
    EXPECT_FLOAT_EQ(l.dvPosition.x, 10);
    EXPECT_FLOAT_EQ(l.dvPosition.y, 20);
    EXPECT_FLOAT_EQ(l.dvPosition.z, 30);
    EXPECT_NEAR(l.dvDirection.y, -1, 1e-5);
    EXPECT_FLOAT_EQ(l.dvRange, 75);
    EXPECT_FLOAT_EQ(l.dvAttenuation0, 2);
    EXPECT_FLOAT_EQ(l.dvAttenuation1, 0.5f);
    EXPECT_FLOAT_EQ(l.dvAttenuation2, 0.125f);
    const auto& lit = framework->d3dViewport()->Lights();
    ASSERT_EQ(lit.size(), 1u);
    EXPECT_EQ(lit[0].get(), node->light->GetLight());

    // It follows its frame from the next frame on.
    place->SetPosition(nullptr, -5, 0, 0);
    framework->RenderFrame();
    EXPECT_FLOAT_EQ(node->light->descriptor.dvPosition.x, -5);
}

INSTANTIATE_TEST_SUITE_P(Types, MirroredLight,
                         ::testing::Values(MirrorCase{"Point", D3DRMLIGHT_POINT, D3DLIGHT_POINT},
                                           MirrorCase{"Spot", D3DRMLIGHT_SPOT, D3DLIGHT_SPOT},
                                           MirrorCase{"Directional", D3DRMLIGHT_DIRECTIONAL,
                                                      D3DLIGHT_DIRECTIONAL},
                                           MirrorCase{"ParallelPoint", D3DRMLIGHT_PARALLELPOINT,
                                                      D3DLIGHT_PARALLELPOINT}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace fwtest
