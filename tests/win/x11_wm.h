#pragma once
// What the X server and the window manager say about windows, read on connections of the
// tests' own (the display of DISPLAY).
#include <set>
#include <string>
#include <vector>

#include "platform/sys/types.h"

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
// The window manager's frame around a top-level window (the window itself when unframed).
unsigned long FrameOf(unsigned long window);
// True when the top-level window a (its frame, under a window manager) stands above the
// top-level window b in the screen's stacking order.
bool StandsAbove(unsigned long a, unsigned long b);
// Where a window stands on the screen, and its size.
RECT ScreenRect(unsigned long window);
// A property of 32-bit items ("CARDINAL", "ATOM", or the property's own type name).
std::vector<long> Property32(unsigned long window, const char* name, const char* type);
// The names of what the window manager offers for the window (_NET_WM_ALLOWED_ACTIONS).
std::set<std::string> AllowedActions(unsigned long window);
// The names of the states the window manager keeps for the window (_NET_WM_STATE).
std::set<std::string> WindowStates(unsigned long window);
// Moves a top-level window to (x, y) from a connection of its own, as another program (a
// pager, the window manager after a drag) does: a request a window manager carries out.
bool MoveAsOthersDo(unsigned long window, int x, int y);
// Gives a top-level window a new size from a connection of its own, as another program
// does: a request a window manager carries out.
bool ResizeAsOthersDo(unsigned long window, int width, int height);
// Asks the window manager to maximise a top-level window, or to give it back its size, as
// a user does on its title bar.
bool MaximiseAsUsersDo(unsigned long window, bool maximised);
// The colour the screen shows at (x, y), read from the root window.
COLORREF ScreenPixel(int x, int y);
}  // namespace wintest
