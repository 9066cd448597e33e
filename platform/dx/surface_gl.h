#pragma once
// For platform modules only (immediate mode, Retained Mode): the image and GL sides of a
// surface and the rule that keeps them in step.
#include <QImage>
#include <memory>

#include "platform/dx/clipper.h"
#include "platform/dx/gl_context_gl.h"
#include "platform/dx/palette.h"
#include "platform/dx/surface.h"
#include "platform/gdi/dc_qt.h"

namespace dx {

struct SurfaceImpl;

// What a DC on the surface draws onto: the image, read back when the DC first reads it or
// draws other than opaque runs. While GL drew last, the runs a DC writes (fills, text,
// solid lines) are kept aside, and a DC that is only copied from hands over the GL picture
// straight with the runs written over it: presenting a frame, overlay and all, reads it
// back into the window's image, not into the surface's and from there into the window's.
class SurfacePicture final : public gdi::ImageSource {
  public:
    explicit SurfacePicture(SurfaceImpl* impl) : impl_(impl) {}
    SurfacePicture(const SurfacePicture&) = delete;
    SurfacePicture& operator=(const SurfacePicture&) = delete;

    void Prepare() override;
    QSize Size() const override;
    bool CopyTo(QImage& to, int toX, int toY, int x, int y, int width, int height) override;
    bool ShareWith(QImage& to, int toX, int toY, int x, int y, int width, int height) override;
    gdi::OpaqueSpans* Deferred() override;

  private:
    SurfaceImpl* impl_;
};

struct SurfaceImpl {
    enum class Newer { Neither, Image, GL };

    DWORD caps = 0;  // DDSCAPS_* as made (memory placement decided)
    int width = 0;
    int height = 0;
    DDPIXELFORMAT format{};
    DWORD zbufferBits = 0;  // z-buffer surfaces
    DWORD videoBytes = 0;   // charged against the display's video memory
    bool lost = false;

    QImage image;  // Format_RGB32, allocated on first use
    // Presenting a picture that a DC drew on hands the window a share of the image rather
    // than a copy. The next readback would then have to copy the shared pixels before
    // overwriting them; it takes this buffer instead (the window's previous one, kept when
    // the window let go of it), so frames alternate between two buffers and copy nothing.
    QImage spare;
    // What DCs wrote over the GL picture without reading it (the overlay's names and
    // figures): part of the picture, written over it wherever it is read back to, and into
    // the image when the image is brought up to date. While there are spans, GL still
    // counts as newer than the image.
    gdi::OpaqueSpans spans;
    Newer newer = Newer::Neither;
    // The framebuffer is still to be cleared to opaque black (made or restored, not yet
    // drawn on or read): see ClearIfPending.
    bool blackPending = false;
    gl::Texture colour;  // 3D render targets: BGRA like the image, row 0 = image row 0
    gl::Framebuffer framebuffer;
    gl::Renderbuffer depth;  // z-buffer surfaces

    Ptr<Surface> zbuffer;     // attached to a render target
    Ptr<Surface> backBuffer;  // of a flipping primary
    Ptr<Clipper> clipper;
    Ptr<Palette> palette;
    // Made by the first GetDC and handed out again by the next ones: a presentation copy
    // then allocates nothing. dcOut says whether a caller holds it now. The image is
    // not allocated until a DC reads or draws it.
    SurfacePicture picture{this};
    std::unique_ptr<gdi::DC> dc;
    bool dcOut = false;
};

// The surface's image with everything GL drew read back into it. Null for a z-buffer.
QImage* SurfaceImage(Surface* s);
// After writing into SurfaceImage() directly: the image is the newer side.
void MarkImageNewer(Surface* s);

// Makes the context current, uploads the image when a DC drew last, binds the surface's
// framebuffer as the draw target and sets the GL viewport to the whole surface. The GL
// side counts as newer from here on. The colour mask is left with alpha off: the alpha
// channel of a surface stays 1 (opaque), whatever is blended in. False for a surface that
// is not a 3D render target, is lost, or has a DC out.
bool BindForDrawing(Surface* s);
// True when a z-buffer is attached, so depth testing has a buffer to test against.
bool HasDepth(Surface* s);

// Fills rect (clipped) with an opaque RGB colour, on the side that is newer.
void FillRect(Surface* s, const RECT& rect, QRgb colour);
// Clears the attached z-buffer over rect to the far value (1.0).
void ClearDepth(Surface* s, const RECT& rect);

// Inside platform/dx.
bool CreateGLTargets(SurfaceImpl& impl);
void ClearOpaqueBlack(SurfaceImpl& impl);
// The clear of a new or restored framebuffer, made when GL first draws on it or reads it.
void ClearIfPending(SurfaceImpl& impl);
void SyncImage(SurfaceImpl& impl);

}  // namespace dx
