#include "platform/dx/ddraw.h"

#include "platform/dx/display_state.h"
#include "platform/dx/surface_gl.h"

namespace dx {
namespace {

DDPIXELFORMAT FormatOfDepth(int bits) {
    DDPIXELFORMAT f;
    f.dwRGBBitCount = static_cast<DWORD>(bits);
    if (bits == 8) {
        f.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8;
    } else if (bits == 16) {
        f.dwFlags = DDPF_RGB;
        f.dwRBitMask = 0xF800;
        f.dwGBitMask = 0x07E0;
        f.dwBBitMask = 0x001F;
    } else {
        f.dwFlags = DDPF_RGB;
        f.dwRBitMask = 0xFF0000;
        f.dwGBitMask = 0x00FF00;
        f.dwBBitMask = 0x0000FF;
    }
    return f;
}

bool ValidZDepth(DWORD bits) {
    return bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

HRESULT DirectDrawEnumerate(LPDDENUMCALLBACK callback, void* context) {
    if (callback == nullptr)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = FailureOf("DirectDrawEnumerate"); FAILED(hr))
        return hr;
    // A copy: the callback may create DirectDraw objects.
    const std::vector<DisplayDriverInfo> drivers = CurrentDisplay().drivers;
    for (const DisplayDriverInfo& d : drivers) {
        GUID guid = d.guid;
        if (!callback(d.hasGuid ? &guid : nullptr, d.description.c_str(), d.name.c_str(), context))
            break;
    }
    return DD_OK;
}

HRESULT DirectDrawCreate(const GUID* guid, DirectDraw** out, void* outer) {
    if (out == nullptr || outer != nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (HRESULT hr = FailureOf("DirectDrawCreate"); FAILED(hr))
        return hr;
    const auto& drivers = CurrentDisplay().drivers;
    for (size_t i = 0; i < drivers.size(); ++i) {
        const bool match =
            guid == nullptr ? !drivers[i].hasGuid : drivers[i].hasGuid && drivers[i].guid == *guid;
        if (match) {
            *out = new DirectDraw(static_cast<int>(i));
            return DD_OK;
        }
    }
    return guid == nullptr ? DDERR_NODIRECTDRAWHW : DDERR_INVALIDDIRECTDRAWGUID;
}

int DirectDraw::BitsPerPixel() const {
    return mode_.bitsPerPixel > 0 ? mode_.bitsPerPixel : CurrentDisplay().bitsPerPixel;
}

HRESULT DirectDraw::GetCaps(DDCAPS* hardware, DDCAPS* software) {
    if (hardware == nullptr && software == nullptr)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = FailureOf("GetCaps"); FAILED(hr))
        return hr;
    const Display& display = CurrentDisplay();
    if (driver_ < 0 || static_cast<size_t>(driver_) >= display.drivers.size())
        return DDERR_GENERIC;
    const DWORD used = VideoMemoryUsed();
    if (hardware != nullptr) {
        *hardware = DDCAPS{};
        hardware->dwCaps = display.drivers[static_cast<size_t>(driver_)].caps;
        hardware->dwVidMemTotal = display.videoMemory;
        hardware->dwVidMemFree = display.videoMemory > used ? display.videoMemory - used : 0;
        hardware->dwZBufferBitDepths = DDBD_16 | DDBD_24 | DDBD_32;
        hardware->ddsCaps.dwCaps = DDSCAPS_3DDEVICE | DDSCAPS_ZBUFFER | DDSCAPS_VIDEOMEMORY;
    }
    if (software != nullptr) {
        *software = DDCAPS{};
        software->dwCaps = DDCAPS_BLT | DDCAPS_BLTCOLORFILL | DDCAPS_PALETTE;
        software->ddsCaps.dwCaps = DDSCAPS_3DDEVICE | DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
    }
    return DD_OK;
}

HRESULT DirectDraw::SetCooperativeLevel(HWND window, DWORD flags) {
    if (HRESULT hr = FailureOf("SetCooperativeLevel"); FAILED(hr))
        return hr;
    const bool exclusive = flags & DDSCL_EXCLUSIVE;
    const bool fullscreen = flags & DDSCL_FULLSCREEN;
    if (exclusive != fullscreen || (exclusive && (flags & DDSCL_NORMAL)))
        return DDERR_INVALIDPARAMS;
    if (!exclusive && !(flags & DDSCL_NORMAL))
        return DDERR_INVALIDPARAMS;
    if (exclusive && window == nullptr)
        return DDERR_INVALIDPARAMS;
    level_ = flags;
    window_ = window;
    if (!exclusive)
        mode_ = {};
    return DD_OK;
}

HRESULT DirectDraw::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) {
    if (HRESULT hr = FailureOf("SetDisplayMode"); FAILED(hr))
        return hr;
    if (!(level_ & DDSCL_EXCLUSIVE))
        return DDERR_NOEXCLUSIVEMODE;
    for (const DisplayModeInfo& m : CurrentDisplay().modes) {
        if (m.width == static_cast<int>(width) && m.height == static_cast<int>(height) &&
            m.bitsPerPixel == static_cast<int>(bitsPerPixel)) {
            mode_ = m;
            return DD_OK;
        }
    }
    return DDERR_INVALIDMODE;
}

HRESULT DirectDraw::RestoreDisplayMode() {
    mode_ = {};
    return DD_OK;
}

HRESULT DirectDraw::GetDisplayMode(DDSURFACEDESC* mode) {
    if (mode == nullptr)
        return DDERR_INVALIDPARAMS;
    const Display& display = CurrentDisplay();
    *mode = DDSURFACEDESC{};
    mode->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_PITCH;
    mode->dwWidth = static_cast<DWORD>(mode_.width > 0 ? mode_.width : display.width);
    mode->dwHeight = static_cast<DWORD>(mode_.height > 0 ? mode_.height : display.height);
    mode->ddpfPixelFormat = FormatOfDepth(BitsPerPixel());
    mode->lPitch = static_cast<LONG>(mode->dwWidth * static_cast<DWORD>((BitsPerPixel() + 7) / 8));
    return DD_OK;
}

HRESULT DirectDraw::EnumDisplayModes(DWORD, DDSURFACEDESC* filter, void* context,
                                     LPDDENUMMODESCALLBACK callback) {
    if (callback == nullptr)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = FailureOf("EnumDisplayModes"); FAILED(hr))
        return hr;
    const std::vector<DisplayModeInfo> modes = CurrentDisplay().modes;
    for (const DisplayModeInfo& m : modes) {
        DDSURFACEDESC desc;
        desc.dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PIXELFORMAT | DDSD_PITCH;
        desc.dwWidth = static_cast<DWORD>(m.width);
        desc.dwHeight = static_cast<DWORD>(m.height);
        desc.ddpfPixelFormat = FormatOfDepth(m.bitsPerPixel);
        desc.lPitch = m.width * ((m.bitsPerPixel + 7) / 8);
        if (filter != nullptr) {
            if ((filter->dwFlags & DDSD_WIDTH) && filter->dwWidth != desc.dwWidth)
                continue;
            if ((filter->dwFlags & DDSD_HEIGHT) && filter->dwHeight != desc.dwHeight)
                continue;
            if ((filter->dwFlags & DDSD_PIXELFORMAT) &&
                filter->ddpfPixelFormat.dwRGBBitCount != desc.ddpfPixelFormat.dwRGBBitCount)
                continue;
        }
        if (callback(&desc, context) == DDENUMRET_CANCEL)
            break;
    }
    return DD_OK;
}

HRESULT DirectDraw::MakeSurface(const DDSURFACEDESC& desc, DWORD caps, int width, int height,
                                Surface** out) {
    auto impl = std::make_unique<SurfaceImpl>();
    impl->width = width;
    impl->height = height;
    const bool zbuffer = caps & DDSCAPS_ZBUFFER;
    if (zbuffer) {
        impl->zbufferBits = desc.dwZBufferBitDepth;
        impl->format.dwFlags = DDPF_ZBUFFER;
        impl->format.dwRGBBitCount = desc.dwZBufferBitDepth;
    } else if (desc.dwFlags & DDSD_PIXELFORMAT) {
        impl->format = desc.ddpfPixelFormat;
    } else {
        impl->format = FormatOfDepth(BitsPerPixel());
    }
    const DWORD bits = std::max<DWORD>(impl->format.dwRGBBitCount, 8);
    const DWORD bytes = static_cast<DWORD>(width) * static_cast<DWORD>(height) * (bits / 8);
    if (!(caps & DDSCAPS_PRIMARYSURFACE)) {
        if (caps & DDSCAPS_VIDEOMEMORY) {
            if (!ChargeVideoMemory(bytes))
                return DDERR_OUTOFVIDEOMEMORY;
            impl->videoBytes = bytes;
        } else if (!(caps & DDSCAPS_SYSTEMMEMORY)) {
            // Unplaced: video memory while it lasts.
            if (ChargeVideoMemory(bytes)) {
                impl->videoBytes = bytes;
                caps |= DDSCAPS_VIDEOMEMORY;
            } else {
                caps |= DDSCAPS_SYSTEMMEMORY;
            }
        }
    } else {
        caps |= DDSCAPS_VIDEOMEMORY;
    }
    impl->caps = caps;
    const bool gl = zbuffer || (caps & DDSCAPS_3DDEVICE);
    const DWORD charged = impl->videoBytes;
    if (gl && !CreateGLTargets(*impl)) {
        RefundVideoMemory(charged);
        return DDERR_OUTOFMEMORY;
    }
    *out = new Surface(std::move(impl));
    return DD_OK;
}

HRESULT DirectDraw::CreateSurface(DDSURFACEDESC* desc, Surface** out, void* outer) {
    if (desc == nullptr || out == nullptr || outer != nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (HRESULT hr = FailureOf("CreateSurface"); FAILED(hr))
        return hr;
    if (level_ == 0)
        return DDERR_NOCOOPERATIVELEVELSET;
    const DWORD caps = (desc->dwFlags & DDSD_CAPS) ? desc->ddsCaps.dwCaps : 0;
    if ((caps & DDSCAPS_VIDEOMEMORY) && (caps & DDSCAPS_SYSTEMMEMORY))
        return DDERR_INVALIDCAPS;

    if (caps & DDSCAPS_PRIMARYSURFACE) {
        DDSURFACEDESC mode;
        GetDisplayMode(&mode);
        const int w = static_cast<int>(mode.dwWidth), h = static_cast<int>(mode.dwHeight);
        if (!(caps & DDSCAPS_FLIP))
            return MakeSurface(*desc, caps & ~DDSCAPS_3DDEVICE, w, h, out);
        if (!(level_ & DDSCL_EXCLUSIVE))
            return DDERR_NOEXCLUSIVEMODE;
        if (!(caps & DDSCAPS_COMPLEX) || !(desc->dwFlags & DDSD_BACKBUFFERCOUNT) ||
            desc->dwBackBufferCount < 1)
            return DDERR_INVALIDCAPS;
        Surface* front = nullptr;
        if (HRESULT hr = MakeSurface(*desc, caps | DDSCAPS_FRONTBUFFER, w, h, &front); FAILED(hr))
            return hr;
        const DWORD backCaps =
            (caps & ~(DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER)) | DDSCAPS_BACKBUFFER;
        Surface* back = nullptr;
        if (HRESULT hr = MakeSurface(*desc, backCaps, w, h, &back); FAILED(hr)) {
            front->Release();
            return hr;
        }
        front->Impl().backBuffer = Ptr<Surface>::Adopt(back);
        *out = front;
        return DD_OK;
    }

    if (!(desc->dwFlags & DDSD_WIDTH) || !(desc->dwFlags & DDSD_HEIGHT) || desc->dwWidth == 0 ||
        desc->dwHeight == 0)
        return DDERR_INVALIDPARAMS;
    if (desc->dwWidth > 16384 || desc->dwHeight > 16384)
        return DDERR_TOOBIGSIZE;
    if (caps & DDSCAPS_ZBUFFER) {
        if (!(desc->dwFlags & DDSD_ZBUFFERBITDEPTH) || !ValidZDepth(desc->dwZBufferBitDepth))
            return DDERR_INVALIDPIXELFORMAT;
    }
    return MakeSurface(*desc, caps, static_cast<int>(desc->dwWidth),
                       static_cast<int>(desc->dwHeight), out);
}

HRESULT DirectDraw::CreatePalette(DWORD caps, PALETTEENTRY* entries, Palette** out, void* outer) {
    if (out == nullptr || outer != nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (HRESULT hr = FailureOf("CreatePalette"); FAILED(hr))
        return hr;
    if (!(caps & DDPCAPS_8BIT))
        return DDERR_INVALIDPARAMS;
    auto* palette = new Palette(caps);
    if (entries != nullptr)
        palette->SetEntries(0, 0, 256, entries);
    *out = palette;
    return DD_OK;
}

HRESULT DirectDraw::CreateClipper(DWORD flags, Clipper** out, void* outer) {
    return DirectDrawCreateClipper(flags, out, outer);
}

HRESULT DirectDraw::FlipToGDISurface() {
    if (HRESULT hr = FailureOf("FlipToGDISurface"); FAILED(hr))
        return hr;
    return DD_OK;
}

}  // namespace dx
