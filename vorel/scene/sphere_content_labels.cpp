#include "vorel/scene/sphere_content_labels.h"

#include "vorel/scene/label_texture.h"
#include "vorel/trace/debug_trace.h"

namespace scene {

rm::TexturePtr LoadLabelSlot(CSceneMembers& m, const SceneContext& c, int slot, const char* path,
                             LONG originX, LONG originY, bool scaled) {
    rm::TexturePtr& texture = m.labelTextures[slot];
    if (FAILED(LoadLabel(c.d3drm, path, originX, originY, scaled, &texture)))
        TraceMissingLabel(c, path);
    return texture;
}

void TraceMissingLabel(const SceneContext& c, const char* path) {
    DebugTrace(c.window, "Label bitmap %s cannot be read; the label is left out.", path);
}

void ShowAt(const SceneContext& c, rm::Frame* parent, const std::shared_ptr<rm::Visual>& visual,
            D3DVALUE x, D3DVALUE y, D3DVALUE z) {
    rm::FramePtr frame;
    if (FAILED(c.d3drm->CreateFrame(parent, &frame)))
        return;
    frame->SetPosition(parent, x, y, z);
    if (visual)
        frame->AddVisual(visual);
}

}  // namespace scene
