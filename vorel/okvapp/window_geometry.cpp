#include "vorel/okvapp/window_geometry.h"

#include "platform/dx/display.h"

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
    return g_clientRect != nullptr && g_clientRect(window, rect);
}

int WindowBitsPerPixel(HWND window) {
    if (g_depth != nullptr)
        return g_depth(window);
    return dx::CurrentDisplay().bitsPerPixel;
}
