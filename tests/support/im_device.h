#pragma once
// An immediate-mode device set up the way the rendering framework does it, for tests: an
// off-screen 3D target in system memory with a 16-bit z-buffer, the "RGB Emulation" device
// on it, a viewport mapping x in [-1, 1] across the width, and the framework's states.
#include <gtest/gtest.h>

#include "platform/dx/d3d.h"

namespace testsupport {

inline D3DMATRIX Translation(float x, float y, float z) {
    D3DMATRIX m;
    m.m[3][0] = x, m.m[3][1] = y, m.m[3][2] = z;
    return m;
}

inline void MakeImDevice(dx::DirectDraw* dd, d3d::Direct3D* d3d, int w, int h, dx::Surface** target,
                         dx::Surface** depth, d3d::Device** dev, d3d::Viewport** view) {
    DDSURFACEDESC d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = w, d.dwHeight = h;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_SYSTEMMEMORY;
    ASSERT_EQ(dd->CreateSurface(&d, target, nullptr), DD_OK);
    DDSURFACEDESC z;
    z.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
    z.dwWidth = w, z.dwHeight = h, z.dwZBufferBitDepth = 16;
    z.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
    ASSERT_EQ(dd->CreateSurface(&z, depth, nullptr), DD_OK);
    ASSERT_EQ((*target)->AddAttachedSurface(*depth), DD_OK);
    ASSERT_EQ(d3d->CreateDevice(dx::IID_RGBDevice, *target, dev), D3D_OK);
    ASSERT_EQ(d3d->CreateViewport(view, nullptr), D3D_OK);
    ASSERT_EQ((*dev)->AddViewport(*view), D3D_OK);
    D3DVIEWPORT2 v;
    const float a = static_cast<float>(h) / w;
    v.dwWidth = w, v.dwHeight = h;
    v.dvClipX = -1, v.dvClipY = a, v.dvClipWidth = 2, v.dvClipHeight = 2 * a;
    v.dvMinZ = 0, v.dvMaxZ = 1;
    ASSERT_EQ((*view)->SetViewport2(&v), D3D_OK);
    ASSERT_EQ((*dev)->SetCurrentViewport(*view), D3D_OK);
    (*dev)->SetRenderState(D3DRENDERSTATE_TEXTUREPERSPECTIVE, 1);
    (*dev)->SetRenderState(D3DRENDERSTATE_ZENABLE, 1);
    (*dev)->SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW);
    (*dev)->SetRenderState(D3DRENDERSTATE_FILLMODE, D3DFILL_SOLID);
    (*dev)->SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
    (*dev)->SetRenderState(D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL);
    (*dev)->SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, 1);
    (*dev)->SetLightState(D3DLIGHTSTATE_AMBIENT, 0);
}

}  // namespace testsupport
