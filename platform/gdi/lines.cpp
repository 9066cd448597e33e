// Lines and rectangle outlines. One-pixel pens are drawn pixel by pixel so that every
// pixel is touched exactly once: an inverting outline drawn twice restores the picture.
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "platform/gdi/gdi.h"
#include "platform/gdi/pixels_qt.h"

namespace gdi {
namespace {

// On/off run lengths of the styled one-pixel pens.
struct Pattern {
    int runs[6];
    int count;
};

const Pattern* PatternOf(int style) {
    static const Pattern dash{{18, 6}, 2};
    static const Pattern dot{{3, 3}, 2};
    static const Pattern dashDot{{9, 6, 3, 6}, 4};
    static const Pattern dashDotDot{{9, 3, 3, 3, 3, 3}, 6};
    switch (style) {
        case PS_DASH:
            return &dash;
        case PS_DOT:
            return &dot;
        case PS_DASHDOT:
            return &dashDot;
        case PS_DASHDOTDOT:
            return &dashDotDot;
        default:
            return nullptr;
    }
}

// Walks a styled pen along the pixels it is given.
class PenWalker {
  public:
    PenWalker(DCState& state, QImage& image)
        : image_(image),
          rop_(state.rop2),
          pen_(ToQRgb(state.pen->Color())),
          bk_(ToQRgb(state.bkColor)),
          opaque_(state.bkMode == OPAQUE),
          pattern_(PatternOf(state.pen->Style())) {}

    void Plot(int x, int y) {
        bool on = true;
        if (pattern_) {
            on = (run_ % 2) == 0;
            if (++step_ >= pattern_->runs[run_]) {
                step_ = 0;
                run_ = (run_ + 1) % pattern_->count;
            }
        }
        if (x < 0 || y < 0 || x >= image_.width() || y >= image_.height())
            return;
        if (!on && !opaque_)
            return;
        QRgb& d = Row(image_, y)[x];
        d = Rop2(rop_, on ? pen_ : bk_, d);
    }

  private:
    QImage& image_;
    int rop_;
    QRgb pen_, bk_;
    bool opaque_;
    const Pattern* pattern_;
    int run_ = 0;
    int step_ = 0;
};

// A solid pen that copies its colour: every pixel it touches is an opaque run.
class CopyPen {
  public:
    CopyPen(RunTarget& target, QRgb colour) : target_(target), colour_(colour) {}
    void Plot(int x, int y) { target_.Fill(y, x, x + 1, colour_); }

  private:
    RunTarget& target_;
    QRgb colour_;
};

// Bresenham from (x0, y0) towards (x1, y1), the last point left out.
template <typename Pen>
void WalkLine(Pen& pen, int x0, int y0, int x1, int y1) {
    int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    while (x0 != x1 || y0 != y1) {
        pen.Plot(x0, y0);
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

QPainter::CompositionMode CompositionOf(int rop) {
    switch (rop) {
        case R2_NOT:
            return QPainter::RasterOp_NotDestination;
        case R2_XORPEN:
            return QPainter::RasterOp_SourceXorDestination;
        default:
            return QPainter::CompositionMode_SourceOver;
    }
}

// Wide pens: round-capped strokes through QPainter, never anti-aliased.
void StrokeWide(DCState& state, QImage& image, const QPolygon& outline, bool closed) {
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setCompositionMode(CompositionOf(state.rop2));
    QColor color = QColor::fromRgb(ToQRgb(state.pen->Color()));
    if (state.rop2 == R2_BLACK)
        color = Qt::black;
    if (state.rop2 == R2_WHITE)
        color = Qt::white;
    painter.setPen(QPen(color, state.pen->Width(), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (closed)
        painter.drawPolygon(outline);
    else
        painter.drawPolyline(outline);
}

bool PenDraws(const DCState& state) {
    return state.pen && state.pen->Style() != PS_NULL && state.rop2 != R2_NOP;
}

RECT Around(int x0, int y0, int x1, int y1, int margin) {
    return RECT{std::min(x0, x1) - margin, std::min(y0, y1) - margin, std::max(x0, x1) + margin + 1,
                std::max(y0, y1) + margin + 1};
}

}  // namespace
}  // namespace gdi

using namespace gdi;

BOOL MoveToEx(HDC dc, int x, int y, POINT* previous) {
    if (!dc)
        return FALSE;
    auto& state = dc->State();
    if (previous)
        *previous = state.position;
    state.position = POINT{x, y};
    return TRUE;
}

BOOL LineTo(HDC dc, int x, int y) {
    if (!dc)
        return FALSE;
    auto& state = dc->State();
    POINT from = state.position;
    state.position = POINT{x, y};
    if (PenDraws(state) && state.pen->Width() <= 1 && state.rop2 == R2_COPYPEN &&
        PatternOf(state.pen->Style()) == nullptr) {
        RunTarget target(state);
        if (!target.Valid())
            return FALSE;
        CopyPen pen(target, ToQRgb(state.pen->Color()));
        WalkLine(pen, from.x, from.y, x, y);
        MarkChanged(state, Around(from.x, from.y, x, y, 0));
        return TRUE;
    }
    QImage* image = DirectImage(state);
    if (!image || !PenDraws(state))
        return image != nullptr;
    if (state.pen->Width() > 1) {
        StrokeWide(state, *image, QPolygon({QPoint(from.x, from.y), QPoint(x, y)}), false);
        MarkChanged(state, Around(from.x, from.y, x, y, state.pen->Width()));
    } else {
        PenWalker pen(state, *image);
        WalkLine(pen, from.x, from.y, x, y);
        MarkChanged(state, Around(from.x, from.y, x, y, 0));
    }
    return TRUE;
}

BOOL Rectangle(HDC dc, int left, int top, int right, int bottom) {
    QImage* image = DirectImage(dc);
    if (!image)
        return FALSE;
    auto& state = dc->State();
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
    bool pen = PenDraws(state);
    bool nullPen = !state.pen || state.pen->Style() == PS_NULL;
    // The inside: within the outline, or one pixel short on the right and bottom when the
    // pen draws nothing at all.
    if (state.brush && !state.brush->IsHollow()) {
        RECT inside = nullPen ? RECT{left, top, right - 1, bottom - 1}
                              : RECT{left + 1, top + 1, right - 1, bottom - 1};
        FillRect(dc, &inside, state.brush);
    }
    if (!pen || right - left < 1 || bottom - top < 1)
        return TRUE;
    if (state.pen->Width() > 1) {
        StrokeWide(state, *image, QPolygon(QRect(QPoint(left, top), QPoint(right - 1, bottom - 1))),
                   true);
        MarkChanged(state, RECT{left - state.pen->Width(), top - state.pen->Width(),
                                right + state.pen->Width(), bottom + state.pen->Width()});
        return TRUE;
    }
    // Clockwise from the top-left corner, each pixel once.
    PenWalker walker(state, *image);
    int r = right - 1, b = bottom - 1;
    WalkLine(walker, left, top, r, top);
    if (b == top) {
        walker.Plot(r, top);
    } else if (r == left) {
        WalkLine(walker, left, top, left, b);
        walker.Plot(left, b);
    } else {
        WalkLine(walker, r, top, r, b);
        WalkLine(walker, r, b, left, b);
        WalkLine(walker, left, b, left, top);
    }
    MarkChanged(state, RECT{left, top, right, bottom});
    return TRUE;
}
