// Construction, the first creation step (drivers, DirectDraw, Direct3D) and release.
#include "vorel/okvapp/render_framework.h"

#include <algorithm>
#include <cstring>

#include "vorel/trace/debug_trace.h"
#include "vorel/trace/error_text.h"
#include "vorel/okvapp/world.h"

namespace {

// Text fields are cut to fit and always terminated.
template <size_t N>
void CopyText(char (&field)[N], const char* text) {
    std::memset(field, 0, N);
    if (text != nullptr)
        std::strncpy(field, text, N - 1);
}

struct DDEnumContext {
    DDDriverInfo* drivers;
    int count;
};

BOOL EnumDDDriver(GUID* guid, const char* /*description*/, const char* name, void* context) {
    auto* ctx = static_cast<DDEnumContext*>(context);
    dx::DirectDraw* dd = nullptr;
    if (FAILED(dx::DirectDrawCreate(guid, &dd, nullptr)))
        return DDENUMRET_OK;
    DDCAPS hardware{}, software{};
    if (FAILED(dd->GetCaps(&hardware, &software))) {
        dd->Release();
        return DDENUMRET_OK;
    }
    DDDriverInfo& record = ctx->drivers[ctx->count];
    record = DDDriverInfo{};
    if (guid != nullptr && (hardware.dwCaps & DDCAPS_3D)) {
        CopyText(record.name, name);
        record.guid = *guid;
        record.isPrimary = 0;
    } else {
        CopyText(record.name, "Primary Device");
        record.isPrimary = 1;
    }
    record.caps = hardware;
    ++ctx->count;
    dd->Release();
    return ctx->count < kMaxDDDrivers ? DDENUMRET_OK : DDENUMRET_CANCEL;
}

HRESULT CountModes(DDSURFACEDESC* /*mode*/, void* context) {
    int& count = *static_cast<int*>(context);
    return ++count < 30 ? DDENUMRET_OK : DDENUMRET_CANCEL;
}

struct D3DEnumContext {
    D3DDriverInfo* drivers;
    int count;
};

HRESULT EnumD3DDriver(GUID* guid, char* description, char* name, D3DDEVICEDESC* hardware,
                      D3DDEVICEDESC* software, void* context) {
    auto* ctx = static_cast<D3DEnumContext*>(context);
    D3DDriverInfo& record = ctx->drivers[ctx->count];
    record = D3DDriverInfo{};
    CopyText(record.name, name);
    CopyText(record.about, description);
    if (guid != nullptr)
        record.guid = *guid;
    record.isHardware = hardware->dcmColorModel != 0;
    record.desc = record.isHardware ? *hardware : *software;
    record.doesTextures = (record.desc.dpcTriCaps.dwTextureCaps & D3DPTEXTURECAPS_PERSPECTIVE) != 0;
    record.doesZBuffer = record.desc.dwDeviceZBufferBitDepth != 0;
    ++ctx->count;
    return ctx->count < kMaxD3DDrivers ? D3DENUMRET_OK : D3DENUMRET_CANCEL;
}

}  // namespace

CRenderFramework::CRenderFramework() : options_(std::make_unique<FrameworkOptions>()) {
    options_->fullscreen = 0;
    options_->driverIndex = -1;
    options_->bitsPerPixel = options_->width = options_->height = -1;
}

// The DirectX objects go with ReleaseAll; whatever is still held here is dropped by the
// owning members, so an object deleted without ReleaseAll leaks nothing either.
CRenderFramework::~CRenderFramework() = default;

BOOL CRenderFramework::Initialize(HWND window) {
    window_ = window;
    // Everything else was built on the objects released here: the world keeps plain
    // pointers to the devices, so it goes with them.
    if (ready_)
        ReleaseAll();
    if (!EnumerateDrivers())
        return FALSE;

    ddDriverIndex_ = 0;
    const DDDriverInfo& chosen = ddDrivers_[0];
    dx::DirectDraw* dd = nullptr;
    if (chosen.isPrimary) {
        if (HRESULT hr = dx::DirectDrawCreate(nullptr, &dd, nullptr); FAILED(hr)) {
            DebugTrace(window_, "建立 IDirectDraw 物件失敗.\n%s", ErrorText(hr));
            return FALSE;
        }
    } else if (HRESULT hr = dx::DirectDrawCreate(&chosen.guid, &dd, nullptr); FAILED(hr)) {
        DebugTrace(window_, "建立 DirectDraw 物件失敗.\n%s", ErrorText(hr));
        return FALSE;
    }
    dd_ = dx::Ptr<dx::DirectDraw>::Adopt(dd);

    // Listed only to learn that the driver answers; nothing of the list is kept.
    int modes = 0;
    if (HRESULT hr = dd_->EnumDisplayModes(0, nullptr, &modes, CountModes); FAILED(hr))
        DebugTrace(window_, "瀏覽顯示模式失敗.\n%s", ErrorText(hr));

    d3d::Direct3D* d3d = nullptr;
    if (HRESULT hr = dd_->QueryDirect3D(&d3d); FAILED(hr)) {
        DebugTrace(window_, "要求 DirectX 5 及其以後的版本.\n%s", ErrorText(hr));
        dd_.reset();
        return FALSE;
    }
    d3d_ = dx::Ptr<d3d::Direct3D>::Adopt(d3d);

    D3DEnumContext ctx{d3dDrivers_, 0};
    if (HRESULT hr = d3d_->EnumDevices(EnumD3DDriver, &ctx); FAILED(hr)) {
        DebugTrace(window_, "無法瀏覽 Direct3D drivers.\n%s", ErrorText(hr));
        d3d_.reset();
        dd_.reset();
        return FALSE;
    }
    d3dDriverCount_ = ctx.count;
    if (d3dDriverCount_ == 0) {
        DebugTrace(window_, "找不到任何適合的 Direct3D driver.");
        d3d_.reset();
        dd_.reset();
        return FALSE;
    }

    std::copy_n(d3dDrivers_, d3dDriverCount_, options_->drivers);
    options_->driverCount = d3dDriverCount_;

    const auto hardware = std::find_if(d3dDrivers_, d3dDrivers_ + d3dDriverCount_,
                                       [](const D3DDriverInfo& d) { return d.isHardware; });
    if (hardware != d3dDrivers_ + d3dDriverCount_) {
        d3dDriverIndex_ = static_cast<int>(hardware - d3dDrivers_);
        videoMemory_ = TRUE;
    } else {
        // The second record by default; with a single driver only the first exists.
        d3dDriverIndex_ = std::min(1, d3dDriverCount_ - 1);
        videoMemory_ = d3dDrivers_[d3dDriverIndex_].isHardware;
    }
    return TRUE;
}

BOOL CRenderFramework::EnumerateDrivers() {
    DDEnumContext ctx{ddDrivers_, 0};
    if (HRESULT hr = dx::DirectDrawEnumerate(EnumDDDriver, &ctx); FAILED(hr)) {
        DebugTrace(window_, "無法瀏覽 DirectDraw driver.\n%s", ErrorText(hr));
        return FALSE;
    }
    // With no record at all, record 0 stays empty and creating DirectDraw for it fails.
    ddDriverCount_ = ctx.count;
    return TRUE;
}

void CRenderFramework::ReleaseRetainedMode() {
    scene_.reset();
    camera_.reset();
    rmViewport_.reset();
    rmDevice_.reset();
    d3drm_.reset();
}

void CRenderFramework::ReleaseDirectX() {
    rmD3DDevice_.reset();
    d3dViewport_.reset();
    d3dDevice_.reset();
    palette_.reset();
    zbuffer_.reset();
    primary_.reset();
    // In full screen this is the reference GetAttachedSurface gave us; the chain itself
    // goes with the primary.
    back_.reset();
    d3d_.reset();
    dd_.reset();
    ready_ = FALSE;
}

void CRenderFramework::ReleaseAll() {
    ReleaseRetainedMode();
    world_.reset();
    ReleaseDirectX();
}
