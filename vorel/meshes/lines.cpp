#include "vorel/meshes/lines.h"

#include <new>

namespace {
const char kName[] = "CLINES";
CMesh* Create() {
    return new (std::nothrow) CLINES;
}
}  // namespace

const MeshClass CLINES::meshClass = {kName, &Create};

void CLINES::SetLines(const D3DVERTEX* pool, DWORD poolCount, const WORD* list, DWORD listCount) {
    vertices = pool;
    vertexCount = poolCount;
    if (list == nullptr)
        listCount = 0;
    indices.assign(list, list + listCount);
    indexCount = listCount;
}

void CLINES::DrawGeometry() {
    device->DrawIndexedPrimitive(D3DPT_LINESTRIP, D3DVT_VERTEX, vertices, vertexCount,
                                 indices.data(), indexCount, 0);
}
