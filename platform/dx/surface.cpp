// The DirectDraw calls of a surface.
#include "platform/dx/surface.h"

#include <utility>

#include "platform/dx/display.h"
#include "platform/dx/display_state.h"
#include "platform/dx/surface_gl.h"
#include "platform/gdi/dc_qt.h"

namespace dx {
namespace {

// The fill colour in the surface's own pixel format, as opaque RGB.
QRgb FillColour(const SurfaceImpl& impl, DWORD fill) {
    switch (impl.format.dwRGBBitCount) {
        case 8:
            if (impl.palette) {
                const PALETTEENTRY& e = impl.palette->Entry(static_cast<int>(fill));
                return qRgb(e.peRed, e.peGreen, e.peBlue);
            }
            return qRgb(fill & 0xFF, fill & 0xFF, fill & 0xFF);
        case 16:
            return qRgb(((fill >> 11) & 0x1F) * 255 / 31, ((fill >> 5) & 0x3F) * 255 / 63,
                        (fill & 0x1F) * 255 / 31);
        default:
            return 0xFF000000u | (fill & 0xFFFFFFu);
    }
}

}  // namespace

void MarkLost(Surface* s) {
    s->Impl().lost = true;
}

Surface::Surface(std::unique_ptr<SurfaceImpl> impl) : impl_(std::move(impl)) {
    RegisterSurface(this);
}

Surface::~Surface() {
    UnregisterSurface(this);
    RefundVideoMemory(impl_->videoBytes);
    if (impl_->colour || impl_->depth)
        gl::MakeCurrent();
}

int Surface::Width() const {
    return impl_->width;
}
int Surface::Height() const {
    return impl_->height;
}

HRESULT Surface::GetSurfaceDesc(DDSURFACEDESC* desc) {
    if (desc == nullptr)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = FailureOf("GetSurfaceDesc"); FAILED(hr))
        return hr;
    *desc = DDSURFACEDESC{};
    desc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT;
    desc->dwWidth = static_cast<DWORD>(impl_->width);
    desc->dwHeight = static_cast<DWORD>(impl_->height);
    desc->lPitch = static_cast<LONG>(impl_->width * ((impl_->format.dwRGBBitCount + 7) / 8));
    desc->ddpfPixelFormat = impl_->format;
    desc->ddsCaps.dwCaps = impl_->caps;
    if (impl_->caps & DDSCAPS_ZBUFFER) {
        desc->dwFlags |= DDSD_ZBUFFERBITDEPTH;
        desc->dwZBufferBitDepth = impl_->zbufferBits;
    }
    if (impl_->backBuffer) {
        desc->dwFlags |= DDSD_BACKBUFFERCOUNT;
        desc->dwBackBufferCount = 1;
    }
    return DD_OK;
}

HRESULT Surface::GetPixelFormat(DDPIXELFORMAT* format) {
    if (format == nullptr)
        return DDERR_INVALIDPARAMS;
    *format = impl_->format;
    return DD_OK;
}

HRESULT Surface::GetCaps(DDSCAPS* caps) {
    if (caps == nullptr)
        return DDERR_INVALIDPARAMS;
    caps->dwCaps = impl_->caps;
    return DD_OK;
}

HRESULT Surface::GetAttachedSurface(DDSCAPS* caps, Surface** out) {
    if (caps == nullptr || out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (HRESULT hr = FailureOf("GetAttachedSurface"); FAILED(hr))
        return hr;
    for (Surface* s : {impl_->backBuffer.get(), impl_->zbuffer.get()}) {
        if (s != nullptr && (s->impl_->caps & caps->dwCaps) == caps->dwCaps) {
            s->AddRef();
            *out = s;
            return DD_OK;
        }
    }
    return DDERR_NOTFOUND;
}

HRESULT Surface::AddAttachedSurface(Surface* attached) {
    if (attached == nullptr || attached == this)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = FailureOf("AddAttachedSurface"); FAILED(hr))
        return hr;
    const SurfaceImpl& z = attached->Impl();
    if (!(z.caps & DDSCAPS_ZBUFFER) || (impl_->caps & DDSCAPS_ZBUFFER))
        return DDERR_CANNOTATTACHSURFACE;
    if (z.width != impl_->width || z.height != impl_->height)
        return DDERR_CANNOTATTACHSURFACE;
    if (impl_->zbuffer)
        return DDERR_SURFACEALREADYATTACHED;
    if (impl_->framebuffer && z.depth) {
        gl::MakeCurrent();
        glNamedFramebufferRenderbuffer(impl_->framebuffer.get(), GL_DEPTH_ATTACHMENT,
                                       GL_RENDERBUFFER, z.depth.get());
    }
    impl_->zbuffer = Ptr<Surface>::Share(attached);
    // A new z-buffer starts at the far plane rather than with whatever memory held.
    ClearDepth(this, RECT{0, 0, impl_->width, impl_->height});
    return DD_OK;
}

HRESULT Surface::DeleteAttachedSurface(DWORD, Surface* attached) {
    if (!impl_->zbuffer || (attached != nullptr && attached != impl_->zbuffer.get()))
        return DDERR_SURFACENOTATTACHED;
    if (impl_->framebuffer) {
        gl::MakeCurrent();
        glNamedFramebufferRenderbuffer(impl_->framebuffer.get(), GL_DEPTH_ATTACHMENT,
                                       GL_RENDERBUFFER, 0);
    }
    impl_->zbuffer.reset();
    return DD_OK;
}

HRESULT Surface::Blt(RECT* dst, Surface* src, RECT*, DWORD flags, DDBLTFX* fx) {
    if (HRESULT hr = FailureOf("Blt"); FAILED(hr))
        return hr;
    if (impl_->lost)
        return DDERR_SURFACELOST;
    if (impl_->dcOut)
        return DDERR_SURFACEBUSY;
    if (src != nullptr || !(flags & DDBLT_COLORFILL))
        return DDERR_UNSUPPORTED;
    if (fx == nullptr)
        return DDERR_INVALIDPARAMS;
    if (impl_->caps & DDSCAPS_ZBUFFER)
        return DDERR_INVALIDSURFACETYPE;
    RECT r{0, 0, impl_->width, impl_->height};
    if (dst != nullptr) {
        if (dst->left > dst->right || dst->top > dst->bottom)
            return DDERR_INVALIDRECT;
        r = *dst;
    }
    FillRect(this, r, FillColour(*impl_, fx->dwFillColor));
    return DD_OK;
}

HRESULT Surface::Flip(Surface*, DWORD) {
    if (HRESULT hr = FailureOf("Flip"); FAILED(hr))
        return hr;
    if (!impl_->backBuffer)
        return DDERR_NOTFLIPPABLE;
    if (impl_->lost)
        return DDERR_SURFACELOST;
    SurfaceImpl& back = impl_->backBuffer->Impl();
    if (impl_->dcOut || back.dcOut)
        return DDERR_SURFACEBUSY;
    // Only the pictures change places: the z-buffer stays with the back buffer.
    SyncImage(*impl_);
    SyncImage(back);
    std::swap(impl_->image, back.image);
    if (back.framebuffer)
        back.newer = SurfaceImpl::Newer::Image;
    if (impl_->framebuffer)
        impl_->newer = SurfaceImpl::Newer::Image;
    return DD_OK;
}

HRESULT Surface::GetDC(HDC* out) {
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (HRESULT hr = FailureOf("GetDC"); FAILED(hr))
        return hr;
    if (impl_->lost)
        return DDERR_SURFACELOST;
    if (impl_->dcOut)
        return DDERR_DCALREADYCREATED;
    if (impl_->caps & DDSCAPS_ZBUFFER)
        return DDERR_CANTCREATEDC;
    // The image is brought up to date when the DC first reads or draws it.
    if (!impl_->dc) {
        impl_->dc = gdi::MakeDC(&impl_->image);
        gdi::SetImageSource(*impl_->dc, &impl_->picture);
    }
    impl_->dc->SetBitsPerPixel(CurrentDisplay().bitsPerPixel);
    impl_->dcOut = true;
    *out = impl_->dc.get();
    return DD_OK;
}

HRESULT Surface::ReleaseDC(HDC dc) {
    if (!impl_->dcOut || dc != impl_->dc.get())
        return DDERR_NODC;
    // A DC that only wrote runs kept aside (spans) left the image alone: GL plus the spans
    // are the picture still.
    if (impl_->dc->Changed() && impl_->framebuffer && impl_->spans.Empty())
        impl_->newer = SurfaceImpl::Newer::Image;
    // The objects a caller selected go back to the stock ones now, as when the DC is freed.
    gdi::ResetDC(*impl_->dc);
    impl_->dcOut = false;
    return DD_OK;
}

HRESULT Surface::IsLost() {
    return impl_->lost ? DDERR_SURFACELOST : DD_OK;
}

HRESULT Surface::Restore() {
    if (HRESULT hr = FailureOf("Restore"); FAILED(hr))
        return hr;
    if (!impl_->lost)
        return DD_OK;
    // A restored surface has its memory back but not its picture.
    impl_->lost = false;
    impl_->spans.Clear();
    if (!impl_->image.isNull())
        impl_->image.fill(0xFF000000u);
    impl_->blackPending = static_cast<bool>(impl_->framebuffer);
    impl_->newer = SurfaceImpl::Newer::Neither;
    return DD_OK;
}

HRESULT Surface::SetClipper(Clipper* clipper) {
    if (HRESULT hr = FailureOf("SetClipper"); FAILED(hr))
        return hr;
    impl_->clipper = Ptr<Clipper>::Share(clipper);
    return DD_OK;
}

HRESULT Surface::GetClipper(Clipper** out) {
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = impl_->clipper.AddRefOut();
    return *out ? DD_OK : DDERR_NOCLIPPERATTACHED;
}

HRESULT Surface::SetPalette(Palette* palette) {
    if (HRESULT hr = FailureOf("SetPalette"); FAILED(hr))
        return hr;
    if (palette != nullptr && !(impl_->format.dwFlags & DDPF_PALETTEINDEXED8))
        return DDERR_NOTPALETTIZED;
    impl_->palette = Ptr<Palette>::Share(palette);
    return DD_OK;
}

HRESULT Surface::GetPalette(Palette** out) {
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = impl_->palette.AddRefOut();
    return *out ? DD_OK : DDERR_NOPALETTEATTACHED;
}

}  // namespace dx
