// The view after a failed build: one line saying which file stopped it, kept in the window
// until it closes.
#include "platform/gdi/gdi.h"
#include "platform/win/system.h"
#include "vorel/shell/main_view.h"

void CMainView::ShowFailureLine(HDC dc) {
    if (failureLine_.empty() || dc == nullptr)
        return;
    RECT client;
    GetClientRect(&client);
    // Over the wait message, which would otherwise stand there as if the build went on.
    FillRect(dc, &client, win::GetSysColorBrush(COLOR_WINDOW));
    SetTextColor(dc, RGB(200, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, failureLine_.c_str(), -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

void CMainView::OnPaint() {
    if (failureLine_.empty()) {
        Default();
        return;
    }
    HDC dc = BeginPaint();
    ShowFailureLine(dc);
    EndPaint(dc);
}
