#include "platform/dx/rm/face_culling.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace rm::detail {

namespace {

// Four floats or ints that the compiler works on at once (its vector extension).
using Floats = float __attribute__((vector_size(16)));
using Ints = std::int32_t __attribute__((vector_size(16)));

Floats Magnitude(Floats v) {
    return reinterpret_cast<Floats>(reinterpret_cast<Ints>(v) & 0x7FFFFFFF);
}

// Four vertices at a time, the same operations in the same order as one at a time in
// PlaceInPixels, so every place comes out bit for bit the same; returns where it stops.
std::size_t PlaceFours(const MeshVertex* v, std::size_t n, const Matrix& m, float hw, float hh,
                       PixelPlaces& out) {
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        Floats px, py, pz;
        for (int k = 0; k < 4; ++k) {
            const D3DVECTOR p = v[i + static_cast<std::size_t>(k)].position;
            px[k] = p.x, py[k] = p.y, pz[k] = p.z;
        }
        const Floats x = px * m.m[0][0] + py * m.m[1][0] + pz * m.m[2][0] + m.m[3][0];
        const Floats y = px * m.m[0][1] + py * m.m[1][1] + pz * m.m[2][1] + m.m[3][1];
        const Floats w = px * m.m[0][3] + py * m.m[1][3] + pz * m.m[2][3] + m.m[3][3];
        const Floats ax = Magnitude(x), ay = Magnitude(y), aw = Magnitude(w);
        const Ints placed = (w > 1e-6f) & (ax < 3.0f * w) & (ay < 3.0f * w);
        const Floats slack = 1e-4f * (ax + ay + aw);
        const Ints beyond = ((x < -w - slack) & 1) | ((x > w + slack) & 2) |
                            ((y < -w - slack) & 4) | ((y > w + slack) & 8);
        const Floats sx = (x / w + 1.0f) * hw, sy = (y / w + 1.0f) * hh;
        const Floats shownX = reinterpret_cast<Floats>(reinterpret_cast<Ints>(sx) & placed);
        const Floats shownY = reinterpret_cast<Floats>(reinterpret_cast<Ints>(sy) & placed);
        std::memcpy(&out.x[i], &shownX, sizeof shownX);
        std::memcpy(&out.y[i], &shownY, sizeof shownY);
        for (int k = 0; k < 4; ++k) {
            out.placed[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(placed[k] & 1);
            out.beyond[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(beyond[k]);
        }
    }
    return i;
}

}  // namespace

void PlaceInPixels(const std::vector<MeshVertex>& vertices, const Matrix& m, float width,
                   float height, PixelPlaces& out) {
    const std::size_t n = vertices.size();
    out.x.resize(n), out.y.resize(n), out.placed.resize(n), out.beyond.resize(n);
    const float hw = width / 2, hh = height / 2;
    for (std::size_t i = PlaceFours(vertices.data(), n, m, hw, hh, out); i < n; ++i) {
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

// Whether every triangle of a span goes on its own: the AND of its vertices' sides lies
// in each triangle's, and each triangle's box lies in the span's.
bool SpanGoes(const PixelPlaces& px, const std::uint32_t* v, const std::uint32_t* end,
              bool filled) {
    if (v == end)
        return false;
    std::uint8_t beyond = 0xF, placed = 1;
    float x0 = px.x[*v], x1 = x0, y0 = px.y[*v], y1 = y0;
    for (; v != end; ++v) {
        beyond &= px.beyond[*v];
        placed &= px.placed[*v];
        x0 = std::min(x0, px.x[*v]), x1 = std::max(x1, px.x[*v]);
        y0 = std::min(y0, px.y[*v]), y1 = std::max(y1, px.y[*v]);
    }
    if (beyond)
        return true;
    return filled && placed && (!HoldsCentre(x0, x1) || !HoldsCentre(y0, y1));
}

}  // namespace

void SpanTriangles(const std::vector<std::uint32_t>& indices, TriangleSpans& out) {
    out.start.clear();
    out.vertices.clear();
    const std::size_t corners = 3 * kSpanTriangles;
    for (std::size_t at = 0; at < indices.size(); at += corners) {
        out.start.push_back(static_cast<std::uint32_t>(out.vertices.size()));
        const std::size_t begin = out.vertices.size();
        for (std::size_t k = at; k < std::min(indices.size(), at + corners); ++k)
            if (std::find(out.vertices.begin() + static_cast<std::ptrdiff_t>(begin),
                          out.vertices.end(), indices[k]) == out.vertices.end())
                out.vertices.push_back(indices[k]);
    }
    out.start.push_back(static_cast<std::uint32_t>(out.vertices.size()));
}

void AppendDrawnTriangles(const std::vector<std::uint32_t>& indices, const PixelPlaces& px,
                          bool filled, std::vector<std::uint32_t>& out,
                          const TriangleSpans* spans) {
    const std::size_t n = indices.size() / 3;
    const bool spanned =
        spans && spans->start.size() == (n + kSpanTriangles - 1) / kSpanTriangles + 1;
    for (std::size_t t = 0; t < n; ++t) {
        if (spanned && t % kSpanTriangles == 0) {
            const std::uint32_t* v = spans->vertices.data();
            const std::size_t s = t / kSpanTriangles;
            if (SpanGoes(px, v + spans->start[s], v + spans->start[s + 1], filled)) {
                t += kSpanTriangles - 1;
                continue;
            }
        }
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
        out.push_back(a);
        out.push_back(b);
        out.push_back(c);
    }
}

}  // namespace rm::detail
