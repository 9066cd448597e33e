#include <algorithm>

#include "platform/gdi/dc_qt.h"

namespace gdi {

void OpaqueSpans::Add(int y, int x0, int x1, QRgb colour) {
    if (x0 >= x1)
        return;
    if (!spans_.empty()) {
        Span& last = spans_.back();
        if (last.y == y && last.x1 == x0 && last.colour == colour) {
            last.x1 = x1;
            return;
        }
    }
    spans_.push_back(Span{y, x0, x1, colour});
}

void OpaqueSpans::WriteTo(QImage& to, int toX, int toY, int x, int y, int width, int height) const {
    if (spans_.empty() || to.depth() != 32 || width <= 0 || height <= 0)
        return;
    uchar* bits = to.bits();
    const qsizetype stride = to.bytesPerLine();
    const int dx = toX - x, dy = toY - y;
    const int left = std::max(x, -dx), right = std::min(x + width, to.width() - dx);
    const int top = std::max(y, -dy), bottom = std::min(y + height, to.height() - dy);
    for (const Span& s : spans_) {
        if (s.y < top || s.y >= bottom)
            continue;
        const int x0 = std::max(s.x0, left), x1 = std::min(s.x1, right);
        if (x0 >= x1)
            continue;
        auto* row = reinterpret_cast<QRgb*>(bits + (s.y + dy) * stride);
        std::fill(row + x0 + dx, row + x1 + dx, s.colour);
    }
}

}  // namespace gdi
