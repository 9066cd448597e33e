#pragma once
// A DirectDraw surface: a 32-bit image in memory and, for a 3D render target, a GL
// framebuffer. GL draws into the framebuffer; a DC on the surface reads the framebuffer
// back into the image when it first reads or draws other than opaque runs (a DC only
// copied from hands the GL picture straight to the destination, with the fills, text and
// solid lines written over it since); after a DC has drawn on the image, the image is the
// newer side and is uploaded before GL draws again.
#include <memory>

#include "platform/dx/ddraw_types.h"
#include "platform/dx/unknown.h"

namespace dx {

class Clipper;
class Palette;
struct SurfaceImpl;

class Surface : public Unknown {
  public:
    HRESULT GetSurfaceDesc(DDSURFACEDESC* desc);
    HRESULT GetPixelFormat(DDPIXELFORMAT* format);
    HRESULT GetCaps(DDSCAPS* caps);

    // The attached surface whose caps include all of caps->dwCaps: the z-buffer of a
    // render target, the back buffer of a flipping primary.
    HRESULT GetAttachedSurface(DDSCAPS* caps, Surface** out);
    // Attaches a z-buffer of the same size to a 3D render target (its depth for GL).
    HRESULT AddAttachedSurface(Surface* attached);
    HRESULT DeleteAttachedSurface(DWORD flags, Surface* attached);

    // Colour fill (DDBLT_COLORFILL with fx->dwFillColor in the surface's pixel format)
    // of dst (null: the whole surface), clipped to the surface.
    HRESULT Blt(RECT* dst, Surface* src, RECT* srcRect, DWORD flags, DDBLTFX* fx);
    // Exchanges the pictures of a flipping primary and its back buffer.
    HRESULT Flip(Surface* target, DWORD flags);

    // A DC on the surface's image, brought up to date when the DC first uses it. One at a
    // time.
    HRESULT GetDC(HDC* out);
    HRESULT ReleaseDC(HDC dc);

    HRESULT IsLost();
    HRESULT Restore();

    HRESULT SetClipper(Clipper* clipper);
    HRESULT GetClipper(Clipper** out);
    HRESULT SetPalette(Palette* palette);
    HRESULT GetPalette(Palette** out);

    int Width() const;
    int Height() const;

    SurfaceImpl& Impl() { return *impl_; }

    // Made by DirectDraw::CreateSurface.
    explicit Surface(std::unique_ptr<SurfaceImpl> impl);

  protected:
    ~Surface() override;

  private:
    std::unique_ptr<SurfaceImpl> impl_;
};

}  // namespace dx
