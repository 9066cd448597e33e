#pragma once
// What a panel asks of the model's 3D view. Both models' views implement it, so the
// clock panel serves either model without knowing which one it sits beside.
#include "platform/sys/types.h"

namespace win {
class Window;
class Dialog;
}  // namespace win
class CRenderFramework;

class CViewHost {
  public:
    virtual ~CViewHost() = default;

    // One frame onto the window, when the scene is built.
    virtual void RefreshIfReady() = 0;
    // One view command by the id of the panel control that asked for it.
    virtual void PanelCommand(int id) = 0;
    // Non-zero once the scene is built and frames can be drawn.
    virtual int SceneBuilt() const = 0;
    // The view's window, for focus and foreground changes.
    virtual win::Window* ViewWindow() = 0;
    // The renderer behind the view; null before it exists, and in a view that sets up its
    // own device instead of the shared framework.
    virtual CRenderFramework* ViewFramework() = 0;
    // The trails switch: on, every frame is drawn over the last one instead of a cleared
    // picture. Each view keeps the switch where its own renderer reads it.
    virtual void SetTrails(bool on) = 0;
    // The electronic planisphere while it is open, else null; a model without one keeps
    // the default.
    virtual win::Dialog* PlanisphereDialog() { return nullptr; }
};
