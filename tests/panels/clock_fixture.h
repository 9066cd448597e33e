#pragma once
// The clock panel on its real template beside a view that writes down what the panel asks
// of it: every redraw with the date the panel showed at that moment, every view command.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QLineEdit>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <vector>

#include "astro/calendar.h"
#include "platform/gdi/application.h"
#include "platform/win/app.h"
#include "platform/win/controls.h"
#include "platform/win/frame_window.h"
#include "platform/win/window_qt.h"
#include "tests/support/program_resources.h"
#include "vorel/panels/clock_panel.h"

namespace clocktest {

namespace ids = resources::clock;

struct Shown {
    int day, month, year, hour;
    bool operator==(const Shown&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Shown& s) {
    return out << s.year << "-" << s.month << "-" << s.day << " " << s.hour << "h";
}

inline double MjdOf(const Shown& s) {
    return ModifiedJulianDay(s.day, s.month, s.year, s.hour);
}

inline Shown ShownAt(double mjd) {
    Shown s{};
    CalendarDate(mjd, s.day, s.month, s.year, s.hour);
    return s;
}

// The panel, counting the timer's ticks it gets whether or not they draw.
class CountingPanel : public CClockPanel {
  public:
    using CClockPanel::CClockPanel;
    int ticks = 0;

  protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TIMER)
            ++ticks;
        return CClockPanel::WindowProc(message, wParam, lParam);
    }
};

class RecordingHost : public CViewHost {
  public:
    CClockPanel* panel = nullptr;
    std::vector<Shown> refreshes;  // the date in the fields at each redraw
    std::vector<int> commands;
    int built = 1;
    win::Window* view = nullptr;
    win::Dialog* planisphere = nullptr;
    bool trails = false;

    void RefreshIfReady() override { refreshes.push_back(FieldsOf(*panel)); }
    void PanelCommand(int id) override { commands.push_back(id); }
    int SceneBuilt() const override { return built; }
    win::Window* ViewWindow() override { return view; }
    CRenderFramework* ViewFramework() override { return nullptr; }
    void SetTrails(bool on) override {
        trails = on;
        ++trailSwitches;
    }
    int trailSwitches = 0;
    win::Dialog* PlanisphereDialog() override { return planisphere; }

    static Shown FieldsOf(win::Dialog& d) {
        return Shown{d.GetDlgItemInt(ids::IDC_DAY_EDIT), d.GetDlgItemInt(ids::IDC_MONTH_EDIT),
                     d.GetDlgItemInt(ids::IDC_YEAR_EDIT), d.GetDlgItemInt(ids::IDC_HOUR_EDIT)};
    }
};

inline QWidget* WidgetOf(HWND w) {
    return w ? w->Impl().widget.data() : nullptr;
}

// The arrow of a spin that steps up / down.
inline QToolButton* SpinArrow(HWND spin, bool up) {
    for (auto* b : WidgetOf(spin)->findChildren<QToolButton*>())
        if (up == (b->arrowType() == Qt::UpArrow))
            return b;
    return nullptr;
}

class ClockPanelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(gdi::EnsureApplication());
        testsupport::RegisterProgramResources();
        host.panel = &panel;
        ASSERT_TRUE(panel.Create());
        panel.ShowWindow(SW_SHOW);
    }
    void TearDown() override {
        if (panel.IsWindow())
            panel.DestroyWindow();
        win::PumpMessages();
    }

    HWND Item(int id) { return panel.GetDlgItem(id); }
    QLineEdit* EditOf(int id) { return qobject_cast<QLineEdit*>(WidgetOf(Item(id))); }

    // Runs the message loop until done() holds; false after a generous deadline.
    template <class F>
    bool WaitUntil(F done, int ms = 20000) {
        return QTest::qWaitFor(done, ms);
    }
    // Runs the loop through n more ticks of the panel's timer.
    bool WaitTicks(int n) {
        const int until = panel.ticks + n;
        return WaitUntil([&] { return panel.ticks >= until; });
    }
    // The first tick after start-up shows the date once and stops the clock.
    void WaitFirstTick() {
        ASSERT_TRUE(WaitUntil([&] { return host.refreshes.size() >= 1; }));
    }

    // Replaces an edit's text by typing, as a user does.
    void Type(int editId, const char* text) {
        QLineEdit* edit = EditOf(editId);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    void PressEnter(int editId) { QTest::keyClick(EditOf(editId), Qt::Key_Return); }
    void ClickSpin(int spinId, bool up) {
        QTest::mouseClick(SpinArrow(Item(spinId), up), Qt::LeftButton);
    }
    void Click(int id) { win::Button(Item(id)).Click(); }

    RecordingHost host;
    CountingPanel panel{&host};
};

}  // namespace clocktest
