// The electronic planisphere on the real view: opening at Taipei, the city list, the keys,
// the two modes and closing back to the sphere.
#include <cmath>

#include "../shell/shell_fixture.h"
#include "platform/sys/tick.h"
#include "platform/win/controls.h"
#include "resources/dialogs/control_ids.h"
#include "tests/win/test_support.h"
#include "tests/win/x11_wm.h"

namespace shelltest {
namespace {

namespace ids = resources::planisphere;
namespace sphere_ids = resources::sphere;

class PlanisphereTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        view = Start<CMainView>();
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(view->m_sceneBuilt);
        view->OpenPlanisphere();
        win::PumpMessages();
        dlg = view->m_planispherePanel.get();
        ASSERT_NE(dlg, nullptr);
    }
    void TearDown() override {
        if (view != nullptr && view->IsWindow())
            view->DestroyWindow();
        ShellTest::TearDown();
    }

    std::string Text(int id) { return dlg->GetDlgItemText(id); }
    void Key(UINT key) {
        win::SendMessage(dlg->GetDlgItem(ids::IDC_CITY_LIST), WM_KEYDOWN, key, 0);
    }
    // The user's choice of a list entry.
    void Choose(int listId, int index) {
        win::ComboBox(dlg->GetDlgItem(listId)).SetCurSel(index);
        dlg->SendMessage(WM_COMMAND, MAKEWPARAM(listId, CBN_SELCHANGE),
                         reinterpret_cast<LPARAM>(dlg->GetDlgItem(listId)));
    }
    bool ClockRotateEnabled() {
        return win::IsWindow(view->m_clockPanel->GetDlgItem(resources::clock::IDC_ROTATE_LEFT)) &&
               static_cast<win::Window*>(
                   view->m_clockPanel->GetDlgItem(resources::clock::IDC_ROTATE_LEFT))
                   ->IsWindowEnabled();
    }
    bool SphereItemEnabled(int id) {
        return static_cast<win::Window*>(view->m_spherePanel->GetDlgItem(id))->IsWindowEnabled();
    }

    CMainView* view = nullptr;
    CPlanisphereDlg* dlg = nullptr;
};

TEST_F(PlanisphereTest, OpensAtTaipeiWithThePanelsSetForTheObserver) {
    EXPECT_EQ(Text(ids::IDC_LONGITUDE), "-121.5\n");
    EXPECT_EQ(Text(ids::IDC_LATITUDE), "  25.1\n");
    EXPECT_EQ(Text(ids::IDC_AZIMUTH), "0");
    EXPECT_EQ(Text(ids::IDC_ELEVATION), "45");
    EXPECT_EQ(Text(ids::IDC_FIELD), "45");
    EXPECT_TRUE(dlg->SphereModeChecked());
    for (int id :
         {sphere_ids::IDC_PROJECT_ON_SPHERE, sphere_ids::IDC_EQUATOR, sphere_ids::IDC_ECLIPTIC})
        EXPECT_EQ(view->m_spherePanel->IsDlgButtonChecked(id), BST_CHECKED) << id;
    EXPECT_FALSE(SphereItemEnabled(sphere_ids::IDC_PLANISPHERE));
    EXPECT_FALSE(SphereItemEnabled(sphere_ids::IDC_TRADITIONAL_CHART));
    EXPECT_FALSE(ClockRotateEnabled());
    EXPECT_EQ(view->m_spherePanel->m_brightness, 7);
    EXPECT_EQ(view->m_spherePanel->m_skyOpacity, 0);
    // The horizon hangs on the earth, which the clock turns.
    ASSERT_TRUE(dlg->Frames().horizon);
    EXPECT_EQ(dlg->Frames().horizon->GetParent(), view->earthFrame.get());
    // A second opening while one is open does nothing.
    view->OpenPlanisphere();
    EXPECT_EQ(view->m_planispherePanel.get(), dlg);
}

TEST_F(PlanisphereTest, AnEntryOfMoreThanTwoNamesKeepsThePlace) {
    Choose(ids::IDC_CITY_LIST, 1);  // Kaohsiung
    const std::string longitude = Text(ids::IDC_LONGITUDE);
    EXPECT_NE(longitude, "-121.5\n");
    Choose(ids::IDC_CITY_LIST, 3);  // the North Pole: three words before the numbers
    EXPECT_EQ(Text(ids::IDC_LONGITUDE), longitude);
    EXPECT_NEAR(dlg->Place().latitude, 22.6, 0.2);
}

TEST_F(PlanisphereTest, DirectionListAndKeysSteerTheView) {
    Choose(ids::IDC_DIRECTION_LIST, 8);  // "360(北)"
    EXPECT_EQ(Text(ids::IDC_AZIMUTH), "360");
    Key(VK_LEFT);
    EXPECT_EQ(Text(ids::IDC_AZIMUTH), "359");
    // The list never moves under the arrows: the keys steer instead.
    EXPECT_EQ(win::ComboBox(dlg->GetDlgItem(ids::IDC_CITY_LIST)).GetCurSel(), 0);
    D3DVECTOR dir, up;
    dlg->Frames().view->GetOrientation(dlg->Frames().horizon.get(), &dir, &up);
    // 45° up, one degree west of north.
    EXPECT_NEAR(dir.y, std::sin(45 * 3.1415926 / 180), 1e-3);
    EXPECT_LT(dir.x, 0);
}

TEST_F(PlanisphereTest, ShiftSwitchesToTheObserversSkyAndBack) {
    Key(VK_SHIFT);
    EXPECT_FALSE(dlg->SphereModeChecked());
    EXPECT_TRUE(ObserverSkyShown());
    EXPECT_EQ(view->camera->GetParent(), dlg->Frames().view.get());
    EXPECT_EQ(view->viewport->GetProjection(), D3DRMPROJECT_PERSPECTIVE);
    EXPECT_FALSE(ClockRotateEnabled());
    Key(VK_SHIFT);
    EXPECT_TRUE(dlg->SphereModeChecked());
    EXPECT_EQ(view->camera->GetParent(), view->cameraRig.get());
    EXPECT_EQ(view->viewport->GetProjection(), D3DRMPROJECT_ORTHOGRAPHIC);
    EXPECT_TRUE(ClockRotateEnabled());
}

TEST_F(PlanisphereTest, ClosingPutsTheCameraBackAndFreesThePanels) {
    Key(VK_SHIFT);  // close from the observer's sky, the harder way back
    std::weak_ptr<rm::Frame> horizon = dlg->Frames().horizon;
    win::Button(dlg->GetDlgItem(ids::IDC_CLOSE)).Click();
    win::PumpMessages();
    EXPECT_EQ(view->m_planispherePanel, nullptr);
    EXPECT_EQ(ActivePlanisphere(), nullptr);
    EXPECT_EQ(view->camera->GetParent(), view->cameraRig.get());
    D3DVECTOR at;
    view->camera->GetPosition(view->cameraRig.get(), &at);
    EXPECT_NEAR(at.x, 300, 1e-3);
    EXPECT_EQ(view->viewport->GetProjection(), D3DRMPROJECT_ORTHOGRAPHIC);
    EXPECT_TRUE(horizon.expired()) << "the horizon is still in the scene";
    EXPECT_TRUE(SphereItemEnabled(sphere_ids::IDC_PLANISPHERE));
    EXPECT_TRUE(ClockRotateEnabled());
    // It opens again as new.
    view->OpenPlanisphere();
    ASSERT_NE(view->m_planispherePanel, nullptr);
    EXPECT_EQ(view->m_planispherePanel->GetDlgItemText(ids::IDC_AZIMUTH), "0");
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

// With the earth turned by the clock the zenith view still looks straight down on the
// observer, north up.
TEST_F(PlanisphereTest, ZenithViewLooksDownTheZenithWhateverTheEarthsTurn) {
    view->m_clockPanel->m_dayOffset = 1234.3;  // a quarter turn and more from the epoch
    view->Refresh();
    win::Button(dlg->GetDlgItem(ids::IDC_ZENITH_VIEW)).Click();
    D3DVECTOR dir, up, zenith, north;
    view->camera->GetOrientation(nullptr, &dir, &up);
    dlg->Frames().horizon->GetOrientation(nullptr, &north, &zenith);
    EXPECT_NEAR(dir.x, -zenith.x, 1e-4);
    EXPECT_NEAR(dir.y, -zenith.y, 1e-4);
    EXPECT_NEAR(dir.z, -zenith.z, 1e-4);
    EXPECT_NEAR(up.x * north.x + up.y * north.y + up.z * north.z, 1, 1e-4);
}

}  // namespace
}  // namespace shelltest

namespace shelltest {
namespace {

// "回到【文字說明】" uncovers what lies behind the whole program: the panels and an open
// planisphere go with the view and come back with it.
TEST_F(PlanisphereTest, PanelsGoAndComeBackWithTheMinimisedView) {
    win::Button(view->m_spherePanel->GetDlgItem(resources::sphere::IDC_BACK_TO_TEXT)).Click();
    for (int i = 0; i < 50 && !view->IsIconic(); ++i) {
        win::PumpMessages();
        Sleep(20);
    }
    ASSERT_TRUE(view->IsIconic());
    EXPECT_FALSE(view->m_clockPanel->IsWindowVisible());
    EXPECT_FALSE(view->m_spherePanel->IsWindowVisible());
    EXPECT_FALSE(dlg->IsWindowVisible());
    view->ShowWindow(SW_RESTORE);
    for (int i = 0; i < 50 && view->IsIconic(); ++i) {
        win::PumpMessages();
        Sleep(20);
    }
    EXPECT_TRUE(view->m_clockPanel->IsWindowVisible());
    EXPECT_TRUE(view->m_spherePanel->IsWindowVisible());
    EXPECT_TRUE(dlg->IsWindowVisible());
}

// The dialog reaches over the view's left edge. When the view comes to the front, as a
// click on it brings it, the dialog stays above it, all of it in sight.
TEST_F(PlanisphereTest, StaysAboveTheViewThatComesToTheFront) {
    auto native = [](win::Window* w) {
        return static_cast<unsigned long>(wintest::WidgetOf(w)->winId());
    };
    RECT dialog, shown;
    dlg->GetWindowRect(&dialog);
    view->GetWindowRect(&shown);
    ASSERT_GT(dialog.right, shown.left) << "the dialog no longer reaches over the view";

    // A click on the view raises it and activates it; the display is shared with other
    // tests, so the activation is delivered here rather than waited for from the focus.
    view->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return wintest::StandsAbove(native(view), native(dlg)); }, 10000));
    view->SendMessage(WM_ACTIVATE, WA_CLICKACTIVE, 0);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return wintest::StandsAbove(native(dlg), native(view)); }, 10000));
}

}  // namespace
}  // namespace shelltest
