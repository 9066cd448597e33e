#pragma once
// Top-level windows of other processes on the X11 display: the two models close each
// other's window by its title, and the launcher brings a running program to the front.
// Window ids are plain X11 ids; 0 means "no window". Every call opens the display named
// by DISPLAY on first use and fails quietly (0, false, empty) when there is none.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace win::foreign {

using WindowId = std::uint64_t;

struct TopLevelWindow {
    WindowId id = 0;
    int pid = 0;                // from _NET_WM_PID; 0 when the window does not say
    std::string title;          // UTF-8: _NET_WM_NAME, else WM_NAME
    WindowId transientFor = 0;  // owner window (WM_TRANSIENT_FOR), 0 when none
    bool minimised = false;     // WM_STATE Iconic or _NET_WM_STATE_HIDDEN
};

// True when a display connection could be made.
bool DisplayAvailable();

// Top-level client windows, topmost first (the window manager's stacking list when it keeps
// one, else the root's children); withdrawn (never shown) windows are left out, minimised
// ones are kept.
std::vector<TopLevelWindow> EnumerateTopLevelWindows();

// The first top-level window whose title is exactly title (UTF-8), or 0.
WindowId FindTopLevelWindow(std::string_view title);

// Asks the window to close as if its close button were pressed (WM_DELETE_WINDOW client
// message). Does not wait. False when the window does not exist or does not take the
// protocol.
bool PostCloseMessage(WindowId window);

// Makes the window the active one (_NET_ACTIVE_WINDOW request, or raise and focus without
// a window manager). False when the window does not exist.
bool BringToFront(WindowId window);

// Shows a minimised window again (de-iconify and activate). False when it does not exist.
bool RestoreWindow(WindowId window);

// The display's bell, standing in for the default message beep.
void Beep();

}  // namespace win::foreign
