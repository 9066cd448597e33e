#pragma once
namespace wintest {
// True when a window manager runs on the display named by DISPLAY.
bool WindowManagerRunning();
}  // namespace wintest
