#pragma once
// A dialog that writes down every notification it gets, in order, for the tests.
#include <string>
#include <vector>

#include "platform/win/dialog.h"

namespace wintest {

struct Event {
    UINT message;
    int id;     // control id (WM_COMMAND, WM_NOTIFY, scroll bars)
    UINT code;  // notification or SB_ / TB_ code
    int pos;    // scroll position, up-down position
    bool operator==(const Event&) const = default;
};
std::string ToString(const std::vector<Event>& events);

class Recorder : public win::Dialog {
    WIN_DECLARE_MESSAGE_MAP()
  public:
    std::vector<Event> events;
    std::vector<std::string> trace;  // hook / map order
    LRESULT refuseDelta = 0;         // answer to UDN_DELTAPOS
    int clicks2000 = 0;
    // Whether the controls' focus notifications are written down. Which window is active,
    // and so where the focus is, is the window manager's to decide, in its own time and
    // with other programs' windows about: only the focus tests, which run alone, look.
    bool recordFocus = false;

    // Only the given kind of event, in order.
    std::vector<Event> Of(UINT message) const;

  protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnHScroll(UINT code, UINT pos, HWND bar);
    void OnVScroll(UINT code, UINT pos, HWND bar);
    void OnRun();
};

}  // namespace wintest
