#pragma once
// Top-level windows of every program on the display, for the launcher: which program owns
// which window, and whether it is minimised.
#include <string>
#include <vector>

#include "platform/sys/types.h"

namespace win {

struct TopLevelInfo {
    HWND window = nullptr;  // accepts ShowWindow(SW_RESTORE), SetForegroundWindow, WM_CLOSE
    DWORD processId = 0;    // 0 when the window does not say
    std::string title;      // Big5
    HWND owner = nullptr;   // the window it belongs to, null for a main window
    bool minimized = false;
};

// Topmost first. Windows of this process are listed as well.
std::vector<TopLevelInfo> EnumerateTopLevelWindows();

}  // namespace win
