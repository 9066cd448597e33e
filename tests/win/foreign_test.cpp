// Two programs on one display with a window manager: one finds the other's window by its
// exact title, closes it through its own close path, and brings a minimised one back.
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>
#include "platform/gdi/application.h"
#include "platform/sys/big5.h"
#include "platform/win/app.h"
#include "platform/win/frame_window.h"
#include "platform/win/other_windows.h"
#include "platform/win/system.h"
#include "platform/win/window_qt.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_display.h"
#include "tests/win/pinned_window.h"
#include "tests/win/x11_wm.h"

namespace wintest {
namespace {

using testsupport::Exited;
using testsupport::ReadAll;
using testsupport::Spawn;
using testsupport::Stop;

bool WaitFor(const std::function<bool()>& done, int ms = 15000) {
    return testsupport::WaitFor(done, ms, [] { win::PumpMessages(); });
}

// A display of our own with openbox on it, for this test process and its children.
class ForeignTest : public ::testing::Test {
  protected:
    // One display for the whole process: the Qt application stays connected to it.
    static void SetUpTestSuite() {
        display_ = new testsupport::TestDisplay;
        ASSERT_TRUE(display_->Start("1024x768x24", testsupport::WindowManager::Openbox))
            << display_->Error();
    }
    static void TearDownTestSuite() {
        delete display_;
        display_ = nullptr;
    }
    void SetUp() override {
        ASSERT_TRUE(display_ && !display_->Name().empty());
        ASSERT_TRUE(gdi::EnsureApplication());
        ASSERT_TRUE(dir_.ok());
    }
    void TearDown() override {
        for (pid_t p : peers_) Stop(p);
    }
    pid_t Peer(const std::string& title, const std::string& mode, const std::string& log) {
        pid_t p = Spawn({TESSARY_BUILD_DIR "/tests/win_peer", title, mode, (dir_ / log).string()});
        peers_.push_back(p);
        return p;
    }
    static std::optional<win::TopLevelInfo> Listed(const std::vector<win::TopLevelInfo>& all,
                                                   const std::string& utf8Title) {
        for (const auto& w : all)
            if (w.title == sys::Utf8ToBig5(utf8Title))
                return w;
        return std::nullopt;
    }

    static inline testsupport::TestDisplay* display_ = nullptr;
    std::vector<pid_t> peers_;
    testsupport::TempFolder dir_{"win_foreign"};
};

const char* kExact = "【Solvane】";
const char* kLonger = "【Solvane】....   作者 Dovrin";

TEST_F(ForeignTest, ClosesTheWindowWithExactlyThatTitleThroughItsOwnClosePath) {
    pid_t longer = Peer(kLonger, "normal", "longer.log");
    ASSERT_TRUE(
        WaitFor([&] { return Listed(win::EnumerateTopLevelWindows(), kLonger).has_value(); }));
    // A window whose title only begins with the one asked for is not it.
    EXPECT_EQ(win::FindWindow(nullptr, sys::Utf8ToBig5(kExact).c_str()), nullptr);

    pid_t exact = Peer(kExact, "normal", "exact.log");
    HWND found = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        found = win::FindWindow(nullptr, sys::Utf8ToBig5(kExact).c_str());
        return found != nullptr;
    }));
    // The window says which program it belongs to.
    auto all = win::EnumerateTopLevelWindows();
    ASSERT_TRUE(Listed(all, kExact).has_value());
    ASSERT_TRUE(Listed(all, kLonger).has_value());
    EXPECT_EQ(Listed(all, kExact)->processId, static_cast<DWORD>(exact));
    EXPECT_EQ(Listed(all, kLonger)->processId, static_cast<DWORD>(longer));

    EXPECT_TRUE(win::PostMessage(found, WM_CLOSE, 0, 0));
    int status = -1;
    ASSERT_TRUE(WaitFor([&] { return Exited(exact, &status); })) << "the window did not close";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadAll(dir_ / "exact.log"), "shown\nclose\ndestroy\nended\n");
    // The other one is left alone.
    EXPECT_FALSE(Exited(longer, &status));
    EXPECT_TRUE(Listed(win::EnumerateTopLevelWindows(), kLonger).has_value());
    EXPECT_EQ(ReadAll(dir_ / "longer.log"), "shown\n");
}

TEST_F(ForeignTest, BringingAMinimisedWindowToTheFrontRestoresIt) {
    Peer(kExact, "minimized", "min.log");
    ASSERT_TRUE(WaitFor([&] {
        auto w = Listed(win::EnumerateTopLevelWindows(), kExact);
        return w && w->minimized;
    })) << "the window never showed minimised";
    HWND found = win::FindWindow(nullptr, sys::Utf8ToBig5(kExact).c_str());
    ASSERT_NE(found, nullptr);
    EXPECT_TRUE(win::SetForegroundWindow(found));
    EXPECT_TRUE(WaitFor([&] {
        auto w = Listed(win::EnumerateTopLevelWindows(), kExact);
        return w && !w->minimized;
    })) << "the window stayed minimised";
}

TEST_F(ForeignTest, OurOwnWindowsAreListedWithOurProcessAndFoundAsOurs) {
    auto* view = new win::FrameWindow;
    ASSERT_TRUE(view->Create(sys::Utf8ToBig5(kExact).c_str(), WS_OVERLAPPEDWINDOW));
    view->ShowWindow(SW_SHOWNORMAL);
    ASSERT_TRUE(
        WaitFor([&] { return Listed(win::EnumerateTopLevelWindows(), kExact).has_value(); }));
    EXPECT_EQ(Listed(win::EnumerateTopLevelWindows(), kExact)->processId,
              static_cast<DWORD>(getpid()));
    EXPECT_EQ(win::FindWindow(nullptr, sys::Utf8ToBig5(kExact).c_str()), view);
    view->DestroyWindow();
}

// A real drag on the title bar under a window manager: the window that answers a caption
// hit with "no hit" ends where the program put it; an ordinary one follows the mouse.
TEST_F(ForeignTest, DraggingACaptionThatIsNoCaptionLeavesTheWindowInPlace) {
    auto* pinned = new Pinned;
    auto* free = new win::FrameWindow;
    ASSERT_TRUE(pinned->Create("pinned", WS_OVERLAPPEDWINDOW));
    ASSERT_TRUE(free->Create("free", WS_OVERLAPPEDWINDOW));
    pinned->ShowWindow(SW_SHOWNORMAL);
    free->ShowWindow(SW_SHOWNORMAL);
    pinned->SetWindowPos(HWND_NOTOPMOST, 100, 100, 300, 200, 0);
    free->SetWindowPos(HWND_NOTOPMOST, 500, 100, 300, 200, 0);
    // Wait until the window manager has put its frames (and title bars) around them.
    auto framed = [](win::Window* w, int left) {
        RECT outer;
        w->GetWindowRect(&outer);
        QWidget* widget = w->Impl().widget;
        return widget && Reparented(widget->winId()) && outer.left == left &&
               widget->geometry().top() > outer.top + 5;
    };
    auto where = [](win::Window* w) {
        RECT r;
        w->GetWindowRect(&r);
        QRect g = w->Impl().widget->geometry();
        return std::to_string(r.left) + "," + std::to_string(r.top) + " client at " +
               std::to_string(g.x()) + "," + std::to_string(g.y()) + " size " +
               std::to_string(g.width()) + "x" + std::to_string(g.height());
    };
    ASSERT_TRUE(WaitFor([&] { return framed(pinned, 100) && framed(free, 500); }))
        << "no frames: " << where(pinned) << " / " << where(free);
    for (win::Window* w : {static_cast<win::Window*>(pinned), static_cast<win::Window*>(free)}) {
        RECT outer;
        w->GetWindowRect(&outer);
        int titleY = (outer.top + w->Impl().widget->geometry().top()) / 2;
        QPoint before = w->Impl().widget->geometry().topLeft();
        ASSERT_TRUE(DragPointer((outer.left + outer.right) / 2, titleY, 120, 80));
        // Before this program handles anything: the window manager itself refused (or
        // made) the move.
        int x = 0, y = 0;
        ASSERT_TRUE(ServerPosition(w->Impl().widget->winId(), &x, &y));
        if (w == pinned) {
            EXPECT_EQ(QPoint(x, y), before) << "the window manager moved it during the drag";
        }
        WaitFor([] { return false; }, 500);
    }
    RECT r;
    EXPECT_TRUE(WaitFor([&] {
        pinned->GetWindowRect(&r);
        return r.left == 100 && r.top == 100;
    })) << "the pinned window stands at "
        << r.left << "," << r.top;
    free->GetWindowRect(&r);
    EXPECT_GT(r.left, 560) << "the ordinary window did not follow the drag";
    pinned->DestroyWindow();
    free->DestroyWindow();
}

}  // namespace
}  // namespace wintest
