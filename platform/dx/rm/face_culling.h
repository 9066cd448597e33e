#pragma once
// Triangles dropped before they reach GL. GL culls a triangle whose corners run
// counter-clockwise on the screen, and draws nothing of a filled one that holds no pixel
// centre, but only after it has shaded, clipped and set it up; a closed mesh turns half
// of its triangles away, and a small body's are mostly smaller than a pixel. Both are
// found here from where the corners land on the screen, with margins for GL's own
// arithmetic and its snapping of corners to 1/256 pixel: only a triangle GL would surely
// cull or leave empty goes, the others are left to GL, so the picture is the same.
#include <cstdint>
#include <vector>

#include "platform/dx/rm/mesh.h"
#include "platform/dx/rm/rm_math.h"

namespace rm::detail {

// Where a group's vertices land in a viewport of width x height pixels (x from its left,
// y from its bottom); a vertex behind the eye or far outside the viewport has no place.
// Each vertex also says which sides of the view it lies beyond (left, right, bottom,
// top): a triangle all of whose corners lie beyond one side is clipped away whole.
struct PixelPlaces {
    std::vector<float> x, y;
    std::vector<std::uint8_t> placed, beyond;
};
void PlaceInPixels(const std::vector<MeshVertex>& vertices, const Matrix& modelToClip, float width,
                   float height, PixelPlaces& out);

// The vertices of each kSpanTriangles triangles in turn, each once: a small body's
// triangles are mostly smaller than a pixel, and the corners of a few neighbours at once
// tell that none of them holds a pixel centre for less than each one's own corners do.
inline constexpr std::size_t kSpanTriangles = 8;
struct TriangleSpans {
    std::vector<std::uint32_t> start;     // span s has vertices[start[s]] to vertices[start[s + 1]]
    std::vector<std::uint32_t> vertices;  // spans made for other corners are not tried
};
void SpanTriangles(const std::vector<std::uint32_t>& indices, TriangleSpans& out);

// Appends to out the corners of the triangles GL may draw, in their order: those not
// beyond one side of the view and, when all their corners have a place, not surely
// counter-clockwise and, filled, holding a pixel centre in their box. With spans, the
// triangles of a span all of whose vertices lie beyond one side, or, filled, have places
// within a box that holds no pixel centre, go at once: each would go on its own.
void AppendDrawnTriangles(const std::vector<std::uint32_t>& indices, const PixelPlaces& places,
                          bool filled, std::vector<std::uint32_t>& out,
                          const TriangleSpans* spans = nullptr);

}  // namespace rm::detail
