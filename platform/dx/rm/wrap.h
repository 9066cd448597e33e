#pragma once
// A texture wrap: computes texture coordinates of a mesh's vertices from a flat or
// spherical projection placed by an origin, a direction (z) and an up vector (y),
// expressed in a reference frame's axes.
#include <memory>

#include "platform/dx/rm/frame.h"
#include "platform/dx/rm/mesh_builder.h"

namespace rm {

class Wrap {
  public:
    // Reference null means the world; the mesh's vertices are taken in the reference's axes.
    Wrap(D3DRMWRAPTYPE type, const Frame* reference, D3DVECTOR origin, D3DVECTOR dir, D3DVECTOR up,
         D3DVALUE ou, D3DVALUE ov, D3DVALUE su, D3DVALUE sv);
    static HRESULT Create(D3DRMWRAPTYPE type, const Frame* reference, D3DVECTOR origin,
                          D3DVECTOR dir, D3DVECTOR up, D3DVALUE ou, D3DVALUE ov, D3DVALUE su,
                          D3DVALUE sv, std::shared_ptr<Wrap>* out);

    HRESULT Apply(Visual* object);
    HRESULT Apply(const std::shared_ptr<Visual>& object) { return Apply(object.get()); }
    // The texture coordinates of one point in the reference's axes.
    void Map(D3DVECTOR p, float* u, float* v) const;

  private:
    D3DRMWRAPTYPE type_;
    D3DVECTOR origin_, x_, y_, z_;
    D3DVALUE ou_, ov_, su_, sv_;
};

using WrapPtr = std::shared_ptr<Wrap>;

}  // namespace rm
