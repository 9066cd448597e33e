#include "platform/dx/rm/mesh_builder.h"

#include <algorithm>
#include <map>

#include "platform/dx/rm/rm_math.h"

namespace rm {

HRESULT MeshBuilder::AddFaces(DWORD vertexCount, const D3DVECTOR* vertices, DWORD normalCount,
                              const D3DVECTOR* normals, const DWORD* faceData) {
    if ((vertexCount && !vertices) || (normalCount && !normals) || !faceData)
        return D3DRMERR_BADVALUE;
    // Check the whole list first, so a bad one leaves the builder as it was.
    const DWORD step = normalCount ? 2 : 1;
    std::size_t i = 0, faces = 0;
    for (;;) {
        DWORD n = faceData[i++];
        if (n == 0)
            break;
        if (n < 3)
            return D3DRMERR_BADVALUE;
        for (DWORD k = 0; k < n; ++k) {
            if (faceData[i + k * step] >= vertexCount)
                return D3DRMERR_BADVALUE;
            if (normalCount && faceData[i + k * step + 1] >= normalCount)
                return D3DRMERR_BADVALUE;
        }
        i += n * step;
        if (++faces > (1u << 24))
            return D3DRMERR_BADVALUE;  // no terminator in sight
    }
    const auto vbase = static_cast<std::uint32_t>(positions_.size());
    const auto nbase = static_cast<std::int32_t>(normals_.size());
    faces_.reserve(faces_.size() + faces);
    corners_.reserve(corners_.size() + (i - faces - 1) / step);
    positions_.insert(positions_.end(), vertices, vertices + vertexCount);
    uvs_.resize(positions_.size(), {0.0f, 0.0f});
    normals_.insert(normals_.end(), normals, normals + normalCount);
    i = 0;
    for (;;) {
        DWORD n = faceData[i++];
        if (n == 0)
            break;
        Face f{static_cast<std::uint32_t>(corners_.size()), n, 0xFFFFFFFF, 0};
        for (DWORD k = 0; k < n; ++k) {
            Corner c{vbase + faceData[i], -1};
            if (normalCount)
                c.normal = nbase + static_cast<std::int32_t>(faceData[i + 1]);
            corners_.push_back(c);
            i += step;
        }
        faces_.push_back(f);
    }
    Touch();
    return D3DRM_OK;
}

HRESULT MeshBuilder::AddMeshBuilder(const MeshBuilder* other) {
    if (!other)
        return D3DRMERR_BADOBJECT;
    if (other == this) {
        MeshBuilder copy = *this;
        return AddMeshBuilder(&copy);
    }
    const auto vbase = static_cast<std::uint32_t>(positions_.size());
    const auto nbase = static_cast<std::int32_t>(normals_.size());
    const auto cbase = static_cast<std::uint32_t>(corners_.size());
    std::vector<std::uint32_t> slots;
    for (const TexturePtr& t : other->textures_) slots.push_back(TextureSlot(t));
    corners_.reserve(corners_.size() + other->corners_.size());
    faces_.reserve(faces_.size() + other->faces_.size());
    positions_.insert(positions_.end(), other->positions_.begin(), other->positions_.end());
    uvs_.insert(uvs_.end(), other->uvs_.begin(), other->uvs_.end());
    normals_.insert(normals_.end(), other->normals_.begin(), other->normals_.end());
    for (Corner c : other->corners_) {
        c.vertex += vbase;
        if (c.normal >= 0)
            c.normal += nbase;
        corners_.push_back(c);
    }
    for (Face f : other->faces_) {
        f.first += cbase;
        f.texture = slots[f.texture];
        faces_.push_back(f);
    }
    Touch();
    return D3DRM_OK;
}

HRESULT MeshBuilder::SetColor(D3DCOLOR color) {
    for (auto& f : faces_) f.color = color;
    Touch();
    return D3DRM_OK;
}

HRESULT MeshBuilder::SetColorRGB(D3DVALUE r, D3DVALUE g, D3DVALUE b) {
    return SetColor(D3DRMCreateColorRGB(r, g, b));
}

HRESULT MeshBuilder::SetTexture(const TexturePtr& texture) {
    // Every face has this one now: the others are let go.
    textures_.assign(1, nullptr);
    const std::uint32_t slot = TextureSlot(texture);
    for (auto& f : faces_) f.texture = slot;
    Touch();
    return D3DRM_OK;
}

std::uint32_t MeshBuilder::TextureSlot(const TexturePtr& texture) {
    const auto at = std::find(textures_.begin(), textures_.end(), texture);
    if (at != textures_.end())
        return static_cast<std::uint32_t>(at - textures_.begin());
    textures_.push_back(texture);
    return static_cast<std::uint32_t>(textures_.size() - 1);
}

void MeshBuilder::ShrinkArrays() {
    positions_.shrink_to_fit();
    uvs_.shrink_to_fit();
    normals_.shrink_to_fit();
    faces_.shrink_to_fit();
    corners_.shrink_to_fit();
}

HRESULT MeshBuilder::SetTextureCoordinates(DWORD index, D3DVALUE u, D3DVALUE v) {
    if (index >= uvs_.size())
        return D3DRMERR_BADVALUE;
    uvs_[index] = {u, v};
    Touch();
    return D3DRM_OK;
}

HRESULT MeshBuilder::GetTextureCoordinates(DWORD index, D3DVALUE* u, D3DVALUE* v) const {
    if (index >= uvs_.size() || !u || !v)
        return D3DRMERR_BADVALUE;
    *u = uvs_[index].first;
    *v = uvs_[index].second;
    return D3DRM_OK;
}

void MeshBuilder::SetAllTextureCoordinates(const std::vector<std::pair<float, float>>& uv,
                                           bool seams) {
    if (uv.size() == uvs_.size())
        uvs_ = uv;
    wrapSeams_ = seams;
    Touch();
}

HRESULT MeshBuilder::Scale(D3DVALUE sx, D3DVALUE sy, D3DVALUE sz) {
    if (sx == 0 || sy == 0 || sz == 0)
        return D3DRMERR_BADVALUE;
    for (auto& p : positions_) p = {p.x * sx, p.y * sy, p.z * sz};
    for (auto& n : normals_) n = Normalize({n.x / sx, n.y / sy, n.z / sz});
    Touch();
    return D3DRM_OK;
}

HRESULT MeshBuilder::CreateMesh(MeshPtr* out) const {
    if (!out)
        return D3DRMERR_BADVALUE;
    MeshPtr mesh = Mesh::Create();
    // One group per colour and texture, in the order the faces first use them.
    std::map<std::pair<D3DCOLOR, const Texture*>, std::size_t> groupOf;
    std::vector<std::map<std::pair<std::uint32_t, std::int64_t>, std::uint32_t>> seen;
    for (std::size_t fi = 0; fi < faces_.size(); ++fi) {
        const Face& f = faces_[fi];
        const TexturePtr& texture = textures_[f.texture];
        auto key = std::make_pair(f.color, texture.get());
        auto it = groupOf.find(key);
        if (it == groupOf.end()) {
            it = groupOf.emplace(key, mesh->Groups().size()).first;
            MeshGroup& g = mesh->AddGroup();
            g.color = f.color;
            g.texture = texture;
            seen.emplace_back();
        }
        MeshGroup& g = mesh->Groups()[it->second];
        auto& index = seen[it->second];
        const Corner* c = &corners_[f.first];
        // Clockwise faces: (b - a) x (c - a) points to the side they are seen from.
        D3DVECTOR faceNormal = Normalize(Cross(positions_[c[1].vertex] - positions_[c[0].vertex],
                                               positions_[c[2].vertex] - positions_[c[0].vertex]));
        std::uint32_t ids[3];
        for (std::uint32_t k = 0; k < f.count; ++k) {
            const Corner& cc = c[k];
            std::int64_t nkey = cc.normal >= 0 ? cc.normal : -static_cast<std::int64_t>(fi) - 2;
            auto [pos, fresh] =
                index.try_emplace({cc.vertex, nkey}, static_cast<std::uint32_t>(g.vertices.size()));
            if (fresh) {
                MeshVertex v;
                v.position = positions_[cc.vertex];
                v.normal = cc.normal >= 0 ? Normalize(normals_[static_cast<std::size_t>(cc.normal)])
                                          : faceNormal;
                v.u = uvs_[cc.vertex].first;
                v.v = uvs_[cc.vertex].second;
                g.vertices.push_back(v);
            }
            // A polygon is a fan around its first corner.
            if (k == 0)
                ids[0] = pos->second;
            else if (k == 1)
                ids[1] = pos->second;
            else {
                ids[2] = pos->second;
                g.indices.insert(g.indices.end(), {ids[0], ids[1], ids[2]});
                ids[1] = ids[2];
            }
        }
    }
    for (auto& g : mesh->Groups()) {
        if (wrapSeams_)
            FixWrapSeams(g);
        // The mesh keeps its arrays as long as it is shown: no room to grow in them.
        g.vertices.shrink_to_fit();
        g.indices.shrink_to_fit();
    }
    *out = std::move(mesh);
    return D3DRM_OK;
}

const MeshPtr& MeshBuilder::DisplayMesh() {
    if (!display_) {
        // Shown, the builder is mostly done growing.
        ShrinkArrays();
        CreateMesh(&display_);
    }
    return display_;
}

}  // namespace rm
