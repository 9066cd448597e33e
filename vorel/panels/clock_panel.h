#pragma once
// The clock panel: the model's date and hour, how fast and which way the clock runs, the
// view's rotation and panning buttons, and the trails switch. Its day offset is the one
// time value of the scene.
#include "platform/win/dialog.h"
#include "vorel/panels/view_host.h"

class CClockPanel : public win::Dialog {
  public:
    static constexpr int kTemplateId = 106;

    explicit CClockPanel(CViewHost* view) : m_view(view) {}

    // Creates the panel's window from its template, without parent.
    BOOL Create() { return win::Dialog::Create(kTemplateId); }

    double m_dayOffset = 0;
    double m_epochMjd = 0;
    double m_mjd = 0;
    float m_stepDays = 1.0f / 24;
    int m_runMode = 0;
    int m_editArmed = 0;
    int m_returnFocus = 0;
    CViewHost* m_view = nullptr;
};
