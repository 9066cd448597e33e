#pragma once
// The objects of the 3D scene that the main view keeps: the Retained-Mode skeleton
// (frames, lights, meshes), the immediate-mode grid, the label textures and the planet
// table whose frames the sphere content fills in.
#include "platform/dx/rm/retained_mode.h"
#include "resources/orbits/planet_table.h"

class CWorldFrame;
class CVorel;

inline constexpr int kLabelTextureCount = 79;

struct CSceneMembers {
    CSceneMembers();

    rm::MeshPtr vorelMesh;  // the translucent celestial sphere
    rm::MeshPtr earthMesh;
    rm::MeshPtr axisMesh;
    rm::MeshPtr skyMesh;
    rm::FramePtr sunFrame;
    rm::LightPtr ambientLight;
    rm::LightPtr sunLight;
    rm::FramePtr cameraRig;
    rm::FramePtr sphereFrame;
    rm::FramePtr skyFrame;
    rm::FramePtr earthFrame;
    CWorldFrame* gridFrame = nullptr;  // owned by the world
    CVorel* vorelGrid = nullptr;       // owned by the world

    rm::TexturePtr labelTextures[kLabelTextureCount];
    // The stored table with the body frames of this scene.
    resources::PlanetRecord planetTable[resources::kPlanetCount];
};
