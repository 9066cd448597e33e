#pragma once
// What the planispheres ask of the celestial-sphere model's view: its scene, camera and
// projection, its panels, and its redraw. The view implements it.
#include "platform/dx/rm/retained_mode.h"
#include "platform/sys/types.h"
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

    // What the traditional chart needs besides.
    // Waits without handling messages.
    virtual void Pause(DWORD ms) = 0;
    // While set the clock's date stands still.
    virtual void SetFreezeTime(int freeze) = 0;
    // The orthographic window (-half, half, -half, half), remembered as the view's own.
    virtual void SetProjectionPlane(float half) = 0;
    virtual void ResetProjection() = 0;
    // The star-dot frames of every constellation star, shown or not, in table order.
    virtual int StarDotFrameCount() = 0;
    virtual rm::Frame* StarDotFrame(int n) = 0;
    // Screen places of the constellation names from their anchors.
    virtual void ProjectNames() = 0;
    // Names written on the far side of the sphere too.
    virtual void SetShowFarSide(int show) = 0;
    // The chart's steps and its end, as the chart's dialog asks for them.
    virtual void SetChartStep(int step) = 0;
    virtual void CloseTraditionalChart() = 0;
};
