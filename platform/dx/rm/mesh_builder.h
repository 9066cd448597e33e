#pragma once
// A mesh builder: vertices, normals and polygon faces that programs assemble (from .x
// files, from face lists, from other builders) and then turn into meshes or show directly.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/dx/rm/mesh.h"

namespace rm {

class MeshBuilder;
using MeshBuilderPtr = std::shared_ptr<MeshBuilder>;

class MeshBuilder : public Visual {
  public:
    static MeshBuilderPtr Create() { return MeshBuilderPtr(new MeshBuilder()); }
    Kind VisualKind() const override { return Kind::MeshBuilder; }

    // Appends the geometry of a DirectX .x file (text or binary). A missing file gives
    // D3DRMERR_FILENOTFOUND, a malformed one D3DRMERR_BADFILE; the builder is then unchanged.
    HRESULT Load(const std::string& path);
    // Reads these .x files ahead of the loads the program is about to make of them, while
    // the 3D driver loads on its own thread (dx::WhileDriverLoads). A Load of one of these
    // paths takes what was read then, once; a file not read by then, or left by the direct
    // reader (missing, or one for the generic importer), is read by the Load as before.
    static void ReadAhead(const std::vector<std::string>& paths);
    // Appends vertices, normals and faces. faceData holds, per face, its vertex count n and
    // then n vertex indices, or n (vertex, normal) index pairs when normals are given; a
    // count of 0 ends the list. Indices are into the arrays of this call.
    HRESULT AddFaces(DWORD vertexCount, const D3DVECTOR* vertices, DWORD normalCount,
                     const D3DVECTOR* normals, const DWORD* faceData);
    HRESULT AddMeshBuilder(const MeshBuilder* other);
    HRESULT SetColor(D3DCOLOR color);  // every face
    HRESULT SetColorRGB(D3DVALUE r, D3DVALUE g, D3DVALUE b);
    HRESULT SetTexture(const TexturePtr& texture);  // every face
    HRESULT SetTextureCoordinates(DWORD index, D3DVALUE u, D3DVALUE v);
    HRESULT GetTextureCoordinates(DWORD index, D3DVALUE* u, D3DVALUE* v) const;
    HRESULT Scale(D3DVALUE sx, D3DVALUE sy, D3DVALUE sz);
    HRESULT CreateMesh(MeshPtr* out) const;

    DWORD GetVertexCount() const { return static_cast<DWORD>(positions_.size()); }
    DWORD GetFaceCount() const { return static_cast<DWORD>(faces_.size()); }
    const std::vector<D3DVECTOR>& Positions() const { return *positions_; }

    // The mesh drawn when the builder itself is a visual, rebuilt after a change.
    const MeshPtr& DisplayMesh();

    // Texture coordinates written by a wrap, one pair per vertex.
    // seams: the coordinates run round an axis, so meshes made later mend the u seam.
    void SetAllTextureCoordinates(const std::vector<std::pair<float, float>>& uv, bool seams);

  private:
    MeshBuilder() = default;
    friend struct XFileReader;
    // An array that builders copied from one another hold once: a copy shares it until one
    // of them changes it (every body of a scene made from one sphere keeps that sphere's
    // faces and corners once, whatever size and map each is given).
    template <class T>
    class SharedArray {
      public:
        const std::vector<T>& operator*() const { return p_ ? *p_ : Empty(); }
        const std::vector<T>* operator->() const { return &**this; }
        bool empty() const { return !p_ || p_->empty(); }
        std::size_t size() const { return p_ ? p_->size() : 0; }
        // This builder's own array, copied first when another builder shares it.
        std::vector<T>& Edit() {
            if (!p_)
                p_ = std::make_shared<std::vector<T>>();
            else if (p_.use_count() > 1)
                p_ = std::make_shared<std::vector<T>>(*p_);
            return *p_;
        }
        void ShareWith(const SharedArray& other) { p_ = other.p_; }
        void Assign(std::vector<T> elements) {
            p_ = std::make_shared<std::vector<T>>(std::move(elements));
        }
        void ShrinkToFit() {
            if (p_ && p_.use_count() == 1)
                p_->shrink_to_fit();
        }

      private:
        static const std::vector<T>& Empty() {
            static const std::vector<T> none;
            return none;
        }
        std::shared_ptr<std::vector<T>> p_;
    };
    // A face is 16 bytes: a builder of a finely divided sphere holds thousands, for as long
    // as the program may change it. Its texture is a slot in textures_.
    struct Face {
        std::uint32_t first, count;  // into corners_
        D3DCOLOR color;
        std::uint32_t texture;
    };
    struct Corner {
        std::uint32_t vertex;
        std::int32_t normal;  // -1: the face's own normal
    };
    void Touch() { display_.reset(); }
    // The slot of a texture in textures_, added when it has none yet.
    std::uint32_t TextureSlot(const TexturePtr& texture);
    // Gives back what the arrays hold beyond their elements (they grow by doubling while
    // geometry is added).
    void ShrinkArrays();
    bool Empty() const {
        return positions_.empty() && uvs_.empty() && normals_.empty() && faces_.empty() &&
               corners_.empty();
    }

    // The texture coordinates, one pair per vertex, written for what this builder's friends
    // read in: the array made whole first, with (0, 0) for every vertex that had none.
    std::vector<std::pair<float, float>>& UvsToEdit();

    SharedArray<D3DVECTOR> positions_;
    // None until some vertex has its own: rods, tubes and planes never do, and (0, 0) for
    // every vertex was a sixth of what a rod's builder held.
    SharedArray<std::pair<float, float>> uvs_;
    SharedArray<D3DVECTOR> normals_;
    SharedArray<Face> faces_;
    SharedArray<Corner> corners_;
    // Slot 0 is the texture SetTexture gave every face (none at first): setting one on a
    // builder whose faces all use slot 0 leaves the shared faces as they are.
    std::vector<TexturePtr> textures_{nullptr};
    MeshPtr display_;
    bool wrapSeams_ = false;
};

}  // namespace rm
