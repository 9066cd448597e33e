#pragma once
// What the sphere's builders share: loading one label slot, with a trace line for a file
// that is not there or not a bitmap, and showing a visual at a point.
#include <memory>

#include "vorel/scene/skeleton.h"

namespace scene {

// Loads the bitmap at path into the slot (decal origin, transparency on, scaling as
// asked); null when it could not be read, which is traced naming the file.
rm::TexturePtr LoadLabelSlot(CSceneMembers& m, const SceneContext& c, int slot, const char* path,
                             LONG originX, LONG originY, bool scaled);

// The trace line of a label file that could not be read.
void TraceMissingLabel(const SceneContext& c, const char* path);

// A new child of parent at (x, y, z) relative to it, showing visual when there is one; the
// parent keeps the frame.
void ShowAt(const SceneContext& c, rm::Frame* parent, const std::shared_ptr<rm::Visual>& visual,
            D3DVALUE x, D3DVALUE y, D3DVALUE z);

}  // namespace scene
