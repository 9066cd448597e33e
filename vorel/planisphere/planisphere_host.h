#pragma once
// What the planispheres ask of the celestial-sphere model's view: its scene, camera and
// projection, its panels, and its redraw. The view implements it.
#include "platform/dx/rm/retained_mode.h"
#include "vorel/panels/celestial_panel.h"
#include "vorel/panels/clock_panel.h"
#include "vorel/scene/scene_members.h"

namespace win {
class Window;
}

class CPlanisphereHost {
  public:
    virtual ~CPlanisphereHost() = default;

    virtual CSceneMembers& Scene() = 0;
    virtual rm::RetainedMode* SceneEngine() = 0;
    virtual rm::Frame* CameraFrame() = 0;
    virtual rm::Viewport* SceneViewport() = 0;
    // The view's orthographic window: left, right, bottom, top.
    virtual const float* ProjectionPlane() const = 0;
    virtual CClockPanel* Clock() = 0;
    virtual CCelestialPanel* SpherePanel() = 0;
    virtual win::Window* ViewWindow() = 0;

    virtual void RefreshIfReady() = 0;
    virtual void ResetView() = 0;
    virtual void ShowWaitMessage(const char* textBig5) = 0;
    // The dialog has closed its window: the view lets go of it (it may still be running
    // the handler that closed it, so it is not deleted here and now).
    virtual void PlanisphereClosed() = 0;
};
