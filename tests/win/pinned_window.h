#pragma once
#include "platform/win/frame_window.h"

namespace wintest {

// A window that cannot be dragged by its caption, as the panels and the view answer.
class Pinned : public win::FrameWindow {
    WIN_DECLARE_MESSAGE_MAP()
  protected:
    LRESULT OnNcHitTest(POINT p) {
        LRESULT hit = DefWindowProc(WM_NCHITTEST, 0, MAKELPARAM(p.x, p.y));
        return hit == HTCAPTION ? HTNOWHERE : hit;
    }
};
inline WIN_BEGIN_MESSAGE_MAP(Pinned, win::FrameWindow) win::OnNcHitTest<&Pinned::OnNcHitTest>(),
    WIN_END_MESSAGE_MAP()

}  // namespace wintest
