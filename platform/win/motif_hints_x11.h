#pragma once
// For platform modules only: window-manager hints over X11.
namespace win {

// Asks the window manager not to offer moving or resizing the top-level X11 window (Motif
// hints: everything the window had, less those), so a drag on its title bar does nothing
// and a window without a sizing border gets no handles and no maximise. Window managers
// that ignore the hint still get a refused move put back after the drag.
void RefuseByWindowManager(unsigned long xWindow, bool move, bool resize);

}  // namespace win
