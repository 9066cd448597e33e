#include "tests/win/recorder.h"

#include <sstream>

namespace wintest {

std::string ToString(const std::vector<Event>& events) {
    std::ostringstream out;
    for (const Event& e : events)
        out << "{msg 0x" << std::hex << e.message << std::dec << " id " << e.id << " code "
            << static_cast<int>(e.code) << " pos " << e.pos << "} ";
    return out.str();
}

std::vector<Event> Recorder::Of(UINT message) const {
    std::vector<Event> out;
    for (const Event& e : events)
        if (e.message == message)
            out.push_back(e);
    return out;
}

WIN_BEGIN_MESSAGE_MAP(Recorder, win::Dialog)
win::OnHScroll<&Recorder::OnHScroll>(), win::OnScroll<&Recorder::OnVScroll>(WM_VSCROLL),
    win::OnClicked<&Recorder::OnRun>(2000),
    WIN_END_MESSAGE_MAP()

        BOOL Recorder::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT code = HIWORD(wParam);
    bool focus = code == EN_SETFOCUS || code == EN_KILLFOCUS || code == CBN_SETFOCUS ||
                 code == CBN_KILLFOCUS;
    if (recordFocus || !focus) {
        events.push_back({WM_COMMAND, LOWORD(wParam), code, 0});
        trace.push_back("hook");
    }
    return Dialog::OnCommand(wParam, lParam);
}

BOOL Recorder::OnNotify(WPARAM, LPARAM lParam, LRESULT* result) {
    auto* nm = reinterpret_cast<NMUPDOWN*>(lParam);
    events.push_back({WM_NOTIFY, static_cast<int>(nm->hdr.idFrom), nm->hdr.code, nm->iPos});
    *result = refuseDelta;
    return TRUE;
}

void Recorder::OnHScroll(UINT code, UINT pos, HWND bar) {
    events.push_back({WM_HSCROLL, bar ? bar->GetDlgCtrlID() : 0, code, static_cast<int>(pos)});
}
void Recorder::OnVScroll(UINT code, UINT pos, HWND bar) {
    events.push_back({WM_VSCROLL, bar ? bar->GetDlgCtrlID() : 0, code,
                      static_cast<SHORT>(static_cast<WORD>(pos))});
}
void Recorder::OnRun() {
    ++clicks2000;
    trace.push_back("map 2000");
}

}  // namespace wintest
