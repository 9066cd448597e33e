#pragma once
// For platform modules only: handles of other programs' top-level windows.
#include <string>

#include "platform/win/window.h"

namespace win {

bool IsForeignHandle(const Window* window);
// The handle of another program's window titled exactly title (UTF-8), or null.
HWND FindForeign(const std::string& utf8Title);
BOOL PostToForeign(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Activates the window, restoring it first when it is minimised.
BOOL ForegroundForeign(HWND window);
BOOL ShowForeign(HWND window, int command);

}  // namespace win
