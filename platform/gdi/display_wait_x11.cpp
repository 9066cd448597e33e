#include "platform/gdi/display_wait_x11.h"

#include <X11/Xlib.h>

#include <cstdlib>

#include "platform/sys/tick.h"

namespace gdi {

void WaitForDisplay() {
    const char* name = std::getenv("DISPLAY");
    if (name == nullptr || *name == '\0')
        return;
    for (int attempt = 0; attempt < 50; ++attempt) {
        if (Display* display = XOpenDisplay(name)) {
            XCloseDisplay(display);
            return;
        }
        Sleep(100);
    }
}

}  // namespace gdi
