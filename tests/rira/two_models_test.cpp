// The two models as real programs on a display of their own with a window manager: each
// closes a window titled exactly with the other's bracketed name when it starts, and
// leaves the other's main window, whose title goes on after the brackets, alone.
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

namespace riratest {
namespace {

namespace fs = std::filesystem;
namespace foreign = win::foreign;
using testsupport::Exited;
using testsupport::ReadAll;
using testsupport::Spawn;
using testsupport::Stop;
using testsupport::WaitFor;

const char* kSphereName = "【Sferion】";
const char* kSolarName = "【Solvane】";
const char* kSolarTitle = "【Solvane】....   作者 Dovrin";
const char* kSphereTitle = "[Sferion]....   作者  Dovrin";
const char* kSphereCreateTitle = "【Sferion】   ....   作者  Dovrin";

class TwoModelsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(display_.Start("1280x1024x24", testsupport::WindowManager::Openbox))
            << display_.Error();
        ASSERT_TRUE(dir_.ok());
        ASSERT_TRUE(fs::create_directories(dir_ / "home"));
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
    pid_t Model(const char* program) {
        pid_t p = Spawn({std::string(TESSARY_STAGE_DIR "/") + program}, TESSARY_STAGE_DIR);
        children_.push_back(p);
        return p;
    }
    static foreign::WindowId WaitForWindow(const char* title) {
        foreign::WindowId w = 0;
        WaitFor([&] { return (w = foreign::FindTopLevelWindow(title)) != 0; });
        return w;
    }
    // Long enough for a close posted at start-up to have arrived and been acted on.
    static void Settle() {
        WaitFor([] { return false; }, 1500);
    }

    testsupport::TestDisplay display_;
    std::vector<pid_t> children_;
    testsupport::TempFolder dir_{"rira_two_models"};
};

TEST_F(TwoModelsTest, StartingClosesTheWindowWithExactlyTheSphereModelsName) {
    pid_t exact = Peer(kSphereName, "exact.log");
    pid_t longer = Peer(kSphereCreateTitle, "longer.log");
    ASSERT_TRUE(WaitFor([&] {
        return foreign::FindTopLevelWindow(kSphereName) != 0 &&
               foreign::FindTopLevelWindow(kSphereCreateTitle) != 0;
    })) << "the two windows never showed";

    pid_t rira = Model("rira");
    int status = -1;
    ASSERT_TRUE(WaitFor([&] { return Exited(exact, &status); })) << "the window was not closed";
    EXPECT_EQ(ReadAll(dir_ / "exact.log"), "shown\nclose\ndestroy\nended\n")
        << "closed through its own close path";
    const foreign::WindowId own = WaitForWindow(kSolarTitle);
    ASSERT_NE(own, 0u) << "the model's window never showed";
    Settle();
    EXPECT_FALSE(Exited(longer, &status));
    EXPECT_EQ(ReadAll(dir_ / "longer.log"), "shown\n");

    // Its own close button ends the model cleanly, and nothing else.
    ASSERT_TRUE(foreign::PostCloseMessage(own));
    ASSERT_TRUE(WaitFor([&] { return Exited(rira, &status); })) << "the model did not end";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "status " << status;
    EXPECT_FALSE(Exited(longer, &status));
}

// vorel first, then rira; then rira first, then vorel: whichever starts second finds only
// the other's main window, whose title is not the bare bracketed name, and both go on.
TEST_F(TwoModelsTest, EachModelLeavesTheOthersMainWindowAlone) {
    for (bool sphereFirst : {true, false}) {
        SCOPED_TRACE(sphereFirst ? "vorel, then rira" : "rira, then vorel");
        pid_t first = Model(sphereFirst ? "vorel" : "rira");
        ASSERT_NE(WaitForWindow(sphereFirst ? kSphereTitle : kSolarTitle), 0u);
        // A window with the first model's bare bracketed name: the second closes that one.
        pid_t bare = Peer(sphereFirst ? kSphereName : kSolarName, "bare.log");
        ASSERT_NE(WaitForWindow(sphereFirst ? kSphereName : kSolarName), 0u);
        pid_t second = Model(sphereFirst ? "rira" : "vorel");
        int status = -1;
        ASSERT_TRUE(WaitFor([&] { return Exited(bare, &status); }))
            << "the second model closed the window with the first's bare name";
        ASSERT_NE(WaitForWindow(sphereFirst ? kSolarTitle : kSphereTitle), 0u);
        Settle();
        EXPECT_FALSE(Exited(first, &status)) << "the first model's main window stays";
        EXPECT_FALSE(Exited(second, &status));
        EXPECT_NE(foreign::FindTopLevelWindow(sphereFirst ? kSphereTitle : kSolarTitle), 0u);
        Stop(second);
        Stop(first);
        WaitFor([&] {
            return foreign::FindTopLevelWindow(kSphereTitle) == 0 &&
                   foreign::FindTopLevelWindow(kSolarTitle) == 0;
        });
    }
}

}  // namespace
}  // namespace riratest
