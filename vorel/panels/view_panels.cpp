#include "vorel/panels/view_panels.h"

#include "platform/gdi/gdi.h"

void ShowCentredWaitText(win::Window* view, const char* textBig5) {
    if (view == nullptr || !view->IsWindow() || textBig5 == nullptr)
        return;
    HDC dc = view->GetDC();
    RECT client;
    view->GetClientRect(&client);
    SetTextColor(dc, RGB(250, 150, 100));
    SetBkMode(dc, TRANSPARENT);
    DrawText(dc, textBig5, -1, &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    view->ReleaseDC(dc);
}
