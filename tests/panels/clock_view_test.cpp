// The clock panel beside the real celestial-sphere view: its ticks draw the view, its
// trails switch reaches the view's renderer.
#include "tests/shell/shell_fixture.h"

#include <QTest>

#include "platform/win/controls.h"
#include "vorel/okvapp/render_framework.h"

namespace {

namespace ids = resources::clock;
using shelltest::ForEachPixel;

class CountingView : public CMainView {
  public:
    int frames = 0;
    std::vector<double> times;  // the day offset each frame was drawn for
    void OnBeforeRender() override {
        ++frames;
        if (m_clockPanel)
            times.push_back(m_clockPanel->m_dayOffset);
        CMainView::OnBeforeRender();
    }
};

// The client area's pixels that are not black.
std::vector<bool> Lit(CMainView* view) {
    RECT c;
    view->GetClientRect(&c);
    std::vector<bool> lit;
    lit.reserve(static_cast<size_t>(c.right * c.bottom));
    ForEachPixel(view, 0, 0, c.right, c.bottom, [&](int, int, COLORREF p) {
        lit.push_back(GetRValue(p) + GetGValue(p) + GetBValue(p) > 60);
    });
    return lit;
}

size_t Count(const std::vector<bool>& lit) {
    return static_cast<size_t>(std::count(lit.begin(), lit.end(), true));
}

// Pixels lit in a but not in b.
size_t OnlyIn(const std::vector<bool>& a, const std::vector<bool>& b) {
    size_t n = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) n += a[i] && !b[i];
    return n;
}

class ClockViewTest : public shelltest::ShellTest {};

TEST_F(ClockViewTest, RunningClockDrawsTheViewOnceATickForTheAdvancingTime) {
    auto* view = Start<CountingView>();
    ASSERT_NE(view, nullptr);
    CClockPanel* panel = view->m_clockPanel.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->m_view, static_cast<CViewHost*>(view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->m_runMode == CClockPanel::kStopped; }, 20000));
    win::Button(panel->GetDlgItem(ids::IDC_RUN)).Click();
    const size_t from = view->times.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->times.size() >= from + 4; }, 20000));
    for (size_t i = from + 1; i < view->times.size(); ++i)
        EXPECT_NEAR(view->times[i] - view->times[i - 1], 1.0 / 24, 1e-6);
    win::Button(panel->GetDlgItem(ids::IDC_RUN)).Click();
    view->DestroyWindow();
}

TEST_F(ClockViewTest, TrailsKeepEarlierFramesUntilSwitchedOff) {
    auto* view = Start<CountingView>();
    ASSERT_NE(view, nullptr);
    CClockPanel* panel = view->m_clockPanel.get();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->m_runMode == CClockPanel::kStopped; }, 20000));
    const std::vector<bool> first = Lit(view);
    if (const char* dir = std::getenv("CLOCK_VIEW_PICTURES"))
        SavePicture(view, std::string(dir) + "/first.ppm");
    ASSERT_GT(Count(first), 1000u) << "the sphere and its grid";

    win::Button trails(panel->GetDlgItem(ids::IDC_TRAILS));
    trails.Click();
    EXPECT_EQ(view->Framework()->clearEachFrame, 0);
    // Turn the view by the panel's "→", a few steps, a frame each.
    const int before = view->frames;
    for (int i = 0; i < 6; ++i) win::Button(panel->GetDlgItem(ids::IDC_ROTATE_RIGHT)).Click();
    EXPECT_EQ(view->frames, before + 6);
    const std::vector<bool> trailed = Lit(view);
    if (const char* dir = std::getenv("CLOCK_VIEW_PICTURES"))
        SavePicture(view, std::string(dir) + "/trails.ppm");
    EXPECT_GT(Count(trailed), Count(first) + Count(first) / 10) << "the turned frames over it";

    const int frames = view->frames;
    trails.Click();
    EXPECT_EQ(view->Framework()->clearEachFrame, 1);
    EXPECT_EQ(view->frames, frames + 1) << "switching trails off draws at once";
    const std::vector<bool> cleared = Lit(view);
    if (const char* dir = std::getenv("CLOCK_VIEW_PICTURES"))
        SavePicture(view, std::string(dir) + "/cleared.ppm");
    EXPECT_GT(OnlyIn(trailed, cleared), Count(first) / 10) << "the trails are gone";
    // The first frame outlived the turns under trails as it does not in a cleared one
    // (the translucent sphere of later frames dims a little of it).
    EXPECT_LT(OnlyIn(first, trailed) * 3, OnlyIn(first, cleared));
    view->DestroyWindow();
}

}  // namespace
