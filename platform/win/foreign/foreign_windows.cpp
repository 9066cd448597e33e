// Xlib client of the display, kept apart from the toolkit's own connection so that the
// launcher (which has no toolkit) and the models share one implementation.
#include "platform/win/foreign/foreign_windows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <mutex>

namespace win::foreign {
namespace {

std::mutex gMutex;
Display* gDisplay = nullptr;
bool gTried = false;

// Windows of other processes may vanish between two requests; such errors are expected
// and must not end the program. The previous handler comes back after each call, so a
// toolkit that set its own keeps it.
int IgnoreErrors(Display*, XErrorEvent*) {
    return 0;
}

class Session {
  public:
    Session() : lock_(gMutex) {
        if (!gTried) {
            gTried = true;
            gDisplay = XOpenDisplay(nullptr);
        }
        if (gDisplay) {
            previous_ = XSetErrorHandler(IgnoreErrors);
        }
    }
    ~Session() {
        if (gDisplay) {
            XSync(gDisplay, False);
            XSetErrorHandler(previous_);
        }
    }
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    Display* display() const { return gDisplay; }
    Window root() const { return DefaultRootWindow(gDisplay); }
    Atom atom(const char* name) const { return XInternAtom(gDisplay, name, False); }

  private:
    std::lock_guard<std::mutex> lock_;
    XErrorHandler previous_ = nullptr;
};

// One property as raw items; empty when missing or of another type/format.
struct Property {
    Atom type = None;
    int format = 0;
    std::vector<unsigned char> bytes;  // format 8
    std::vector<unsigned long> items;  // format 32 (Xlib hands them as longs)
};

Property ReadProperty(Display* d, Window w, Atom name, Atom wanted = AnyPropertyType) {
    Property result;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    if (XGetWindowProperty(d, w, name, 0, 1 << 20, False, wanted, &type, &format, &count, &after,
                           &data) != Success) {
        return result;
    }
    result.type = type;
    result.format = format;
    if (data && type != None) {
        if (format == 8) {
            result.bytes.assign(data, data + count);
        } else if (format == 32) {
            auto* longs = reinterpret_cast<unsigned long*>(data);
            result.items.assign(longs, longs + count);
        }
    }
    if (data)
        XFree(data);
    return result;
}

bool WindowExists(Display* d, Window w, XWindowAttributes* attributes = nullptr) {
    XWindowAttributes local;
    XWindowAttributes* a = attributes ? attributes : &local;
    return w != 0 && XGetWindowAttributes(d, w, a) != 0;
}

std::string Latin1ToUtf8(const std::vector<unsigned char>& bytes) {
    std::string out;
    for (unsigned char c : bytes) {
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else {
            out += static_cast<char>(0xC0 | (c >> 6));
            out += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return out;
}

std::string Title(const Session& s, Window w) {
    Property net = ReadProperty(s.display(), w, s.atom("_NET_WM_NAME"), s.atom("UTF8_STRING"));
    if (net.format == 8 && !net.bytes.empty()) {
        return std::string(net.bytes.begin(), net.bytes.end());
    }
    Property legacy = ReadProperty(s.display(), w, XA_WM_NAME);
    if (legacy.format != 8)
        return "";
    if (legacy.type == s.atom("UTF8_STRING")) {
        return std::string(legacy.bytes.begin(), legacy.bytes.end());
    }
    // STRING is Latin-1; compound text is rare enough that its ASCII part serves.
    return Latin1ToUtf8(legacy.bytes);
}

constexpr unsigned long kWithdrawnState = 0;
constexpr unsigned long kIconicState = 3;

// WM_STATE of a client: -1 when the window has none.
long WmState(const Session& s, Window w) {
    Atom wmState = s.atom("WM_STATE");
    Property p = ReadProperty(s.display(), w, wmState, wmState);
    if (p.format != 32 || p.items.empty())
        return -1;
    return static_cast<long>(p.items[0]);
}

bool HasNetState(const Session& s, Window w, const char* state) {
    Property p = ReadProperty(s.display(), w, s.atom("_NET_WM_STATE"), XA_ATOM);
    Atom wanted = s.atom(state);
    return std::find(p.items.begin(), p.items.end(), wanted) != p.items.end();
}

bool IsMinimised(const Session& s, Window w) {
    return WmState(s, w) == static_cast<long>(kIconicState) ||
           HasNetState(s, w, "_NET_WM_STATE_HIDDEN");
}

// The client window inside a frame of a reparenting window manager that keeps no EWMH list.
Window FindClient(const Session& s, Window w, int depth) {
    if (WmState(s, w) >= 0)
        return w;
    if (depth == 0)
        return 0;
    Window rootReturn, parentReturn;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(s.display(), w, &rootReturn, &parentReturn, &children, &count))
        return 0;
    Window found = 0;
    for (unsigned int i = count; i-- > 0 && !found;) found = FindClient(s, children[i], depth - 1);
    if (children)
        XFree(children);
    return found;
}

// Candidate windows, topmost first.
std::vector<Window> ClientWindows(const Session& s) {
    std::vector<Window> result;
    for (const char* list : {"_NET_CLIENT_LIST_STACKING", "_NET_CLIENT_LIST"}) {
        Property p = ReadProperty(s.display(), s.root(), s.atom(list), XA_WINDOW);
        if (p.format == 32 && !p.items.empty()) {
            result.assign(p.items.rbegin(), p.items.rend());
            return result;
        }
    }
    Window rootReturn, parentReturn;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(s.display(), s.root(), &rootReturn, &parentReturn, &children, &count)) {
        return result;
    }
    for (unsigned int i = count; i-- > 0;) {
        XWindowAttributes a;
        if (!WindowExists(s.display(), children[i], &a) || a.override_redirect)
            continue;
        Window client = FindClient(s, children[i], 2);
        if (client) {
            if (WmState(s, client) != static_cast<long>(kWithdrawnState))
                result.push_back(client);
        } else if (a.map_state == IsViewable) {
            result.push_back(children[i]);  // no window manager: the window itself
        }
    }
    if (children)
        XFree(children);
    return result;
}

bool WindowManagerSupports(const Session& s, const char* feature) {
    Property p = ReadProperty(s.display(), s.root(), s.atom("_NET_SUPPORTED"), XA_ATOM);
    Atom wanted = s.atom(feature);
    return std::find(p.items.begin(), p.items.end(), wanted) != p.items.end();
}

void SendActivate(const Session& s, Window w) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w;
    event.xclient.message_type = s.atom("_NET_ACTIVE_WINDOW");
    event.xclient.format = 32;
    event.xclient.data.l[0] = 2;  // a pager's request: exempt from focus-stealing prevention
    event.xclient.data.l[1] = CurrentTime;
    event.xclient.data.l[2] = 0;
    XSendEvent(s.display(), s.root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

bool Activate(const Session& s, Window w) {
    XWindowAttributes a;
    if (!WindowExists(s.display(), w, &a))
        return false;
    if (WindowManagerSupports(s, "_NET_ACTIVE_WINDOW")) {
        SendActivate(s, w);
    } else {
        XMapRaised(s.display(), w);
        if (a.map_state == IsViewable)
            XSetInputFocus(s.display(), w, RevertToParent, CurrentTime);
    }
    XFlush(s.display());
    return true;
}

}  // namespace

bool DisplayAvailable() {
    Session s;
    return s.display() != nullptr;
}

std::vector<TopLevelWindow> EnumerateTopLevelWindows() {
    Session s;
    std::vector<TopLevelWindow> result;
    if (!s.display())
        return result;
    for (Window w : ClientWindows(s)) {
        if (!WindowExists(s.display(), w))
            continue;
        TopLevelWindow info;
        info.id = w;
        Property pid = ReadProperty(s.display(), w, s.atom("_NET_WM_PID"), XA_CARDINAL);
        if (pid.format == 32 && !pid.items.empty())
            info.pid = static_cast<int>(pid.items[0]);
        info.title = Title(s, w);
        Window owner = 0;
        if (XGetTransientForHint(s.display(), w, &owner))
            info.transientFor = owner;
        info.minimised = IsMinimised(s, w);
        result.push_back(std::move(info));
    }
    return result;
}

WindowId FindTopLevelWindow(std::string_view title) {
    for (const TopLevelWindow& w : EnumerateTopLevelWindows()) {
        if (w.title == title)
            return w.id;
    }
    return 0;
}

bool PostCloseMessage(WindowId window) {
    Session s;
    if (!s.display() || !WindowExists(s.display(), window))
        return false;
    Atom deleteWindow = s.atom("WM_DELETE_WINDOW");
    Atom* protocols = nullptr;
    int count = 0;
    bool takesDelete = false;
    if (XGetWMProtocols(s.display(), window, &protocols, &count)) {
        takesDelete = std::find(protocols, protocols + count, deleteWindow) != protocols + count;
        XFree(protocols);
    }
    if (!takesDelete)
        return false;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = s.atom("WM_PROTOCOLS");
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(deleteWindow);
    event.xclient.data.l[1] = CurrentTime;
    XSendEvent(s.display(), window, False, NoEventMask, &event);
    XFlush(s.display());
    return true;
}

bool BringToFront(WindowId window) {
    Session s;
    return s.display() && Activate(s, window);
}

bool RestoreWindow(WindowId window) {
    Session s;
    if (!s.display() || !WindowExists(s.display(), window))
        return false;
    // Mapping an iconic client asks the window manager for the normal state again.
    XMapWindow(s.display(), window);
    return Activate(s, window);
}

void Beep() {
    Session s;
    if (!s.display())
        return;
    XBell(s.display(), 0);
    XFlush(s.display());
}

}  // namespace win::foreign
