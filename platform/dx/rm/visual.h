#pragma once
// What a frame can show: meshes, mesh builders and decal textures share this base.
namespace rm {

class Visual {
  public:
    enum class Kind { Mesh, MeshBuilder, Texture };
    virtual ~Visual() = default;
    virtual Kind VisualKind() const = 0;
};

}  // namespace rm
