#include "platform/dx/rm/face_culling.h"

#include <algorithm>
#include <cmath>

namespace rm::detail {

void PlaceInPixels(const std::vector<MeshVertex>& vertices, const Matrix& m, float width,
                   float height, PixelPlaces& out) {
    const std::size_t n = vertices.size();
    out.x.resize(n), out.y.resize(n), out.placed.resize(n), out.beyond.resize(n);
    const float hw = width / 2, hh = height / 2;
    for (std::size_t i = 0; i < n; ++i) {
        const D3DVECTOR p = vertices[i].position;
        const float x = p.x * m.m[0][0] + p.y * m.m[1][0] + p.z * m.m[2][0] + m.m[3][0];
        const float y = p.x * m.m[0][1] + p.y * m.m[1][1] + p.z * m.m[2][1] + m.m[3][1];
        const float w = p.x * m.m[0][3] + p.y * m.m[1][3] + p.z * m.m[2][3] + m.m[3][3];
        // Within three viewports' width a place is good to a thousandth of a pixel; GL
        // clips what lies beyond, or behind the eye, before it looks at the corners.
        const bool placed = w > 1e-6f && std::fabs(x) < 3 * w && std::fabs(y) < 3 * w;
        out.placed[i] = placed ? 1 : 0;
        // Beyond a side by more than GL's arithmetic could make up.
        const float slack = 1e-4f * (std::fabs(x) + std::fabs(y) + std::fabs(w));
        out.beyond[i] =
            static_cast<std::uint8_t>((x < -w - slack ? 1 : 0) | (x > w + slack ? 2 : 0) |
                                      (y < -w - slack ? 4 : 0) | (y > w + slack ? 8 : 0));
        out.x[i] = placed ? (x / w + 1) * hw : 0;
        out.y[i] = placed ? (y / w + 1) * hh : 0;
    }
}

namespace {

// How far a corner may lie from where GL puts it: its snapping to 1/256 pixel and a
// thousandth of a pixel of arithmetic, with room to spare.
constexpr float kSlack = 1.0f / 128;

// Whether [lo, hi], widened by the slack, holds a pixel centre (k + 0.5).
bool HoldsCentre(float lo, float hi) {
    return std::floor(hi + kSlack - 0.5f) >= std::ceil(lo - kSlack - 0.5f);
}

}  // namespace

template <class Index>
void AppendDrawnTriangles(const std::vector<std::uint32_t>& indices, const PixelPlaces& px,
                          bool filled, std::vector<Index>& out) {
    const std::size_t n = indices.size() / 3;
    for (std::size_t t = 0; t < n; ++t) {
        const std::uint32_t a = indices[3 * t], b = indices[3 * t + 1], c = indices[3 * t + 2];
        if (px.beyond[a] & px.beyond[b] & px.beyond[c])
            continue;
        if (px.placed[a] & px.placed[b] & px.placed[c]) {
            const float ux = px.x[b] - px.x[a], uy = px.y[b] - px.y[a];
            const float vx = px.x[c] - px.x[a], vy = px.y[c] - px.y[a];
            // Twice the area, y up: positive when the corners run counter-clockwise. Moving
            // each corner by the slack changes it by no more than the margin.
            const float area = ux * vy - uy * vx;
            const float margin =
                2 * kSlack * (std::fabs(ux) + std::fabs(uy) + std::fabs(vx) + std::fabs(vy)) +
                8 * kSlack * kSlack;
            if (area > margin)
                continue;
            if (filled && (!HoldsCentre(std::min({px.x[a], px.x[b], px.x[c]}),
                                        std::max({px.x[a], px.x[b], px.x[c]})) ||
                           !HoldsCentre(std::min({px.y[a], px.y[b], px.y[c]}),
                                        std::max({px.y[a], px.y[b], px.y[c]}))))
                continue;
        }
        out.push_back(static_cast<Index>(a));
        out.push_back(static_cast<Index>(b));
        out.push_back(static_cast<Index>(c));
    }
}

template void AppendDrawnTriangles<std::uint16_t>(const std::vector<std::uint32_t>&,
                                                  const PixelPlaces&, bool,
                                                  std::vector<std::uint16_t>&);
template void AppendDrawnTriangles<std::uint32_t>(const std::vector<std::uint32_t>&,
                                                  const PixelPlaces&, bool,
                                                  std::vector<std::uint32_t>&);

}  // namespace rm::detail
