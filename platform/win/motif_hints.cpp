// Motif window-manager hints, read and rewritten with the window's other hints kept.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <vector>

#include "platform/win/motif_hints_x11.h"

namespace win {

namespace {
constexpr unsigned long kHintsFunctions = 1;
constexpr unsigned long kFuncAll = 1;  // "all functions except the ones listed"
constexpr unsigned long kFuncResize = 2;
constexpr unsigned long kFuncMove = 4;

// The 32-bit items of a property of the window (at most 64), none when it has none.
std::vector<long> Read32(Display* display, unsigned long xWindow, Atom property, Atom type) {
    std::vector<long> items;
    Atom actual = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(display, xWindow, property, 0, 64, False, type, &actual, &format, &count,
                           &after, &data) == Success &&
        data && format == 32) {
        const long* read = reinterpret_cast<const long*>(data);
        items.assign(read, read + count);
    }
    if (data)
        XFree(data);
    return items;
}
// A connection of the hints' own, made once: each top-level window of a program writes its
// hints as it is shown (three windows at a start, twice each), and a connection made for
// each write cost a round trip to the server and its set-up every time.
Display* Connection() {
    static Display* display = XOpenDisplay(nullptr);
    return display;
}
}  // namespace

void RefuseByWindowManager(unsigned long xWindow, bool move, bool resize) {
    if (xWindow == 0)
        return;
    Display* display = Connection();
    if (!display)
        return;
    Atom hintsAtom = XInternAtom(display, "_MOTIF_WM_HINTS", False);
    long hints[5] = {0, 0, 0, 0, 0};  // flags, functions, decorations, input mode, status
    std::vector<long> read = Read32(display, xWindow, hintsAtom, hintsAtom);
    for (size_t i = 0; i < read.size() && i < 5; ++i) hints[i] = read[i];
    unsigned long functions = static_cast<unsigned long>(hints[1]);
    if (!(hints[0] & kHintsFunctions))
        functions = kFuncAll;
    unsigned long refused = (move ? kFuncMove : 0) | (resize ? kFuncResize : 0);
    functions = (functions & kFuncAll) ? (functions | refused) : (functions & ~refused);
    hints[0] |= kHintsFunctions;
    hints[1] = static_cast<long>(functions);
    XChangeProperty(display, xWindow, hintsAtom, hintsAtom, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(hints), 5);
    // In the server before the toolkit maps or changes the window on its own connection.
    XSync(display, False);
}

void KeepAboveByWindowManager(unsigned long xWindow, bool above, bool managed) {
    if (xWindow == 0)
        return;
    Display* display = Connection();
    if (!display)
        return;
    Atom state = XInternAtom(display, "_NET_WM_STATE", False);
    Atom aboveAtom = XInternAtom(display, "_NET_WM_STATE_ABOVE", False);
    if (managed) {
        XEvent request{};
        request.xclient.type = ClientMessage;
        request.xclient.window = xWindow;
        request.xclient.message_type = state;
        request.xclient.format = 32;
        request.xclient.data.l[0] = above ? 1 : 0;  // add, remove
        request.xclient.data.l[1] = static_cast<long>(aboveAtom);
        request.xclient.data.l[3] = 1;  // asked for by the application
        XSendEvent(display, DefaultRootWindow(display), False,
                   SubstructureRedirectMask | SubstructureNotifyMask, &request);
    } else {
        // The states the window is mapped with; the toolkit adds its own to them then.
        std::vector<long> states;
        for (long s : Read32(display, xWindow, state, XA_ATOM))
            if (static_cast<Atom>(s) != aboveAtom)
                states.push_back(s);
        if (above)
            states.push_back(static_cast<long>(aboveAtom));
        XChangeProperty(display, xWindow, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(states.data()),
                        static_cast<int>(states.size()));
    }
    // In the server before the toolkit maps or changes the window on its own connection.
    XSync(display, False);
}

}  // namespace win
