#include "vorel/meshes/sphere.h"

#include <new>

namespace {
const char kName[] = "CSphere";
CMesh* Create() {
    return new (std::nothrow) CSphere;
}
}  // namespace

const MeshClass CSphere::meshClass = {kName, &Create};

void CSphere::Build() {
    meshes::FillSphere(vertices);
}

void CSphere::DrawGeometry() {
    WORD band[meshes::kBandIndices];
    for (int b = 0; b < meshes::kSphereBands; ++b) {
        meshes::SphereBand(b, band);
        device->BeginIndexed(D3DPT_TRIANGLESTRIP, D3DVT_VERTEX, vertices, meshes::kSphereVertices,
                             0);
        for (WORD index : band) device->Index(index);
        device->End(0);
    }
}
