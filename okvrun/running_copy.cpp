#include "okvrun/running_copy.h"

#include <vector>

#include "platform/sys/store/process_snapshot.h"
#include "platform/win/foreign/foreign_windows.h"

namespace {

constexpr size_t kMaxTitle = 255;

std::string Lower(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
}

std::string WithoutExe(std::string name) {
    if (name.size() >= 4 && name.compare(name.size() - 4, 4, ".exe") == 0)
        name.resize(name.size() - 4);
    return name;
}

// Windows that belong to every program and never stand for its main window.
bool IsMainWindowTitle(const std::string& title) {
    return !title.empty() && title != "Default IME" && title != "DDE Server Window";
}

// The window search for one process: true when a window was brought to the front.
bool BringForward(int pid, const std::vector<win::foreign::TopLevelWindow>& windows) {
    for (const auto& window : windows) {
        if (window.pid != pid || window.transientFor != 0)
            continue;
        std::string title = window.title.substr(0, kMaxTitle);
        if (window.minimised) {
            win::foreign::RestoreWindow(window.id);
            win::foreign::Beep();
        }
        if (IsMainWindowTitle(title) && win::foreign::BringToFront(window.id))
            return true;
    }
    return false;
}

}  // namespace

std::string RunningName(const std::string& command) {
    std::string name = command;
    size_t slash = name.find_last_of('/');
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    size_t quote = name.find('"');
    if (quote != std::string::npos)
        name.resize(quote);
    return name;
}

bool SameProgramName(const std::string& a, const std::string& b) {
    return WithoutExe(Lower(a)) == WithoutExe(Lower(b));
}

bool IsRunning(const std::string& command) {
    if (Lower(command) == "explorer.exe")
        return false;
    std::string name = RunningName(command);
    std::vector<sys::ProcessEntry> processes;
    if (!sys::TakeProcessSnapshot(&processes))
        return false;
    bool found = false;
    bool first = true;
    std::vector<win::foreign::TopLevelWindow> windows;
    bool listed = false;
    for (const sys::ProcessEntry& process : processes) {
        bool matched = SameProgramName(process.exeFile, name);
        if (matched) {
            if (!listed) {
                windows = win::foreign::EnumerateTopLevelWindows();
                listed = true;
            }
            found = BringForward(process.pid, windows);
        }
        if ((first && matched) || found)
            break;
        first = false;
    }
    return found;
}
