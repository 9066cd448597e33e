// The screen layout of the view and its two panels, and the texts of the view window.
#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/sys/big5.h"
#include "platform/win/controls.h"
#include "platform/win/system.h"
#include "resources/dialogs/control_ids.h"
#include "rira/solar_panel.h"
#include "rira/solar_view.h"
#include "vorel/panels/view_panels.h"

void CSolarView::LayoutWindows() {
    // The other model gives way: only a window with exactly its bracketed name.
    if (HWND sphere = win::FindWindow(nullptr, sys::Utf8ToBig5(kSphereModelTitle).c_str()))
        win::PostMessage(sphere, WM_CLOSE, 0, 0);

    const int screenWidth = win::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = win::GetSystemMetrics(SM_CYSCREEN);

    // The clock panel keeps its designed size. The column is as wide as the wider of the
    // two panels: the solar panel's font makes its template wider than the clock panel on
    // some displays, and a narrower window would cut off its right-hand buttons.
    int column = 0, below = 0;
    m_clockPanel = CreatePanel<CClockPanel>(static_cast<CViewHost*>(this));
    if (m_clockPanel) {
        m_clockPanel->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE);
        RECT r;
        m_clockPanel->GetWindowRect(&r);
        column = r.right;
        below = r.bottom;
    }
    m_solarPanel = CreatePanel<CSolarPanel>(this);
    if (m_solarPanel) {
        RECT own;
        m_solarPanel->GetWindowRect(&own);
        column = std::max<int>(column, own.right - own.left);
        m_solarPanel->SetWindowPos(HWND_TOPMOST, 0, below, column, screenHeight - below, 0);
    }
    SetWindowPos(HWND_TOPMOST, column, 0, screenWidth - column, screenHeight, SWP_SHOWWINDOW);

    ShowWaitMessage(sys::Utf8ToBig5(kWaitText).c_str());

    if (m_solarPanel) {
        m_solarPanel->SelectBody(0);
        for (int id :
             {resources::solar::IDC_AXIS, resources::solar::IDC_BODY, resources::solar::IDC_ORBIT})
            m_solarPanel->CheckDlgButton(id, BST_CHECKED);
        win::ScrollBar bar(m_solarPanel->GetDlgItem(resources::solar::IDC_BRIGHTNESS));
        bar.SetScrollRange(0, CSolarPanel::kBrightest);
        bar.SetScrollPos(CSolarPanel::kStartBrightness);
    }
}

void CSolarView::ShowWaitMessage(const char* textBig5) {
    ShowCentredWaitText(this, textBig5);
}
