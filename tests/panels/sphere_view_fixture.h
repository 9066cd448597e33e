#pragma once
// The real celestial-sphere view started from the course folder, with its sphere panel,
// once the clock's first tick (which moves the bodies) has come and gone.
#include <QTest>

#include "tests/shell/shell_fixture.h"

namespace spheretest {

class SphereViewTest : public shelltest::ShellTest {
  protected:
    void SetUp() override {
        shelltest::ShellTest::SetUp();
        view = Start<CMainView>();
        ASSERT_NE(view, nullptr);
        panel = view->m_spherePanel.get();
        ASSERT_NE(panel, nullptr);
        CClockPanel* clock = view->m_clockPanel.get();
        ASSERT_NE(clock, nullptr);
        ASSERT_TRUE(
            QTest::qWaitFor([&] { return clock->m_runMode == CClockPanel::kStopped; }, 20000));
    }
    void TearDown() override {
        if (view != nullptr)
            view->DestroyWindow();
        shelltest::ShellTest::TearDown();
    }

    CMainView* view = nullptr;
    CCelestialPanel* panel = nullptr;
};

}  // namespace spheretest
