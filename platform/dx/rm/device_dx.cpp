// Retained-Mode devices over the DirectDraw and immediate-mode objects: made from a
// Direct3D device or from a clipper.
#include "platform/dx/d3d.h"
#include "platform/dx/ddraw.h"
#include "platform/dx/rm/device.h"
#include "platform/dx/rm/surface_target.h"
#include "platform/gdi/gdi.h"

namespace rm {

struct Device::DxLinks {
    dx::Ptr<dx::DirectDraw> dd;
    dx::Ptr<dx::Surface> back, zbuffer;
    dx::Ptr<d3d::Direct3D> d3d;
    dx::Ptr<d3d::Device> device;
};

namespace {

void ToD3D(const Matrix& m, D3DMATRIX* out) {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) out->m[i][j] = m.m[i][j];
}

HRESULT Attach(std::shared_ptr<Device::DxLinks>& links, Device& rmDevice) {
    d3d::Device* device = links->device.get();
    rmDevice.onRendered = [device](const Matrix& view, const Matrix& projection, DWORD width,
                                   DWORD height) {
        // Immediate-mode viewports here span x from -1 to 1 across the width and y from
        // -h/w to h/w down the height (square clip units); the projection left on the
        // device is put in those units.
        Matrix im = projection;
        const float a = static_cast<float>(height) / static_cast<float>(width);
        for (int i = 0; i < 4; ++i) im.m[i][1] *= a;
        D3DMATRIX v, p;
        ToD3D(view, &v);
        ToD3D(im, &p);
        device->SetTransform(D3DTRANSFORMSTATE_VIEW, &v);
        device->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &p);
    };
    return D3DRM_OK;
}

struct FirstSoftware {
    GUID guid{};
    bool found = false;
};

HRESULT PickSoftware(GUID* guid, char*, char*, D3DDEVICEDESC* hardware, D3DDEVICEDESC*,
                     void* context) {
    auto* pick = static_cast<FirstSoftware*>(context);
    if (hardware->dcmColorModel == 0 && !pick->found) {
        pick->guid = *guid;
        pick->found = true;
    }
    return D3DENUMRET_OK;
}

}  // namespace

HRESULT Device::CreateFromD3D(d3d::Direct3D* d3d, d3d::Device* device,
                              std::shared_ptr<Device>* out) {
    if (!out)
        return D3DRMERR_BADVALUE;
    out->reset();
    if (!device || !device->Target())
        return D3DRMERR_BADDEVICE;
    std::shared_ptr<Device> d;
    if (HRESULT hr = Create(MakeSurfaceTarget(device->Target()), &d); FAILED(hr))
        return hr;
    auto links = std::make_shared<DxLinks>();
    links->d3d = dx::Ptr<d3d::Direct3D>::Share(d3d);
    links->device = dx::Ptr<d3d::Device>::Share(device);
    Attach(links, *d);
    d->dx_ = std::move(links);
    *out = std::move(d);
    return D3DRM_OK;
}

HRESULT Device::CreateFromClipper(dx::Clipper* clipper, const GUID* guid, DWORD width, DWORD height,
                                  std::shared_ptr<Device>* out) {
    if (!out)
        return D3DRMERR_BADVALUE;
    out->reset();
    if (!clipper)
        return D3DRMERR_BADOBJECT;
    if (width == 0 || height == 0)
        return D3DRMERR_BADVALUE;
    auto links = std::make_shared<DxLinks>();
    dx::DirectDraw* dd = nullptr;
    if (HRESULT hr = dx::DirectDrawCreate(nullptr, &dd, nullptr); FAILED(hr))
        return hr;
    links->dd = dx::Ptr<dx::DirectDraw>::Adopt(dd);
    HWND window = nullptr;
    clipper->GetHWnd(&window);
    if (HRESULT hr = dd->SetCooperativeLevel(window, DDSCL_NORMAL); FAILED(hr))
        return hr;
    d3d::Direct3D* d3d = nullptr;
    if (HRESULT hr = dd->QueryDirect3D(&d3d); FAILED(hr))
        return hr;
    links->d3d = dx::Ptr<d3d::Direct3D>::Adopt(d3d);

    FirstSoftware pick;
    if (guid) {
        pick.guid = *guid;
        pick.found = true;
    } else {
        d3d->EnumDevices(PickSoftware, &pick);
    }
    if (!pick.found)
        return D3DRMERR_BADDEVICE;
    // A hardware kind renders from video memory, a software one from system memory.
    D3DFINDDEVICESEARCH search;
    search.dwFlags = D3DFDS_GUID;
    search.guid = pick.guid;
    D3DFINDDEVICERESULT found;
    if (FAILED(d3d->FindDevice(&search, &found)))
        return D3DRMERR_BADDEVICE;
    const DWORD memory = found.ddHwDesc.dcmColorModel ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY;

    DDSURFACEDESC desc;
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = width;
    desc.dwHeight = height;
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | memory;
    dx::Surface* s = nullptr;
    if (HRESULT hr = dd->CreateSurface(&desc, &s, nullptr); FAILED(hr))
        return hr;
    links->back = dx::Ptr<dx::Surface>::Adopt(s);
    DDSURFACEDESC zdesc;
    zdesc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
    zdesc.dwWidth = width;
    zdesc.dwHeight = height;
    zdesc.dwZBufferBitDepth = 16;
    zdesc.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | memory;
    if (HRESULT hr = dd->CreateSurface(&zdesc, &s, nullptr); FAILED(hr))
        return hr;
    links->zbuffer = dx::Ptr<dx::Surface>::Adopt(s);
    if (HRESULT hr = links->back->AddAttachedSurface(s); FAILED(hr))
        return hr;
    links->back->SetClipper(clipper);
    d3d::Device* device = nullptr;
    if (HRESULT hr = d3d->CreateDevice(pick.guid, links->back.get(), &device); FAILED(hr))
        return hr;
    links->device = dx::Ptr<d3d::Device>::Adopt(device);

    std::shared_ptr<Device> d;
    if (HRESULT hr = Create(MakeSurfaceTarget(links->back.get()), &d); FAILED(hr))
        return hr;
    Attach(links, *d);
    d->dx_ = std::move(links);
    *out = std::move(d);
    return D3DRM_OK;
}

HRESULT Device::GetDirect3DDevice2(d3d::Device** out) {
    if (!out)
        return D3DRMERR_BADVALUE;
    *out = dx_ ? dx_->device.AddRefOut() : nullptr;
    return *out ? D3DRM_OK : D3DRMERR_NOTFOUND;
}

HRESULT Device::HandlePaint(HDC dc) {
    if (!dc)
        return D3DRMERR_BADVALUE;
    auto* st = dynamic_cast<SurfaceTarget*>(target_.get());
    if (!st)
        return D3DRMERR_BADDEVICE;
    HDC src = nullptr;
    if (HRESULT hr = st->Surface()->GetDC(&src); FAILED(hr))
        return hr;
    BitBlt(dc, 0, 0, st->Width(), st->Height(), src, 0, 0, SRCCOPY);
    st->Surface()->ReleaseDC(src);
    return D3DRM_OK;
}

}  // namespace rm
