#pragma once
// What the rendering framework needs of its window: the client area in screen
// coordinates and the depth of the window's DC, asked of the window layer. Tests that
// drive the framework without windows install their own answers.
#include "platform/sys/types.h"

using ClientRectOnScreenFunction = bool (*)(HWND window, RECT* rect);
using WindowDepthFunction = int (*)(HWND window);

void SetWindowGeometry(ClientRectOnScreenFunction clientRect, WindowDepthFunction depth);

// False (and an empty rectangle) for a handle that is not a live window.
bool ClientRectOnScreen(HWND window, RECT* rect);
int WindowBitsPerPixel(HWND window);
