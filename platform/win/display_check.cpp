// Whether the display the programs need can be reached, asked before the toolkit, which
// ends the process when it cannot connect.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/display_check.h"

namespace win {

bool DisplayReachable() {
    // Another platform of the toolkit's, chosen on purpose, reports for itself.
    const char* platform = std::getenv("QT_QPA_PLATFORM");
    if (platform && *platform && std::string(platform) != "xcb")
        return true;
    Display* display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    XCloseDisplay(display);
    return true;
}

void ReportNoDisplay() {
    const char* name = std::getenv("DISPLAY");
    std::string shown = name && *name ? name : "（未設定 / not set）";
    std::fprintf(stderr,
                 "無法連線到顯示器 DISPLAY=%s，程式無法啟動。"
                 " Cannot connect to the display DISPLAY=%s; the program cannot start.\n",
                 shown.c_str(), shown.c_str());
}

}  // namespace win
