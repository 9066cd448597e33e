// Motif window-manager hints, read and rewritten with the window's other hints kept.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include "platform/win/motif_hints_x11.h"

namespace win {

namespace {
constexpr unsigned long kHintsFunctions = 1;
constexpr unsigned long kFuncAll = 1;  // "all functions except the ones listed"
constexpr unsigned long kFuncResize = 2;
constexpr unsigned long kFuncMove = 4;
}  // namespace

void RefuseByWindowManager(unsigned long xWindow, bool move, bool resize) {
    if (xWindow == 0)
        return;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return;
    Atom hintsAtom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    long hints[5] = {0, 0, 0, 0, 0};  // flags, functions, decorations, input mode, status
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, xWindow, hintsAtom, 0, 5, False, hintsAtom, &type, &format,
                           &count, &after, &data) == Success &&
        data && format == 32) {
        const long* read = reinterpret_cast<const long*>(data);
        for (unsigned long i = 0; i < count && i < 5; ++i) hints[i] = read[i];
    }
    if (data)
        XFree(data);
    unsigned long functions = static_cast<unsigned long>(hints[1]);
    if (!(hints[0] & kHintsFunctions))
        functions = kFuncAll;
    unsigned long refused = (move ? kFuncMove : 0) | (resize ? kFuncResize : 0);
    functions = (functions & kFuncAll) ? (functions | refused) : (functions & ~refused);
    hints[0] |= kHintsFunctions;
    hints[1] = static_cast<long>(functions);
    XChangeProperty(display, xWindow, hintsAtom, hintsAtom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
    XFlush(display);
    XCloseDisplay(display);
}

}  // namespace win
