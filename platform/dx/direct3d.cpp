// The Direct3D object: device enumeration over the simulated display, and the making of
// devices, viewports, lights and materials.
#include <cstring>
#include <string>

#include "platform/dx/d3d.h"
#include "platform/dx/surface_gl.h"

namespace dx {

HRESULT DirectDraw::QueryDirect3D(d3d::Direct3D** out) {
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (HRESULT hr = FailureOf("QueryInterface"); FAILED(hr))
        return hr;
    *out = new d3d::Direct3D(this);
    return DD_OK;
}

}  // namespace dx

namespace d3d {

Direct3D::Direct3D(dx::DirectDraw* dd) : dd_(dx::Ptr<dx::DirectDraw>::Share(dd)) {}

void DescribeDevice(const dx::D3DDeviceInfo& info, D3DDEVICEDESC* hardware,
                    D3DDEVICEDESC* software) {
    D3DDEVICEDESC desc;
    desc.dwFlags = D3DDD_COLORMODEL | D3DDD_DEVCAPS | D3DDD_TRICAPS | D3DDD_DEVICERENDERBITDEPTH |
                   D3DDD_DEVICEZBUFFERBITDEPTH;
    desc.dcmColorModel = info.colorModel;
    desc.dwDevCaps = info.hardware ? D3DDEVCAPS_TEXTUREVIDEOMEMORY : D3DDEVCAPS_TEXTURESYSTEMMEMORY;
    desc.bClipping = TRUE;
    desc.dpcTriCaps.dwShadeCaps = D3DPSHADECAPS_COLORGOURAUDRGB;
    desc.dpcTriCaps.dwTextureCaps = info.perspectiveTextures ? D3DPTEXTURECAPS_PERSPECTIVE : 0;
    desc.dpcLineCaps = desc.dpcTriCaps;
    desc.dwDeviceRenderBitDepth = info.renderDepths;
    desc.dwDeviceZBufferBitDepth = info.zbufferDepths;
    desc.dwMaxBufferSize = 0;
    desc.dwMaxVertexCount = 65535;
    // The side that is not this device reports colour model 0.
    if (hardware != nullptr)
        *hardware = info.hardware ? desc : D3DDEVICEDESC{};
    if (software != nullptr)
        *software = info.hardware ? D3DDEVICEDESC{} : desc;
}

HRESULT Direct3D::EnumDevices(LPD3DENUMDEVICESCALLBACK callback, void* context) {
    if (callback == nullptr)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = dx::FailureOf("EnumDevices"); FAILED(hr))
        return hr;
    const std::vector<dx::D3DDeviceInfo> devices = dx::CurrentDisplay().devices;
    for (const dx::D3DDeviceInfo& info : devices) {
        GUID guid = info.guid;
        std::string name = info.name, description = info.description;
        D3DDEVICEDESC hardware, software;
        DescribeDevice(info, &hardware, &software);
        if (callback(&guid, description.data(), name.data(), &hardware, &software, context) ==
            D3DENUMRET_CANCEL)
            break;
    }
    return D3D_OK;
}

HRESULT Direct3D::FindDevice(D3DFINDDEVICESEARCH* search, D3DFINDDEVICERESULT* result) {
    if (search == nullptr || result == nullptr)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = dx::FailureOf("FindDevice"); FAILED(hr))
        return hr;
    for (const dx::D3DDeviceInfo& info : dx::CurrentDisplay().devices) {
        if ((search->dwFlags & D3DFDS_COLORMODEL) && info.colorModel != search->dcmColorModel)
            continue;
        if ((search->dwFlags & D3DFDS_HARDWARE) && info.hardware != (search->bHardware != FALSE))
            continue;
        if ((search->dwFlags & D3DFDS_GUID) && !(info.guid == search->guid))
            continue;
        result->guid = info.guid;
        DescribeDevice(info, &result->ddHwDesc, &result->ddSwDesc);
        return D3D_OK;
    }
    return DDERR_NOTFOUND;
}

HRESULT Direct3D::CreateDevice(const GUID& guid, dx::Surface* target, Device** out) {
    if (target == nullptr || out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (HRESULT hr = dx::FailureOf("CreateDevice"); FAILED(hr))
        return hr;
    const dx::D3DDeviceInfo* info = nullptr;
    for (const dx::D3DDeviceInfo& d : dx::CurrentDisplay().devices) {
        if (d.guid == guid)
            info = &d;
    }
    if (info == nullptr)
        return D3DERR_INVALID_DEVICE;
    const dx::SurfaceImpl& s = target->Impl();
    if (!(s.caps & DDSCAPS_3DDEVICE) || !s.framebuffer)
        return DDERR_INVALIDCAPS;
    if (s.lost)
        return DDERR_SURFACELOST;
    // A hardware device renders from video memory, a software one from system memory.
    if (info->hardware && !(s.caps & DDSCAPS_VIDEOMEMORY))
        return D3DERR_SURFACENOTINVIDMEM;
    if (s.zbuffer) {
        const DWORD zcaps = s.zbuffer->Impl().caps;
        if (info->hardware && !(zcaps & DDSCAPS_VIDEOMEMORY))
            return D3DERR_ZBUFF_NEEDS_VIDEOMEMORY;
        if (!info->hardware && (zcaps & DDSCAPS_VIDEOMEMORY))
            return D3DERR_ZBUFF_NEEDS_SYSTEMMEMORY;
    }
    *out = new Device(this, target, *info);
    return D3D_OK;
}

HRESULT Direct3D::CreateViewport(Viewport** out, void* outer) {
    if (out == nullptr || outer != nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (HRESULT hr = dx::FailureOf("CreateViewport"); FAILED(hr))
        return hr;
    *out = new Viewport;
    return D3D_OK;
}

HRESULT Direct3D::CreateLight(Light** out, void* outer) {
    if (out == nullptr || outer != nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (HRESULT hr = dx::FailureOf("CreateLight"); FAILED(hr))
        return hr;
    *out = new Light;
    return D3D_OK;
}

HRESULT Direct3D::CreateMaterial(Material** out, void* outer) {
    if (out == nullptr || outer != nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (HRESULT hr = dx::FailureOf("CreateMaterial"); FAILED(hr))
        return hr;
    *out = new Material;
    return D3D_OK;
}

}  // namespace d3d
