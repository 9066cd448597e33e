// The least a program of ours does before its first picture: a window as large as the
// screen (the model's view takes all of it but the panel column), the GL context behind a
// 3D surface of its size with a 16-bit z-buffer as the models attach, one frame with colour
// and depth cleared copied into the window.
#include "bench/vorel_start/probe_report.h"
#include "platform/dx/d3d.h"
#include "platform/gdi/application.h"
#include "platform/gdi/gdi.h"
#include "platform/win/app.h"
#include "platform/win/frame_window.h"
#include "platform/win/system.h"

int main() {
    if (!gdi::EnsureApplication())
        return 1;
    auto* window = new win::FrameWindow;
    if (!window->Create("bare", WS_OVERLAPPEDWINDOW))
        return 1;
    window->ShowWindow(SW_SHOWNORMAL);
    window->SetWindowPos(HWND_NOTOPMOST, 0, 0, win::GetSystemMetrics(SM_CXSCREEN),
                         win::GetSystemMetrics(SM_CYSCREEN), SWP_SHOWWINDOW);
    RECT client;
    window->GetClientRect(&client);

    dx::DirectDraw* dd = nullptr;
    d3d::Direct3D* d3d = nullptr;
    dx::Surface* back = nullptr;
    d3d::Device* device = nullptr;
    dx::DirectDrawCreate(nullptr, &dd, nullptr);
    dd->SetCooperativeLevel(nullptr, DDSCL_NORMAL);
    dd->QueryDirect3D(&d3d);
    DDSURFACEDESC d;
    d.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT;
    d.dwWidth = client.right, d.dwHeight = client.bottom;
    d.ddsCaps.dwCaps = DDSCAPS_OFFSCREENPLAIN | DDSCAPS_3DDEVICE | DDSCAPS_SYSTEMMEMORY;
    dd->CreateSurface(&d, &back, nullptr);
    DDSURFACEDESC z;
    z.dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_ZBUFFERBITDEPTH;
    z.dwWidth = client.right, z.dwHeight = client.bottom;
    z.dwZBufferBitDepth = 16;
    z.ddsCaps.dwCaps = DDSCAPS_ZBUFFER | DDSCAPS_SYSTEMMEMORY;
    dx::Surface* depth = nullptr;
    dd->CreateSurface(&z, &depth, nullptr);
    back->AddAttachedSurface(depth);
    d3d->CreateDevice(dx::IID_RGBDevice, back, &device);
    d3d::Viewport* viewport = nullptr;
    d3d->CreateViewport(&viewport, nullptr);
    device->AddViewport(viewport);
    const D3DRECT all{0, 0, client.right, client.bottom};
    viewport->Clear(1, &all, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER);
    HDC surfaceDC = nullptr;
    back->GetDC(&surfaceDC);
    HDC windowDC = window->GetDC();
    BitBlt(windowDC, 0, 0, client.right, client.bottom, surfaceDC, 0, 0, SRCCOPY);
    window->ReleaseDC(windowDC);
    back->ReleaseDC(surfaceDC);
    win::PumpMessages();
    ReportFirstFrame();

    device->DeleteViewport(viewport);
    viewport->Release();
    device->Release();
    depth->Release();
    back->Release();
    d3d->Release();
    dd->Release();
    window->DestroyWindow();
    return 0;
}
