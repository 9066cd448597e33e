#include "tests/win/x11_wm.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace wintest {}  // namespace wintest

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

unsigned long FrameOf(unsigned long window) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 0;
    Window w = window;
    for (;;) {
        Window root = 0, parent = 0, *children = nullptr;
        unsigned int n = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &n)) {
            w = 0;
            break;
        }
        if (children)
            XFree(children);
        if (parent == root)
            break;
        w = parent;
    }
    XCloseDisplay(d);
    return w;
}

bool StandsAbove(unsigned long a, unsigned long b) {
    unsigned long frameA = FrameOf(a), frameB = FrameOf(b);
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    int placeA = -1, placeB = -1;  // the root's children run from bottom to top
    if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &n)) {
        for (unsigned int i = 0; i < n; ++i) {
            if (children[i] == frameA)
                placeA = static_cast<int>(i);
            if (children[i] == frameB)
                placeB = static_cast<int>(i);
        }
        if (children)
            XFree(children);
    }
    XCloseDisplay(d);
    return placeA >= 0 && placeB >= 0 && placeA > placeB;
}

RECT ScreenRect(unsigned long window) {
    RECT r{};
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return r;
    XWindowAttributes a{};
    int x = 0, y = 0;
    Window child;
    if (XGetWindowAttributes(d, window, &a) &&
        XTranslateCoordinates(d, window, DefaultRootWindow(d), 0, 0, &x, &y, &child))
        r = RECT{x, y, x + a.width, y + a.height};
    XCloseDisplay(d);
    return r;
}

std::vector<long> Property32(unsigned long window, const char* name, const char* type) {
    std::vector<long> values;
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return values;
    Atom actual;
    int format;
    unsigned long n = 0, after;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, window, XInternAtom(d, name, False), 0, 64, False,
                           XInternAtom(d, type, False), &actual, &format, &n, &after,
                           &data) == Success &&
        data && format == 32) {
        for (unsigned long i = 0; i < n; ++i) values.push_back(reinterpret_cast<long*>(data)[i]);
    }
    if (data)
        XFree(data);
    XCloseDisplay(d);
    return values;
}

namespace {
std::set<std::string> AtomNames(unsigned long window, const char* property) {
    std::set<std::string> names;
    std::vector<long> atoms = Property32(window, property, "ATOM");
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return names;
    for (long atom : atoms) {
        if (char* name = XGetAtomName(d, static_cast<Atom>(atom))) {
            names.insert(name);
            XFree(name);
        }
    }
    XCloseDisplay(d);
    return names;
}
}  // namespace

std::set<std::string> AllowedActions(unsigned long window) {
    return AtomNames(window, "_NET_WM_ALLOWED_ACTIONS");
}

std::set<std::string> WindowStates(unsigned long window) {
    return AtomNames(window, "_NET_WM_STATE");
}

bool MoveAsOthersDo(unsigned long window, int x, int y) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    XMoveWindow(d, window, x, y);
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}

bool ResizeAsOthersDo(unsigned long window, int width, int height) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    XResizeWindow(d, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}

bool MaximiseAsUsersDo(unsigned long window, bool maximised) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    XEvent e{};
    e.xclient.type = ClientMessage;
    e.xclient.window = window;
    e.xclient.message_type = XInternAtom(d, "_NET_WM_STATE", False);
    e.xclient.format = 32;
    e.xclient.data.l[0] = maximised ? 1 : 0;  // add or remove
    e.xclient.data.l[1] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    e.xclient.data.l[2] = static_cast<long>(XInternAtom(d, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    e.xclient.data.l[3] = 2;  // from a pager or a user's hand, not the program
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &e);
    XSync(d, False);
    XCloseDisplay(d);
    return true;
}

COLORREF ScreenPixel(int x, int y) {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 0xFFFFFFFF;
    COLORREF c = 0xFFFFFFFF;
    if (XImage* image = XGetImage(d, DefaultRootWindow(d), x, y, 1, 1, AllPlanes, ZPixmap)) {
        unsigned long p = XGetPixel(image, 0, 0);
        c = RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
        XDestroyImage(image);
    }
    XCloseDisplay(d);
    return c;
}

}  // namespace wintest
