#pragma once
// A mesh: groups of triangles, each with one colour (with alpha) and optional texture.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dx/rm/texture.h"
#include "platform/dx/rm/visual.h"

namespace rm {

struct MeshVertex {
    D3DVECTOR position;
    D3DVECTOR normal;
    float u = 0, v = 0;
};

struct MeshGroup {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint32_t> indices;  // triangles
    D3DCOLOR color = 0xFFFFFFFF;
    TexturePtr texture;
    std::uint64_t version = 1;          // changes when vertices or indices do
    mutable std::shared_ptr<void> gpu;  // the renderer's upload of this group
};

// A wrap round an axis gives u jumping from 1 back to 0 across one meridian; triangles that
// span the jump get their own copies of the low-u corners at u + 1 (textures repeat).
void FixWrapSeams(MeshGroup& group);

class Mesh;
using MeshPtr = std::shared_ptr<Mesh>;

class Mesh : public Visual {
  public:
    static MeshPtr Create() { return MeshPtr(new Mesh()); }
    Kind VisualKind() const override { return Kind::Mesh; }

    DWORD GetGroupCount() const { return static_cast<DWORD>(groups_.size()); }
    // D3DRMGROUP_ALLGROUPS addresses every group.
    HRESULT SetGroupColor(D3DRMGROUPINDEX id, D3DCOLOR color);
    HRESULT SetGroupColorRGB(D3DRMGROUPINDEX id, D3DVALUE r, D3DVALUE g, D3DVALUE b);
    D3DCOLOR GetGroupColor(D3DRMGROUPINDEX id) const;
    HRESULT SetGroupTexture(D3DRMGROUPINDEX id, const TexturePtr& texture);
    TexturePtr GetGroupTexture(D3DRMGROUPINDEX id) const;
    // Multiplies the present size (normals follow as the inverse transpose would).
    HRESULT Scale(D3DVALUE sx, D3DVALUE sy, D3DVALUE sz);
    HRESULT Translate(D3DVALUE tx, D3DVALUE ty, D3DVALUE tz);

    std::vector<MeshGroup>& Groups() { return groups_; }
    const std::vector<MeshGroup>& Groups() const { return groups_; }
    MeshGroup& AddGroup();

  private:
    Mesh() = default;
    template <class F>
    HRESULT ForGroups(D3DRMGROUPINDEX id, F f);

    std::vector<MeshGroup> groups_;
};

}  // namespace rm
