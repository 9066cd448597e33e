// Area operations: fills, pattern and bit-block transfers, pixels, device capabilities.
#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/gdi/dc_qt.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/pixels_qt.h"

namespace gdi {
namespace {

// rect clipped to the image; false when nothing is left.
bool Clip(const QImage& image, RECT& r) {
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, image.width());
    r.bottom = std::min<LONG>(r.bottom, image.height());
    return r.left < r.right && r.top < r.bottom;
}

// Rows of different images never overlap: with that said, the compiler copies four or
// eight pixels a step, which is most of what presenting a frame costs.
#if defined(__GNUC__) && !defined(__clang__)
__attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#endif
void CopyOpaque(QRgb* __restrict to, const QRgb* __restrict from, int n) {
    for (int i = 0; i < n; ++i) to[i] = from[i] | 0xFF000000u;
}

template <typename Op>
void ForEachPixel(QImage& image, const RECT& r, Op op) {
    for (int y = r.top; y < r.bottom; ++y) {
        QRgb* row = Row(image, y);
        for (int x = r.left; x < r.right; ++x) row[x] = op(row[x]) | 0xFF000000u;
    }
}

// The destination-only and pattern operations; false for one that needs a source.
bool ApplyWithoutSource(QImage& image, const RECT& r, DWORD rop, const Brush* brush) {
    QRgb pat = brush ? ToQRgb(brush->Color()) : 0xFF000000u;
    bool hollow = !brush || brush->IsHollow();
    switch (rop) {
        case BLACKNESS:
            ForEachPixel(image, r, [](QRgb) { return QRgb{0}; });
            return true;
        case WHITENESS:
            ForEachPixel(image, r, [](QRgb) { return QRgb{0xFFFFFF}; });
            return true;
        case DSTINVERT:
            ForEachPixel(image, r, [](QRgb d) { return ~d; });
            return true;
        case PATCOPY:
            if (!hollow)
                ForEachPixel(image, r, [pat](QRgb) { return pat; });
            return true;
        case PATINVERT:
            if (!hollow)
                ForEachPixel(image, r, [pat](QRgb d) { return d ^ (pat & 0xFFFFFF); });
            return true;
        default:
            return false;
    }
}

}  // namespace
}  // namespace gdi

using namespace gdi;

int FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    if (!dc || !rect || !brush)
        return 0;
    auto& state = dc->State();
    RunTarget target(state);
    if (!target.Valid())
        return 0;
    if (brush->IsHollow())
        return 1;
    RECT r = *rect;
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, target.Width());
    r.bottom = std::min<LONG>(r.bottom, target.Height());
    if (r.left >= r.right || r.top >= r.bottom)
        return 1;
    const QRgb color = ToQRgb(brush->Color());
    for (LONG y = r.top; y < r.bottom; ++y) target.Fill(y, r.left, r.right, color);
    MarkChanged(state, r);
    return 1;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    QImage* image = DirectImage(dc);
    if (!image)
        return FALSE;
    auto& state = dc->State();
    RECT r{x, y, x + width, y + height};
    if (width < 0)
        std::swap(r.left, r.right);
    if (height < 0)
        std::swap(r.top, r.bottom);
    if (!Clip(*image, r))
        return TRUE;
    if (!ApplyWithoutSource(*image, r, rop, state.brush))
        return FALSE;
    MarkChanged(state, r);
    return TRUE;
}

BOOL BitBlt(HDC dst, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    if (!dst || width <= 0 || height <= 0)
        return dst != nullptr;
    auto& state = dst->State();
    QImage* to = DirectImage(state);
    if (!to)
        return FALSE;
    RECT whole{x, y, x + width, y + height};
    if (rop == BLACKNESS || rop == WHITENESS || rop == DSTINVERT || rop == PATCOPY ||
        rop == PATINVERT) {
        if (Clip(*to, whole)) {
            ApplyWithoutSource(*to, whole, rop, state.brush);
            MarkChanged(state, whole);
        }
        return TRUE;
    }
    if (!src)
        return FALSE;
    DCState& source = src->State();
    const QSize fromSize = TargetSize(source);
    if (source.target == nullptr || fromSize.isEmpty())
        return FALSE;
    // Clip against both images, moving the source corner along with the destination.
    int left = std::max({0, x, x - srcX});
    int top = std::max({0, y, y - srcY});
    int right = std::min({to->width(), x + width, x - srcX + fromSize.width()});
    int bottom = std::min({to->height(), y + height, y - srcY + fromSize.height()});
    if (left >= right || top >= bottom)
        return TRUE;
    int dx = srcX - x, dy = srcY - y;
    int n = right - left;
    // A source that holds its picture elsewhere (a surface GL drew on last) copies it
    // straight into the destination: its own image is neither filled nor copied from. A
    // source whose own image holds the whole picture for the whole destination lends it,
    // unless the destination's image is another owner's (a window's picture in the
    // toolkit's store), which must keep its pixels where they are.
    if (rop == SRCCOPY && source.source != nullptr && source.target != to &&
        (source.source->CopyTo(*to, left, top, left + dx, top + dy, n, bottom - top) ||
         (state.source == nullptr &&
          source.source->ShareWith(*to, left, top, left + dx, top + dy, n, bottom - top)))) {
        MarkChanged(state, RECT{left, top, right, bottom});
        return TRUE;
    }
    QImage* from = DirectImage(source);
    if (!from || from->size() != fromSize)
        return FALSE;

    // Overlapping copies within one image read from a copy of the source rows.
    std::vector<QRgb> scratch;
    bool sameImage = to == from;
    if (sameImage)
        scratch.resize(static_cast<size_t>(n) * (bottom - top));
    if (sameImage)
        for (int row = top; row < bottom; ++row)
            std::memcpy(&scratch[static_cast<size_t>(row - top) * n],
                        Row(*from, row + dy) + left + dx, n * sizeof(QRgb));
    auto sourceRow = [&](int row) -> const QRgb* {
        return sameImage ? &scratch[static_cast<size_t>(row - top) * n]
                         : Row(*from, row + dy) + left + dx;
    };

    for (int row = top; row < bottom; ++row) {
        const QRgb* s = sourceRow(row);
        QRgb* d = Row(*to, row) + left;
        switch (rop) {
            case SRCCOPY:
                CopyOpaque(d, s, n);
                break;
            case SRCPAINT:
                for (int i = 0; i < n; ++i) d[i] = (d[i] | s[i]) | 0xFF000000u;
                break;
            case SRCAND:
                for (int i = 0; i < n; ++i) d[i] = (d[i] & s[i]) | 0xFF000000u;
                break;
            case SRCINVERT:
                for (int i = 0; i < n; ++i) d[i] = (d[i] ^ s[i]) | 0xFF000000u;
                break;
            case NOTSRCCOPY:
                for (int i = 0; i < n; ++i) d[i] = ~s[i] | 0xFF000000u;
                break;
            default:
                return FALSE;
        }
    }
    MarkChanged(state, RECT{left, top, right, bottom});
    return TRUE;
}

BOOL DrawFocusRect(HDC dc, const RECT* rect) {
    if (!dc || !rect)
        return FALSE;
    auto& state = dc->State();
    QImage* image = DirectImage(state);
    if (!image)
        return FALSE;
    RECT r = *rect;
    if (r.right - r.left < 1 || r.bottom - r.top < 1)
        return TRUE;
    // Every other pixel of the border, inverted, each once; the pattern follows the
    // pixel grid so a second call inverts the same pixels back.
    auto flip = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= image->width() || y >= image->height())
            return;
        if (((x + y) & 1) != 0)
            return;
        QRgb& d = Row(*image, y)[x];
        d = ~d | 0xFF000000u;
    };
    for (int x = r.left; x < r.right; ++x) {
        flip(x, r.top);
        if (r.bottom - 1 > r.top)
            flip(x, r.bottom - 1);
    }
    for (int y = r.top + 1; y < r.bottom - 1; ++y) {
        flip(r.left, y);
        if (r.right - 1 > r.left)
            flip(r.right - 1, y);
    }
    MarkChanged(state, r);
    return TRUE;
}

COLORREF GetPixel(HDC dc, int x, int y) {
    if (!dc)
        return CLR_INVALID;
    QImage* image = PreparedImage(dc->State());
    if (!image || x < 0 || y < 0 || x >= image->width() || y >= image->height())
        return CLR_INVALID;
    return ToColorRef(image->pixel(x, y));
}

COLORREF SetPixel(HDC dc, int x, int y, COLORREF color) {
    if (!dc)
        return CLR_INVALID;
    auto& state = dc->State();
    RunTarget target(state);
    if (!target.Valid() || x < 0 || y < 0 || x >= target.Width() || y >= target.Height())
        return CLR_INVALID;
    target.Fill(y, x, x + 1, ToQRgb(color));
    MarkChanged(state, RECT{x, y, x + 1, y + 1});
    return color & 0xFFFFFF;
}

int GetDeviceCaps(HDC dc, int index) {
    if (!dc)
        return 0;
    const auto& state = dc->State();
    const QImage* image = state.target;
    switch (index) {
        case BITSPIXEL:
            return state.bitsPerPixel > 0 ? state.bitsPerPixel : (image ? image->depth() : 0);
        case PLANES:
            return 1;
        case HORZRES:
            return TargetSize(state).width();
        case VERTRES:
            return TargetSize(state).height();
        case LOGPIXELSX:
        case LOGPIXELSY:
            return 96;
        default:
            return 0;
    }
}
