#include "tests/okvrun/x_root.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace okvtest {
namespace {

unsigned long RootItem(const char* name, Atom type, unsigned long* count) {
    Display* d = XOpenDisplay(nullptr);
    *count = 0;
    if (!d)
        return 0;
    Atom actual;
    int format;
    unsigned long after;
    unsigned char* data = nullptr;
    unsigned long item = 0;
    if (XGetWindowProperty(d, DefaultRootWindow(d), XInternAtom(d, name, False), 0, 1, False, type,
                           &actual, &format, count, &after, &data) == Success &&
        data && *count >= 1) {
        item = *reinterpret_cast<unsigned long*>(data);
    }
    if (data)
        XFree(data);
    XCloseDisplay(d);
    return item;
}

}  // namespace

unsigned long ActiveWindow() {
    unsigned long count;
    return RootItem("_NET_ACTIVE_WINDOW", XA_WINDOW, &count);
}

}  // namespace okvtest
