#pragma once
// A textured solid unit sphere: 19 rings of 24 points, drawn as 18 indexed bands.
#include "vorel/meshes/grid_geometry.h"
#include "vorel/meshes/mesh.h"

class CSphere : public CMesh {
  public:
    static const MeshClass meshClass;

    void Build();
    void DrawGeometry() override;

    D3DVERTEX vertices[meshes::kSphereVertices];
};
