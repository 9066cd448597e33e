// Retained Mode drawing into a DirectDraw surface: without a clear the previous frame and
// its depth stay, and what a DC drew on the surface stays with them.
#include <gtest/gtest.h>

#include "platform/dx/ddraw.h"
#include "platform/dx/display.h"
#include "platform/dx/rm/retained_mode.h"
#include "platform/dx/rm/surface_target.h"
#include "platform/gdi/application.h"
#include "platform/gdi/gdi.h"
#include "tests/dx/rm/scene_fixture.h"

namespace rm_test {
namespace {

class SurfaceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gdi::EnsureApplication());
        ASSERT_EQ(dx::DirectDrawCreate(nullptr, &ddRaw, nullptr), DD_OK);
        dd = dx::Ptr<dx::DirectDraw>::Adopt(ddRaw);
        ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        desc.dwWidth = 160;
        desc.dwHeight = 120;
        desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_SYSTEMMEMORY;
        dx::Surface* s = nullptr;
        ASSERT_EQ(dd->CreateSurface(&desc, &s, nullptr), DD_OK);
        back = dx::Ptr<dx::Surface>::Adopt(s);
        DDSURFACEDESC zdesc;
        zdesc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
        zdesc.dwWidth = 160;
        zdesc.dwHeight = 120;
        zdesc.dwZBufferBitDepth = 16;
        zdesc.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
        ASSERT_EQ(dd->CreateSurface(&zdesc, &s, nullptr), DD_OK);
        zbuffer = dx::Ptr<dx::Surface>::Adopt(s);
        ASSERT_EQ(back->AddAttachedSurface(zbuffer.get()), DD_OK);

        rm::RetainedMode::Create(&d3drm);
        ASSERT_EQ(d3drm->CreateDevice(rm::MakeSurfaceTarget(back.get()), &device), D3DRM_OK);
        d3drm->CreateFrame(nullptr, &scene);
        d3drm->CreateFrame(scene, &camera);
        camera->SetPosition(scene.get(), 0, 0, -10);
        ASSERT_EQ(d3drm->CreateViewport(device, camera, 0, 0, 160, 120, &viewport), D3DRM_OK);
        viewport->SetProjection(D3DRMPROJECT_ORTHOGRAPHIC);
        viewport->SetPlane(-6, 6, -6, 6);
        rm::LightPtr ambient;
        d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
        scene->AddLight(ambient);
    }

    rm::FramePtr Square(float x, float z, float half, D3DCOLOR color) {
        rm::FramePtr f;
        d3drm->CreateFrame(scene, &f);
        f->SetPosition(scene.get(), x, 0, z);
        auto mb = SquareBuilder(half);
        mb->SetColor(color);
        f->AddVisual(mb);
        return f;
    }

    COLORREF At(float x, float y) {
        D3DVECTOR p{x, y, 0};
        D3DRMVECTOR4D s;
        viewport->Transform(&s, &p);
        HDC dc = nullptr;
        EXPECT_EQ(back->GetDC(&dc), DD_OK);
        COLORREF c = GetPixel(dc, int(s.x / s.w), int(s.y / s.w));
        back->ReleaseDC(dc);
        return c;
    }

    dx::DirectDraw* ddRaw = nullptr;
    dx::Ptr<dx::DirectDraw> dd;
    dx::Ptr<dx::Surface> back, zbuffer;
    rm::RetainedModePtr d3drm;
    rm::DevicePtr device;
    rm::FramePtr scene, camera;
    rm::ViewportPtr viewport;
};

TEST_F(SurfaceTest, TrailsKeepPictureDepthAndDcDrawing) {
    auto near = Square(-3, 0, 1.5f, D3DRGBA_PACK(255, 0, 255, 0));
    ASSERT_EQ(viewport->Clear(), D3DRM_OK);
    ASSERT_EQ(viewport->Render(scene), D3DRM_OK);
    // Text and a box drawn on the surface between frames.
    HDC dc = nullptr;
    ASSERT_EQ(back->GetDC(&dc), DD_OK);
    RECT box{120, 10, 150, 30};
    HBRUSH white = CreateSolidBrush(RGB(255, 255, 255));
    FillRect(dc, &box, white);
    DeleteObject(white);
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, RGB(255, 255, 0));
    TextOut(dc, 4, 4, "Trail", 5);
    back->ReleaseDC(dc);

    // Next frame without a clear: the square moves; a farther red square over the old
    // place is hidden by the depth that stayed.
    near->SetPosition(scene.get(), 3, 0, 0);
    auto far = Square(-3, 20, 2.5f, D3DRGBA_PACK(255, 255, 0, 0));
    ASSERT_EQ(viewport->Render(scene), D3DRM_OK);
    ASSERT_EQ(device->Update(), D3DRM_OK);
    EXPECT_EQ(At(-3, 0), RGB(0, 255, 0));  // the trail, in front of the far square
    EXPECT_EQ(At(3, 0), RGB(0, 255, 0));
    EXPECT_EQ(At(-3, -1.9f), RGB(255, 0, 0));  // the far square outside the old one
    ASSERT_EQ(back->GetDC(&dc), DD_OK);
    EXPECT_EQ(GetPixel(dc, 135, 20), RGB(255, 255, 255));
    int yellow = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) yellow += GetPixel(dc, x, y) == RGB(255, 255, 0);
    EXPECT_GT(yellow, 10);
    back->ReleaseDC(dc);

    // A clear takes everything away.
    far->DeleteVisual(far->Visuals().front().get());
    ASSERT_EQ(viewport->Clear(), D3DRM_OK);
    ASSERT_EQ(viewport->Render(scene), D3DRM_OK);
    EXPECT_EQ(At(-3, 0), RGB(0, 0, 0));
    ASSERT_EQ(back->GetDC(&dc), DD_OK);
    EXPECT_EQ(GetPixel(dc, 135, 20), RGB(0, 0, 0));
    back->ReleaseDC(dc);
}

TEST_F(SurfaceTest, LostSurfaceIsReportedAndDrawsAgainAfterRestore) {
    Square(0, 0, 1.5f, D3DRGBA_PACK(255, 0, 255, 0));
    dx::LoseSurface(back.get());
    EXPECT_EQ(viewport->Clear(), DDERR_SURFACELOST);
    EXPECT_EQ(viewport->Render(scene), DDERR_SURFACELOST);
    ASSERT_EQ(back->Restore(), DD_OK);
    ASSERT_EQ(viewport->Clear(), D3DRM_OK);
    ASSERT_EQ(viewport->Render(scene), D3DRM_OK);
    EXPECT_EQ(At(0, 0), RGB(0, 255, 0));
}

}  // namespace
}  // namespace rm_test
