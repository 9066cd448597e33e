// Where the keyboard focus goes after the panel's actions. Focus belongs to the one active
// window of the display, so these cases run alone.
#include "tests/panels/clock_fixture.h"

namespace clocktest {
namespace {

class ClockFocusTest : public ClockPanelTest {
  protected:
    void SetUp() override {
        ClockPanelTest::SetUp();
        view = new win::FrameWindow;
        ASSERT_TRUE(view->Create("view", WS_OVERLAPPEDWINDOW));
        view->SetWindowPos(nullptr, 400, 0, 300, 300, SWP_SHOWWINDOW);
        host.view = view;
        WaitFirstTick();
    }
    void TearDown() override {
        host.view = nullptr;
        view->DestroyWindow();  // deletes itself
        ClockPanelTest::TearDown();
    }
    bool ViewActive() {
        return QTest::qWaitFor([&] { return WidgetOf(view)->isActiveWindow(); }, 5000);
    }
    bool PanelActive() {
        QWidget* w = WidgetOf(&panel);
        w->activateWindow();
        return QTest::qWaitForWindowActive(w, 5000);
    }
    win::FrameWindow* view = nullptr;
};

TEST_F(ClockFocusTest, AViewButtonGivesTheFocusBackToTheView) {
    for (int id : {ids::IDC_ROTATE_LEFT, ids::IDC_FRONT_VIEW, ids::IDC_PAN_RESET}) {
        ASSERT_TRUE(PanelActive());
        QWidget* button = WidgetOf(Item(id));
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_FALSE(button->hasFocus()) << id;
        EXPECT_TRUE(ViewActive()) << id;
    }
}

TEST_F(ClockFocusTest, SwitchesAndTheSliderNeverKeepTheFocusOrKeys) {
    ASSERT_TRUE(PanelActive());
    QWidget* run = WidgetOf(Item(ids::IDC_RUN));
    QTest::mouseClick(run, Qt::LeftButton);
    EXPECT_FALSE(run->hasFocus());
    // While the clock runs the view is not brought forward; a key on the switch does nothing.
    QTest::keyClick(run, Qt::Key_Space);
    EXPECT_EQ(panel.m_runMode, CClockPanel::kRunning);

    auto* slider = qobject_cast<QSlider*>(WidgetOf(Item(ids::IDC_TICK_SLIDER)));
    slider->setFocus();
    EXPECT_FALSE(slider->hasFocus());
    QTest::keyClick(slider, Qt::Key_Right);
    EXPECT_EQ(slider->value(), 0) << "keys do not move it";
}

TEST_F(ClockFocusTest, AnEditKeepsTheFocusThroughTicksWhileTheUserTypes) {
    Click(ids::IDC_RUN);
    Click(ids::IDC_RUN);  // stopped again: stopped is when the panel hands the focus back
    ASSERT_TRUE(PanelActive());
    QLineEdit* year = EditOf(ids::IDC_YEAR_EDIT);
    QTest::mouseClick(year, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return year->hasFocus(); }, 5000));
    EXPECT_EQ(panel.m_returnFocus, 0);
    year->selectAll();
    QTest::keyClicks(year, "1987");
    ASSERT_TRUE(WaitTicks(3));
    EXPECT_TRUE(year->hasFocus());
    EXPECT_TRUE(WidgetOf(&panel)->isActiveWindow());
    EXPECT_EQ(panel.GetDlgItemText(ids::IDC_YEAR_EDIT), "1987");
    // Enter takes the year; the clock shows it at the next tick.
    QTest::keyClick(year, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.refreshes.size() >= 2; }, 20000));
    EXPECT_EQ(host.refreshes.back().year, 1987);
}

TEST_F(ClockFocusTest, ASpeedSpinArrowHandsTheFocusBack) {
    ASSERT_TRUE(PanelActive());
    QTest::mouseClick(EditOf(ids::IDC_STEP_DAYS_EDIT), Qt::LeftButton);
    ClickSpin(ids::IDC_STEP_DAYS_SPIN, true);
    EXPECT_TRUE(ViewActive());
}

}  // namespace
}  // namespace clocktest
