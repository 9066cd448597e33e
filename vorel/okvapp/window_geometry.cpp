#include "vorel/okvapp/window_geometry.h"

#include "platform/gdi/gdi.h"
#include "platform/win/window.h"

namespace {
ClientRectOnScreenFunction g_clientRect = nullptr;
WindowDepthFunction g_depth = nullptr;
}  // namespace

void SetWindowGeometry(ClientRectOnScreenFunction clientRect, WindowDepthFunction depth) {
    g_clientRect = clientRect;
    g_depth = depth;
}

bool ClientRectOnScreen(HWND window, RECT* rect) {
    *rect = RECT{};
    if (g_clientRect != nullptr)
        return g_clientRect(window, rect);
    // A stale handle is never touched.
    if (!win::IsWindow(window))
        return false;
    RECT client, outer;
    window->GetClientRect(&client);
    window->GetWindowRect(&outer);
    // The surfaces need only the size; the layer gives no client origin of its own, so
    // the window's origin stands for it.
    *rect = RECT{outer.left, outer.top, outer.left + client.right, outer.top + client.bottom};
    return true;
}

int WindowBitsPerPixel(HWND window) {
    if (g_depth != nullptr)
        return g_depth(window);
    if (!win::IsWindow(window))
        return 0;
    HDC dc = window->GetDC();
    const int bits = GetDeviceCaps(dc, BITSPIXEL);
    window->ReleaseDC(dc);
    return bits;
}
