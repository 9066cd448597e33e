#include "vorel/meshes/mesh.h"

#include "platform/win/app.h"
#include "vorel/trace/debug_trace.h"
#include "vorel/trace/error_text.h"

namespace {

// Row-vector product a x b (apply a, then b); writes into a temporary first.
D3DMATRIX Multiply(const D3DMATRIX& a, const D3DMATRIX& b) {
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a.m[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    }
    return r;
}

}  // namespace

CMesh::CMesh() {
    material.diffuse = {1, 1, 1, 0};
    material.ambient = {1, 1, 1, 0};
    material.dwRampSize = 16;
}

CMesh::~CMesh() {
    ReleaseMaterial();
}

void CMesh::Draw() {
    if (device == nullptr)
        return;
    D3DMATRIX saved;
    device->GetTransform(D3DTRANSFORMSTATE_WORLD, &saved);
    // The model matrix places the primitive inside the frame's space, so it applies first.
    const D3DMATRIX placed = Multiply(model, saved);
    device->SetTransform(D3DTRANSFORMSTATE_WORLD, &placed);
    device->SetLightState(D3DLIGHTSTATE_MATERIAL, materialHandle);
    DrawGeometry();
    device->SetTransform(D3DTRANSFORMSTATE_WORLD, &saved);
}

void CMesh::Scale(float sx, float sy, float sz) {
    const float s[3] = {sx, sy, sz};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 4; ++j) model.m[i][j] *= s[i];
    }
}

void CMesh::SetColor(int component, float r, float g, float b) {
    D3DCOLORVALUE* target = nullptr;
    switch (component) {
        case 0:
            target = &material.diffuse;
            break;
        case 1:
            target = &material.ambient;
            break;
        case 2:
            target = &material.specular;
            break;
        case 3:
            target = &material.emissive;
            break;
        default:
            break;
    }
    if (target != nullptr) {
        target->r = r;
        target->g = g;
        target->b = b;
    }
    if (materialObject != nullptr)
        materialObject->SetMaterial(&material);
}

void CMesh::CreateMaterial() {
    ReleaseMaterial();
    if (d3d == nullptr)
        return;
    if (HRESULT hr = d3d->CreateMaterial(&materialObject, nullptr); FAILED(hr)) {
        materialObject = nullptr;
        DebugTrace(nullptr, "D3D Create Material fail! %s\n", ErrorText(hr));
        win::PostQuitMessage(0);
        return;
    }
    materialObject->SetMaterial(&material);
    materialObject->GetHandle(device, &materialHandle);
}

void CMesh::ReleaseMaterial() {
    if (materialObject != nullptr) {
        materialObject->Release();
        materialObject = nullptr;
    }
    materialHandle = 0;
}

CMesh* MeshClass::CreateMesh() const {
    if (createFn == nullptr) {
        DebugTrace(nullptr, "Runtime Create Mesh Error!\n");
        return nullptr;
    }
    return createFn();
}
