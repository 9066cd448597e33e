#pragma once
// The wire-frame coordinate grid of the celestial sphere (unit radius) and its three
// lighter variants, which share its vertices and differ only in what they draw.
#include "vorel/meshes/grid_geometry.h"
#include "vorel/meshes/mesh.h"

class CVorel : public CMesh {
  public:
    static const MeshClass meshClass;

    void Build();
    void DrawGeometry() override;

    // Point k of meridian m (longitude 15 m degrees, latitude 90 - 10 k degrees) and of
    // parallel p (latitude 90 - 10 p degrees, longitude 15 k degrees). Other scene parts
    // move these points in place; drawing reads them at every frame.
    D3DVERTEX meridians[meshes::kMeridians][meshes::kMeridianPoints];
    D3DVERTEX parallels[meshes::kParallels][meshes::kParallelPoints];

  protected:
    void DrawStrips(meshes::GridKind kind);
};

// Northern hemisphere: 24 half meridians of 10 points, parallels 0 to 9.
class CVorelHalf : public CVorel {
  public:
    static const MeshClass meshClass;
    void DrawGeometry() override;
};

// The equator alone.
class CVorelCircle : public CVorel {
  public:
    static const MeshClass meshClass;
    void DrawGeometry() override;
};

// Parallels every 30 degrees, poles included, then meridians every 45 degrees.
class CVorelSimple : public CVorel {
  public:
    static const MeshClass meshClass;
    void DrawGeometry() override;
};
