#pragma once
// The small dialog that steps the traditional chart: a spin for the step, ">>" and "<<"
// to run to either end, help and "結束".
#include "platform/win/dialog.h"
#include "resources/dialogs/control_ids.h"
#include "vorel/planisphere/planisphere_host.h"

class CChartDlg : public win::Dialog {
    WIN_DECLARE_MESSAGE_MAP()

  public:
    static constexpr int kTemplateId = resources::IDD_TRADITIONAL_CHART;

    explicit CChartDlg(CPlanisphereHost* view) : view_(view) {}
    BOOL Create();

    int Step() const;

  protected:
    BOOL OnInitDialog() override;
    void OnCancel() override;

  private:
    void OnHScroll(UINT code, UINT pos, HWND bar);
    void OnForward();
    void OnBack();
    void OnHelp();
    void SetStep(int k);
    void FocusView();

    CPlanisphereHost* view_;
    // The spin reports each click twice: only every second report is acted on.
    bool skipReport_ = true;
};
