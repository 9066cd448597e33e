#include "vorel/shell/rm_frame_wnd.h"

WIN_BEGIN_MESSAGE_MAP(CRMFrameWnd, win::FrameWindow)
win::OnSize<&CRMFrameWnd::OnSize>(), win::OnMove<&CRMFrameWnd::OnMove>(),
    win::OnActivate<&CRMFrameWnd::OnActivate>(), win::OnDestroy<&CRMFrameWnd::OnDestroy>(),
    WIN_END_MESSAGE_MAP()

        BOOL CRMFrameWnd::Create(const char* titleBig5) {
    win::WindowClass windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.icon = win::LoadIcon("SFERION");
    windowClass.cursor = IDC_ARROW;
    windowClass.background = win::GetSysColorBrush(COLOR_WINDOW);
    return win::FrameWindow::Create(titleBig5, WS_OVERLAPPEDWINDOW, windowClass);
}

void CRMFrameWnd::OnSize(UINT type, int width, int height) {
    Default();
    CModelScene::OnSize(type, width, height);
}

void CRMFrameWnd::OnMove(int x, int y) {
    Default();
    CModelScene::OnMove(x, y);
}

void CRMFrameWnd::OnActivate(UINT state, HWND, BOOL) {
    Default();
    CModelScene::OnActivate(state);
}

void CRMFrameWnd::OnDestroy() {
    Default();
    Shutdown();
}
