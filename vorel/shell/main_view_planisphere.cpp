// The view's side of the planispheres: opening them, the chart's steps, and letting go of
// a closed one.
#include "vorel/shell/main_view.h"

void CMainView::OpenPlanisphere() {
    OpenElectronicPlanisphere(*this, m_planispherePanel);
}

void CMainView::PlanisphereClosed() {
    if (m_planispherePanel)
        closedPlanisphere_ = std::move(m_planispherePanel);
}

void CMainView::OpenTraditionalChart() {
    if (m_chartDlg)
        return;
    chart_.Open(*this);
    SetShowFarSide(1);
    m_chartDlg = std::make_unique<CChartDlg>(this);
    if (!m_chartDlg->Create()) {
        m_chartDlg.reset();
        CloseTraditionalChart();
    }
}

void CMainView::SetChartStep(int step) {
    chart_.SetStep(step);
}

void CMainView::CloseTraditionalChart() {
    chart_.Close();
    SetShowFarSide(0);
    if (m_chartDlg) {
        m_chartDlg->DestroyWindow();
        // The dialog may be running the handler that closed it: it goes at the next close.
        closedChart_ = std::move(m_chartDlg);
    }
    RestorePanelsAfterChart(*this);
}

void CMainView::SetProjectionPlane(float half) {
    m_plane[0] = -half, m_plane[1] = half, m_plane[2] = -half, m_plane[3] = half;
    if (viewport != nullptr)
        viewport->SetPlane(m_plane[0], m_plane[1], m_plane[2], m_plane[3]);
}

int CMainView::StarDotFrameCount() {
    return static_cast<int>(m_constellations.starFrames.size());
}

rm::Frame* CMainView::StarDotFrame(int n) {
    return m_constellations.starFrames[n].get();
}

void CMainView::SetShowFarSide(int show) {
    m_constellations.showFarSide = show;
}
