#pragma once
// An immediate-mode device set up the way the rendering framework does it: an off-screen 3D
// target in system memory with a 16-bit z-buffer, the "RGB Emulation" device on it, a
// viewport mapping x in [-1, 1] across the width (y keeps the aspect), and the framework's
// render states. Shared by the render tests (im_device_fixture.h) and the benchmarks.
#include "platform/dx/d3d.h"

namespace testsupport {

inline D3DMATRIX Translation(float x, float y, float z) {
    D3DMATRIX m;
    m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
    return m;
}

struct ImDevice {
    dx::Surface* target = nullptr;
    dx::Surface* depth = nullptr;
    d3d::Device* device = nullptr;
    d3d::Viewport* viewport = nullptr;

    void Release() { Drop(viewport), Drop(device), Drop(depth), Drop(target); }

    template <typename T>
    static void Drop(T*& p) {
        if (p)
            p->Release();
        p = nullptr;
    }
};

// Null when the device is ready, else the step that failed.
inline const char* MakeImDevice(dx::DirectDraw* dd, d3d::Direct3D* d3d, int w, int h,
                                ImDevice* out) {
    DDSURFACEDESC d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = w, d.dwHeight = h;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_SYSTEMMEMORY;
    if (dd->CreateSurface(&d, &out->target, nullptr) != DD_OK)
        return "CreateSurface (3D target)";
    DDSURFACEDESC z;
    z.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
    z.dwWidth = w, z.dwHeight = h, z.dwZBufferBitDepth = 16;
    z.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
    if (dd->CreateSurface(&z, &out->depth, nullptr) != DD_OK)
        return "CreateSurface (z-buffer)";
    if (out->target->AddAttachedSurface(out->depth) != DD_OK)
        return "AddAttachedSurface";
    if (d3d->CreateDevice(dx::IID_RGBDevice, out->target, &out->device) != D3D_OK)
        return "CreateDevice";
    if (d3d->CreateViewport(&out->viewport, nullptr) != D3D_OK)
        return "CreateViewport";
    if (out->device->AddViewport(out->viewport) != D3D_OK)
        return "AddViewport";
    D3DVIEWPORT2 v;
    const float a = static_cast<float>(h) / w;
    v.dwWidth = w, v.dwHeight = h;
    v.dvClipX = -1, v.dvClipY = a, v.dvClipWidth = 2, v.dvClipHeight = 2 * a;
    v.dvMinZ = 0, v.dvMaxZ = 1;
    if (out->viewport->SetViewport2(&v) != D3D_OK)
        return "SetViewport2";
    if (out->device->SetCurrentViewport(out->viewport) != D3D_OK)
        return "SetCurrentViewport";
    d3d::Device* dev = out->device;
    dev->SetRenderState(D3DRENDERSTATE_TEXTUREPERSPECTIVE, 1);
    dev->SetRenderState(D3DRENDERSTATE_ZENABLE, 1);
    dev->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW);
    dev->SetRenderState(D3DRENDERSTATE_FILLMODE, D3DFILL_SOLID);
    dev->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
    dev->SetRenderState(D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL);
    dev->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, 1);
    dev->SetLightState(D3DLIGHTSTATE_AMBIENT, 0);
    return nullptr;
}

// The pixel of clip point (x, y) on a w x h target set up as above.
inline void ClipToPixel(float x, float y, int w, int h, int* px, int* py) {
    const float a = static_cast<float>(h) / w;
    *px = static_cast<int>((x + 1) / 2 * w);
    *py = static_cast<int>((a - y) / (2 * a) * h);
}

}  // namespace testsupport
