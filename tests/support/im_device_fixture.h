#pragma once
// A W x H immediate-mode device (im_device.h) for render tests, with DirectDraw in normal
// cooperative mode, materials and lights that the fixture releases, a clear as the
// framework's ClearTarget does it, and pixel queries at clip points.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/dx/d3d.h"
#include "platform/dx/surface_gl.h"
#include "tests/support/gl_required.h"
#include "tests/support/im_device.h"

namespace testsupport {

template <int Width, int Height>
class ImDeviceFixture : public ::testing::Test {
  protected:
    static constexpr int W = Width, H = Height;

    void SetUp() override {
        dx::ResetDisplay();
        TESSARY_REQUIRE_GL();
        ASSERT_EQ(dx::DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
        ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
        ASSERT_EQ(dd->QueryDirect3D(&d3d), D3D_OK);
        ImDevice made;
        const char* failed = MakeImDevice(dd, d3d, W, H, &made);
        back = made.target, zbuffer = made.depth, device = made.device, viewport = made.viewport;
        ASSERT_EQ(failed, nullptr) << failed;
    }

    void TearDown() override {
        for (auto* m : materials) m->Release();
        for (auto* l : lights) l->Release();
        materials.clear(), lights.clear();
        ImDevice{back, zbuffer, device, viewport}.Release();
        back = zbuffer = nullptr, device = nullptr, viewport = nullptr;
        ImDevice::Drop(d3d), ImDevice::Drop(dd);
        dx::ResetDisplay();
    }

    // Sets a material with these colours as the current one.
    void UseMaterial(D3DCOLORVALUE emissive, D3DCOLORVALUE diffuse = {},
                     D3DCOLORVALUE ambient = {}) {
        d3d::Material* m = nullptr;
        ASSERT_EQ(d3d->CreateMaterial(&m, nullptr), D3D_OK);
        materials.push_back(m);
        D3DMATERIAL data;
        data.emissive = emissive, data.diffuse = diffuse, data.ambient = ambient;
        ASSERT_EQ(m->SetMaterial(&data), D3D_OK);
        D3DMATERIALHANDLE h = 0;
        ASSERT_EQ(m->GetHandle(device, &h), D3D_OK);
        ASSERT_EQ(device->SetLightState(D3DLIGHTSTATE_MATERIAL, h), D3D_OK);
    }

    // A light of the viewport, released by the fixture.
    d3d::Light* AddLight(const D3DLIGHT2& data) {
        d3d::Light* l = nullptr;
        EXPECT_EQ(d3d->CreateLight(&l, nullptr), D3D_OK);
        lights.push_back(l);
        EXPECT_EQ(l->SetLight(&data), D3D_OK);
        EXPECT_EQ(viewport->AddLight(l), D3D_OK);
        return l;
    }

    // Colour fill to black and a z clear, as the framework's ClearTarget does.
    void Clear() {
        DDBLTFX fx;
        fx.dwFillColor = 0;
        ASSERT_EQ(back->Blt(nullptr, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx), DD_OK);
        D3DRECT r{0, 0, W, H};
        ASSERT_EQ(viewport->Clear(1, &r, D3DCLEAR_ZBUFFER), D3D_OK);
    }

    // One frame: a clear, then draw() inside the scene.
    void Frame(const std::function<void()>& draw) {
        Clear();
        ASSERT_EQ(device->BeginScene(), D3D_OK);
        draw();
        ASSERT_EQ(device->EndScene(), D3D_OK);
    }

    QImage& Image() { return *dx::SurfaceImage(back); }

    // The pixel of clip point (x, y), clamped to the target.
    QRgb At(float x, float y) {
        int px = 0, py = 0;
        ClipToPixel(x, y, W, H, &px, &py);
        return Image().pixel(std::clamp(px, 0, W - 1), std::clamp(py, 0, H - 1));
    }

    // The brightest green of the pixels within `radius` of clip point (x, y): lines are
    // one pixel wide, so a sample looks at a small neighbourhood.
    int Peak(float x, float y, int radius = 2) {
        int px = 0, py = 0;
        ClipToPixel(x, y, W, H, &px, &py);
        int best = 0;
        for (int dy = -radius; dy <= radius; ++dy) {
            for (int dx = -radius; dx <= radius; ++dx) {
                const int cx = std::clamp(px + dx, 0, W - 1), cy = std::clamp(py + dy, 0, H - 1);
                best = std::max(best, qGreen(Image().pixel(cx, cy)));
            }
        }
        return best;
    }

    // Pixels with any green.
    int LitPixels() {
        int n = 0;
        for (int y = 0; y < H; ++y) {
            for (int x = 0; x < W; ++x) n += qGreen(Image().pixel(x, y)) > 0 ? 1 : 0;
        }
        return n;
    }

    // Saves the picture, scaled up, into the folder TESSARY_SHOTS names, for a look by eye.
    void SaveImage(const std::string& name, int scale = 1) {
        if (const char* dir = std::getenv("TESSARY_SHOTS"))
            Image()
                .scaled(W * scale, H * scale)
                .save(QString(dir) + "/" + QString::fromStdString(name));
    }

    dx::DirectDraw* dd = nullptr;
    d3d::Direct3D* d3d = nullptr;
    dx::Surface* back = nullptr;
    dx::Surface* zbuffer = nullptr;
    d3d::Device* device = nullptr;
    d3d::Viewport* viewport = nullptr;
    std::vector<d3d::Material*> materials;
    std::vector<d3d::Light*> lights;
};

}  // namespace testsupport
