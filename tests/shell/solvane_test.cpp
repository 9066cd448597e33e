// The real program on a display of its own with a window manager: at start-up it closes
// the solar-system model's window, found by its exact title, and leaves alone a window
// whose title only begins with it; closing its own window ends it cleanly.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include "platform/win/foreign/foreign_windows.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_folder.h"
#include "tests/support/test_display.h"
#include "tests/win/x11_wm.h"

namespace shelltest {
namespace {

namespace fs = std::filesystem;
namespace foreign = win::foreign;
using testsupport::Exited;
using testsupport::ReadAll;
using testsupport::Spawn;
using testsupport::Stop;
using testsupport::WaitFor;

class SolvaneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(display_.Start("1280x1024x24", testsupport::WindowManager::Openbox))
            << display_.Error();
        ASSERT_TRUE(dir_.ok());
        ASSERT_TRUE(fs::create_directories(dir_ / "home"));
        // The model keeps what it writes in a home of its own.
        setenv("HOME", (dir_ / "home").c_str(), 1);
    }
    void TearDown() override {
        for (pid_t p : children_) Stop(p);
        display_.Stop();
    }
    pid_t Peer(const std::string& title, const std::string& log) {
        pid_t p =
            Spawn({TESSARY_BUILD_DIR "/tests/win_peer", title, "normal", (dir_ / log).string()});
        children_.push_back(p);
        return p;
    }

    testsupport::TestDisplay display_;
    std::vector<pid_t> children_;
    testsupport::TempFolder dir_{"shell_solvane"};
};

// Waits until the window manager has framed the window and it stays where it is; its
// place then.
bool Settled(foreign::WindowId window, int* x, int* y) {
    int lastX = -1, lastY = -1, steady = 0;
    return WaitFor([&] {
        if (!wintest::ServerPosition(window, x, y))
            return false;
        steady = (*x == lastX && *y == lastY && *y > 5) ? steady + 1 : 0;
        lastX = *x, lastY = *y;
        return steady >= 10;
    });
}

const char* kSolar = "【Solvane】";
const char* kClockPanel = "【時鐘】操作盤";
const char* kLonger = "【Solvane】....   作者 Dovrin";
const char* kOwnTitle = "[Sferion]....   作者  Dovrin";

TEST_F(SolvaneTest, StartingClosesTheWindowWithExactlyThatTitleOnly) {
    pid_t exact = Peer(kSolar, "exact.log");
    pid_t longer = Peer(kLonger, "longer.log");
    ASSERT_TRUE(WaitFor([&] {
        return foreign::FindTopLevelWindow(kSolar) != 0 &&
               foreign::FindTopLevelWindow(kLonger) != 0;
    })) << "the two windows never showed";

    pid_t vorel = Spawn({TESSARY_STAGE_DIR "/vorel"}, TESSARY_STAGE_DIR);
    children_.push_back(vorel);
    int status = -1;
    ASSERT_TRUE(WaitFor([&] { return Exited(exact, &status); })) << "the window was not closed";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadAll(dir_ / "exact.log"), "shown\nclose\ndestroy\nended\n")
        << "closed through its own close path";

    foreign::WindowId own = 0;
    ASSERT_TRUE(WaitFor([&] { return (own = foreign::FindTopLevelWindow(kOwnTitle)) != 0; }))
        << "the model's window never got its title";
    EXPECT_FALSE(Exited(longer, &status));
    EXPECT_NE(foreign::FindTopLevelWindow(kLonger), 0u);
    EXPECT_EQ(ReadAll(dir_ / "longer.log"), "shown\n");

    // Its own close button ends the model, and with it nothing else.
    ASSERT_TRUE(foreign::PostCloseMessage(own));
    ASSERT_TRUE(WaitFor([&] { return Exited(vorel, &status); })) << "the model did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_FALSE(Exited(longer, &status));
}

// A user's drag on the title bar under a window manager leaves the model's window where
// its layout put it, while an ordinary window on the same display follows the mouse.
TEST_F(SolvaneTest, DraggingTheTitleBarLeavesTheViewInPlace) {
    pid_t vorel = Spawn({TESSARY_STAGE_DIR "/vorel"}, TESSARY_STAGE_DIR);
    children_.push_back(vorel);
    foreign::WindowId own = 0;
    ASSERT_TRUE(WaitFor([&] { return (own = foreign::FindTopLevelWindow(kOwnTitle)) != 0; }));
    Peer("free", "free.log");
    foreign::WindowId free = 0;
    ASSERT_TRUE(WaitFor([&] { return (free = foreign::FindTopLevelWindow("free")) != 0; }));

    // Until the window manager has framed both and the model's layout has settled.
    int x = 0, y = 0;
    ASSERT_TRUE(Settled(own, &x, &y)) << "the view never settled";
    int fx = 0, fy = 0;
    ASSERT_TRUE(WaitFor([&] { return wintest::ServerPosition(free, &fx, &fy) && fy > 5; }));

    // The view's title bar, far to the right of the panels.
    ASSERT_TRUE(wintest::DragPointer(x + 300, y - 8, 120, 80));
    WaitFor([] { return false; }, 1500);
    int nx = 0, ny = 0;
    ASSERT_TRUE(wintest::ServerPosition(own, &nx, &ny));
    EXPECT_EQ(nx, x);
    EXPECT_EQ(ny, y);

    // The same drag moves an ordinary window: the display does take drags.
    ASSERT_TRUE(wintest::DragPointer(fx + 100, fy - 8, 120, 80));
    EXPECT_TRUE(WaitFor([&] {
        int px = 0, py = 0;
        return wintest::ServerPosition(free, &px, &py) && px > fx + 60;
    })) << "the ordinary window did not follow the drag";
    int status = 0;
    EXPECT_FALSE(Exited(vorel, &status));
}

// The clock panel under the window manager: a drag on its title bar leaves it where the
// layout put it, and Enter and Esc typed into it close nothing.
TEST_F(SolvaneTest, ClockPanelKeepsItsPlaceAndStaysOpenThroughEnterAndEsc) {
    pid_t vorel = Spawn({TESSARY_STAGE_DIR "/vorel"}, TESSARY_STAGE_DIR);
    children_.push_back(vorel);
    foreign::WindowId panel = 0;
    ASSERT_TRUE(WaitFor([&] { return (panel = foreign::FindTopLevelWindow(kClockPanel)) != 0; }));
    int x = 0, y = 0, width = 0, height = 0;
    ASSERT_TRUE(Settled(panel, &x, &y)) << "the panel never settled";
    ASSERT_TRUE(wintest::WindowSize(panel, &width, &height));

    ASSERT_TRUE(wintest::DragPointer(x + width / 2, y - 8, 120, 80));
    WaitFor([] { return false; }, 1500);
    int nx = 0, ny = 0;
    ASSERT_TRUE(wintest::ServerPosition(panel, &nx, &ny));
    EXPECT_EQ(nx, x);
    EXPECT_EQ(ny, y);

    // A click on the panel's empty corner makes it the active window; then the keys.
    ASSERT_TRUE(wintest::DragPointer(x + width - 3, y + height - 3, 0, 0));
    ASSERT_TRUE(WaitFor([&] { return wintest::FocusedWindow() == panel; }, 5000))
        << "the keys would go elsewhere";
    ASSERT_TRUE(wintest::TapKey("Return"));
    ASSERT_TRUE(wintest::TapKey("Escape"));
    WaitFor([] { return false; }, 1000);
    bool viewable = false;
    ASSERT_TRUE(wintest::WindowSize(panel, &width, &height, &viewable));
    EXPECT_TRUE(viewable) << "the panel still shows";
    EXPECT_EQ(foreign::FindTopLevelWindow(kClockPanel), panel);
    int status = 0;
    EXPECT_FALSE(Exited(vorel, &status));
}

}  // namespace
}  // namespace shelltest
