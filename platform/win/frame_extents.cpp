// Frame extents over X11, on a connection of the layer's own: reading a property there
// leaves Qt's event queue alone.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <chrono>
#include <thread>

#include "platform/win/frame_extents_x11.h"

namespace win {

namespace {
// A window manager that is busy starting answers a little later; past this bound the
// window is placed as if unframed and put right once its frame shows.
constexpr auto kAnswerWait = std::chrono::milliseconds(1500);

Display* Connection() {
    static Display* display = XOpenDisplay(nullptr);
    return display;
}

bool ReadWindowProperty(Display* d, ::Window w, Atom property, Atom type, long count,
                        long* values) {
    Atom actual = None;
    int format = 0;
    unsigned long n = 0, after = 0;
    unsigned char* data = nullptr;
    bool ok = XGetWindowProperty(d, w, property, 0, count, False, type, &actual, &format, &n,
                                 &after, &data) == Success &&
              data && format == 32 && n == static_cast<unsigned long>(count);
    if (ok) {
        const long* read = reinterpret_cast<const long*>(data);
        for (long i = 0; i < count; ++i) values[i] = read[i];
    }
    if (data)
        XFree(data);
    return ok;
}
}  // namespace

bool WindowManagerRunning() {
    Display* d = Connection();
    if (!d)
        return false;
    Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
    long child = 0, self = 0;
    // The check window names itself, so a stale property of a window manager that has
    // gone does not count.
    return ReadWindowProperty(d, DefaultRootWindow(d), check, XA_WINDOW, 1, &child) &&
           ReadWindowProperty(d, static_cast<::Window>(child), check, XA_WINDOW, 1, &self) &&
           self == child;
}

bool ReadFrameExtents(unsigned long xWindow, FrameExtents* extents) {
    *extents = FrameExtents{};
    Display* d = Connection();
    if (!d || xWindow == 0)
        return false;
    long v[4] = {0, 0, 0, 0};
    if (!ReadWindowProperty(d, xWindow, XInternAtom(d, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 4,
                            v))
        return false;
    *extents = FrameExtents{static_cast<int>(v[0]), static_cast<int>(v[1]), static_cast<int>(v[2]),
                            static_cast<int>(v[3])};
    return true;
}

bool RequestFrameExtents(unsigned long xWindow, FrameExtents* extents) {
    *extents = FrameExtents{};
    Display* d = Connection();
    if (!d || xWindow == 0 || !WindowManagerRunning())
        return false;
    if (ReadFrameExtents(xWindow, extents))
        return true;
    XEvent request{};
    request.xclient.type = ClientMessage;
    request.xclient.window = xWindow;
    request.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
    request.xclient.format = 32;
    XSendEvent(d, DefaultRootWindow(d), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &request);
    XFlush(d);
    auto end = std::chrono::steady_clock::now() + kAnswerWait;
    while (std::chrono::steady_clock::now() < end) {
        if (ReadFrameExtents(xWindow, extents))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return ReadFrameExtents(xWindow, extents);
}

bool ServerGeometry(unsigned long xWindow, int* x, int* y, int* width, int* height) {
    Display* d = Connection();
    if (!d || xWindow == 0)
        return false;
    XWindowAttributes a{};
    ::Window child = 0;
    if (!XGetWindowAttributes(d, xWindow, &a) ||
        !XTranslateCoordinates(d, xWindow, DefaultRootWindow(d), 0, 0, x, y, &child))
        return false;
    *width = a.width;
    *height = a.height;
    return true;
}

namespace {
bool Reparented(Display* d, unsigned long xWindow) {
    ::Window root = 0, parent = 0, *children = nullptr;
    unsigned int n = 0;
    bool ok = XQueryTree(d, xWindow, &root, &parent, &children, &n) && parent != root;
    if (children)
        XFree(children);
    return ok;
}
}  // namespace

bool FramedByWindowManager(unsigned long xWindow) {
    Display* d = Connection();
    return d && xWindow != 0 && Reparented(d, xWindow);
}

bool WaitUntilManaged(unsigned long xWindow) {
    Display* d = Connection();
    if (!d || xWindow == 0 || !WindowManagerRunning())
        return false;
    auto reparented = [&] { return Reparented(d, xWindow); };
    auto end = std::chrono::steady_clock::now() + kAnswerWait;
    while (std::chrono::steady_clock::now() < end) {
        if (reparented())
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return reparented();
}

}  // namespace win
