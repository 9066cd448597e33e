#pragma once
// What the window manager says on the root window (kept apart: Xlib's macros clash with
// GoogleTest's names).
namespace okvtest {
// The window that the window manager reports as active, 0 when none.
unsigned long ActiveWindow();
}  // namespace okvtest
