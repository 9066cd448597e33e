#include "vorel/planisphere/chart_dlg.h"

#include "helpcmd/help_command.h"
#include "platform/sys/big5.h"
#include "platform/win/controls.h"
#include "platform/win/system.h"
#include "vorel/planisphere/dialog_place.h"
#include "vorel/planisphere/traditional_chart.h"

namespace ids = resources::chart;

namespace {
constexpr const char* kHelpWait = "正在尋找【傳統星座盤】操作盤的說明，請稍待..........";
}

WIN_BEGIN_MESSAGE_MAP(CChartDlg, win::Dialog)
win::OnHScroll<&CChartDlg::OnHScroll>(), win::OnClicked<&CChartDlg::OnForward>(ids::IDC_FORWARD),
    win::OnClicked<&CChartDlg::OnBack>(ids::IDC_BACK),
    win::OnClicked<&CChartDlg::OnHelp>(ids::IDC_HELP),
    WIN_END_MESSAGE_MAP()

        BOOL CChartDlg::Create() {
    if (!win::Dialog::Create(kTemplateId))
        return FALSE;
    PlaceAtFootOfColumn(*this);
    return TRUE;
}

BOOL CChartDlg::OnInitDialog() {
    win::SpinButton spin(GetDlgItem(ids::IDC_STEP));
    spin.SetRange(0, CTraditionalChart::kLastStep);
    spin.SetPos(0);
    return TRUE;
}

int CChartDlg::Step() const {
    return win::SpinButton(GetDlgItem(ids::IDC_STEP)).GetPos();
}

void CChartDlg::SetStep(int k) {
    view_->SetChartStep(k);
}

void CChartDlg::FocusView() {
    if (win::Window* view = view_->ViewWindow())
        view->SetFocus();
}

void CChartDlg::OnHScroll(UINT, UINT, HWND) {
    const bool act = !skipReport_;
    skipReport_ = !skipReport_;
    if (act) {
        const int k = Step();
        SetStep(k);
        if (k == 0 || k == CTraditionalChart::kLastStep)
            win::MessageBeep(0);
    }
    FocusView();
}

void CChartDlg::OnForward() {
    for (int k = Step(); k <= CTraditionalChart::kLastStep; ++k) SetStep(k);
    win::SpinButton(GetDlgItem(ids::IDC_STEP)).SetPos(CTraditionalChart::kLastStep);
    win::MessageBeep(0);
    FocusView();
}

void CChartDlg::OnBack() {
    for (int k = Step(); k >= 0; --k) SetStep(k);
    win::SpinButton(GetDlgItem(ids::IDC_STEP)).SetPos(0);
    win::MessageBeep(0);
}

void CChartDlg::OnHelp() {
    ShowHelp(HelpPage::TraditionalPlanisphere);
    view_->ShowWaitMessage(sys::Utf8ToBig5(kHelpWait).c_str());
    FocusView();
}

void CChartDlg::OnCancel() {
    EndDialog(IDCANCEL);
    view_->CloseTraditionalChart();
}
