#pragma once
// Process-wide services of the window layer: screen metrics, key state, message boxes,
// beeps and finding top-level windows by title (ours or another program's).
#include <functional>
#include <string>

#include "platform/sys/types.h"
#include "platform/win/constants.h"

namespace win {

int GetSystemMetrics(int index);
// High bit set (negative) while the key is down at the time of the message being handled.
SHORT GetKeyState(int virtualKey);

// A modal box with an OK button; text and caption are Big5 (caption null: "錯誤").
// Returns IDOK.
int MessageBox(HWND owner, const char* text, const char* caption, UINT type);
void MessageBeep(UINT type);

// Tests (and tools) may watch message boxes and beeps instead of showing or sounding them.
// The box hook receives UTF-8 text and caption and returns the button id.
void SetMessageBoxHook(
    std::function<int(const std::string& text, const std::string& caption, UINT type)> hook);
void SetBeepHook(std::function<void(UINT type)> hook);

// The top-level window whose title is exactly title (Big5): one of ours, or another
// program's (a handle that PostMessage(WM_CLOSE) and SetForegroundWindow accept).
// className is not used. Null when there is none.
HWND FindWindow(const char* className, const char* title);

}  // namespace win
