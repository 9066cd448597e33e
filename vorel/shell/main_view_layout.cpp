// The screen layout of the view and its panels, and the texts of the view window.
#include "platform/gdi/gdi.h"
#include "platform/sys/big5.h"
#include "platform/win/system.h"
#include "vorel/panels/view_panels.h"
#include "vorel/shell/main_view.h"

void CMainView::LayoutWindows() {
    // The other model gives way: only a window with exactly its bracketed name.
    if (HWND solar = win::FindWindow(nullptr, sys::Utf8ToBig5(kSolarTitle).c_str()))
        win::PostMessage(solar, WM_CLOSE, 0, 0);

    const int screenWidth = win::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = win::GetSystemMetrics(SM_CYSCREEN);

    // The clock panel keeps its designed size; its right edge is the column's width.
    int column = 0, below = 0;
    m_clockPanel = CreatePanel<CClockPanel>(static_cast<CViewHost*>(this));
    if (m_clockPanel) {
        m_clockPanel->SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE);
        RECT r;
        m_clockPanel->GetWindowRect(&r);
        column = r.right;
        below = r.bottom;
    }
    m_spherePanel = CreatePanel<CCelestialPanel>(static_cast<CSphereHost*>(this));
    if (m_spherePanel)
        m_spherePanel->SetWindowPos(HWND_NOTOPMOST, 0, below, column, screenHeight - below, 0);
    SetWindowPos(HWND_NOTOPMOST, column, 0, screenWidth - column, screenHeight, SWP_SHOWWINDOW);

    ShowWaitMessage(sys::Utf8ToBig5(kWaitText).c_str());
    SetViewTitle(framework ? framework->d3dDriverIndex() : 0);
}

void CMainView::ShowWaitMessage(const char* textBig5) {
    ShowCentredWaitText(this, textBig5);
}

// The driver does not show in the title.
void CMainView::SetViewTitle(int) {
    SetWindowText(sys::Utf8ToBig5(kViewTitle).c_str());
}

BOOL CMainView::StartView() {
    // The framework fits its surfaces to the window's final size, then the first frame.
    RECT client;
    GetClientRect(&client);
    SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(client.right, client.bottom));
    Refresh();
    return TRUE;
}
