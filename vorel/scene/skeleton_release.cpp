#include "vorel/meshes/vorel_grid.h"
#include "vorel/okvapp/world_frame.h"
#include "vorel/scene/skeleton.h"

namespace {
template <class T>
void Drop(T& p) {
    p.reset();
}
void Detach(rm::FramePtr& frame) {
    if (frame && frame->GetParent() != nullptr)
        frame->GetParent()->DeleteChild(frame.get());
    frame.reset();
}
}  // namespace

void ReleaseSkeleton(CSceneMembers& m, rm::Frame* scene) {
    if (m.gridFrame != nullptr && m.vorelGrid != nullptr)
        m.gridFrame->RemovePrimitive(m.vorelGrid);
    // Both belong to the world, which deletes them with itself.
    m.gridFrame = nullptr;
    m.vorelGrid = nullptr;

    if (scene != nullptr) {
        if (m.vorelMesh)
            scene->DeleteVisual(m.vorelMesh.get());
        if (m.ambientLight)
            scene->DeleteLight(m.ambientLight.get());
    }
    Detach(m.sunFrame);
    Detach(m.earthFrame);
    Detach(m.skyFrame);
    Detach(m.sphereFrame);
    Detach(m.cameraRig);
    Drop(m.vorelMesh);
    Drop(m.earthMesh);
    Drop(m.axisMesh);
    Drop(m.skyMesh);
    Drop(m.ambientLight);
    Drop(m.sunLight);
    for (auto& texture : m.labelTextures) texture.reset();
    for (auto& row : m.planetTable) row.frame = nullptr;
}
