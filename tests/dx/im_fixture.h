#pragma once
// A device set up the way the rendering framework does it (tests/support/im_device.h),
// with DirectDraw in a window, materials, lights and pixel queries.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/dx/d3d.h"
#include "platform/dx/surface_gl.h"
#include "tests/support/im_device.h"

namespace dxtest {

using testsupport::Translation;

inline D3DVERTEX V(float x, float y, float z, float nx = 0, float ny = 0, float nz = -1) {
    D3DVERTEX v;
    v.x = x, v.y = y, v.z = z, v.nx = nx, v.ny = ny, v.nz = nz;
    return v;
}

// A square strip of half-size h at (x, y, z), clockwise on screen, facing -z.
inline void Square(D3DVERTEX out[4], float x, float y, float z, float h, float nx = 0, float ny = 0,
                   float nz = -1) {
    out[0] = V(x - h, y + h, z, nx, ny, nz);
    out[1] = V(x + h, y + h, z, nx, ny, nz);
    out[2] = V(x - h, y - h, z, nx, ny, nz);
    out[3] = V(x + h, y - h, z, nx, ny, nz);
}

// An active white directional light travelling along direction.
inline D3DLIGHT2 Directional(D3DVECTOR direction) {
    D3DLIGHT2 light;
    light.dltType = D3DLIGHT_DIRECTIONAL;
    light.dcvColor = {1, 1, 1, 0};
    light.dvDirection = direction;
    light.dwFlags = D3DLIGHT_ACTIVE;
    return light;
}

class ImFixture : public ::testing::Test {
  protected:
    static constexpr int W = 80, H = 60;

    void SetUp() override {
        dx::ResetDisplay();
        ASSERT_EQ(dx::DirectDrawCreate(nullptr, &dd, nullptr), DD_OK);
        ASSERT_EQ(dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL), DD_OK);
        ASSERT_EQ(dd->QueryDirect3D(&d3d), D3D_OK);
        testsupport::MakeImDevice(dd, d3d, W, H, &back, &zbuffer, &device, &viewport);
    }

    void TearDown() override {
        for (auto* m : materials) m->Release();
        for (auto* l : lights) l->Release();
        if (viewport)
            viewport->Release();
        if (device)
            device->Release();
        if (zbuffer)
            zbuffer->Release();
        if (back)
            back->Release();
        if (d3d)
            d3d->Release();
        if (dd)
            dd->Release();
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

    void Strip(const D3DVERTEX* v, DWORD n, D3DPRIMITIVETYPE type = D3DPT_TRIANGLESTRIP) {
        ASSERT_EQ(device->DrawPrimitive(type, D3DVT_VERTEX, v, n, 0), D3D_OK);
    }

    QImage& Image() { return *dx::SurfaceImage(back); }
    // Pixel of clip point (x, y) with the fixture's viewport.
    QRgb At(float x, float y) {
        const float a = static_cast<float>(H) / W;
        const int px = static_cast<int>((x + 1) / 2 * W);
        const int py = static_cast<int>((a - y) / (2 * a) * H);
        return Image().pixel(std::clamp(px, 0, W - 1), std::clamp(py, 0, H - 1));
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

}  // namespace dxtest
