// The on-demand frame and its copy into the window.
#include "platform/dx/surface.h"
#include "platform/gdi/gdi.h"
#include "vorel/shell/main_view.h"

void CMainView::Refresh() {
    if (!m_sceneBuilt)
        return;
    Render();
    PresentToWindow();
}

void CMainView::RefreshIfReady() {
    if (ready)
        Refresh();
}

void CMainView::SetTrails(bool on) {
    if (CRenderFramework* f = Framework())
        f->clearEachFrame = on ? 0 : 1;
}

void CMainView::RecordClientSize() {
    RECT client;
    GetClientRect(&client);
    clientWidth = client.right;
    clientHeight = client.bottom;
}

void CMainView::PresentToWindow() {
    if (backSurface == nullptr || !IsWindow())
        return;
    // The window may have grown since the scene was built: copy over what it is now.
    RecordClientSize();
    HDC surfaceDC = nullptr;
    if (FAILED(backSurface->GetDC(&surfaceDC)))
        return;
    HDC windowDC = GetDC();
    BitBlt(windowDC, 0, 0, clientWidth, clientHeight, surfaceDC, 0, 0, SRCCOPY);
    ReleaseDC(windowDC);
    backSurface->ReleaseDC(surfaceDC);
}
