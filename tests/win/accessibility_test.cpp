// A screen reader's or UI automation's view of a real panel: vorel on a display of its
// own under openbox, its controls read and worked over the accessibility bus (AT-SPI) of
// a private session bus by a client of the desktop's own accessibility library.
#include <cstdio>
#include <string>

#include <gtest/gtest.h>
#include "tests/support/test_display.h"

namespace wintest {
namespace {

TEST(AccessibilityTest, TheClockPanelIsReadAndWorkedOverTheAccessibilityBus) {
    testsupport::TestDisplay display;
    ASSERT_TRUE(display.Start("1280x1024x24", testsupport::WindowManager::Openbox))
        << display.Error();
    // The system's Python, which has the AT-SPI bindings; the session bus is the test's.
    std::string command = "dbus-run-session -- /usr/bin/python3 '" TESSARY_SOURCE_DIR
                          "/tests/win/atspi/clock_panel.py' '" TESSARY_STAGE_DIR "' 2>&1";
    FILE* out = popen(command.c_str(), "r");
    ASSERT_NE(out, nullptr);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, out)) text += buffer;
    int status = pclose(out);
    EXPECT_EQ(status, 0) << text;
    EXPECT_NE(text.find("PASS"), std::string::npos) << text;
}

}  // namespace
}  // namespace wintest
