// What is written over the finished frame: the constellations' names with their markers,
// the names of their bright stars and their stick figures. Plain opaque text and one-pixel
// lines, so the overlay costs little beside the 3D frame.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "vorel/scene/constellations.h"
#include "vorel/scene/scene_tables.h"

namespace {

constexpr COLORREF kNameMarker = RGB(200, 100, 0);
constexpr COLORREF kNameText = RGB(250, 150, 0);
constexpr COLORREF kStarMarker = RGB(0, 200, 0);
constexpr COLORREF kStarText = RGB(250, 0, 128);
constexpr COLORREF kFigureLine = RGB(255, 0, 0);

// Screen coordinates further out than this are nowhere near the picture; they are left
// out before they are turned into pixels.
constexpr float kFarOff = 1.0e6f;

struct ScreenPoint {
    float x, y, z, w;
};

ScreenPoint Project(const rm::ScreenProjection& projection, const float* p) {
    const D3DRMVECTOR4D h = projection.Apply(D3DVECTOR{p[0], p[1], p[2]});
    return ScreenPoint{h.x, h.y, h.z, h.w};
}

void Divide(ScreenPoint& p) {
    p.x /= p.w;
    p.y /= p.w;
}

bool Drawable(float x, float y) {
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) < kFarOff && std::fabs(y) < kFarOff;
}

void Square(HDC dc, float left, float top, float right, float bottom, HBRUSH brush) {
    RECT r{static_cast<LONG>(left), static_cast<LONG>(top), static_cast<LONG>(right),
           static_cast<LONG>(bottom)};
    FillRect(dc, &r, brush);
}

// Clips the segment to the rectangle [x0, x1] x [y0, y1] (Liang-Barsky); false when
// nothing of it is inside. Keeps the pixel walk of a line to what can be seen.
bool ClipSegment(float& ax, float& ay, float& bx, float& by, float x0, float y0, float x1,
                 float y1) {
    float t0 = 0, t1 = 1;
    const float dx = bx - ax, dy = by - ay;
    const float p[4] = {-dx, dx, -dy, dy};
    const float q[4] = {ax - x0, x1 - ax, ay - y0, y1 - ay};
    for (int k = 0; k < 4; ++k) {
        if (p[k] == 0) {
            if (q[k] < 0)
                return false;
            continue;
        }
        const float t = q[k] / p[k];
        if (p[k] < 0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    const float sx = ax, sy = ay;
    ax = sx + t0 * dx, ay = sy + t0 * dy;
    bx = sx + t1 * dx, by = sy + t1 * dy;
    return true;
}

}  // namespace

bool CConstellations::Qualifies(int i) const {
    return (selected[i] || allNames) && (showFarSide || nameVisible[i]);
}

bool CConstellations::ShowsDetails(int i) const {
    return selected[i] && Qualifies(i);
}

void CConstellations::ProjectNames(const rm::Viewport& viewport, OverlayMode mode) {
    const rm::ScreenProjection projection = viewport.Projection();
    const float origin[3] = {0, 0, 0};
    projectedReference = Project(projection, origin).z;
    for (int i = 0; i < kCount; ++i) {
        ScreenPoint p = Project(projection, catalog::constellationTable[i].nameAnchor);
        if (mode.divide) {
            Divide(p);
            nameVisible[i] = p.z >= 0 && p.z <= p.w;
        } else {
            nameVisible[i] = p.z <= projectedReference;
        }
        nameScreenX[i] = p.x;
        nameScreenY[i] = p.y;
    }
}

void CConstellations::DrawOverlay(HDC dc, const rm::Viewport& viewport, OverlayMode mode) {
    if (!showConstellationNames && !showStarNames && !showFigures)
        return;
    ProjectNames(viewport, mode);
    if (dc == nullptr)
        return;
    SetBkMode(dc, TRANSPARENT);
    if (showConstellationNames)
        DrawNames(dc);
    if (showStarNames)
        DrawStarNames(dc, viewport, mode);
    if (showFigures)
        DrawFigures(dc, viewport, mode);
}

void CConstellations::DrawNames(HDC dc) {
    HBRUSH marker = gdi::StockBrush(kNameMarker);
    SetTextColor(dc, kNameText);
    const bool chinese = scene::language == 'c';
    for (int i = 0; i < kCount; ++i) {
        const float x = nameScreenX[i], y = nameScreenY[i];
        if (!Qualifies(i) || !Drawable(x, y))
            continue;
        Square(dc, x - 4, y - 4, x, y, marker);
        if (chinese)
            TextOut(dc, static_cast<int>(x), static_cast<int>(y), constellationChinese[i],
                    catalog::kListChineseBytes);
        else
            TextOut(dc, static_cast<int>(x), static_cast<int>(y), constellationAbbrev[i],
                    catalog::kListAbbrevBytes);
    }
}

void CConstellations::DrawStarNames(HDC dc, const rm::Viewport& viewport, OverlayMode mode) {
    const rm::ScreenProjection projection = viewport.Projection();
    HBRUSH marker = gdi::StockBrush(kStarMarker);
    SetTextColor(dc, kStarText);
    const bool chinese = scene::language == 'c';
    for (int i = 0; i < kCount; ++i) {
        if (!ShowsDetails(i))
            continue;
        const catalog::ConstellationRecord& record = catalog::constellationTable[i];
        const int* list = record.brightStars;
        const int count = list != nullptr ? list[0] : 0;
        for (int k = 1; k <= count; ++k) {
            const int row = list[k];
            if (row < 0 || row >= catalog::kBrightStarCount)
                continue;
            const catalog::BrightStarRecord& star = catalog::brightStarTable[row];
            if (star.starIndex < 0 || star.starIndex >= record.starCount)
                continue;
            ScreenPoint p = Project(projection, record.stars[star.starIndex]);
            if (mode.divide && p.z >= 0)
                Divide(p);
            if (!Drawable(p.x, p.y))
                continue;
            Square(dc, p.x - 2, p.y - 2, p.x + 2, p.y + 2, marker);
            const char* name = chinese ? star.chineseName : star.englishName;
            const size_t room = chinese ? sizeof star.chineseName : sizeof star.englishName;
            TextOut(dc, static_cast<int>(p.x), static_cast<int>(p.y), name,
                    static_cast<int>(strnlen(name, room)));
        }
    }
}

void CConstellations::DrawFigures(HDC dc, const rm::Viewport& viewport, OverlayMode mode) {
    if (figurePen_ == nullptr)
        figurePen_ = CreatePen(PS_SOLID, 1, kFigureLine);
    HGDIOBJ previous = SelectObject(dc, figurePen_);
    const rm::ScreenProjection projection = viewport.Projection();
    // A margin of a pixel round the picture, so a line leaving it keeps its last pixel.
    const float right = static_cast<float>(dc->Width()) + 1;
    const float bottom = static_cast<float>(dc->Height()) + 1;
    for (int i = 0; i < kCount; ++i) {
        if (!ShowsDetails(i))
            continue;
        const catalog::ConstellationRecord& record = catalog::constellationTable[i];
        for (int k = 0; k + 1 < record.figureIntCount; k += 2) {
            const int a = record.figurePairs[k], b = record.figurePairs[k + 1];
            if (a < 0 || b < 0 || a >= record.starCount || b >= record.starCount)
                continue;
            ScreenPoint pa = Project(projection, record.stars[a]);
            ScreenPoint pb = Project(projection, record.stars[b]);
            if (mode.divide && pa.z >= 0 && pb.z >= 0) {
                Divide(pa);
                Divide(pb);
            }
            if (!std::isfinite(pa.x) || !std::isfinite(pa.y) || !std::isfinite(pb.x) ||
                !std::isfinite(pb.y))
                continue;
            if (!ClipSegment(pa.x, pa.y, pb.x, pb.y, -1, -1, right, bottom))
                continue;
            MoveToEx(dc, static_cast<int>(pa.x), static_cast<int>(pa.y), nullptr);
            LineTo(dc, static_cast<int>(pb.x), static_cast<int>(pb.y));
        }
    }
    SelectObject(dc, previous);
}
