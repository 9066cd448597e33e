#pragma once
// What the sphere panel asks of the celestial-sphere model's view beyond what every panel
// asks: the scene it switches, the constellations, the projection onto the sphere and
// the planispheres. Only this model's view implements it.
#include "vorel/panels/view_host.h"
#include "vorel/scene/constellations.h"
#include "vorel/scene/scene_members.h"

class CSphereHost : public CViewHost {
  public:
    virtual CSceneMembers& Scene() = 0;
    virtual CConstellations& Constellations() = 0;
    // Scales the earth, its axis and the sky to the sphere or back, as the panel's
    // "投影到天球" now says, and redraws.
    virtual void ApplyProjectOnSphere() = 0;
    // The constellation names' screen places for the present view.
    virtual void ProjectNames() = 0;
    // One line of text (Big5) over the view until the next picture.
    virtual void ShowWaitMessage(const char* textBig5) = 0;
    // "電子星座盤" and "傳統星座盤".
    virtual void OpenPlanisphere() = 0;
    virtual void OpenTraditionalChart() = 0;
};
