// The clock panel beside the real celestial-sphere view: its ticks draw the view, its
// trails switch reaches the view's renderer.
#include "tests/shell/shell_fixture.h"

#include <QLineEdit>
#include <QTest>

#include <cmath>

#include "astro/sky_orientation.h"
#include "platform/win/controls.h"
#include "platform/win/window_qt.h"
#include "resources/orbits/orbit_paths.h"
#include "resources/orbits/planet_table.h"
#include "vorel/okvapp/render_framework.h"

namespace {

namespace ids = resources::clock;
using shelltest::ForEachPixel;

// Where the animation put the bodies for one frame.
struct Placed {
    double t;
    D3DVECTOR sun, mars;  // relative to the sphere, earth-centred
    D3DRMMATRIX4D earth;  // the earth frame's transform
};

class CountingView : public CMainView {
  public:
    int frames = 0;
    std::vector<double> times;  // the day offset each frame was drawn for
    std::vector<Placed> placed;
    void OnBeforeRender() override {
        ++frames;
        if (m_clockPanel)
            times.push_back(m_clockPanel->m_dayOffset);
        CMainView::OnBeforeRender();
        rm::Frame* mars = planetTable[4].frame;
        if (!m_clockPanel || !sunFrame || !mars || !earthFrame)
            return;
        Placed p{m_clockPanel->m_dayOffset, {}, {}, {}};
        sunFrame->GetPosition(sphereFrame.get(), &p.sun);
        mars->GetPosition(sphereFrame.get(), &p.mars);
        earthFrame->GetTransform(p.earth);
        placed.push_back(p);
    }
};

// A body's stored path at day t: 120 keys a period apart, linear between them.
D3DVECTOR OnPath(int row, double t) {
    const double key = resources::planetTable[row].period / 120.0;
    double u = std::fmod(t / key, 120.0);
    if (u < 0)
        u += 120;
    const int k = static_cast<int>(u);
    const double f = u - k;
    const float* a = resources::orbitPaths[row][k];
    const float* b = resources::orbitPaths[row][k + 1];
    return D3DVECTOR{static_cast<float>(a[0] + f * (b[0] - a[0])),
                     static_cast<float>(a[1] + f * (b[1] - a[1])),
                     static_cast<float>(a[2] + f * (b[2] - a[2]))};
}

double Distance(const D3DVECTOR& a, const D3DVECTOR& b) {
    return std::hypot(a.x - b.x, a.y - b.y, a.z - b.z);
}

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

TEST_F(ClockViewTest, RunningClockMovesTheBodiesAlongTheirPathsAndTurnsTheEarth) {
    auto* view = Start<CountingView>();
    ASSERT_NE(view, nullptr);
    CClockPanel* panel = view->m_clockPanel.get();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->m_runMode == CClockPanel::kStopped; }, 20000));
    // From the epoch, ten days a tick, typed as a user types them.
    auto type = [&](int id, const char* text) {
        auto* edit = qobject_cast<QLineEdit*>(panel->GetDlgItem(id)->Impl().widget.data());
        edit->selectAll();
        QTest::keyClicks(edit, text);
    };
    type(ids::IDC_YEAR_EDIT, "1999");
    type(ids::IDC_MONTH_EDIT, "1");
    type(ids::IDC_DAY_EDIT, "1");
    type(ids::IDC_HOUR_EDIT, "0");
    type(ids::IDC_STEP_DAYS_EDIT, "10");
    type(ids::IDC_STEP_HOURS_EDIT, "0");
    QTest::keyClick(panel->GetDlgItem(ids::IDC_HOUR_EDIT)->Impl().widget.data(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(panel->m_dayOffset, 0);
    EXPECT_FLOAT_EQ(panel->m_stepDays, 10);
    win::Button(panel->GetDlgItem(ids::IDC_RUN)).Click();
    const size_t from = view->placed.size();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view->placed.size() >= from + 12; }, 30000));
    win::Button(panel->GetDlgItem(ids::IDC_RUN)).Click();

    for (size_t i = from; i < view->placed.size(); ++i) {
        const Placed& p = view->placed[i];
        const D3DVECTOR earth = OnPath(resources::kPlanetEarthRow, p.t);
        const D3DVECTOR mars = OnPath(4, p.t);
        // The sun opposite the earth's place; Mars as the earth sees it.
        EXPECT_LT(Distance(p.sun, D3DVECTOR{-earth.x, -earth.y, -earth.z}), 1e-3) << p.t;
        EXPECT_LT(Distance(p.mars, D3DVECTOR{mars.x - earth.x, mars.y - earth.y, mars.z - earth.z}),
                  1e-3)
            << p.t;
        // The earth turned about the pole by its sidereal angle: one turn per 0.99727 day.
        const double turned = std::atan2(-p.earth[0][2], p.earth[0][0]);
        double off = std::remainder(turned - EarthRotationAngle(p.t), 2 * 3.14159265358979);
        EXPECT_NEAR(off, 0, 1e-3) << p.t;
        EXPECT_NEAR(p.earth[1][1], 1, 1e-5) << "about the polar axis only";
        if (i > from) {
            EXPECT_NEAR(p.t - view->placed[i - 1].t, 10, 1e-9);
        }
    }
    // A tenth of the earth's year: the sun has gone round a good way.
    const Placed& last = view->placed.back();
    EXPECT_GT(Distance(view->placed[from].sun, last.sun), 0.5);
    view->DestroyWindow();
}

// While the traditional planisphere runs the view holds the time: every tick shows the
// same date.
TEST_F(ClockViewTest, FrozenTimeShowsTheSameDateEveryTick) {
    auto* view = Start<CountingView>();
    ASSERT_NE(view, nullptr);
    CClockPanel* panel = view->m_clockPanel.get();
    ASSERT_TRUE(QTest::qWaitFor([&] { return panel->m_runMode == CClockPanel::kStopped; }, 20000));
    view->SetFreezeTime(1);
    win::Button(panel->GetDlgItem(ids::IDC_RUN)).Click();
    std::vector<std::string> shown;
    const size_t from = view->times.size();
    view->frames = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            if (view->frames > 0) {
                shown.push_back(panel->GetDlgItemText(ids::IDC_DAY_EDIT) + " " +
                                panel->GetDlgItemText(ids::IDC_HOUR_EDIT));
                view->frames = 0;
            }
            return view->times.size() >= from + 5;
        },
        20000));
    win::Button(panel->GetDlgItem(ids::IDC_RUN)).Click();
    for (size_t i = from + 1; i < view->times.size(); ++i)
        EXPECT_FLOAT_EQ(static_cast<float>(view->times[i]), static_cast<float>(view->times[from]));
    // The tick that starts the run shows the date before the view first holds it; the held
    // count is a float, a minute off at some hours, so the date it shows may differ from that
    // first one. From then on every tick shows the same date.
    ASSERT_GE(shown.size(), 2u);
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_EQ(shown[i], shown[1]);
    view->SetFreezeTime(0);
    view->DestroyWindow();
}

}  // namespace
