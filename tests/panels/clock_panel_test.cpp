// The clock panel driven through its real controls: its start, its ticks, the date and
// speed fields, the slider, the switches, the view buttons and what it refuses.
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/gdi/gdi.h"
#include "tests/panels/clock_fixture.h"
#include "tests/support/program_resources.h"
#include "tests/support/temp_folder.h"

namespace clocktest {
namespace {

namespace fs = std::filesystem;

Shown LocalHourNow() {
    std::time_t now = std::time(nullptr);
    std::tm local = *std::localtime(&now);
    return Shown{local.tm_mday, local.tm_mon + 1, local.tm_year + 1900, local.tm_hour};
}

// What a tick shows for a date the clock counts from, reckoned as the clock does: as a day
// count from its epoch, less the float step the clock starts early by (pass 0 for none).
// The float step is a little more than an hour, so a start at 1 h shows the previous day at
// hour 24 rather than the day itself at 0 h: the same instant, spelled as the arithmetic gives it.
Shown ShownByTick(const Shown& from, float stepBack) {
    const double epoch = ModifiedJulianDay(1, 1, 1999, 0);
    return ShownAt(epoch + ((MjdOf(from) - epoch) - stepBack));
}

TEST(ClockPanelStart, ShowsTheLocalDateAnHourEarlyThenStandsStill) {
    ASSERT_TRUE(gdi::EnsureApplication());
    testsupport::RegisterProgramResources();
    // The hour may turn while the panel starts: then the later reading holds.
    Shown before = LocalHourNow();
    RecordingHost host;
    CountingPanel panel(&host);
    host.panel = &panel;
    ASSERT_TRUE(panel.Create());
    Shown after = LocalHourNow();
    EXPECT_EQ(panel.m_runMode, CClockPanel::kShowOnce);
    EXPECT_EQ(panel.TickPeriod(), 100u);
    EXPECT_FLOAT_EQ(panel.m_stepDays, 1.0f / 24);
    EXPECT_DOUBLE_EQ(panel.m_epochMjd, ModifiedJulianDay(1, 1, 1999, 0));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.refreshes.empty(); }, 20000));
    const Shown shown = host.refreshes[0];
    EXPECT_TRUE(shown == ShownByTick(before, 1.0f / 24) || shown == ShownByTick(after, 1.0f / 24))
        << "shown " << shown << ", now " << after;
    EXPECT_EQ(panel.m_runMode, CClockPanel::kStopped);

    // Later ticks draw nothing and change nothing.
    const double offset = panel.m_dayOffset;
    const int until = panel.ticks + 5;
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel.ticks >= until; }, 20000));
    EXPECT_EQ(host.refreshes.size(), 1u);
    EXPECT_EQ(RecordingHost::FieldsOf(panel), shown);
    EXPECT_DOUBLE_EQ(panel.m_dayOffset, offset);
    EXPECT_EQ(panel.GetDlgItemText(ids::IDC_STEP_DAYS_EDIT), "0");
    EXPECT_EQ(panel.GetDlgItemText(ids::IDC_STEP_HOURS_EDIT), "1");
    panel.DestroyWindow();
}

TEST_F(ClockPanelTest, RunningAdvancesOneStepPerTickAndStopsWhenReleased) {
    WaitFirstTick();
    Click(ids::IDC_RUN);
    EXPECT_EQ(panel.m_runMode, CClockPanel::kRunning);
    ASSERT_TRUE(WaitUntil([&] { return host.refreshes.size() >= 6; }));
    for (size_t i = 1; i < host.refreshes.size(); ++i)
        EXPECT_NEAR(MjdOf(host.refreshes[i]) - MjdOf(host.refreshes[i - 1]), 1.0 / 24, 1e-6)
            << host.refreshes[i - 1] << " -> " << host.refreshes[i];

    Click(ids::IDC_RUN);
    EXPECT_EQ(panel.m_runMode, CClockPanel::kStopped);
    const size_t drawn = host.refreshes.size();
    ASSERT_TRUE(WaitTicks(4));
    EXPECT_EQ(host.refreshes.size(), drawn);
}

TEST_F(ClockPanelTest, MinusOneDayRunsBackwardADayPerTick) {
    WaitFirstTick();
    // Speed by the spins' arrows: days 0 -> -1, hours 1 -> 0.
    ClickSpin(ids::IDC_STEP_DAYS_SPIN, false);
    ClickSpin(ids::IDC_STEP_HOURS_SPIN, false);
    EXPECT_EQ(panel.GetDlgItemText(ids::IDC_STEP_DAYS_EDIT), "-1");
    EXPECT_EQ(panel.GetDlgItemText(ids::IDC_STEP_HOURS_EDIT), "0");
    EXPECT_FLOAT_EQ(panel.m_stepDays, -1.0f);
    Click(ids::IDC_RUN);
    const size_t from = host.refreshes.size();
    ASSERT_TRUE(WaitUntil([&] { return host.refreshes.size() >= from + 4; }));
    for (size_t i = from + 1; i < host.refreshes.size(); ++i)
        EXPECT_NEAR(MjdOf(host.refreshes[i]) - MjdOf(host.refreshes[i - 1]), -1.0, 1e-6)
            << host.refreshes[i - 1] << " -> " << host.refreshes[i];
}

struct SpeedCase {
    const char* name;
    int daysClicks, hoursClicks;  // arrow clicks up (+) or down (-) from 0 days 1 hour
    float step;
};

TEST_F(ClockPanelTest, SpeedIsDaysPlusHoursOverTwentyFour) {
    const SpeedCase cases[] = {
        {"one day one hour", 1, 0, static_cast<float>(1 + 1 / 24.0)},
        {"two days three hours", 1, 2, static_cast<float>(2 + 3 / 24.0)},
        {"back to zero hours", -2, -3, 0.0f},
        {"minus one hour", 0, -1, static_cast<float>(-1 / 24.0)},
    };
    for (const SpeedCase& c : cases) {
        for (int i = 0; i < std::abs(c.daysClicks); ++i)
            ClickSpin(ids::IDC_STEP_DAYS_SPIN, c.daysClicks > 0);
        for (int i = 0; i < std::abs(c.hoursClicks); ++i)
            ClickSpin(ids::IDC_STEP_HOURS_SPIN, c.hoursClicks > 0);
        EXPECT_FLOAT_EQ(panel.m_stepDays, c.step) << c.name;
    }
}

TEST_F(ClockPanelTest, TypedSpeedTakesEffectOnEnter) {
    WaitFirstTick();
    Type(ids::IDC_STEP_DAYS_EDIT, "-2");
    EXPECT_FLOAT_EQ(panel.m_stepDays, 1.0f / 24) << "not before Enter";
    PressEnter(ids::IDC_STEP_DAYS_EDIT);
    EXPECT_FLOAT_EQ(panel.m_stepDays, static_cast<float>(-2 + 1 / 24.0));
}

TEST_F(ClockPanelTest, SliderPositionsSetTheTickPeriod) {
    auto* slider = qobject_cast<QSlider*>(WidgetOf(Item(ids::IDC_TICK_SLIDER)));
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(panel.TickPeriod(), 100u) << "until the slider is first moved";
    // A click on the slider where it stands, at "快".
    QTest::mouseClick(slider, Qt::LeftButton, {}, QPoint(3, slider->height() / 2));
    EXPECT_EQ(slider->value(), 0);
    EXPECT_EQ(panel.TickPeriod(), 150u) << "快";
    const UINT periods[] = {300, 600, 1000, 2000};
    for (UINT period : periods) {
        slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
        EXPECT_EQ(panel.TickPeriod(), period);
    }
    slider->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(panel.TickPeriod(), 2000u) << "慢 is the end";
    slider->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_EQ(panel.TickPeriod(), 150u);
    // The clock still ticks on the new period.
    ASSERT_TRUE(WaitTicks(1));
}

TEST_F(ClockPanelTest, TypedYearWaitsForEnterThenShowsOnceAndStops) {
    WaitFirstTick();
    const Shown start = host.refreshes[0];
    const double offset = panel.m_dayOffset;
    Type(ids::IDC_YEAR_EDIT, "2000");
    ASSERT_TRUE(WaitTicks(3));
    EXPECT_EQ(host.refreshes.size(), 1u) << "nothing before Enter";
    EXPECT_DOUBLE_EQ(panel.m_dayOffset, offset);

    PressEnter(ids::IDC_YEAR_EDIT);
    EXPECT_EQ(panel.m_runMode, CClockPanel::kShowOnce);
    ASSERT_TRUE(WaitUntil([&] { return host.refreshes.size() >= 2; }));
    // The fields as they stood with the year typed over; the tick shows them normalised
    // (hour 24 of one day is 0 h of the next).
    const Shown expected = ShownByTick(Shown{start.day, start.month, 2000, start.hour}, 0.0f);
    EXPECT_EQ(host.refreshes[1], expected) << "from " << start;
    EXPECT_EQ(panel.m_runMode, CClockPanel::kStopped);
    ASSERT_TRUE(WaitTicks(3));
    EXPECT_EQ(host.refreshes.size(), 2u) << "stopped after showing it";
    EXPECT_TRUE(panel.IsWindowVisible()) << "Enter closes nothing";
}

struct DateCase {
    const char* name;
    const char *year, *month, *day, *hour;
    Shown shown;
};

TEST_F(ClockPanelTest, DatesOutsideTheCalendarShowTheNeighbouringDate) {
    WaitFirstTick();
    const DateCase cases[] = {
        {"month 13 of 2000", "2000", "13", "1", "0", {1, 1, 2001, 0}},
        {"day 0 of March 2000", "2000", "3", "0", "5", {29, 2, 2000, 5}},
        {"day 0 of March 2001", "2001", "3", "0", "5", {28, 2, 2001, 5}},
        {"month 0", "2001", "0", "15", "12", {15, 12, 2000, 12}},
        {"hour 24", "2000", "12", "31", "24", {1, 1, 2001, 0}},
        {"a year before zero", "-5", "6", "1", "0", {1, 6, -5, 0}},
    };
    for (const DateCase& c : cases) {
        Type(ids::IDC_YEAR_EDIT, c.year);
        Type(ids::IDC_MONTH_EDIT, c.month);
        Type(ids::IDC_DAY_EDIT, c.day);
        Type(ids::IDC_HOUR_EDIT, c.hour);
        const size_t drawn = host.refreshes.size();
        // Esc takes the fields as Enter does.
        QTest::keyClick(EditOf(ids::IDC_HOUR_EDIT), Qt::Key_Escape);
        ASSERT_TRUE(WaitUntil([&] { return host.refreshes.size() > drawn; })) << c.name;
        EXPECT_EQ(host.refreshes.back(), c.shown) << c.name;
        EXPECT_TRUE(panel.IsWindowVisible()) << "Esc closes nothing";
    }
}

TEST_F(ClockPanelTest, ASpinArrowAppliesAtOnceButNotWhileRunning) {
    WaitFirstTick();
    Type(ids::IDC_YEAR_EDIT, "2000");
    Type(ids::IDC_MONTH_EDIT, "1");
    Type(ids::IDC_DAY_EDIT, "1");
    Type(ids::IDC_HOUR_EDIT, "0");
    PressEnter(ids::IDC_HOUR_EDIT);
    ASSERT_TRUE(WaitUntil([&] { return host.refreshes.size() >= 2; }));
    // Hour 0 -> -1: 23 h of the day before.
    ClickSpin(ids::IDC_HOUR_SPIN, false);
    EXPECT_EQ(panel.GetDlgItemText(ids::IDC_HOUR_EDIT), "-1");
    ASSERT_TRUE(WaitUntil([&] { return host.refreshes.size() >= 3; }));
    EXPECT_EQ(host.refreshes[2], (Shown{31, 12, 1999, 23}));

    Click(ids::IDC_RUN);
    ASSERT_TRUE(WaitUntil([&] { return host.refreshes.size() >= 5; }));
    ClickSpin(ids::IDC_YEAR_SPIN, true);
    const size_t from = host.refreshes.size();
    ASSERT_TRUE(WaitUntil([&] { return host.refreshes.size() >= from + 2; }));
    for (size_t i = from; i < host.refreshes.size(); ++i) {
        EXPECT_EQ(host.refreshes[i].year, 2000) << "the running clock ignores the year spin";
        EXPECT_NEAR(MjdOf(host.refreshes[i]) - MjdOf(host.refreshes[i - 1]), 1.0 / 24, 1e-6);
    }
}

TEST_F(ClockPanelTest, ASpinStuckAtItsEndLeavesTypingToEnter) {
    WaitFirstTick();
    Type(ids::IDC_YEAR_EDIT, "9999");
    PressEnter(ids::IDC_YEAR_EDIT);
    ASSERT_TRUE(WaitUntil([&] { return host.refreshes.size() >= 2; }));
    ClickSpin(ids::IDC_YEAR_SPIN, true);
    EXPECT_EQ(panel.GetDlgItemText(ids::IDC_YEAR_EDIT), "9999");
    const double offset = panel.m_dayOffset;
    Type(ids::IDC_YEAR_EDIT, "2");
    EXPECT_DOUBLE_EQ(panel.m_dayOffset, offset) << "typing waits for Enter";
}

TEST_F(ClockPanelTest, EditsBeforeTheSceneIsBuiltDoNothing) {
    WaitFirstTick();
    host.built = 0;
    const double offset = panel.m_dayOffset;
    Type(ids::IDC_YEAR_EDIT, "2000");
    PressEnter(ids::IDC_YEAR_EDIT);
    ClickSpin(ids::IDC_MONTH_SPIN, true);
    ClickSpin(ids::IDC_STEP_DAYS_SPIN, true);
    EXPECT_DOUBLE_EQ(panel.m_dayOffset, offset);
    EXPECT_FLOAT_EQ(panel.m_stepDays, 1.0f / 24);
    EXPECT_EQ(panel.m_runMode, CClockPanel::kStopped);
}

TEST_F(ClockPanelTest, EditsTakeOnlyWhatTheirSpinsAllow) {
    struct Typing {
        int edit;
        const char* typed;
        const char* kept;
    };
    const Typing cases[] = {
        {ids::IDC_YEAR_EDIT, "-12a", "-12"},      {ids::IDC_YEAR_EDIT, "123456", "1234"},
        {ids::IDC_YEAR_EDIT, "1-2", "12"},        {ids::IDC_MONTH_EDIT, "-1x2", "12"},
        {ids::IDC_DAY_EDIT, "123", "12"},         {ids::IDC_HOUR_EDIT, "2.5", "25"},
        {ids::IDC_STEP_DAYS_EDIT, "-999", "-99"}, {ids::IDC_STEP_HOURS_EDIT, "12e4", "124"},
    };
    for (const Typing& c : cases) {
        Type(c.edit, c.typed);
        EXPECT_EQ(panel.GetDlgItemText(c.edit), c.kept) << c.typed;
    }
}

TEST_F(ClockPanelTest, NothingTypedStopsTheClock) {
    WaitFirstTick();
    Click(ids::IDC_RUN);
    // A lone minus, an empty field and the ends of every range, while running and after.
    Type(ids::IDC_YEAR_EDIT, "-");
    Type(ids::IDC_MONTH_EDIT, "");
    PressEnter(ids::IDC_MONTH_EDIT);
    Click(ids::IDC_RUN);
    const char* fields[][4] = {{"-", "", "", ""},
                               {"9999", "99", "99", "99"},
                               {"-999", "0", "0", "0"},
                               {"0", "1", "1", "0"}};
    for (auto& f : fields) {
        Type(ids::IDC_YEAR_EDIT, f[0]);
        Type(ids::IDC_MONTH_EDIT, f[1]);
        Type(ids::IDC_DAY_EDIT, f[2]);
        Type(ids::IDC_HOUR_EDIT, f[3]);
        const size_t drawn = host.refreshes.size();
        PressEnter(ids::IDC_HOUR_EDIT);
        ASSERT_TRUE(WaitUntil([&] { return host.refreshes.size() > drawn; })) << f[0];
    }
    Type(ids::IDC_STEP_DAYS_EDIT, "999");
    Type(ids::IDC_STEP_HOURS_EDIT, "999");
    PressEnter(ids::IDC_STEP_HOURS_EDIT);
    EXPECT_FLOAT_EQ(panel.m_stepDays, static_cast<float>(999 + 999 / 24.0));
    Click(ids::IDC_RUN);
    const size_t from = host.refreshes.size();
    ASSERT_TRUE(WaitUntil([&] { return host.refreshes.size() >= from + 3; }));
    EXPECT_TRUE(panel.IsWindowVisible());
}

TEST_F(ClockPanelTest, ANumberBeyondItsSpinCountsAsTheEndOfTheRange) {
    WaitFirstTick();
    // Text the program puts there is not checked as typing is.
    panel.SetDlgItemText(ids::IDC_YEAR_EDIT, "12345");
    panel.SetDlgItemText(ids::IDC_MONTH_EDIT, "1");
    panel.SetDlgItemText(ids::IDC_DAY_EDIT, "1");
    panel.SetDlgItemText(ids::IDC_HOUR_EDIT, "-50");
    EXPECT_EQ(panel.GetDlgItemText(ids::IDC_YEAR_EDIT), "12345");
    PressEnter(ids::IDC_HOUR_EDIT);
    EXPECT_EQ(panel.GetDlgItemText(ids::IDC_YEAR_EDIT), "9999");
    EXPECT_EQ(panel.GetDlgItemText(ids::IDC_HOUR_EDIT), "-9");
    EXPECT_DOUBLE_EQ(panel.m_mjd, ModifiedJulianDay(1, 1, 9999, -9));
}

TEST_F(ClockPanelTest, TrailsSwitchReachesTheViewAndRedrawsWhenOff) {
    WaitFirstTick();
    const size_t drawn = host.refreshes.size();
    Click(ids::IDC_TRAILS);
    EXPECT_TRUE(host.trails);
    EXPECT_EQ(host.refreshes.size(), drawn) << "trails on draws nothing";
    Click(ids::IDC_TRAILS);
    EXPECT_FALSE(host.trails);
    EXPECT_EQ(host.trailSwitches, 2);
    EXPECT_EQ(host.refreshes.size(), drawn + 1) << "one frame clears the trails";
}

TEST_F(ClockPanelTest, ViewButtonsGoToTheViewByTheirIds) {
    const int buttons[] = {2031, 2032, 2033, 2034, 2035, 2036, 1071,
                           1072, 1073, 2043, 2044, 2045, 2046, 2047};
    for (int id : buttons) QTest::mouseClick(WidgetOf(Item(id)), Qt::LeftButton);
    EXPECT_EQ(host.commands, std::vector<int>(std::begin(buttons), std::end(buttons)));
    host.commands.clear();
    for (int id : {ids::IDC_RUN, ids::IDC_TRAILS}) Click(id);
    EXPECT_TRUE(host.commands.empty()) << "switches are no view commands";

    panel.EnableViewButtons(FALSE);
    for (int id : buttons) EXPECT_FALSE(Item(id)->IsWindowEnabled()) << id;
    EXPECT_TRUE(Item(ids::IDC_RUN)->IsWindowEnabled());
    EXPECT_TRUE(Item(ids::IDC_YEAR_EDIT)->IsWindowEnabled());
    panel.EnableViewButtons(TRUE);
    for (int id : buttons) EXPECT_TRUE(Item(id)->IsWindowEnabled()) << id;
}

TEST_F(ClockPanelTest, ViewCommandsWaitWhileThePlanisphereShowsTheObserversSky) {
    win::Dialog planisphere;
    ASSERT_TRUE(planisphere.Create(resources::IDD_PLANISPHERE));
    host.planisphere = &planisphere;
    planisphere.CheckRadioButton(resources::planisphere::IDC_SPHERE_MODE,
                                 resources::planisphere::IDC_PLANISPHERE_MODE,
                                 resources::planisphere::IDC_PLANISPHERE_MODE);
    // A command that reaches the panel anyway, as a click message would.
    panel.SendMessage(WM_COMMAND, MAKEWPARAM(2032, BN_CLICKED),
                      reinterpret_cast<LPARAM>(Item(2032)));
    EXPECT_TRUE(host.commands.empty());
    planisphere.CheckRadioButton(resources::planisphere::IDC_SPHERE_MODE,
                                 resources::planisphere::IDC_PLANISPHERE_MODE,
                                 resources::planisphere::IDC_SPHERE_MODE);
    QTest::mouseClick(WidgetOf(Item(2032)), Qt::LeftButton);
    EXPECT_EQ(host.commands, std::vector<int>{2032});
    host.planisphere = nullptr;
    planisphere.DestroyWindow();
}

TEST_F(ClockPanelTest, CaptionHitAnswersAsNoHit) {
    // Placed as the program places it: a window manager that has not placed the window
    // yet would move it between the hit tests. Points on the screen as the program finds
    // them (the toolkit's geometry may still report where a window manager first had it).
    panel.SetWindowPos(HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOSIZE);
    POINT origin{0, 0};
    panel.ClientToScreen(&origin);
    RECT size;
    panel.GetClientRect(&size);
    QRect client(origin.x, origin.y, size.right, size.bottom);
    LRESULT caption =
        panel.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(client.center().x(), client.top() - 5));
    EXPECT_EQ(caption, HTNOWHERE);
    LRESULT inside =
        panel.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(client.center().x(), client.center().y()));
    EXPECT_EQ(inside, HTCLIENT);
}

TEST_F(ClockPanelTest, AmberOnCharcoalEditsOnALightPanel) {
    WaitFirstTick();
    QImage picture = WidgetOf(&panel)->grab().toImage();
    auto at = [&](QWidget* child, int dx, int dy) {
        QPoint p = child->mapTo(WidgetOf(&panel), QPoint(dx, dy));
        return picture.pixelColor(p * picture.devicePixelRatio());
    };
    // The panel between its groups, and inside an edit left of its right-aligned digits.
    QWidget* year = WidgetOf(Item(ids::IDC_YEAR_EDIT));
    QColor background = picture.pixelColor(picture.width() - 2, picture.height() - 2);
    EXPECT_EQ(background, QColor(200, 200, 150));
    EXPECT_EQ(at(year, 3, year->height() / 2), QColor(50, 50, 50));
    // Somewhere in the digits the amber text.
    int amber = 0;
    for (int x = 0; x < year->width(); ++x)
        for (int y = 0; y < year->height(); ++y) {
            QColor c = at(year, x, y);
            if (c.red() > 200 && c.green() > 150 && c.green() < 230 && c.blue() < 80)
                ++amber;
        }
    EXPECT_GT(amber, 5);
}

TEST_F(ClockPanelTest, HelpStartsTheViewerOnTheClockPage) {
    // A stand-in viewer on the search path that writes down its command line.
    testsupport::TempFolder temp("clock_help");
    ASSERT_TRUE(temp.ok());
    const fs::path& dir = temp.path();
    fs::path log = dir / "args";
    {
        std::ofstream script(dir / "Pagora");
        script << "#!/bin/sh\necho \"$@\" >> " << log.string() << "\n";
    }
    fs::permissions(dir / "Pagora", fs::perms::owner_all);
    std::string path = dir.string() + ":" + (std::getenv("PATH") ? std::getenv("PATH") : "");
    std::string oldPath = std::getenv("PATH") ? std::getenv("PATH") : "";
    ::setenv("PATH", path.c_str(), 1);
    QTest::mouseClick(WidgetOf(Item(ids::IDC_HELP)), Qt::LeftButton);
    QTest::mouseClick(WidgetOf(Item(ids::IDC_HELP)), Qt::LeftButton);
    ::setenv("PATH", oldPath.c_str(), 1);
    auto lines = [&] {
        std::ifstream in(log);
        std::vector<std::string> all;
        for (std::string l; std::getline(in, l);) all.push_back(l);
        return all;
    };
    ASSERT_TRUE(WaitUntil([&] { return lines().size() >= 2; }));
    EXPECT_EQ(lines()[0], "help_htm/help_clock.htm -top");
    EXPECT_EQ(lines()[1], "help_htm/help_clock.htm -top") << "twice is twice";
}

TEST_F(ClockPanelTest, DestroyedPanelTicksNoMore) {
    WaitFirstTick();
    Click(ids::IDC_RUN);
    ASSERT_TRUE(WaitUntil([&] { return host.refreshes.size() >= 2; }));
    panel.DestroyWindow();
    EXPECT_FALSE(panel.IsWindow());
    const size_t drawn = host.refreshes.size();
    QTest::qWait(400);
    EXPECT_EQ(host.refreshes.size(), drawn);
}

}  // namespace
}  // namespace clocktest
