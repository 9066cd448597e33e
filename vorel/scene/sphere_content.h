#pragma once
// The fixed content of the celestial sphere, built once on the skeleton: the ten bodies
// moving along their stored paths with their name labels, the ecliptic and equator
// circles, the markers of the equinoxes and solstices, the pole label and the scales.
#include "vorel/scene/skeleton.h"

// The whole content, in its order; the label textures it loads fill their slots. A label
// bitmap or the marker mesh that cannot be read is left out with one trace line naming
// the file; everything else is built all the same. FALSE only without a skeleton.
BOOL BuildSphereContent(CSceneMembers& members, const SceneContext& context);

// The hour labels every 15° on the equator and at declinations ±40°, and the polar
// distances every 10° on four meridians, in `labelFrame`.
void BuildScaleLabels(CSceneMembers& members, const SceneContext& context);

// Drops the content's frames, animations and label textures (the skeleton takes the
// frames out of the scene with the sphere) and clears the planet table's frames.
void ReleaseSphereContent(CSceneMembers& members);

// The size of the celestial sphere in scene units.
inline constexpr float kSphereRadius = 50;
