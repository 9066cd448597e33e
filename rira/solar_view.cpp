#include "rira/solar_view.h"

#include "platform/gdi/gdi.h"
#include "platform/sys/big5.h"
#include "platform/win/app.h"
#include "platform/win/system.h"
#include "rira/solar_panel.h"

WIN_BEGIN_MESSAGE_MAP(CSolarView, win::FrameWindow)
win::OnMessage<&CSolarView::OnCreate>(WM_CREATE), win::OnPaint<&CSolarView::OnPaint>(),
    win::OnActivate<&CSolarView::OnActivate>(), win::OnEraseBkgnd<&CSolarView::OnEraseBkgnd>(),
    win::OnSize<&CSolarView::OnSize>(), win::OnMove<&CSolarView::OnMove>(),
    win::OnKeyDown<&CSolarView::OnKeyDown>(),
    win::OnMouse<&CSolarView::OnLButtonDown>(WM_LBUTTONDOWN),
    win::OnMouse<&CSolarView::OnMouseMove>(WM_MOUSEMOVE),
    win::OnMouse<&CSolarView::OnLButtonUp>(WM_LBUTTONUP),
    win::OnMouse<&CSolarView::OnRButtonUp>(WM_RBUTTONUP), win::OnDestroy<&CSolarView::OnDestroy>(),
    WIN_END_MESSAGE_MAP()

        CSolarView::CSolarView() = default;

CSolarView::~CSolarView() = default;

BOOL CSolarView::Create() {
    win::WindowClass windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.icon = win::LoadIcon("SOLVANE");
    windowClass.cursor = IDC_ARROW;
    windowClass.background = win::GetSysColorBrush(COLOR_WINDOW);
    return win::FrameWindow::Create(sys::Utf8ToBig5(kTitle).c_str(),
                                    WS_OVERLAPPEDWINDOW | WS_MINIMIZE, windowClass);
}

LRESULT CSolarView::OnCreate(WPARAM, LPARAM) {
    LayoutWindows();
    return 0;
}

void CSolarView::OnPaint() {
    if (!painted_) {
        // The device needs the window on the screen at its final size: the first paint.
        painted_ = true;
        if (!OnCreateDevice()) {
            win::PostQuitMessage(0);
            return;
        }
    }
    HDC dc = BeginPaint();
    if (device && dc && FAILED(device->HandlePaint(dc)))
        win::MessageBox(this, "windev->HandlePaint() failure", nullptr, MB_OK);
    EndPaint(dc);
}

void CSolarView::OnActivate(UINT state, HWND, BOOL) {
    if (device && FAILED(device->HandleActivate(static_cast<WORD>(state))))
        win::MessageBox(this, "windev->HandleActivate() failure", nullptr, MB_OK);
    Default();
}

BOOL CSolarView::OnEraseBkgnd(HDC dc) {
    RECT client;
    GetClientRect(&client);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    return TRUE;
}

void CSolarView::OnSize(UINT, int cx, int cy) {
    Resize(cx, cy);
    width = cx;
    height = cy;
    Render();
}

void CSolarView::OnMove(int, int) {
    Render();
}

void CSolarView::OnDestroy() {
    Shutdown();
}

void CSolarView::Shutdown() {
    sceneReady = 0;
    if (lightFrame && ambientLight)
        lightFrame->DeleteLight(ambientLight.get());
    ambientLight.reset();
    for (auto* panel : {static_cast<win::Window*>(m_solarPanel.get()),
                        static_cast<win::Window*>(m_clockPanel.get())})
        if (panel && panel->IsWindow())
            panel->DestroyWindow();
    m_solarPanel.reset();
    m_clockPanel.reset();
    scene.Release();
    renderTarget.reset();
    d3dDevice.reset();
    viewport.reset();
    pointLight.reset();
    lightFrame.reset();
    cameraFrame.reset();
    contentFrame.reset();
    rootFrame.reset();
    device.reset();
    d3drm.reset();
    clipper.reset();
    win::PostQuitMessage(0);
}
