#include "vorel/shell/main_view.h"

#include "resources/catalog/catalog.h"
#include "vorel/scene/scene_tables.h"

int CMainView::clientWidth = 0;
int CMainView::clientHeight = 0;

WIN_BEGIN_MESSAGE_MAP(CMainView, CRMFrameWnd)
win::OnDestroy<&CMainView::OnDestroy>(), win::OnPaint<&CMainView::OnPaint>(),
    win::OnSize<&CMainView::OnSize>(), win::OnActivate<&CMainView::OnActivate>(),
    win::OnKeyDown<&CMainView::OnKeyDown>(), win::OnChar<&CMainView::OnChar>(),
    win::OnMouse<&CMainView::OnLButtonDown>(WM_LBUTTONDOWN),
    win::OnMouse<&CMainView::OnMouseMove>(WM_MOUSEMOVE),
    win::OnMouse<&CMainView::OnLButtonUp>(WM_LBUTTONUP),
    win::OnMouse<&CMainView::OnRButtonUp>(WM_RBUTTONUP),
    WIN_END_MESSAGE_MAP()

        namespace {
    // The name anchors are unit vectors until they are put on the sphere of radius 50; only
    // the first view of the process does it.
    void AnchorNamesOnSphere() {
        static bool done = false;
        if (done)
            return;
        done = true;
        for (auto& record : catalog::constellationTable)
            for (float& c : record.nameAnchor) c *= 50;
    }
}  // namespace

CMainView::CMainView() {
    AnchorNamesOnSphere();
    scene::language = 'c';
}

CMainView::~CMainView() = default;

LRESULT CMainView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCHITTEST) {
        // The title bar answers as nothing, so the window cannot be dragged by it; its
        // buttons still work.
        LRESULT hit = DefWindowProc(message, wParam, lParam);
        return hit == HTCAPTION ? HTNOWHERE : hit;
    }
    return CRMFrameWnd::WindowProc(message, wParam, lParam);
}

void CMainView::OnSize(UINT type, int width, int height) {
    CRMFrameWnd::OnSize(type, width, height);
    // The panels belong to the view: they go with it when it is minimised ("回到【文字說明】"
    // uncovers the text behind the whole program) and come back with it.
    if (type == SIZE_MINIMIZED) {
        panelsHidden_ = true;
        ShowPanels(SW_HIDE);
    } else if (panelsHidden_) {
        panelsHidden_ = false;
        ShowPanels(SW_SHOW);
    }
}

void CMainView::OnActivate(UINT state, HWND other, BOOL minimized) {
    CRMFrameWnd::OnActivate(state, other, minimized);
    // The electronic planisphere is wider than the panel column and reaches over the view:
    // it stays above the view that comes to the front, as a window the view owns.
    if (state != WA_INACTIVE && m_planispherePanel != nullptr && m_planispherePanel->IsWindow())
        m_planispherePanel->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

void CMainView::ShowPanels(int command) {
    for (win::Window* panel : {static_cast<win::Window*>(m_clockPanel.get()),
                               static_cast<win::Window*>(m_spherePanel.get()),
                               static_cast<win::Window*>(m_planispherePanel.get()),
                               static_cast<win::Window*>(m_chartDlg.get())})
        if (panel != nullptr && panel->IsWindow())
            panel->ShowWindow(command);
}

void CMainView::OnDestroy() {
    DestroyPanel(m_planispherePanel);
    DestroyPanel(m_chartDlg);
    DestroyPanel(m_spherePanel);
    DestroyPanel(m_clockPanel);
    CRMFrameWnd::OnDestroy();
}
