// Retained-Mode devices made from a clipper and from an immediate-mode device: the IM pass
// after a Render draws with the camera that Render left on the device.
#include <gtest/gtest.h>

#include "platform/dx/d3d.h"
#include "platform/dx/rm/retained_mode.h"
#include "platform/gdi/application.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi.h"
#include "tests/dx/rm/scene_fixture.h"

namespace rm_test {
namespace {

class DeviceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gdi::EnsureApplication());
        dx::Clipper* c = nullptr;
        ASSERT_EQ(dx::DirectDrawCreateClipper(0, &c, nullptr), DD_OK);
        clipper = dx::Ptr<dx::Clipper>::Adopt(c);
        ASSERT_EQ(rm::Device::CreateFromClipper(clipper.get(), nullptr, 200, 100, &device),
                  D3DRM_OK);
        rm::RetainedMode::Create(&d3drm);
        d3drm->CreateFrame(nullptr, &scene);
        d3drm->CreateFrame(scene, &camera);
        camera->SetPosition(scene.get(), 0, 0, -10);
        ASSERT_EQ(d3drm->CreateViewport(device, camera, 0, 0, 200, 100, &viewport), D3DRM_OK);
    }

    dx::Ptr<dx::Clipper> clipper;
    rm::DevicePtr device;
    rm::RetainedModePtr d3drm;
    rm::FramePtr scene, camera;
    rm::ViewportPtr viewport;
};

TEST_F(DeviceTest, ImmediateModePassUsesTheRetainedCamera) {
    EXPECT_EQ(device->GetWidth(), 200u);
    EXPECT_EQ(device->GetHeight(), 100u);
    d3d::Device* raw = nullptr;
    ASSERT_EQ(device->GetDirect3DDevice2(&raw), D3DRM_OK);
    auto im = dx::Ptr<d3d::Device>::Adopt(raw);
    dx::Surface* target = nullptr;
    ASSERT_EQ(im->GetRenderTarget(&target), D3D_OK);
    auto back = dx::Ptr<dx::Surface>::Adopt(target);
    d3d::Direct3D* d3dRaw = nullptr;
    ASSERT_EQ(im->GetDirect3D(&d3dRaw), D3D_OK);
    auto d3d = dx::Ptr<d3d::Direct3D>::Adopt(d3dRaw);

    // The framework's IM viewport: square clip units, y from -h/w to h/w.
    d3d::Viewport* vpRaw = nullptr;
    ASSERT_EQ(d3d->CreateViewport(&vpRaw, nullptr), D3D_OK);
    auto imViewport = dx::Ptr<d3d::Viewport>::Adopt(vpRaw);
    ASSERT_EQ(im->AddViewport(imViewport.get()), D3D_OK);
    D3DVIEWPORT2 data;
    data.dwWidth = 200;
    data.dwHeight = 100;
    data.dvClipX = -1;
    data.dvClipY = 0.5f;
    data.dvClipWidth = 2;
    data.dvClipHeight = 1;
    data.dvMinZ = 0;
    data.dvMaxZ = 1;
    ASSERT_EQ(imViewport->SetViewport2(&data), D3D_OK);
    ASSERT_EQ(im->SetCurrentViewport(imViewport.get()), D3D_OK);
    d3d::Material* matRaw = nullptr;
    ASSERT_EQ(d3d->CreateMaterial(&matRaw, nullptr), D3D_OK);
    auto material = dx::Ptr<d3d::Material>::Adopt(matRaw);
    D3DMATERIAL m;
    m.emissive = {1, 1, 1, 1};
    material->SetMaterial(&m);
    D3DMATERIALHANDLE handle = 0;
    material->GetHandle(im.get(), &handle);

    // Over a translucent retained pass as well, which reaches the rasterisers in two parts
    // where llvmpipe has threads for that: the IM pass still lands on top of it.
    rm::LightPtr ambient;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
    scene->AddLight(ambient);
    rm::MeshPtr square;
    ASSERT_EQ(SquareBuilder(4)->CreateMesh(&square), D3DRM_OK);
    square->SetGroupColor(D3DRMGROUP_ALLGROUPS, D3DRGBA_PACK(128, 0, 0, 255));
    for (bool translucent : {false, true})
        for (int projection : {D3DRMPROJECT_ORTHOGRAPHIC, D3DRMPROJECT_PERSPECTIVE}) {
            if (translucent && projection == D3DRMPROJECT_ORTHOGRAPHIC)
                scene->AddVisual(square);  // before the first frame that shows it
            viewport->SetProjection(projection);
            // Either way 10 units across 100 pixels at the point's distance of 10.
            if (projection == D3DRMPROJECT_ORTHOGRAPHIC)
                viewport->SetPlane(-5, 5, -5, 5);
            else
                viewport->SetField(0.5f);
            ASSERT_EQ(viewport->Clear(), D3DRM_OK);
            ASSERT_EQ(viewport->Render(scene), D3DRM_OK);
            ASSERT_EQ(device->Update(), D3DRM_OK);
            D3DMATRIX view, proj;
            ASSERT_EQ(im->GetTransform(D3DTRANSFORMSTATE_VIEW, &view), D3D_OK);
            ASSERT_EQ(im->GetTransform(D3DTRANSFORMSTATE_PROJECTION, &proj), D3D_OK);
            // A small white triangle round a world point, through the IM device.
            const float s = 0.5f;
            D3DVECTOR at{-1, 0.5f, 0};
            D3DVERTEX tri[3];
            tri[0].x = at.x - s, tri[0].y = at.y - s, tri[0].z = at.z;
            tri[1].x = at.x, tri[1].y = at.y + s, tri[1].z = at.z;
            tri[2].x = at.x + s, tri[2].y = at.y - s, tri[2].z = at.z;
            for (auto& v : tri) v.nz = -1;
            D3DMATRIX identity;
            ASSERT_EQ(im->BeginScene(), D3D_OK);
            im->SetTransform(D3DTRANSFORMSTATE_WORLD, &identity);
            im->SetLightState(D3DLIGHTSTATE_MATERIAL, handle);
            im->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_NONE);
            ASSERT_EQ(im->DrawPrimitive(D3DPT_TRIANGLELIST, D3DVT_VERTEX, tri, 3, 0), D3D_OK);
            im->EndScene();
            D3DRMVECTOR4D p;
            viewport->Transform(&p, &at);
            HDC dc = nullptr;
            ASSERT_EQ(back->GetDC(&dc), DD_OK);
            EXPECT_EQ(GetPixel(dc, int(p.x / p.w), int(p.y / p.w)), RGB(255, 255, 255))
                << projection << translucent;
            // Half of the square's blue over the black clear.
            const COLORREF beside = GetPixel(dc, int(p.x / p.w) + 30, int(p.y / p.w));
            if (translucent) {
                EXPECT_EQ(GetRValue(beside) + GetGValue(beside), 0) << projection;
                EXPECT_NEAR(GetBValue(beside), 128, 2) << projection;
            } else {
                EXPECT_EQ(beside, RGB(0, 0, 0)) << projection;
            }
            back->ReleaseDC(dc);
        }
}

TEST_F(DeviceTest, PaintCopiesTheLastPictureIntoTheDc) {
    rm::LightPtr ambient;
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 1, 1, 1, &ambient);
    scene->AddLight(ambient);
    viewport->SetProjection(D3DRMPROJECT_ORTHOGRAPHIC);
    viewport->SetPlane(-5, 5, -5, 5);
    auto square = SquareBuilder(1);
    square->SetColor(D3DRGBA_PACK(255, 255, 128, 0));
    scene->AddVisual(square);
    ASSERT_EQ(viewport->Clear(), D3DRM_OK);
    ASSERT_EQ(viewport->Render(scene), D3DRM_OK);
    ASSERT_EQ(device->Update(), D3DRM_OK);
    auto window = gdi::DC::CreateMemory(200, 100);
    ASSERT_EQ(device->HandlePaint(window.get()), D3DRM_OK);
    EXPECT_EQ(GetPixel(window.get(), 100, 50), RGB(255, 128, 0));
    EXPECT_EQ(GetPixel(window.get(), 10, 10), RGB(0, 0, 0));
    EXPECT_EQ(device->HandlePaint(nullptr), D3DRMERR_BADVALUE);
}

TEST_F(DeviceTest, OptionsAndFailures) {
    EXPECT_EQ(device->SetQuality(D3DRMRENDER_GOURAUD), D3DRM_OK);
    EXPECT_EQ(device->GetQuality(), D3DRMRENDER_GOURAUD);
    EXPECT_EQ(device->SetShades(256), D3DRM_OK);
    EXPECT_EQ(device->SetShades(3), D3DRMERR_BADVALUE);
    EXPECT_EQ(device->GetShades(), 256u);
    device->SetDither(FALSE);
    EXPECT_EQ(device->GetDither(), FALSE);
    rm::DevicePtr none;
    EXPECT_EQ(rm::Device::CreateFromClipper(nullptr, nullptr, 10, 10, &none), D3DRMERR_BADOBJECT);
    EXPECT_EQ(rm::Device::CreateFromClipper(clipper.get(), nullptr, 0, 10, &none),
              D3DRMERR_BADVALUE);
    rm::ViewportPtr vp;
    EXPECT_EQ(d3drm->CreateViewport(device, camera, 0, 0, 300, 100, &vp), D3DRMERR_BADVALUE);
    EXPECT_EQ(d3drm->CreateViewport(nullptr, camera, 0, 0, 10, 10, &vp), D3DRMERR_BADDEVICE);
    EXPECT_EQ(viewport->SetPlane(1, -1, 0, 1), D3DRMERR_BADVALUE);
    EXPECT_EQ(viewport->SetBack(0.5f), D3DRMERR_BADVALUE);
    EXPECT_EQ(viewport->SetProjection(5), D3DRMERR_BADVALUE);
    viewport->SetBack(800);
    EXPECT_EQ(viewport->GetBack(), 800);
}

}  // namespace
}  // namespace rm_test
