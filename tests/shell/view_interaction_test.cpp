// The view's input and its per-frame update, through the real view and its messages: the
// rig turned by key, the rubber-band zoom and its reset, the panels' view commands, the
// projection onto the sphere and the bodies placed for the clock's day.
#include <QTest>
#include <QWidget>
#include <cmath>

#include "platform/sys/tick.h"
#include "platform/win/window_qt.h"
#include "shell_fixture.h"
#include "vorel/scene/scene_tables.h"

namespace shelltest {
namespace {

using Picture = std::vector<COLORREF>;

class ViewTest : public ShellTest {
  protected:
    void SetUp() override {
        ShellTest::SetUp();
        view = Start<CMainView>();
        ASSERT_NE(view, nullptr);
        ASSERT_EQ(view->m_sceneBuilt, 1);
        view->GetClientRect(&client);
    }
    void TearDown() override {
        if (view != nullptr && view->IsWindow())
            view->DestroyWindow();
        ShellTest::TearDown();
    }

    Picture Take() {
        Picture p;
        p.reserve(static_cast<size_t>(client.right * client.bottom));
        ForEachPixel(view, 0, 0, client.right, client.bottom,
                     [&](int, int, COLORREF c) { p.push_back(c); });
        return p;
    }
    // Pixels that differ clearly (more than rounding at an edge) between two pictures.
    static int Changed(const Picture& a, const Picture& b) {
        int n = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i)
            if (std::abs(GetRValue(a[i]) - GetRValue(b[i])) > 40 ||
                std::abs(GetGValue(a[i]) - GetGValue(b[i])) > 40 ||
                std::abs(GetBValue(a[i]) - GetBValue(b[i])) > 40)
                ++n;
        return n;
    }
    void Key(UINT vk) { view->SendMessage(WM_KEYDOWN, vk, 1); }
    void Drag(int x0, int y0, int x1, int y1) {
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y0));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM((x0 + x1) / 2, (y0 + y1) / 2));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x1, y1));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(x1, y1));
    }
    std::vector<float> Plane() const {
        return {view->m_plane[0], view->m_plane[1], view->m_plane[2], view->m_plane[3]};
    }
    std::vector<float> LabelSizes() const {
        std::vector<float> sizes;
        for (const auto& t : view->labelTextures) {
            D3DVALUE w = -1, h = -1;
            if (t)
                t->GetDecalSize(&w, &h);
            sizes.push_back(w);
            sizes.push_back(h);
        }
        return sizes;
    }
    D3DVECTOR InSphere(const rm::Frame* frame) const {
        D3DVECTOR p{};
        frame->GetPosition(view->sphereFrame.get(), &p);
        return p;
    }
    // Pixels per scene unit and the window's centre.
    float Scale() const { return static_cast<float>(std::min(client.right, client.bottom)) / 130; }
    // Whether some pixel around (x, y) passes the test.
    template <class F>
    bool Near(int x, int y, F test) {
        bool found = false;
        ForEachPixel(view, x - 4, y - 4, x + 5, y + 5,
                     [&](int, int, COLORREF p) { found |= test(p); });
        return found;
    }

    CMainView* view = nullptr;
    RECT client{};
};

TEST_F(ViewTest, SeventyTwoStepsOfFiveDegreesTurnTheSphereOnceRound) {
    const Picture front = Take();
    Key(VK_LEFT);
    const int oneStep = Changed(front, Take());
    EXPECT_GT(oneStep, 1000) << "one step turns the picture";
    for (int i = 1; i < 72; ++i) Key(VK_LEFT);
    const Picture round = Take();
    EXPECT_LT(Changed(front, round), oneStep / 20) << "back where it started";
}

TEST_F(ViewTest, WithCtrlEachStepIsOneDegree) {
    QWidget* widget = view->Impl().widget.data();
    ASSERT_NE(widget, nullptr);
    const Picture front = Take();
    // Left pressed n times while Ctrl is held, as a user does it.
    auto withCtrl = [&](int n) {
        QTest::keyPress(widget, Qt::Key_Control, Qt::ControlModifier);
        for (int i = 0; i < n; ++i) QTest::keyClick(widget, Qt::Key_Left, Qt::ControlModifier);
        QTest::keyRelease(widget, Qt::Key_Control);
        ASSERT_GE(win::GetKeyState(VK_CONTROL), 0);
    };
    withCtrl(5);
    const Picture five = Take();
    Key(VK_ESCAPE);
    // Translucent layers of equal depth may blend in either order, which changes a few
    // hundred pixels of a thin edge; a turn changes many thousands.
    const int slack = Changed(front, Take());
    ASSERT_LT(slack, Changed(front, five) / 4) << "Escape is the front view";
    Key(VK_LEFT);
    const int fiveDegrees = Changed(front, Take());
    EXPECT_LT(Changed(five, Take()), fiveDegrees / 4) << "five one-degree steps are one plain step";
    Key(VK_ESCAPE);
    withCtrl(360);
    EXPECT_LT(Changed(front, Take()), fiveDegrees / 4) << "360 steps with Ctrl are a full turn";
}

TEST_F(ViewTest, InsertAndDeleteTurnAboutTheLineOfSight) {
    D3DRMMATRIX4D before, after;
    view->cameraRig->GetTransform(before);
    Key(VK_INSERT);
    view->cameraRig->GetTransform(after);
    // The rig's x axis, the line of sight, stays; its y axis turns by 5°.
    EXPECT_NEAR(after[0][0], 1, 1e-5);
    EXPECT_NEAR(after[1][1], std::cos(5 * 3.1415926f / 180), 1e-5);
    Key(VK_DELETE);
    view->cameraRig->GetTransform(after);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(after[r][c], before[r][c], 1e-5);
}

TEST_F(ViewTest, ADragInAnyDirectionZoomsLikeTheSameRectangle) {
    const int l = 300, t = 250, r = 460, b = 330;
    struct Way {
        int x0, y0, x1, y1;
    };
    std::vector<float> first;
    for (const Way w : {Way{l, t, r, b}, Way{r, b, l, t}, Way{r, t, l, b}, Way{l, b, r, t}}) {
        view->SendMessage(WM_RBUTTONUP, 0, 0);
        Drag(w.x0, w.y0, w.x1, w.y1);
        if (first.empty())
            first = Plane();
        EXPECT_EQ(Plane(), first) << "from (" << w.x0 << ", " << w.y0 << ")";
    }
    ASSERT_EQ(first.size(), 4u);
    EXPECT_NEAR(first[1] - first[0], 160 / Scale(), 1e-3) << "the wider side";
    EXPECT_FLOAT_EQ(first[1] - first[0], first[3] - first[2]) << "square";
}

TEST_F(ViewTest, ADragNarrowerThanTwelvePixelsDoesNothing) {
    const Picture before = Take();
    const auto plane = Plane();
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(400, 200));
    view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(411, 400));
    // The band inverts the pixels it covers while the button is down.
    HDC dc = view->GetDC();
    const COLORREF under = before[static_cast<size_t>(300 * client.right + 400)];
    EXPECT_EQ(GetPixel(dc, 400, 300),
              RGB(255 - GetRValue(under), 255 - GetGValue(under), 255 - GetBValue(under)));
    view->ReleaseDC(dc);
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(411, 400));
    EXPECT_EQ(Plane(), plane);
    EXPECT_EQ(Changed(before, Take()), 0) << "the band is gone and nothing was redrawn";
}

TEST_F(ViewTest, AThirtyByTenDragGivesASquareOfThirtyPixelsAroundItsCentre) {
    // The window of the traditional chart, so that 30 pixels are more than the smallest zoom.
    view->m_plane[0] = view->m_plane[2] = -180;
    view->m_plane[1] = view->m_plane[3] = 180;
    const float k = Scale() * 130 / 360;  // pixels per unit before
    const int W = static_cast<int>(view->viewport->GetWidth());
    const int H = static_cast<int>(view->viewport->GetHeight());
    // Corners whose sums are odd, so the centre's half pixel is cut toward zero.
    const int x0 = 101, y0 = 200, x1 = 131, y1 = 210;
    Drag(x0, y0, x1, y1);
    const auto p = Plane();
    EXPECT_NEAR(p[1] - p[0], 30 / k, 1e-3);
    EXPECT_NEAR(p[3] - p[2], 30 / k, 1e-3);
    const float cx = (p[0] + p[1]) / 2, cy = (p[2] + p[3]) / 2;
    EXPECT_NEAR(cx, static_cast<float>((x0 + x1 - W) / 2) / k, 1e-3);
    EXPECT_NEAR(cy, -static_cast<float>((y0 + y1 - H) / 2) / k, 1e-3);
    EXPECT_NEAR(cx, (116 - W / 2.0f) / k, 1 / k) << "within a pixel of the band's centre";
}

TEST_F(ViewTest, AZoomKeepsAtLeastFourUnitsAcross) {
    for (int i = 0; i < 4; ++i) Drag(500, 400, 520, 420);
    EXPECT_FLOAT_EQ(view->m_plane[1] - view->m_plane[0], 4);
}

TEST_F(ViewTest, TheRightButtonRestoresTheWindowAndTheFirstFramesLabelSizes) {
    const auto sizes = LabelSizes();
    EXPECT_FLOAT_EQ(sizes[0], 130.0f / 12) << "large names half a sixth of the window";
    Drag(300, 300, 500, 420);
    Drag(100, 100, 160, 130);
    EXPECT_NE(LabelSizes(), sizes) << "labels shrink with the zoom";
    view->SendMessage(WM_RBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(Plane(), (std::vector<float>{-65, 65, -65, 65}));
    EXPECT_EQ(LabelSizes(), sizes);
    // 還原 does the same.
    Drag(300, 300, 500, 420);
    view->PanelCommand(2047);
    EXPECT_EQ(Plane(), (std::vector<float>{-65, 65, -65, 65}));
}

TEST_F(ViewTest, PanningThereAndBackLeavesTheWindowWhereItWas) {
    const auto start = Plane();
    view->PanelCommand(2043);
    EXPECT_FLOAT_EQ(view->m_plane[0], -65 + 16.25f);
    view->PanelCommand(2044);
    EXPECT_EQ(Plane(), start);
    view->PanelCommand(2045);
    EXPECT_FLOAT_EQ(view->m_plane[3], 65 - 16.25f);
    view->PanelCommand(2046);
    EXPECT_EQ(Plane(), start);
    float l, r, b, t;
    view->viewport->GetPlane(&l, &r, &b, &t);
    EXPECT_EQ((std::vector<float>{l, r, b, t}), start);
}

TEST_F(ViewTest, ThePlanePresetsLookDownOnTheEquatorAndOnTheEcliptic) {
    const int cx = client.right / 2, cy = client.bottom / 2;
    const int rim = static_cast<int>(std::lround(50 * Scale()));
    // Seen face-on the rods show the ambient share of their colour.
    auto red = [](COLORREF p) {
        return GetRValue(p) >= 15 && GetGValue(p) * 3 < GetRValue(p) &&
               GetBValue(p) * 3 < GetRValue(p);
    };
    auto yellow = [](COLORREF p) {
        return GetRValue(p) >= 15 && GetGValue(p) * 2 > GetRValue(p) &&
               GetBValue(p) * 4 < GetRValue(p);
    };
    // At the solstices, left and right, the two circles are 23.5° apart: the one in whose
    // plane we look is the rim, the other lies well inside.
    auto sides = [&](auto test) { return Near(cx + rim, cy, test) + Near(cx - rim, cy, test); };
    view->PanelCommand(1072);
    if (const char* dir = std::getenv("SHELL_TEST_PICTURES"))
        SavePicture(view, std::string(dir) + "/equator_plane.ppm");
    EXPECT_GE(sides(red), 1) << "the equator is the rim";
    EXPECT_EQ(sides(yellow), 0);
    view->PanelCommand(1073);
    if (const char* dir = std::getenv("SHELL_TEST_PICTURES"))
        SavePicture(view, std::string(dir) + "/ecliptic_plane.ppm");
    EXPECT_GE(sides(yellow), 1) << "the ecliptic is the rim";
    EXPECT_EQ(sides(red), 0);
    view->PanelCommand(1071);  // 正面
    D3DRMMATRIX4D t;
    view->cameraRig->GetTransform(t);
    EXPECT_NEAR(t[0][0], 1, 1e-6);
    EXPECT_NEAR(t[1][1], 1, 1e-6);
}

// Linear between the stored points, as the animation keys are.
D3DVECTOR OnPath(int row, double t) {
    const auto& path = scene::OrbitPaths()[row];
    const double step = CMainView().planetTable[row].period / 120.0;
    double k = std::fmod(t / step, 120.0);
    const int i = static_cast<int>(k);
    const float f = static_cast<float>(k - i);
    return {path[i][0] + f * (path[i + 1][0] - path[i][0]),
            path[i][1] + f * (path[i + 1][1] - path[i][1]),
            path[i][2] + f * (path[i + 1][2] - path[i][2])};
}

TEST_F(ViewTest, EachFramePlacesTheBodiesAroundTheEarthAndTheSunOppositeItsPath) {
    ASSERT_TRUE(view->m_clockPanel);
    const double t = 1234.5;
    view->m_clockPanel->m_dayOffset = t;
    view->Refresh();
    const D3DVECTOR e = OnPath(3, t);
    const D3DVECTOR sun = InSphere(view->sunFrame.get());
    EXPECT_NEAR(sun.x, -e.x, 1e-3);
    EXPECT_NEAR(sun.y, -e.y, 1e-3);
    EXPECT_NEAR(sun.z, -e.z, 1e-3);
    // The sun's light comes from where the sun is: its frame looks along the earth's path.
    D3DVECTOR dir, up;
    view->sunFrame->GetOrientation(view->sphereFrame.get(), &dir, &up);
    const float n = std::sqrt(e.x * e.x + e.y * e.y + e.z * e.z);
    EXPECT_NEAR(dir.x, e.x / n, 1e-3);
    EXPECT_NEAR(dir.z, e.z / n, 1e-3);
    for (int row : {1, 4, 5, 9}) {
        const D3DVECTOR p = OnPath(row, t), q = InSphere(view->planetTable[row].frame);
        const float tolerance = 1e-3f * (1 + std::fabs(p.x) + std::fabs(p.z));
        EXPECT_NEAR(q.x, p.x - e.x, tolerance) << view->planetTable[row].name;
        EXPECT_NEAR(q.y, p.y - e.y, tolerance) << view->planetTable[row].name;
        EXPECT_NEAR(q.z, p.z - e.z, tolerance) << view->planetTable[row].name;
    }
    const D3DVECTOR moon = OnPath(0, t), m = InSphere(view->planetTable[0].frame);
    EXPECT_NEAR(m.x, moon.x, 1e-4) << "the moon's path is the earth's own";
    // A second frame at the same time puts everything in the same places.
    view->Refresh();
    const D3DVECTOR again = InSphere(view->planetTable[4].frame);
    EXPECT_NEAR(again.x, OnPath(4, t).x - e.x, 1e-3);
}

TEST_F(ViewTest, TheEarthIsUnturnedAtATenthOfADayAndTurnsOncePerSiderealDay) {
    ASSERT_TRUE(view->m_clockPanel);
    D3DRMMATRIX4D m;
    view->m_clockPanel->m_dayOffset = 0.1;
    view->Refresh();
    view->earthFrame->GetTransform(m);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m[r][c], r == c ? 1 : 0, 1e-6) << r << c;
    view->m_clockPanel->m_dayOffset = 0.1 + 0.99727 / 2;
    view->Refresh();
    view->earthFrame->GetTransform(m);
    EXPECT_NEAR(m[0][0], -1, 1e-3) << "half a turn";
    EXPECT_NEAR(m[1][1], 1, 1e-6) << "about the pole";
}

TEST_F(ViewTest, ProjectionOntoTheSpherePutsEveryBodyOnItKeepingTheirDirections) {
    ASSERT_TRUE(view->m_spherePanel && view->m_clockPanel);
    view->m_clockPanel->m_dayOffset = 500;
    view->Refresh();
    const D3DVECTOR moon = InSphere(view->planetTable[0].frame);
    const float earthSize = view->earthMesh->Groups()[0].vertices[0].position.y;
    const Picture off = Take();

    view->m_spherePanel->CheckDlgButton(1094, BST_CHECKED);
    view->ApplyProjectOnSphere();
    EXPECT_EQ(view->m_projectOnSphere, 1);
    EXPECT_GT(Changed(off, Take()), 500) << "the view was redrawn";
    for (int row = 0; row < resources::kPlanetCount; ++row) {
        const rm::Frame* f =
            row == resources::kPlanetEarthRow ? view->sunFrame.get() : view->planetTable[row].frame;
        const D3DVECTOR p = InSphere(f);
        EXPECT_NEAR(std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z), 50, 1e-3)
            << view->planetTable[row].name;
    }
    const D3DVECTOR onSphere = InSphere(view->planetTable[0].frame);
    const float n = std::sqrt(moon.x * moon.x + moon.y * moon.y + moon.z * moon.z);
    EXPECT_NEAR(onSphere.x, moon.x * 50 / n, 1e-3);
    EXPECT_NEAR(onSphere.y, moon.y * 50 / n, 1e-3);
    EXPECT_NEAR(onSphere.z, moon.z * 50 / n, 1e-3);
    EXPECT_NEAR(view->earthMesh->Groups()[0].vertices[0].position.y, earthSize * 51,
                std::fabs(earthSize) * 1e-3);
    // Asking again with the box unchanged leaves the sizes alone.
    view->ApplyProjectOnSphere();
    EXPECT_NEAR(view->earthMesh->Groups()[0].vertices[0].position.y, earthSize * 51,
                std::fabs(earthSize) * 1e-3);

    view->m_spherePanel->CheckDlgButton(1094, BST_UNCHECKED);
    view->ApplyProjectOnSphere();
    EXPECT_EQ(view->m_projectOnSphere, 0);
    EXPECT_NEAR(view->earthMesh->Groups()[0].vertices[0].position.y, earthSize,
                std::fabs(earthSize) * 1e-3);
    const D3DVECTOR back = InSphere(view->planetTable[0].frame);
    EXPECT_NEAR(back.x, moon.x, 1e-4);
}

TEST_F(ViewTest, WhileTimeIsFrozenTheClockStandsAtTheFrozenDay) {
    ASSERT_TRUE(view->m_clockPanel);
    view->m_clockPanel->m_dayOffset = 42;
    view->Refresh();
    view->m_freezeTime = 1;
    view->m_clockPanel->m_dayOffset = 99;
    view->Refresh();
    EXPECT_DOUBLE_EQ(view->m_clockPanel->m_dayOffset, 42);
    view->m_freezeTime = 0;
}

TEST_F(ViewTest, PauseWaitsAtLeastTheTimeAsked) {
    const DWORD start = GetTickCount();
    view->Pause(30);
    EXPECT_GE(GetTickCount() - start, 30u);
}

TEST_F(ViewTest, WhileThePlanisphereShowsAnObserversSkyTheZoomIsRefused) {
    view->OpenPlanisphere();
    ASSERT_TRUE(view->m_planispherePanel);
    auto& dlg = *view->m_planispherePanel;
    int beeps = 0;
    win::SetBeepHook([&](UINT) { ++beeps; });
    dlg.CheckDlgButton(1120, BST_UNCHECKED);  // the observer's sky
    const auto plane = Plane();
    boxes.clear();
    const Picture before = Take();
    Drag(300, 300, 400, 400);
    EXPECT_EQ(Plane(), plane);
    EXPECT_EQ(win::GetCapture(), nullptr) << "the mouse is let go";
    EXPECT_EQ(Changed(before, Take()), 0) << "and the band is gone";
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "無此功能！");
    EXPECT_EQ(beeps, 1);
    view->SendMessage(WM_RBUTTONUP, 0, 0);
    EXPECT_EQ(Plane(), plane) << "no zoom to undo there";
    // Shift switches the planisphere back to the sphere; then the zoom works.
    Key(VK_SHIFT);
    EXPECT_EQ(dlg.IsDlgButtonChecked(1120), static_cast<UINT>(BST_CHECKED));
    Drag(300, 300, 400, 400);
    EXPECT_NE(Plane(), plane);
    win::SetBeepHook(nullptr);
}

}  // namespace
}  // namespace shelltest
