#pragma once
// A device set up the way the rendering framework does it: DirectDraw in a window, an
// off-screen 3D target in system memory with a 16-bit z-buffer, the "RGB Emulation"
// device, a viewport mapping x in [-1, 1] across the width, and the framework's states.
#include <gtest/gtest.h>

#include <QImage>

#include "platform/dx/d3d.h"
#include "platform/dx/surface_gl.h"

namespace dxtest {

inline D3DMATRIX Translation(float x, float y, float z) {
    D3DMATRIX m;
    m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
    return m;
}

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
        DDSURFACEDESC d;
        d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
        d.dwWidth = W, d.dwHeight = H;
        d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_SYSTEMMEMORY;
        ASSERT_EQ(dd->CreateSurface(&d, &back, nullptr), DD_OK);
        DDSURFACEDESC z;
        z.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
        z.dwWidth = W, z.dwHeight = H, z.dwZBufferBitDepth = 16;
        z.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
        ASSERT_EQ(dd->CreateSurface(&z, &zbuffer, nullptr), DD_OK);
        ASSERT_EQ(back->AddAttachedSurface(zbuffer), DD_OK);
        ASSERT_EQ(d3d->CreateDevice(dx::IID_RGBDevice, back, &device), D3D_OK);
        ASSERT_EQ(d3d->CreateViewport(&viewport, nullptr), D3D_OK);
        ASSERT_EQ(device->AddViewport(viewport), D3D_OK);
        D3DVIEWPORT2 v;
        const float a = static_cast<float>(H) / W;
        v.dwWidth = W, v.dwHeight = H;
        v.dvClipX = -1, v.dvClipY = a, v.dvClipWidth = 2, v.dvClipHeight = 2 * a;
        v.dvMinZ = 0, v.dvMaxZ = 1;
        ASSERT_EQ(viewport->SetViewport2(&v), D3D_OK);
        ASSERT_EQ(device->SetCurrentViewport(viewport), D3D_OK);
        device->SetRenderState(D3DRENDERSTATE_TEXTUREPERSPECTIVE, 1);
        device->SetRenderState(D3DRENDERSTATE_ZENABLE, 1);
        device->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW);
        device->SetRenderState(D3DRENDERSTATE_FILLMODE, D3DFILL_SOLID);
        device->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
        device->SetRenderState(D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL);
        device->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, 1);
        device->SetLightState(D3DLIGHTSTATE_AMBIENT, 0);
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
