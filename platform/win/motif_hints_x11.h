#pragma once
// For platform modules only: window-manager hints over X11.
namespace win {

// Asks the window manager not to offer moving the top-level X11 window (Motif hints:
// everything the window had, less "move"), so a drag on its title bar does nothing.
// Window managers that ignore the hint still get the window put back after the drag.
void RefuseMoveByWindowManager(unsigned long xWindow);

}  // namespace win
