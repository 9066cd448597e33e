#pragma once
namespace wintest {
// True when a window manager runs on the display named by DISPLAY.
bool WindowManagerRunning();
}  // namespace wintest
namespace wintest {
// Presses the first mouse button at (x, y) of the screen, drags it by (dx, dy) and lets
// go, as a user does (XTest).
bool DragPointer(int x, int y, int dx, int dy);
}  // namespace wintest
namespace wintest {
// True once a window manager has put the top-level window into a frame of its own.
bool Reparented(unsigned long window);
}  // namespace wintest
namespace wintest {
// Where the X server has the window's top-left corner now, in screen pixels.
bool ServerPosition(unsigned long window, int* x, int* y);
}  // namespace wintest
