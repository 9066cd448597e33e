#pragma once
// The sphere panel: which constellations and magnitudes the sphere shows, what is drawn,
// brightness and transparency, the names' language and the two planispheres.
#include "platform/win/dialog.h"
#include "vorel/panels/view_host.h"

class CCelestialPanel : public win::Dialog {
  public:
    static constexpr int kTemplateId = 130;

    explicit CCelestialPanel(CViewHost* view) : m_view(view) {}

    BOOL Create() { return win::Dialog::Create(kTemplateId); }

    CViewHost* m_view = nullptr;
    int m_brightness = 3;
    int m_skyOpacity = 3;
    int m_sphereOpacity = 2;
};
