// A stand-in for a running model: top-level windows with the titles of MODEL_TITLES
// (separated by '|', an empty part is an untitled window), minimised at start when
// MODEL_ICONIC is set, its pid on each window. Appends "started <pid> <args>" to MODEL_LOG.
// Ends on a close request, or after MODEL_LIFETIME seconds.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    const char* log = std::getenv("MODEL_LOG");
    if (log) {
        if (FILE* f = std::fopen(log, "a")) {
            std::fprintf(f, "started %d", static_cast<int>(getpid()));
            for (int i = 1; i < argc; ++i) std::fprintf(f, " %s", argv[i]);
            std::fprintf(f, "\n");
            std::fclose(f);
        }
    }
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return 1;
    std::string titles = std::getenv("MODEL_TITLES") ? std::getenv("MODEL_TITLES") : "model";
    bool iconic = std::getenv("MODEL_ICONIC") != nullptr;
    double lifetime = std::getenv("MODEL_LIFETIME") ? std::atof(std::getenv("MODEL_LIFETIME")) : 0;
    Atom pidAtom = XInternAtom(d, "_NET_WM_PID", False);
    Atom nameAtom = XInternAtom(d, "_NET_WM_NAME", False);
    Atom utf8 = XInternAtom(d, "UTF8_STRING", False);
    Atom deleteWindow = XInternAtom(d, "WM_DELETE_WINDOW", False);
    std::vector<Window> windows;
    size_t start = 0;
    for (;;) {
        size_t bar = titles.find('|', start);
        std::string title = titles.substr(start, bar == std::string::npos ? bar : bar - start);
        Window w = XCreateSimpleWindow(d, DefaultRootWindow(d), 10, 10, 200, 100, 0, 0, 0xffffff);
        long pid = getpid();
        XChangeProperty(d, w, pidAtom, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&pid), 1);
        if (!title.empty()) {
            XChangeProperty(d, w, nameAtom, utf8, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(title.data()),
                            static_cast<int>(title.size()));
        }
        XSetWMProtocols(d, w, &deleteWindow, 1);
        XWMHints hints{};
        hints.flags = StateHint;
        hints.initial_state = iconic ? IconicState : NormalState;
        XSetWMHints(d, w, &hints);
        XMapWindow(d, w);
        windows.push_back(w);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    XFlush(d);
    time_t begin = time(nullptr);
    for (;;) {
        while (XPending(d)) {
            XEvent e;
            XNextEvent(d, &e);
            if (e.type == ClientMessage && static_cast<Atom>(e.xclient.data.l[0]) == deleteWindow) {
                XCloseDisplay(d);
                return 0;
            }
        }
        if (lifetime > 0 && difftime(time(nullptr), begin) >= lifetime)
            break;
        usleep(20000);
    }
    XCloseDisplay(d);
    return 0;
}
