#pragma once
// A recording dialog opened from a real template, its controls addressed by id.
#include "tests/win/recorder.h"
#include "tests/win/test_support.h"

namespace wintest {

class DialogTest : public WinTest {
  protected:
    void Open(int id) {
        ASSERT_TRUE(dialog.Create(id));
        win::PumpMessages();
        dialog.events.clear();
        dialog.trace.clear();
    }
    HWND Item(int id) { return dialog.GetDlgItem(id); }
    Recorder dialog;
};

}  // namespace wintest
