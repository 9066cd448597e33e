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
    const std::uint32_t untextured = TextureSlot(nullptr);
    std::vector<Face>& faceArray = faces_.Edit();
    std::vector<Corner>& cornerArray = corners_.Edit();
    faceArray.reserve(faceArray.size() + faces);
    cornerArray.reserve(cornerArray.size() + (i - faces - 1) / step);
    std::vector<D3DVECTOR>& positionArray = positions_.Edit();
    positionArray.insert(positionArray.end(), vertices, vertices + vertexCount);
    if (!uvs_.empty())
        uvs_.Edit().resize(positionArray.size(), {0.0f, 0.0f});
    if (normalCount) {
        std::vector<D3DVECTOR>& normalArray = normals_.Edit();
        normalArray.insert(normalArray.end(), normals, normals + normalCount);
    }
    i = 0;
    for (;;) {
        DWORD n = faceData[i++];
        if (n == 0)
            break;
        Face f{static_cast<std::uint32_t>(cornerArray.size()), n, 0xFFFFFFFF, untextured};
        for (DWORD k = 0; k < n; ++k) {
            Corner c{vbase + faceData[i], -1};
            if (normalCount)
                c.normal = nbase + static_cast<std::int32_t>(faceData[i + 1]);
            cornerArray.push_back(c);
            i += step;
        }
        faceArray.push_back(f);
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
    if (Empty()) {
        // A copy: the same arrays, held once until either builder changes them.
        positions_.ShareWith(other->positions_);
        uvs_.ShareWith(other->uvs_);
        normals_.ShareWith(other->normals_);
        faces_.ShareWith(other->faces_);
        corners_.ShareWith(other->corners_);
        textures_ = other->textures_;
        Touch();
        return D3DRM_OK;
    }
    const auto vbase = static_cast<std::uint32_t>(positions_.size());
    const auto nbase = static_cast<std::int32_t>(normals_.size());
    const auto cbase = static_cast<std::uint32_t>(corners_.size());
    std::vector<std::uint32_t> slots;
    for (const TexturePtr& t : other->textures_) slots.push_back(TextureSlot(t));
    std::vector<Corner>& cornerArray = corners_.Edit();
    std::vector<Face>& faceArray = faces_.Edit();
    cornerArray.reserve(cornerArray.size() + other->corners_.size());
    faceArray.reserve(faceArray.size() + other->faces_.size());
    auto append = [](auto& to, const auto& from) {
        if (!from.empty()) {
            auto& array = to.Edit();
            array.insert(array.end(), from->begin(), from->end());
        }
    };
    if (!uvs_.empty() || !other->uvs_.empty()) {
        std::vector<std::pair<float, float>>& uvArray = UvsToEdit();
        if (other->uvs_.empty())
            uvArray.resize(uvArray.size() + other->positions_.size(), {0.0f, 0.0f});
        else
            uvArray.insert(uvArray.end(), other->uvs_->begin(), other->uvs_->end());
    }
    append(positions_, other->positions_);
    append(normals_, other->normals_);
    for (Corner c : *other->corners_) {
        c.vertex += vbase;
        if (c.normal >= 0)
            c.normal += nbase;
        cornerArray.push_back(c);
    }
    for (Face f : *other->faces_) {
        f.first += cbase;
        f.texture = slots[f.texture];
        faceArray.push_back(f);
    }
    Touch();
    return D3DRM_OK;
}

HRESULT MeshBuilder::SetColor(D3DCOLOR color) {
    const auto same = [color](const Face& f) { return f.color == color; };
    if (!std::all_of(faces_->begin(), faces_->end(), same))
        for (auto& f : faces_.Edit()) f.color = color;
    Touch();
    return D3DRM_OK;
}

HRESULT MeshBuilder::SetColorRGB(D3DVALUE r, D3DVALUE g, D3DVALUE b) {
    return SetColor(D3DRMCreateColorRGB(r, g, b));
}

HRESULT MeshBuilder::SetTexture(const TexturePtr& texture) {
    // Every face has this one now, in slot 0: the others are let go.
    textures_.assign(1, texture);
    const auto first = [](const Face& f) { return f.texture == 0; };
    if (!std::all_of(faces_->begin(), faces_->end(), first))
        for (auto& f : faces_.Edit()) f.texture = 0;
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
    positions_.ShrinkToFit();
    uvs_.ShrinkToFit();
    normals_.ShrinkToFit();
    faces_.ShrinkToFit();
    corners_.ShrinkToFit();
}

std::vector<std::pair<float, float>>& MeshBuilder::UvsToEdit() {
    std::vector<std::pair<float, float>>& uvs = uvs_.Edit();
    uvs.resize(positions_.size(), {0.0f, 0.0f});
    return uvs;
}

HRESULT MeshBuilder::SetTextureCoordinates(DWORD index, D3DVALUE u, D3DVALUE v) {
    if (index >= positions_.size())
        return D3DRMERR_BADVALUE;
    UvsToEdit()[index] = {u, v};
    Touch();
    return D3DRM_OK;
}

HRESULT MeshBuilder::GetTextureCoordinates(DWORD index, D3DVALUE* u, D3DVALUE* v) const {
    if (index >= positions_.size() || !u || !v)
        return D3DRMERR_BADVALUE;
    const bool none = uvs_.empty();
    *u = none ? 0.0f : (*uvs_)[index].first;
    *v = none ? 0.0f : (*uvs_)[index].second;
    return D3DRM_OK;
}

void MeshBuilder::SetAllTextureCoordinates(const std::vector<std::pair<float, float>>& uv,
                                           bool seams) {
    if (uv.size() == positions_.size())
        uvs_.Assign(uv);
    wrapSeams_ = seams;
    Touch();
}

HRESULT MeshBuilder::Scale(D3DVALUE sx, D3DVALUE sy, D3DVALUE sz) {
    if (sx == 0 || sy == 0 || sz == 0)
        return D3DRMERR_BADVALUE;
    if (!positions_.empty())
        for (auto& p : positions_.Edit()) p = {p.x * sx, p.y * sy, p.z * sz};
    if (!normals_.empty())
        for (auto& n : normals_.Edit()) n = Normalize({n.x / sx, n.y / sy, n.z / sz});
    Touch();
    return D3DRM_OK;
}

HRESULT MeshBuilder::CreateMesh(MeshPtr* out) const {
    if (!out)
        return D3DRMERR_BADVALUE;
    MeshPtr mesh = Mesh::Create();
    const std::vector<D3DVECTOR>&positions = *positions_, &normals = *normals_;
    const std::vector<std::pair<float, float>>& uvs = *uvs_;
    const std::vector<Face>& faces = *faces_;
    const std::vector<Corner>& corners = *corners_;
    // One group per colour and texture, in the order the faces first use them.
    std::map<std::pair<D3DCOLOR, const Texture*>, std::size_t> groupOf;
    std::vector<std::map<std::pair<std::uint32_t, std::int64_t>, std::uint32_t>> seen;
    for (std::size_t fi = 0; fi < faces.size(); ++fi) {
        const Face& f = faces[fi];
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
        const Corner* c = &corners[f.first];
        // Clockwise faces: (b - a) x (c - a) points to the side they are seen from.
        D3DVECTOR faceNormal = Normalize(Cross(positions[c[1].vertex] - positions[c[0].vertex],
                                               positions[c[2].vertex] - positions[c[0].vertex]));
        std::uint32_t ids[3];
        for (std::uint32_t k = 0; k < f.count; ++k) {
            const Corner& cc = c[k];
            std::int64_t nkey = cc.normal >= 0 ? cc.normal : -static_cast<std::int64_t>(fi) - 2;
            auto [pos, fresh] =
                index.try_emplace({cc.vertex, nkey}, static_cast<std::uint32_t>(g.vertices.size()));
            if (fresh) {
                MeshVertex v;
                v.position = positions[cc.vertex];
                v.normal = cc.normal >= 0 ? Normalize(normals[static_cast<std::size_t>(cc.normal)])
                                          : faceNormal;
                if (!uvs.empty()) {
                    v.u = uvs[cc.vertex].first;
                    v.v = uvs[cc.vertex].second;
                }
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
