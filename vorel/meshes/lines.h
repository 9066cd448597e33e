#pragma once
// One line figure: a polyline through listed points of a vertex pool that many figures
// share. The pool belongs to the caller and must outlive the figure; the index list is
// copied.
#include <vector>

#include "vorel/meshes/mesh.h"

class CLINES : public CMesh {
  public:
    static const MeshClass meshClass;

    void SetLines(const D3DVERTEX* pool, DWORD poolCount, const WORD* list, DWORD listCount);
    void DrawGeometry() override;

    const D3DVERTEX* vertices = nullptr;
    DWORD vertexCount = 0;
    std::vector<WORD> indices;
    DWORD indexCount = 0;
};
