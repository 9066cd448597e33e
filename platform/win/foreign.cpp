// Other programs' windows as handles: a small proxy window object per X11 window, kept
// for the life of the process so a handle never dangles.
#include <map>
#include <memory>

#include "platform/sys/big5.h"
#include "platform/win/foreign/foreign_windows.h"
#include "platform/win/foreign_qt.h"
#include "platform/win/other_windows.h"

namespace win {

namespace {

class ForeignWindow : public Window {
  public:
    explicit ForeignWindow(foreign::WindowId id) : xid(id) {}
    foreign::WindowId xid;
};

std::map<foreign::WindowId, std::unique_ptr<ForeignWindow>>& Proxies() {
    static auto* proxies = new std::map<foreign::WindowId, std::unique_ptr<ForeignWindow>>();
    return *proxies;
}

HWND ProxyFor(foreign::WindowId id) {
    if (id == 0)
        return nullptr;
    auto& slot = Proxies()[id];
    if (!slot)
        slot = std::make_unique<ForeignWindow>(id);
    return slot.get();
}

foreign::WindowId XidOf(const Window* w) {
    for (auto& [id, proxy] : Proxies())
        if (proxy.get() == w)
            return id;
    return 0;
}

}  // namespace

bool IsForeignHandle(const Window* window) {
    return window && XidOf(window) != 0;
}

HWND FindForeign(const std::string& utf8Title) {
    return ProxyFor(foreign::FindTopLevelWindow(utf8Title));
}

BOOL PostToForeign(HWND window, UINT message, WPARAM, LPARAM) {
    if (message != WM_CLOSE)
        return FALSE;  // the only message that crosses programs
    return foreign::PostCloseMessage(XidOf(window)) ? TRUE : FALSE;
}

BOOL ForegroundForeign(HWND window) {
    foreign::WindowId id = XidOf(window);
    for (const auto& w : foreign::EnumerateTopLevelWindows())
        if (w.id == id && w.minimised)
            return foreign::RestoreWindow(id) ? TRUE : FALSE;
    return foreign::BringToFront(id) ? TRUE : FALSE;
}

BOOL ShowForeign(HWND window, int command) {
    foreign::WindowId id = XidOf(window);
    if (command == SW_RESTORE || command == SW_SHOWNORMAL)
        return foreign::RestoreWindow(id) ? TRUE : FALSE;
    return FALSE;
}

std::vector<TopLevelInfo> EnumerateTopLevelWindows() {
    std::vector<TopLevelInfo> out;
    for (const auto& w : foreign::EnumerateTopLevelWindows()) {
        TopLevelInfo info;
        info.window = ProxyFor(w.id);
        info.processId = static_cast<DWORD>(w.pid);
        info.title = sys::Utf8ToBig5(w.title);
        info.owner = ProxyFor(w.transientFor);
        info.minimized = w.minimised;
        out.push_back(std::move(info));
    }
    return out;
}

}  // namespace win
