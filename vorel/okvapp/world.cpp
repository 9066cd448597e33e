#include "vorel/okvapp/world.h"

#include <new>

#include "vorel/meshes/mesh.h"
#include "vorel/okvapp/world_tally.h"

namespace {

// Row-vector product a x b (apply a, then b).
D3DMATRIX Multiply(const D3DRMMATRIX4D a, const D3DMATRIX& b) {
    D3DMATRIX r;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += a[i][k] * b.m[k][j];
            r.m[i][j] = sum;
        }
    }
    return r;
}

rm::FramePtr Share(rm::Frame* frame) {
    return frame != nullptr ? frame->weak_from_this().lock() : nullptr;
}

template <typename Node, typename Free>
void FreeList(Node*& head, Free free) {
    while (head != nullptr) {
        Node* next = head->next;
        free(*head);
        delete head;
        head = next;
    }
}

}  // namespace

CWorld::CWorld(d3d::Device* device, d3d::Viewport* viewport) {
    TakeDevice(device, viewport);
}

CWorld::~CWorld() {
    FreeList(frames, [](FrameNode& n) { delete n.frame; });
    FreeList(primitives, [](PrimitiveNode& n) { delete n.primitive; });
    FreeList(lights, [](LightNode& n) { delete n.light; });
    if (d3d != nullptr)
        d3d->Release();
}

void CWorld::TakeDevice(d3d::Device* device, d3d::Viewport* viewport) {
    d3dDevice = device;
    d3dViewport = viewport;
    if (d3d != nullptr) {
        d3d->Release();
        d3d = nullptr;
    }
    if (device != nullptr && FAILED(device->GetDirect3D(&d3d)))
        d3d = nullptr;
}

BOOL CWorld::CreateFrame(rm::Frame* parent, CWorldFrame** frame) {
    auto* made = new (std::nothrow) CWorldFrame(d3dDevice);
    auto* node = made ? new (std::nothrow) FrameNode{made, frames, Share(parent)} : nullptr;
    if (node == nullptr) {
        delete made;
        if (frame != nullptr)
            *frame = nullptr;
        return FALSE;
    }
    ++MutableWorldTally().framesCreated;
    frames = node;
    if (frame != nullptr)
        *frame = made;
    return TRUE;
}

BOOL CWorld::CreatePrimitive(const MeshClass& meshClass, CMesh** primitive) {
    if (primitive != nullptr)
        *primitive = nullptr;
    CMesh* made = meshClass.CreateMesh();
    if (made == nullptr)
        return FALSE;
    auto* node = new (std::nothrow) PrimitiveNode{made, primitives};
    if (node == nullptr) {
        delete made;
        return FALSE;
    }
    made->d3d = d3d;
    made->device = d3dDevice;
    made->CreateMaterial();
    ++MutableWorldTally().primitivesCreated;
    primitives = node;
    if (primitive != nullptr)
        *primitive = made;
    return TRUE;
}

BOOL CWorld::CreateLight(CWorldLight** light, rm::Frame* placing) {
    if (light != nullptr)
        *light = nullptr;
    auto* made = new (std::nothrow) CWorldLight;
    auto* node = made ? new (std::nothrow) LightNode{0, made, Share(placing), lights} : nullptr;
    if (node == nullptr) {
        delete made;
        return FALSE;
    }
    made->d3d = d3d;
    made->Create();
    node->id = MutableWorldTally().nextLightId++;
    lights = node;
    if (light != nullptr)
        *light = made;
    return TRUE;
}

void CWorld::SetDevice(d3d::Device* device, d3d::Viewport* viewport) {
    TakeDevice(device, viewport);
    for (FrameNode* n = frames; n != nullptr; n = n->next) n->frame->d3dDevice = device;
    for (PrimitiveNode* n = primitives; n != nullptr; n = n->next) {
        n->primitive->d3d = d3d;
        n->primitive->device = device;
        n->primitive->CreateMaterial();
    }
    for (LightNode* n = lights; n != nullptr; n = n->next) {
        n->light->d3d = d3d;
        n->light->Create();
    }
}

void CWorld::Render() {
    if (d3dDevice == nullptr)
        return;
    for (LightNode* n = lights; n != nullptr; n = n->next) {
        if (!n->frame)
            continue;
        D3DVECTOR position, direction, up;
        n->frame->GetPosition(nullptr, &position);
        n->frame->GetOrientation(nullptr, &direction, &up);
        n->light->SetPosition(position);
        n->light->SetDirection(direction);
    }
    for (FrameNode* n = frames; n != nullptr; n = n->next) {
        D3DMATRIX saved;
        d3dDevice->GetTransform(D3DTRANSFORMSTATE_WORLD, &saved);
        if (n->parent) {
            // The frame's own transform places the primitives inside the saved space.
            D3DRMMATRIX4D own;
            n->parent->GetTransform(own);
            const D3DMATRIX placed = Multiply(own, saved);
            d3dDevice->SetTransform(D3DTRANSFORMSTATE_WORLD, &placed);
        }
        n->frame->Render();
        d3dDevice->SetTransform(D3DTRANSFORMSTATE_WORLD, &saved);
    }
}
