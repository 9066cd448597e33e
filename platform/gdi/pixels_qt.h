#pragma once
// Internal to platform/gdi: direct access to the 32-bit pixels of a DC's image.
#include <QImage>
#include <algorithm>

#include "platform/gdi/dc_qt.h"
#include "platform/gdi/dc_state_qt.h"

namespace gdi {

inline QRgb ToQRgb(COLORREF c) {
    return 0xFF000000u | (static_cast<QRgb>(GetRValue(c)) << 16) |
           (static_cast<QRgb>(GetGValue(c)) << 8) | static_cast<QRgb>(GetBValue(c));
}

inline COLORREF ToColorRef(QRgb p) {
    return RGB(qRed(p), qGreen(p), qBlue(p));
}

// The image of a DC, up to date and ready for direct 32-bit access, or null when there is
// none.
inline QImage* DirectImage(DCState& state) {
    QImage* image = PreparedImage(state);
    if (!image || image->isNull())
        return nullptr;
    if (image->depth() != 32 || image->format() == QImage::Format_RGBA8888 ||
        image->format() == QImage::Format_RGBX8888 ||
        image->format() == QImage::Format_RGBA8888_Premultiplied)
        *image = image->convertToFormat(QImage::Format_RGB32);
    return image;
}

inline QImage* DirectImage(HDC dc) {
    return dc ? DirectImage(dc->State()) : nullptr;
}

inline QRgb* Row(QImage& image, int y) {
    return reinterpret_cast<QRgb*>(image.scanLine(y));
}

// Where a drawing call that only writes opaque runs puts them: the spans the image's
// owner keeps aside while its picture is elsewhere (ImageSource::Deferred), or else the
// DC's image, brought up to date. Runs are clipped to the picture.
class RunTarget {
  public:
    explicit RunTarget(DCState& state) {
        if (state.source != nullptr && state.target != nullptr)
            spans_ = state.source->Deferred();
        if (spans_) {
            const QSize size = state.source->Size();
            width_ = size.width(), height_ = size.height();
            return;
        }
        QImage* image = DirectImage(state);
        if (!image)
            return;
        bits_ = image->bits();
        stride_ = image->bytesPerLine();
        width_ = image->width(), height_ = image->height();
    }
    bool Valid() const { return spans_ != nullptr || bits_ != nullptr; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    void Fill(int y, int x0, int x1, QRgb colour) {
        if (y < 0 || y >= height_)
            return;
        x0 = std::max(x0, 0), x1 = std::min(x1, width_);
        if (x0 >= x1)
            return;
        colour |= 0xFF000000u;
        if (spans_) {
            spans_->Add(y, x0, x1, colour);
            return;
        }
        auto* row = reinterpret_cast<QRgb*>(bits_ + y * stride_);
        std::fill(row + x0, row + x1, colour);
    }

  private:
    OpaqueSpans* spans_ = nullptr;
    uchar* bits_ = nullptr;
    qsizetype stride_ = 0;
    int width_ = 0, height_ = 0;
};

// A binary raster operation (R2_*) on the colour bits; the result is opaque. The mode's
// number minus one is its truth table over (pen, destination).
inline QRgb Rop2(int mode, QRgb pen, QRgb dst) {
    unsigned t = static_cast<unsigned>(mode - 1) & 0xF;
    QRgb p = pen, d = dst, r = 0;
    if (t & 1)
        r |= ~p & ~d;
    if (t & 2)
        r |= ~p & d;
    if (t & 4)
        r |= p & ~d;
    if (t & 8)
        r |= p & d;
    return (r & 0x00FFFFFFu) | 0xFF000000u;
}

}  // namespace gdi
