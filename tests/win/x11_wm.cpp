#include "tests/win/x11_wm.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace wintest {

bool WindowManagerRunning() {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type;
    int format;
    unsigned long n = 0, after;
    unsigned char* data = nullptr;
    bool ok = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, XA_WINDOW, &type,
                                 &format, &n, &after, &data) == Success &&
              n == 1;
    if (data)
        XFree(data);
    XCloseDisplay(d);
    return ok;
}

}  // namespace wintest
