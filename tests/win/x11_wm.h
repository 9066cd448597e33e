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
namespace wintest {
// Presses and releases the key of an X keysym name ("Return", "Escape"), as a user does.
bool TapKey(const char* keysymName);
// The window's own size, frame not included, and whether it is mapped and shows.
bool WindowSize(unsigned long window, int* width, int* height, bool* viewable = nullptr);
}  // namespace wintest
namespace wintest {
// The window that has the keyboard focus of the display, 0 when none.
unsigned long FocusedWindow();
}  // namespace wintest
