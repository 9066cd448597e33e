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

    // The sphere's content: the bodies' paths driven by the clock's day count, and the
    // frames that the sphere panel detaches and re-attaches to hide and show them.
    rm::AnimationSetPtr animationSet;
    rm::FramePtr eclipticFrame;
    rm::FramePtr equatorFrame;
    rm::FramePtr labelFrame;  // the hour and polar-distance scales

    rm::TexturePtr labelTextures[kLabelTextureCount];
    // The body frames themselves: the table's pointers stay good while the sphere panel
    // takes the planets out of the scene.
    rm::FramePtr bodyFrames[resources::kPlanetCount];
    // The stored table with the body frames of this scene.
    resources::PlanetRecord planetTable[resources::kPlanetCount];
};
