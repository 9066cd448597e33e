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

#include <X11/extensions/XTest.h>
#include <unistd.h>

namespace wintest {

bool DragPointer(int x, int y, int dx, int dy) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    int screen = DefaultScreen(d);
    XTestFakeMotionEvent(d, screen, x, y, CurrentTime);
    XSync(d, False);
    usleep(50000);
    XTestFakeButtonEvent(d, 1, True, CurrentTime);
    XSync(d, False);
    usleep(50000);
    for (int step = 1; step <= 10; ++step) {
        XTestFakeMotionEvent(d, screen, x + dx * step / 10, y + dy * step / 10, CurrentTime);
        XSync(d, False);
        usleep(20000);
    }
    XTestFakeButtonEvent(d, 1, False, CurrentTime);
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}

}  // namespace wintest

namespace wintest {

bool ServerPosition(unsigned long window, int* x, int* y) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    Window child;
    bool ok = XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, x, y, &child);
    XCloseDisplay(d);
    return ok;
}

}  // namespace wintest

namespace wintest {

bool Reparented(unsigned long window) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    bool ok = XQueryTree(d, window, &root, &parent, &children, &n) && parent != root;
    if (children)
        XFree(children);
    XCloseDisplay(d);
    return ok;
}

}  // namespace wintest

namespace wintest {

bool TapKey(const char* keysymName) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    KeyCode code = XKeysymToKeycode(d, XStringToKeysym(keysymName));
    bool ok = code != 0;
    if (ok) {
        XTestFakeKeyEvent(d, code, True, CurrentTime);
        XSync(d, False);
        usleep(30000);
        XTestFakeKeyEvent(d, code, False, CurrentTime);
        XSync(d, False);
    }
    XCloseDisplay(d);
    return ok;
}

bool WindowSize(unsigned long window, int* width, int* height, bool* viewable) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    XWindowAttributes a;
    bool ok = XGetWindowAttributes(d, window, &a) != 0;
    if (ok) {
        *width = a.width;
        *height = a.height;
        if (viewable)
            *viewable = a.map_state == IsViewable;
    }
    XCloseDisplay(d);
    return ok;
}

}  // namespace wintest

namespace wintest {

unsigned long FocusedWindow() {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 0;
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    XCloseDisplay(d);
    return focus;
}

}  // namespace wintest
