#pragma once
// For platform modules only: window-manager hints over X11.
namespace win {

// Asks the window manager not to offer moving or resizing the top-level X11 window (Motif
// hints: everything the window had, less those), so a drag on its title bar does nothing
// and a window without a sizing border gets no handles and no maximise. Window managers
// that ignore the hint still get a refused move put back after the drag.
void RefuseByWindowManager(unsigned long xWindow, bool move, bool resize);

// Asks the window manager to keep the top-level X11 window above the others, or no longer
// (_NET_WM_STATE_ABOVE), touching no other hint: of a managed window by a request to the
// window manager, of one not mapped yet in the state it is mapped with.
void KeepAboveByWindowManager(unsigned long xWindow, bool above, bool managed);

}  // namespace win
