#pragma once
// Back faces dropped before they reach GL. GL culls a triangle whose corners run
// counter-clockwise on the screen only after the rasteriser has shaded, clipped and set
// it up; a closed mesh turns half of its triangles away, so they are dropped here, from
// their planes and the viewer's place, with a margin: only a triangle GL would surely
// cull goes, the others (edge-on ones too) are left to GL, so the picture is the same.
#include <cstdint>
#include <vector>

#include "platform/dx/rm/mesh.h"
#include "platform/dx/rm/rm_math.h"

namespace rm::detail {

// Per triangle its unit normal (b - a) x (c - a) and the plane's offset n . a.
struct FacePlanes {
    std::vector<float> nx, ny, nz, d;
    float radius = 0;  // of the vertices about the model's origin
};

FacePlanes MakeFacePlanes(const std::vector<MeshVertex>& vertices,
                          const std::vector<std::uint32_t>& indices);

// The centre of projection of model-to-clip (row vectors, clip = v * m) in model space,
// as a homogeneous point of unit length: the eye (w > 0) under perspective, a direction
// (w = 0) under orthographic projection. Whatever mirrors the transform holds, a
// triangle runs clockwise on the screen when its plane has this point on its positive
// side. False when the transform flattens space (then nothing can be said).
bool ViewerInModel(const Matrix& modelToClip, float viewer[4]);

// Appends to out the corners of the triangles that may face the viewer, in their order.
template <class Index>
void AppendFacingTriangles(const FacePlanes& planes, const std::vector<std::uint32_t>& indices,
                           const float viewer[4], std::vector<Index>& out);

}  // namespace rm::detail
