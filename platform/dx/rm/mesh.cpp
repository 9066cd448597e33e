#include "platform/dx/rm/mesh.h"

#include <algorithm>

#include "platform/dx/rm/rm_math.h"

namespace rm {

template <class F>
HRESULT Mesh::ForGroups(D3DRMGROUPINDEX id, F f) {
    if (id == D3DRMGROUP_ALLGROUPS) {
        for (auto& g : groups_) f(g);
        return D3DRM_OK;
    }
    if (id < 0 || static_cast<std::size_t>(id) >= groups_.size())
        return D3DRMERR_BADVALUE;
    f(groups_[static_cast<std::size_t>(id)]);
    return D3DRM_OK;
}

void FixWrapSeams(MeshGroup& g) {
    std::vector<std::int64_t> copyOf(g.vertices.size(), -1);
    for (std::size_t t = 0; t + 2 < g.indices.size(); t += 3) {
        float lo = 2, hi = -1;
        for (int k = 0; k < 3; ++k) {
            float u = g.vertices[g.indices[t + k]].u;
            lo = std::min(lo, u);
            hi = std::max(hi, u);
        }
        if (hi - lo <= 0.5f)
            continue;
        for (int k = 0; k < 3; ++k) {
            std::uint32_t& i = g.indices[t + k];
            if (g.vertices[i].u >= hi - 0.5f)
                continue;
            if (copyOf[i] < 0) {
                MeshVertex v = g.vertices[i];
                v.u += 1;
                copyOf[i] = static_cast<std::int64_t>(g.vertices.size());
                g.vertices.push_back(v);
            }
            i = static_cast<std::uint32_t>(copyOf[i]);
        }
    }
    ++g.version;
}

MeshGroup& Mesh::AddGroup() {
    return groups_.emplace_back();
}

HRESULT Mesh::SetGroupColor(D3DRMGROUPINDEX id, D3DCOLOR color) {
    return ForGroups(id, [&](MeshGroup& g) { g.color = color; });
}

HRESULT Mesh::SetGroupColorRGB(D3DRMGROUPINDEX id, D3DVALUE r, D3DVALUE g, D3DVALUE b) {
    return SetGroupColor(id, D3DRMCreateColorRGB(r, g, b));
}

D3DCOLOR Mesh::GetGroupColor(D3DRMGROUPINDEX id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= groups_.size())
        return 0;
    return groups_[static_cast<std::size_t>(id)].color;
}

HRESULT Mesh::SetGroupTexture(D3DRMGROUPINDEX id, const TexturePtr& texture) {
    return ForGroups(id, [&](MeshGroup& g) { g.texture = texture; });
}

TexturePtr Mesh::GetGroupTexture(D3DRMGROUPINDEX id) const {
    if (id < 0 || static_cast<std::size_t>(id) >= groups_.size())
        return nullptr;
    return groups_[static_cast<std::size_t>(id)].texture;
}

HRESULT Mesh::Scale(D3DVALUE sx, D3DVALUE sy, D3DVALUE sz) {
    if (sx == 0 || sy == 0 || sz == 0)
        return D3DRMERR_BADVALUE;
    for (auto& g : groups_) {
        for (auto& v : g.vertices) {
            v.position = {v.position.x * sx, v.position.y * sy, v.position.z * sz};
            v.normal = Normalize({v.normal.x / sx, v.normal.y / sy, v.normal.z / sz});
        }
        ++g.version;
    }
    return D3DRM_OK;
}

HRESULT Mesh::Translate(D3DVALUE tx, D3DVALUE ty, D3DVALUE tz) {
    for (auto& g : groups_) {
        for (auto& v : g.vertices) v.position = v.position + D3DVECTOR{tx, ty, tz};
        ++g.version;
    }
    return D3DRM_OK;
}

}  // namespace rm
