#pragma once
// The base of the primitives that draw themselves through the immediate-mode device:
// each owns its model matrix and its material, and issues its own drawing calls.
#include "platform/dx/d3d.h"

class CMesh {
  public:
    CMesh();
    CMesh(const CMesh&) = delete;
    CMesh& operator=(const CMesh&) = delete;

    // The class's drawing calls on `device`, under the world transform Draw has set.
    virtual void DrawGeometry() = 0;
    virtual ~CMesh();

    // Draws in the device's open scene with `model` applied before the device's world
    // transform, which is restored afterwards.
    void Draw();
    // model := diag(sx, sy, sz, 1) x model; accumulates.
    void Scale(float sx, float sy, float sz);
    // Component 0 diffuse, 1 ambient, 2 specular, 3 emissive, any other none; alpha is
    // never touched. The whole material is sent again in every case.
    void SetColor(int component, float r, float g, float b);
    // A new material object on `d3d` for `device`; on failure the program is asked to quit.
    void CreateMaterial();
    void ReleaseMaterial();

    D3DMATRIX model;
    D3DMATERIAL material;
    d3d::Material* materialObject = nullptr;
    D3DMATERIALHANDLE materialHandle = 0;
    d3d::Direct3D* d3d = nullptr;   // not owned: set by the world that attaches the primitive
    d3d::Device* device = nullptr;  // not owned
};

// One constant record per concrete class: its name and how to make one.
struct MeshClass {
    const char* className;
    CMesh* (*createFn)();

    // A new object of the class, or null (after a trace line when there is no creation
    // function, silently when allocation fails).
    CMesh* CreateMesh() const;
};
