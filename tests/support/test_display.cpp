// The test display: the server, the window manager and the check that it manages windows.
#include "tests/support/test_display.h"

#include "tests/support/child_process.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

// The window-manager choice "None" is ours, not the X protocol's.
#undef None

namespace testsupport {

const char* NameOf(WindowManager wm) {
    switch (wm) {
        case WindowManager::Openbox:
            return "openbox";
        case WindowManager::Xfwm4:
            return "xfwm4";
        default:
            return "none";
    }
}

bool WindowManagerRunning() {
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return false;
    auto windowProperty = [d](::Window w, const char* name, ::Window* value) {
        Atom type = 0;
        int format = 0;
        unsigned long n = 0, after = 0;
        unsigned char* data = nullptr;
        bool ok = XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 1, False, XA_WINDOW,
                                     &type, &format, &n, &after, &data) == Success &&
                  data && n == 1;
        if (ok)
            *value = static_cast<::Window>(*reinterpret_cast<long*>(data));
        if (data)
            XFree(data);
        return ok;
    };
    ::Window check = 0, self = 0;
    XWindowAttributes root{};
    // It has named its check window (which names itself) and redirects the root's
    // children to itself, so a window mapped from now on gets framed.
    bool ok = windowProperty(DefaultRootWindow(d), "_NET_SUPPORTING_WM_CHECK", &check) &&
              windowProperty(check, "_NET_SUPPORTING_WM_CHECK", &self) && self == check &&
              XGetWindowAttributes(d, DefaultRootWindow(d), &root) &&
              (root.all_event_masks & SubstructureRedirectMask);
    XCloseDisplay(d);
    return ok;
}

namespace {
// Sets (NAME=VALUE) or unsets (NAME=) variables for the programs started meanwhile, and
// puts the old values back.
class ScopedEnvironment {
  public:
    explicit ScopedEnvironment(const std::vector<std::string>& changes) {
        for (const auto& change : changes) {
            size_t eq = change.find('=');
            std::string key = change.substr(0, eq), value = change.substr(eq + 1);
            const char* old = std::getenv(key.c_str());
            saved_.push_back({key, old ? std::optional<std::string>(old) : std::nullopt});
            value.empty() ? unsetenv(key.c_str()) : setenv(key.c_str(), value.c_str(), 1);
        }
    }
    ~ScopedEnvironment() {
        for (const auto& [key, value] : saved_)
            value ? setenv(key.c_str(), value->c_str(), 1) : unsetenv(key.c_str());
    }

  private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};
}  // namespace

bool TestDisplay::Start(const std::string& screen, WindowManager wm) {
    Stop();
    server_ = StartDisplay(screen, &name_);
    if (name_.empty())
        return Fail("Xvfb did not start");
    setenv("DISPLAY", name_.c_str(), 1);
    unsetenv("QT_QPA_PLATFORM");
    if (wm == WindowManager::None)
        return true;
    char pattern[] = "/tmp/test-wm-home-XXXXXX";
    if (!mkdtemp(pattern))
        return Fail("no home for the window manager");
    home_ = pattern;
    {
        ScopedEnvironment env(
            {"HOME=" + home_.string(), "XDG_CONFIG_HOME=", "XDG_CACHE_HOME=", "XDG_DATA_HOME="});
        // A session of its own, so the window manager and what it started end together.
        if (wm == WindowManager::Openbox) {
            std::vector<std::string> command = OpenboxCommand(home_ / "ready");
            command.insert(command.begin(), "setsid");
            manager_ = Spawn(command, {}, true);
        } else {
            // xfwm4 keeps its settings in a service on a session bus: a private one.
            manager_ = Spawn({"setsid", "dbus-run-session", "--", "xfwm4", "--compositor=off",
                              "--sm-client-disable"},
                             {}, true);
        }
    }
    auto end = std::chrono::steady_clock::now() + std::chrono::seconds(45);
    // Openbox names itself a little before it manages windows; its start-up command (the
    // file "ready") runs once it does.
    auto ready = [&] {
        return WindowManagerRunning() &&
               (wm != WindowManager::Openbox || std::filesystem::exists(home_ / "ready"));
    };
    while (!ready()) {
        int status = 0;
        if (waitpid(manager_, &status, WNOHANG) == manager_) {
            manager_ = 0;
            return Fail(std::string(NameOf(wm)) + " ended at start");
        }
        if (std::chrono::steady_clock::now() > end)
            return Fail(std::string(NameOf(wm)) + " did not start");
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

void TestDisplay::Stop() {
    for (pid_t* p : {&manager_, &server_}) {
        if (*p > 0) {
            // The window manager's group: dbus-run-session, its bus and xfwm4. xfwm4 now and
            // then stays on after SIGTERM (its bus gone), so the group is killed outright
            // when it has not ended within a few seconds.
            if (kill(-*p, SIGTERM) != 0)
                kill(*p, SIGTERM);
            waitpid(*p, nullptr, 0);
            auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (kill(-*p, 0) == 0 && std::chrono::steady_clock::now() < end)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (kill(-*p, 0) == 0)
                kill(-*p, SIGKILL);
        }
        *p = 0;
    }
    if (!home_.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(home_, ignored);
        home_.clear();
    }
}

}  // namespace testsupport
