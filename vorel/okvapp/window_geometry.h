#pragma once
// What the rendering framework needs of its window: the client area in screen
// coordinates and the depth of the window's DC. The shell installs the functions that
// ask the window layer; without them the framework sees an empty client area at the
// simulated display's depth.
#include "platform/sys/types.h"

using ClientRectOnScreenFunction = bool (*)(HWND window, RECT* rect);
using WindowDepthFunction = int (*)(HWND window);

void SetWindowGeometry(ClientRectOnScreenFunction clientRect, WindowDepthFunction depth);

// False (and an empty rectangle) when no function is installed or it fails.
bool ClientRectOnScreen(HWND window, RECT* rect);
int WindowBitsPerPixel(HWND window);
