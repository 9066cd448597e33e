#pragma once
// For platform modules only: DCs on images that the caller owns.
#include <QImage>
#include <memory>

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

// The image a DC draws onto (a memory DC's own image included).
QImage* TargetImage(HDC dc);

}  // namespace gdi
