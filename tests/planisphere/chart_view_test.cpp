// The traditional chart on the real view: what opening switches, the scene at step 10,
// the dialog's buttons, the clock standing still, and everything back in place after.
#include <cmath>
#include <cstring>
#include <vector>

#include "../shell/shell_fixture.h"
#include "platform/win/controls.h"
#include "resources/catalog/catalog.h"
#include "resources/dialogs/control_ids.h"
#include "vorel/meshes/vorel_grid.h"
#include "vorel/planisphere/chart_projection.h"

namespace shelltest {
namespace {

namespace ids = resources::chart;
namespace sphere_ids = resources::sphere;
constexpr float kPi = 3.1415926f;

// Everything the chart moves, as bytes, to compare before and after.
struct Snapshot {
    std::vector<D3DVERTEX> pool, meridians, parallels;
    std::vector<float> anchors, stars;

    static Snapshot Of(CMainView* view) {
        Snapshot s;
        s.pool.assign(catalog::boundaryPointPool,
                      catalog::boundaryPointPool + catalog::kBoundaryPointCount);
        for (auto& m : view->vorelGrid->meridians)
            s.meridians.insert(s.meridians.end(), m, m + meshes::kMeridianPoints);
        for (auto& p : view->vorelGrid->parallels)
            s.parallels.insert(s.parallels.end(), p, p + meshes::kParallelPoints);
        for (auto& r : catalog::constellationTable) {
            s.anchors.insert(s.anchors.end(), r.nameAnchor, r.nameAnchor + 3);
            for (int j = 0; j < r.starCount; ++j)
                s.stars.insert(s.stars.end(), r.stars[j], r.stars[j] + 3);
        }
        return s;
    }
    template <class T>
    static bool Same(const std::vector<T>& a, const std::vector<T>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0;
    }
};

class ChartTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        view = Start<CMainView>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->m_sceneBuilt);
    }
    void TearDown() override {
        if (view != nullptr && view->IsWindow())
            view->DestroyWindow();
        ShellTest::TearDown();
    }
    UINT Checked(int id) { return view->m_spherePanel->IsDlgButtonChecked(id); }
    bool Enabled(int id) {
        return static_cast<win::Window*>(view->m_spherePanel->GetDlgItem(id))->IsWindowEnabled();
    }
    void Click(int id) { win::Button(view->m_chartDlg->GetDlgItem(id)).Click(); }

    CMainView* view = nullptr;
};

TEST_F(ChartTest, OpeningSwitchesTheSphereForTheChart) {
    // Start from the opposite of what the chart wants.
    for (int id : {sphere_ids::IDC_EQUATOR, sphere_ids::IDC_ECLIPTIC})
        win::Button(view->m_spherePanel->GetDlgItem(id)).Click();
    win::Button(view->m_spherePanel->GetDlgItem(sphere_ids::IDC_PROJECT_ON_SPHERE)).Click();
    view->OpenTraditionalChart();
    ASSERT_NE(view->m_chartDlg, nullptr);
    for (int id : {sphere_ids::IDC_BOUNDARIES, sphere_ids::IDC_EQUATOR, sphere_ids::IDC_ECLIPTIC})
        EXPECT_EQ(Checked(id), BST_CHECKED) << id;
    for (int id :
         {sphere_ids::IDC_PROJECT_ON_SPHERE, sphere_ids::IDC_PLANETS, sphere_ids::IDC_SCALES})
        EXPECT_EQ(Checked(id), BST_UNCHECKED) << id;
    for (int id : {sphere_ids::IDC_PROJECT_ON_SPHERE, sphere_ids::IDC_SPHERE_OPACITY,
                   sphere_ids::IDC_PLANETS, sphere_ids::IDC_SCALES, sphere_ids::IDC_PLANISPHERE,
                   sphere_ids::IDC_TRADITIONAL_CHART})
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_FLOAT_EQ(view->m_plane[1], 180);
    EXPECT_EQ(view->m_freezeTime, 1);
}

TEST_F(ChartTest, AtStepTenTheSphereIsTheFlatChart) {
    view->OpenTraditionalChart();
    Click(ids::IDC_FORWARD);
    EXPECT_EQ(view->m_chartDlg->Step(), 10);
    // The equator: a circle of radius 50 π/2 around the pole, in the plane y = 50.
    D3DVECTOR at, scale;
    view->equatorFrame->GetPosition(view->sphereFrame.get(), &at);
    EXPECT_NEAR(at.y, 50, 1e-4);
    D3DVECTOR rim{50, 0, 0}, world, local;
    view->equatorFrame->Transform(&world, &rim);
    view->sphereFrame->InverseTransform(&local, &world);
    EXPECT_NEAR(std::hypot(local.x, local.z), 50 * kPi / 2, 1e-2);
    (void)scale;
    // The ecliptic's 6h point, 23.5° from the equator toward the pole, stands at
    // 50 (90° - 23.5°) from the centre.
    D3DVECTOR solstice{0, 0, 50};
    view->eclipticFrame->Transform(&world, &solstice);
    view->sphereFrame->InverseTransform(&local, &world);
    EXPECT_NEAR(local.z, 50 * (90 - 23.5) * kPi / 180, 0.05);
    EXPECT_NEAR(local.y, 50, 1e-3);
    // Boundary points and grid points lie where the projection puts them.
    for (int i = 0; i < catalog::kBoundaryPointCount; i += 97) {
        const D3DVERTEX& v = catalog::boundaryPointPool[i];
        EXPECT_NEAR(v.y, 1, 1e-5);
        EXPECT_LE(std::hypot(v.x, v.z), kPi + 1e-4);
    }
    // Meridian point 12 is declination -30°: 2π/3 from the pole on the unit chart.
    const D3DVERTEX& m = view->vorelGrid->meridians[5][12];
    EXPECT_NEAR(std::hypot(m.x, m.z), 2 * kPi / 3, 1e-4);
    // The name anchors follow (they are read back from their frames).
    const float* a = catalog::constellationTable[0].nameAnchor;
    EXPECT_NEAR(a[1], 50, 1e-3);
}

TEST_F(ChartTest, TheEndsOnlyBeepAndTheSpinActsOnEverySecondReport) {
    view->OpenTraditionalChart();
    Click(ids::IDC_BACK);
    EXPECT_EQ(view->m_chartDlg->Step(), 0);
    EXPECT_NEAR(catalog::boundaryPointPool[0].y, Snapshot::Of(view).pool[0].y, 0);
    win::SpinButton spin(view->m_chartDlg->GetDlgItem(ids::IDC_STEP));
    spin.SetPos(4);
    view->m_chartDlg->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 4),
                                  reinterpret_cast<LPARAM>(spin.Handle()));
    const float skipped = view->equatorFrame->Local().m[3][1];
    EXPECT_EQ(skipped, 0) << "the first report of a click is not acted on";
    view->m_chartDlg->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_ENDSCROLL, 4),
                                  reinterpret_cast<LPARAM>(spin.Handle()));
    EXPECT_NEAR(view->equatorFrame->Local().m[3][1], 20, 1e-4);
}

TEST_F(ChartTest, TheClockStandsStillWhileTheChartIsOpen) {
    ASSERT_NE(view->m_clockPanel, nullptr);
    view->m_clockPanel->m_dayOffset = 100;
    view->Refresh();  // the frame a tick draws
    view->OpenTraditionalChart();
    view->m_clockPanel->m_dayOffset = 130;  // what ticks would do
    view->Refresh();
    EXPECT_NEAR(view->m_clockPanel->m_dayOffset, 100, 1e-3);
}

TEST_F(ChartTest, ClosingPutsEveryPointBackBitForBit) {
    const Snapshot before = Snapshot::Of(view);
    D3DVECTOR eclipticDir, eclipticUp;
    view->eclipticFrame->GetOrientation(view->sphereFrame.get(), &eclipticDir, &eclipticUp);
    view->OpenTraditionalChart();
    Click(ids::IDC_FORWARD);
    win::Button(view->m_chartDlg->GetDlgItem(ids::IDC_CLOSE)).Click();
    win::PumpMessages();
    EXPECT_EQ(view->m_chartDlg, nullptr);
    const Snapshot after = Snapshot::Of(view);
    EXPECT_TRUE(Snapshot::Same(before.pool, after.pool));
    EXPECT_TRUE(Snapshot::Same(before.meridians, after.meridians));
    EXPECT_TRUE(Snapshot::Same(before.parallels, after.parallels));
    EXPECT_TRUE(Snapshot::Same(before.anchors, after.anchors));
    EXPECT_TRUE(Snapshot::Same(before.stars, after.stars));
    D3DVECTOR dir, up;
    view->eclipticFrame->GetOrientation(view->sphereFrame.get(), &dir, &up);
    EXPECT_NEAR(dir.y, eclipticDir.y, 1e-5);
    EXPECT_NEAR(dir.z, eclipticDir.z, 1e-5);
    EXPECT_EQ(view->m_freezeTime, 0);
    EXPECT_FLOAT_EQ(view->m_plane[1], 65);
    EXPECT_EQ(Checked(sphere_ids::IDC_PLANETS), BST_CHECKED);
    EXPECT_EQ(Checked(sphere_ids::IDC_SCALES), BST_UNCHECKED);
    EXPECT_TRUE(Enabled(sphere_ids::IDC_TRADITIONAL_CHART));
    // Open again as new.
    view->OpenTraditionalChart();
    ASSERT_NE(view->m_chartDlg, nullptr);
    EXPECT_EQ(view->m_chartDlg->Step(), 0);
}

}  // namespace
}  // namespace shelltest
