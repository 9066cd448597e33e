#pragma once
// A display of a test's own: Xvfb (it names its display on a pipe, -displayfd), and on it
// optionally a window manager (openbox or xfwm4) that keeps its files in a home of its own.
// DISPLAY names it for the test process and the programs it starts. Add
// tests/support/test_display.cpp to the test's sources and link X11.
#include <sys/types.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

enum class WindowManager { None, Openbox, Xfwm4 };

const char* NameOf(WindowManager wm);

// True when a window manager runs on the display named by DISPLAY and manages windows.
bool WindowManagerRunning();

class TestDisplay {
  public:
    TestDisplay() = default;
    TestDisplay(const TestDisplay&) = delete;
    TestDisplay& operator=(const TestDisplay&) = delete;
    ~TestDisplay() { Stop(); }

    // Starts the server with a screen such as "1280x1024x24" and the window manager, and
    // waits until it manages windows. False (with Error()) when either did not start.
    bool Start(const std::string& screen, WindowManager wm = WindowManager::None);
    void Stop();

    const std::string& Name() const { return name_; }
    const std::string& Error() const { return error_; }

  private:
    bool Fail(const std::string& why) {
        error_ = why;
        return false;
    }

    pid_t server_ = 0, manager_ = 0;
    std::string name_, error_;
    std::filesystem::path home_;
};

}  // namespace testsupport
