#pragma once
// For platform modules only: DCs on images that the caller owns.
#include <QImage>
#include <QSize>
#include <memory>
#include <vector>

#include "platform/gdi/dc.h"

namespace gdi {

// A DC drawing onto *image, which the caller owns and keeps alive for the DC's life. The
// DC reads the pointer at every call, so the owner may replace the image (resize) between
// calls. The image should be 32 bits per pixel (RGB32, ARGB32 or ARGB32_Premultiplied);
// an image of another format is converted to RGB32 by the first drawing call. Pixels
// drawn by the DC are opaque.
std::unique_ptr<DC> MakeDC(QImage* image);

// Gives a DC back the state of a new one on its image (stock objects selected, default
// colours, modes and position, nothing drawn), so that its owner can hand the same DC out
// again instead of making one for every caller. The change callback and the bits per pixel
// its owner set stay.
void ResetDC(DC& dc);

// The image a DC draws onto (a memory DC's own image included), up to date.
QImage* TargetImage(HDC dc);

// Opaque runs of pixels written over a picture without reading it, in the order they were
// drawn: kept aside by the owner of a picture that is elsewhere (GL holds a surface's), to
// be written over it wherever the picture is read back to.
class OpaqueSpans {
  public:
    struct Span {
        int y, x0, x1;  // pixels x0 .. x1 - 1 of row y
        QRgb colour;    // opaque
    };
    // A run that continues the last one in its colour lengthens it.
    void Add(int y, int x0, int x1, QRgb colour);
    bool Empty() const { return spans_.empty(); }
    std::size_t Count() const { return spans_.size(); }
    // Keeps the memory for the next frame's spans.
    void Clear() { spans_.clear(); }
    // Writes what falls into the picture's width x height area at (x, y) into `to` at
    // (toX, toY), in order.
    void WriteTo(QImage& to, int toX, int toY, int x, int y, int width, int height) const;

  private:
    std::vector<Span> spans_;
};

// The owner of a DC's image that brings the image up to date only when the DC first reads
// or draws it (a surface whose GL side drew last: a DC that is only copied from never
// needs the surface's own image).
class ImageSource {
  public:
    virtual ~ImageSource() = default;
    // Brings the image up to date before the DC reads or draws it.
    virtual void Prepare() = 0;
    // The image's size, known without preparing it.
    virtual QSize Size() const = 0;
    // Copies the picture's width x height pixels at (x, y) into `to` at (toX, toY), the
    // area inside both, opaque, without the owner's image; false when the owner's image is
    // the one to copy from (it is newer, or the owner cannot copy directly).
    virtual bool CopyTo(QImage& to, int toX, int toY, int x, int y, int width, int height) = 0;
    // When the owner's image holds the picture and the copy is all of it onto all of `to`
    // (same size, same format, no offset): `to` becomes a share of the owner's image
    // instead of a copy of its pixels. Whichever side is written next gets pixels of its
    // own, so the two stay independent; false when this cannot be done. Only offered a
    // destination image that is its DC's own to replace (no image source behind it).
    virtual bool ShareWith(QImage&, int, int, int, int, int, int) { return false; }
    // Where a drawing call that only writes opaque runs (fills, unsmoothed text, solid
    // one-pixel lines) puts them while the owner's picture is elsewhere: the owner then
    // writes them over the picture wherever it goes, and prepares the image (with them)
    // only when something reads or draws otherwise. Null: the runs go into the image.
    virtual OpaqueSpans* Deferred() { return nullptr; }
};

// Makes source the owner that prepares the DC's image; it is to outlive the DC.
void SetImageSource(DC& dc, ImageSource* source);

}  // namespace gdi
