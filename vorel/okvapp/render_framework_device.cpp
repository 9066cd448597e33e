// The second creation step: cooperative level, display mode, surfaces with the driver
// fall-back, palette and z-buffer.
#include <algorithm>

#include "vorel/trace/debug_trace.h"
#include "vorel/trace/error_text.h"
#include "vorel/okvapp/render_framework.h"
#include "vorel/okvapp/system_palette.h"
#include "vorel/okvapp/window_geometry.h"
#include "vorel/okvapp/world.h"

BOOL CRenderFramework::CreateDevice() {
    fullscreen_ = options_->fullscreen;
    // An index outside the enumerated drivers would read an empty record: keep our own
    // choice then.
    if (options_->driverIndex >= 0 && options_->driverIndex < d3dDriverCount_) {
        d3dDriverIndex_ = options_->driverIndex;
        videoMemory_ = d3dDrivers_[d3dDriverIndex_].isHardware;
    }
    if (!dd_)
        return FailCreateDevice();

    const DWORD level = fullscreen_ ? (DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN) : DDSCL_NORMAL;
    if (HRESULT hr = dd_->SetCooperativeLevel(window_, level); FAILED(hr)) {
        DebugTrace(window_, "呼叫 lpDD->SetCooperativeLevel 失敗.\n%s", ErrorText(hr));
        return FailCreateDevice();
    }

    if (fullscreen_) {
        if (options_->bitsPerPixel > 0)
            bitsPerPixel_ = options_->bitsPerPixel;
        if (options_->width > 0)
            fullWidth_ = options_->width;
        if (options_->height > 0)
            fullHeight_ = options_->height;
        if (HRESULT hr =
                dd_->SetDisplayMode(static_cast<DWORD>(fullWidth_), static_cast<DWORD>(fullHeight_),
                                    static_cast<DWORD>(bitsPerPixel_));
            FAILED(hr)) {
            DebugTrace(window_, "設定螢幕解析度以及色彩數失敗.\n%s", ErrorText(hr));
            return FailCreateDevice();
        }
        renderRect_ = RECT{0, 0, fullWidth_, fullHeight_};
    } else {
        ClientRectOnScreen(window_, &clientRect_);
        bitsPerPixel_ = WindowBitsPerPixel(window_);
    }

    if (!SurfacesWithFallback(fullscreen_))
        return FailCreateDevice();

    if (!CreateD3DDevices() || !CreateViewport())
        return FailCreateDevice();
    SetRenderStates();
    if (!CreateRetainedMode())
        return FailCreateDevice();
    world_.reset();
    world_ = std::make_unique<CWorld>(d3dDevice_.get(), d3dViewport_.get());

    ready_ = TRUE;
    return TRUE;
}

BOOL CRenderFramework::FailCreateDevice() {
    ReleaseDirectX();
    ReleaseRetainedMode();
    world_.reset();
    return FALSE;
}

bool CRenderFramework::LowerDriver(bool flipToGDI) {
    if (d3dDriverIndex_ - 1 < 0) {
        if (flipToGDI && dd_)
            dd_->FlipToGDISurface();
        DebugTrace(window_, "Your computer does not support this application!");
        return false;
    }
    --d3dDriverIndex_;
    videoMemory_ = d3dDrivers_[d3dDriverIndex_].isHardware;
    if (flipToGDI && dd_)
        dd_->FlipToGDISurface();
    DebugTrace(window_, "Not enough memory, so change device to %s",
               d3dDrivers_[d3dDriverIndex_].name);
    return true;
}

BOOL CRenderFramework::BuffersWithFallback(bool flipToGDI) {
    while (!CreateBuffers()) {
        primary_.reset();
        back_.reset();
        if (!LowerDriver(flipToGDI && fullscreen_))
            return FALSE;
    }
    return TRUE;
}

// Buffers, palette and z-buffer; a z-buffer that does not fit moves to the next lower
// driver and makes the buffers again.
BOOL CRenderFramework::SurfacesWithFallback(bool flipToGDI) {
    if (!BuffersWithFallback(flipToGDI) || !CreatePalette())
        return FALSE;
    while (!CreateZBuffer()) {
        primary_.reset();
        back_.reset();
        zbuffer_.reset();
        palette_.reset();
        if (!LowerDriver(false) || !BuffersWithFallback(flipToGDI))
            return FALSE;
        CreatePalette();
    }
    return TRUE;
}

BOOL CRenderFramework::CreateBuffers() {
    if (fullscreen_) {
        DDSURFACEDESC desc{};
        desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
        desc.ddsCaps.dwCaps =
            DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_3DDEVICE;
        if (videoMemory_)
            desc.ddsCaps.dwCaps |= DDSCAPS_VIDEOMEMORY;
        desc.dwBackBufferCount = 1;
        dx::Surface* primary = nullptr;
        if (FAILED(dd_->CreateSurface(&desc, &primary, nullptr)))
            return FALSE;
        primary_ = dx::Ptr<dx::Surface>::Adopt(primary);
        DDSCAPS caps{DDSCAPS_BACKBUFFER};
        dx::Surface* back = nullptr;
        if (FAILED(primary_->GetAttachedSurface(&caps, &back))) {
            primary_.reset();
            return FALSE;
        }
        back_ = dx::Ptr<dx::Surface>::Adopt(back);
        return TRUE;
    }

    DDSURFACEDESC desc{};
    desc.dwFlags = DDSD_CAPS;
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE;
    dx::Surface* primary = nullptr;
    if (FAILED(dd_->CreateSurface(&desc, &primary, nullptr)))
        return FALSE;
    primary_ = dx::Ptr<dx::Surface>::Adopt(primary);

    const int width = clientRect_.right - clientRect_.left;
    const int height = clientRect_.bottom - clientRect_.top;
    renderRect_ = RECT{0, 0, width, height};
    desc = DDSURFACEDESC{};
    desc.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    desc.dwWidth = static_cast<DWORD>(width);
    desc.dwHeight = static_cast<DWORD>(height);
    desc.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE |
                          (videoMemory_ ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY);
    dx::Surface* back = nullptr;
    if (FAILED(dd_->CreateSurface(&desc, &back, nullptr))) {
        primary_.reset();
        return FALSE;
    }
    back_ = dx::Ptr<dx::Surface>::Adopt(back);

    auto fail = [this](const char* format, HRESULT hr) {
        DebugTrace(window_, format, ErrorText(hr));
        primary_.reset();
        back_.reset();
        return FALSE;
    };
    dx::Clipper* raw = nullptr;
    if (HRESULT hr = dx::DirectDrawCreateClipper(0, &raw, nullptr); FAILED(hr))
        return fail("建立 DirectDraw clipper 物件失敗.\n%s", hr);
    // The primary keeps the clipper; our own reference goes at the end of this scope.
    auto clipper = dx::Ptr<dx::Clipper>::Adopt(raw);
    if (HRESULT hr = clipper->SetHWnd(0, window_); FAILED(hr))
        return fail("使 clipper 依循視窗範圍的設定失敗.\n%s", hr);
    if (HRESULT hr = primary_->SetClipper(clipper.get()); FAILED(hr))
        return fail("設定 clipper 物件至 primary surface 失敗.\n%s", hr);
    return TRUE;
}

BOOL CRenderFramework::CreatePalette() {
    DDSURFACEDESC desc{};
    if (HRESULT hr = primary_->GetSurfaceDesc(&desc); FAILED(hr)) {
        DebugTrace(window_, "無法取得 primary surface 的描述.\n%s", ErrorText(hr));
        return FALSE;
    }
    if (!(desc.ddpfPixelFormat.dwFlags & DDPF_PALETTEINDEXED8))
        return TRUE;

    ReadSystemPalette(systemPalette_);
    PALETTEENTRY entries[256];
    std::copy_n(systemPalette_, 256, entries);
    MarkPaletteFlags(entries, fullscreen_ != FALSE);

    dx::Palette* raw = nullptr;
    if (HRESULT hr = dd_->CreatePalette(DDPCAPS_8BIT, entries, &raw, nullptr); FAILED(hr)) {
        DebugTrace(window_, "建立調色盤失敗.\n%s", ErrorText(hr));
        return FALSE;
    }
    palette_ = dx::Ptr<dx::Palette>::Adopt(raw);
    if (HRESULT hr = primary_->SetPalette(palette_.get()); FAILED(hr)) {
        DebugTrace(window_, "將調色盤設定至 primary surface 失敗.\n%s", ErrorText(hr));
        palette_.reset();
        return FALSE;
    }
    if (HRESULT hr = back_->SetPalette(palette_.get()); FAILED(hr)) {
        DebugTrace(window_, "將調色盤設定至 back surface 失敗.\n%s", ErrorText(hr));
        primary_->SetPalette(nullptr);
        palette_.reset();
        return FALSE;
    }
    return TRUE;
}

BOOL CRenderFramework::CreateZBuffer() {
    const DWORD depths = d3dDrivers_[d3dDriverIndex_].desc.dwDeviceZBufferBitDepth;
    DWORD bits = 0;
    if (depths & DDBD_16)
        bits = 16;
    else if (depths & DDBD_24)
        bits = 24;
    else if (depths & DDBD_8)
        bits = 8;
    else if (depths & DDBD_32)
        bits = 32;
    else
        return TRUE;  // the driver draws without depth

    DDSURFACEDESC desc{};
    desc.dwFlags = DDSD_CAPS | DDSD_HEIGHT | DDSD_WIDTH | DDSD_ZBUFFERBITDEPTH;
    desc.dwWidth = static_cast<DWORD>(renderRect_.right - renderRect_.left);
    desc.dwHeight = static_cast<DWORD>(renderRect_.bottom - renderRect_.top);
    desc.dwZBufferBitDepth = bits;
    desc.ddsCaps.dwCaps =
        DDSCAPS_ZBUFFER | (videoMemory_ ? DDSCAPS_VIDEOMEMORY : DDSCAPS_SYSTEMMEMORY);
    dx::Surface* raw = nullptr;
    if (FAILED(dd_->CreateSurface(&desc, &raw, nullptr)))
        return FALSE;
    zbuffer_ = dx::Ptr<dx::Surface>::Adopt(raw);
    if (HRESULT hr = back_->AddAttachedSurface(zbuffer_.get()); FAILED(hr)) {
        DebugTrace(window_, "聯繫此 z-buffer 至 back surface 失敗.\n%s", ErrorText(hr));
        zbuffer_.reset();
        return FALSE;
    }
    return TRUE;
}
