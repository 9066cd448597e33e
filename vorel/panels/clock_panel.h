#pragma once
// The clock panel: the model's date and hour, how fast and which way the clock runs, the
// view's rotation and panning buttons, and the trails switch. Its day offset is the one
// time value of the scene; its timer is the only clock of the program.
#include "platform/gdi/objects.h"
#include "platform/win/dialog.h"
#include "platform/win/frame_window.h"
#include "resources/dialogs/control_ids.h"
#include "vorel/panels/view_host.h"

class CClockPanel : public win::Dialog {
    WIN_DECLARE_MESSAGE_MAP()

  public:
    static constexpr int kTemplateId = resources::IDD_CLOCK_PANEL;
    static constexpr UINT_PTR kTimerId = 1;
    // The period before the slider is first moved; not one of the slider's periods.
    static constexpr UINT kFirstPeriodMs = 100;
    // The slider's periods, from "快" (position 0) to "慢" (position 4).
    static constexpr UINT kPeriodsMs[5] = {150, 300, 600, 1000, 2000};

    // What a tick does with the run mode.
    enum RunMode { kStopped = 0, kShowOnce = 1, kRunning = 2 };

    explicit CClockPanel(CViewHost* view);
    ~CClockPanel() override;

    // Creates the panel's window from its template, without parent.
    BOOL Create() { return win::Dialog::Create(kTemplateId); }
    // Frees the brushes, then the window.
    BOOL DestroyWindow() override;

    // Enables or disables the fourteen view-command buttons as one set.
    void EnableViewButtons(BOOL enable);

    // The timer's period now, in milliseconds.
    UINT TickPeriod() const { return m_periodMs; }

    double m_dayOffset = 0;
    double m_epochMjd = 0;
    double m_mjd = 0;
    float m_stepDays = 1.0f / 24;
    int m_runMode = kStopped;
    int m_editArmed = 0;
    int m_returnFocus = 0;
    CViewHost* m_view = nullptr;
    win::HICON m_icon = nullptr;

  protected:
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void OnTimer(UINT_PTR id);
    void OnHScroll(UINT code, UINT pos, HWND bar);
    void OnRun();
    void OnTrails();
    void OnHelp();
    void OnDateChanged(UINT id);
    void OnSpeedChanged(UINT id);
    void OnSpinDelta(NMHDR* header, LRESULT* result);
    void OnPaint();
    HBRUSH OnCtlColor(HDC dc, HWND control, UINT kind);

  private:
    // The four date fields into m_mjd and m_dayOffset, when the scene is built and the
    // clock stands; the next tick shows them once.
    void ApplyDateFields();
    // The two speed fields into m_stepDays, when the scene is built.
    void ApplySpeedFields();
    // A spin's position (16-bit, negative above 30000), or what its edit says when the
    // user has typed past the spin; clamped to the spin's range either way.
    int ReadSpin(int spinId) const;
    void ShowDate(int day, int month, int year, int hour);
    void ReturnFocusToView();
    void SubclassControls();
    static bool IsViewCommand(int id);

    UINT m_periodMs = kFirstPeriodMs;
    HBRUSH m_darkBrush = nullptr;
    HBRUSH m_lightBrush = nullptr;
};
