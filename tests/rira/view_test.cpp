// The view from its start to its end: the screen layout, the device on its clipper, the
// first frame, keys, view commands, the rubber-band zoom, resizing and the set-up's
// messages.
#include <cmath>

#include "resources/dialogs/control_ids.h"
#include "resources/dialogs/dialogs.h"
#include "resources/orbits/orbit_paths.h"
#include "tests/rira/view_fixture.h"
#include "vorel/okvapp/window_geometry.h"

namespace riratest {
namespace {

namespace solar = resources::solar;
namespace clock = resources::clock;
constexpr float kDegree = 0.017453292f;

void ExpectMatrixNear(const rm::Matrix& a, const rm::Matrix& b, const char* what) {
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(a.m[i][j], b.m[i][j], 1e-5f) << what << i << j;
}

TEST_F(SolarViewTest, PanelsStandInAColumnAndTheViewFillsTheRest) {
    ASSERT_NE(Start(), nullptr);
    const int W = win::GetSystemMetrics(SM_CXSCREEN), H = win::GetSystemMetrics(SM_CYSCREEN);
    ASSERT_TRUE(view->m_clockPanel && view->m_solarPanel);
    EXPECT_EQ(view->m_clockPanel->TemplateId(), 106);
    EXPECT_EQ(Panel().TemplateId(), 105);
    const RECT clock = WindowRect(view->m_clockPanel.get());
    const RECT panel = WindowRect(view->m_solarPanel.get());
    const RECT own = WindowRect(view);
    EXPECT_EQ(clock.left, 0);
    EXPECT_EQ(clock.top, 0);
    EXPECT_GT(clock.right, 100);
    EXPECT_EQ(panel.left, 0);
    EXPECT_EQ(panel.top, clock.bottom);
    EXPECT_GE(panel.right, clock.right) << "the column is as wide as the wider panel";
    EXPECT_EQ(panel.bottom, H);
    EXPECT_EQ(own.left, panel.right);
    EXPECT_EQ(own.top, 0);
    EXPECT_EQ(own.right, W);
    EXPECT_EQ(own.bottom, H);
    EXPECT_EQ(view->GetWindowTextUtf8(), "【Solvane】....   作者 Dovrin");

    // The panel shows what the scene shows after building.
    EXPECT_EQ(win::ComboBox(Panel().GetDlgItem(solar::IDC_BODY_LIST)).GetCurSel(), 0);
    for (int id : {solar::IDC_ORBIT, solar::IDC_AXIS, solar::IDC_BODY}) EXPECT_TRUE(Checked(id));
    for (int id : {solar::IDC_ORBIT_PLANE, solar::IDC_NAME, solar::IDC_ALL_PARTS})
        EXPECT_FALSE(Checked(id));
    EXPECT_EQ(win::ScrollBar(Panel().GetDlgItem(solar::IDC_BRIGHTNESS)).GetScrollPos(), 6);
    EXPECT_EQ(view->m_clockPanel->IsDlgButtonChecked(clock::IDC_EQUATOR_VIEW), BST_CHECKED);
}

// The solar panel's font makes its template wider than the clock panel: stretched to the
// clock panel's width alone, its right-hand buttons were cut off.
TEST_F(SolarViewTest, EveryControlOfTheSolarPanelLiesInsideItsWindow) {
    ASSERT_NE(Start(), nullptr);
    const win::DialogTemplate* t = resources::FindDialogTemplate(105);
    ASSERT_NE(t, nullptr);
    const RECT panel = WindowRect(view->m_solarPanel.get());
    RECT client{};
    Panel().GetClientRect(&client);
    EXPECT_GE(client.right, Panel().MapDialogRect({0, 0, t->cx, t->cy}).right)
        << "the window is at least as wide as its template";
    int placed = 0;
    for (const win::ControlTemplate& c : t->controls) {
        if (c.id == resources::IDC_UNNAMED)
            continue;
        HWND control = Panel().GetDlgItem(c.id);
        ASSERT_NE(control, nullptr) << c.id;
        const RECT r = WindowRect(control);
        EXPECT_GE(r.left, panel.left) << c.id;
        EXPECT_GE(r.top, panel.top) << c.id;
        EXPECT_LE(r.right, panel.right) << c.id;
        EXPECT_LE(r.bottom, panel.bottom) << c.id;
        ++placed;
    }
    EXPECT_GT(placed, 0);
}

TEST_F(SolarViewTest, TheWaitTextStandsInTheViewUntilTheFirstPaint) {
    view = new CSolarView;
    ASSERT_TRUE(view->Create());
    EXPECT_EQ(view->sceneReady, 0) << "the device waits for the first paint";
    RECT c;
    view->GetClientRect(&c);
    int text = 0;
    HDC dc = view->GetDC();
    for (int y = c.bottom / 2 - 10; y < c.bottom / 2 + 10; ++y)
        for (int x = c.right / 2 - 200; x < c.right / 2 + 200; ++x) {
            COLORREF p = GetPixel(dc, x, y);
            if (std::abs(GetRValue(p) - 250) < 40 && std::abs(GetGValue(p) - 150) < 40 &&
                std::abs(GetBValue(p) - 100) < 40)
                ++text;
        }
    view->ReleaseDC(dc);
    EXPECT_GT(text, 50);
    view->ShowWindow(SW_SHOWNORMAL);
    view->UpdateWindow();
    EXPECT_TRUE(PumpUntil([&] { return view->sceneReady == 1; }));
}

TEST_F(SolarViewTest, TheFirstPaintMakesTheDeviceOnTheClipperAndTheScene) {
    ASSERT_NE(Start(), nullptr);
    EXPECT_TRUE(boxes.empty());
    ASSERT_EQ(view->sceneReady, 1);
    ASSERT_TRUE(view->clipper && view->device && view->viewport && view->renderTarget);
    HWND bound = nullptr;
    view->clipper->GetHWnd(&bound);
    EXPECT_EQ(bound, view);
    RECT c;
    view->GetClientRect(&c);
    EXPECT_EQ(view->device->GetWidth(), static_cast<DWORD>(c.right));
    EXPECT_EQ(view->device->GetHeight(), static_cast<DWORD>(c.bottom));
    EXPECT_EQ(view->device->GetQuality(), D3DRMRENDER_GOURAUD);
    EXPECT_EQ(view->device->GetShades(), 256u) << "a true-colour display";
    EXPECT_EQ(view->d3drm->GetDefaultTextureShades(), 256u);
    EXPECT_FALSE(view->device->GetDither());
    EXPECT_EQ(view->viewport->GetProjection(), D3DRMPROJECT_ORTHOGRAPHIC);
    EXPECT_EQ(view->viewport->GetBack(), 500);
    float p[4];
    Plane(p);
    EXPECT_EQ(p[0], -60);
    EXPECT_EQ(p[1], 60);
    EXPECT_EQ(p[2], -60);
    EXPECT_EQ(p[3], 60);
    D3DVECTOR camera{};
    view->cameraFrame->GetPosition(view->rootFrame.get(), &camera);
    EXPECT_EQ(camera.x, 80);
    ExpectMatrixNear(view->contentFrame->Local(), rm::Matrix::Rotation({0, 0, 1}, -1.5707964f),
                     "the equatorial plane faces the camera");
    EXPECT_FLOAT_EQ(view->ambientLight->Red(), 0.6f);
    EXPECT_EQ(view->pointLight->GetType(), D3DRMLIGHT_POINT);

    // The first frame: Jupiter, textured and lit, where its frame projects; black far off.
    const POINT jupiter = OnScreen(view->scene.rows[5].positionFrame, {0, 0, 0});
    const COLORREF body = PixelAt(view, jupiter.x, jupiter.y);
    EXPECT_GT(GetRValue(body) + GetGValue(body) + GetBValue(body), 60) << "jupiter";
    EXPECT_EQ(PixelAt(view, 3, 3), RGB(0, 0, 0));
}

// The messages of the set-up: most end the program after their box; a device search
// that finds nothing only means the first device that fits.
struct SetUpCase {
    const char* call;
    const char* message;
    bool builds;
};

class SetUpFailure : public SolarViewTest, public ::testing::WithParamInterface<SetUpCase> {};

TEST_P(SetUpFailure, ShowsItsMessage) {
    dx::Display display = dx::Display::Default();
    display.failures[GetParam().call] = dx::CallFailure{DDERR_GENERIC, 1};
    dx::SetDisplay(display);
    ASSERT_NE(Start(), nullptr);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.front(), GetParam().message);
    EXPECT_EQ(view->sceneReady, GetParam().builds ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, SetUpFailure,
    ::testing::Values(SetUpCase{"DirectDrawCreateClipper", "DirectDrawCreateClipper() failed",
                                false},
                      SetUpCase{"SetHWnd", "clipper->SetHWnd() failed", false},
                      SetUpCase{"CreateSurface", "CreateDeviceFromClipper() failed", false},
                      SetUpCase{"FindDevice", "FindDevice() failed", true},
                      SetUpCase{"DirectDrawCreate", "DirectDrawCreate() failed", true},
                      SetUpCase{"QueryInterface", "d3drm->QueryInterface() failed\n", true}),
    [](const auto& info) { return std::string(info.param.call); });

TEST_F(SolarViewTest, ThePalettesDepthChoosesTheShades) {
    struct Case {
        int bits;
        DWORD shades;
        BOOL dither;
    } cases[] = {{8, 32, TRUE}, {16, 32, FALSE}, {32, 256, FALSE}};
    for (const Case& c : cases) {
        static int bits;
        bits = c.bits;
        SetWindowGeometry(nullptr, [](HWND) { return bits; });
        ASSERT_NE(Start(), nullptr);
        SetWindowGeometry(nullptr, nullptr);
        ASSERT_TRUE(view->device);
        EXPECT_EQ(view->device->GetShades(), c.shades) << c.bits << " bits: the device's own";
        EXPECT_EQ(view->device->GetDither(), c.dither) << c.bits;
        view->DestroyWindow();
        view = nullptr;
        win::PumpMessages();
    }
}

TEST_F(SolarViewTest, AKeyRepeatedWithin400MsTurns15Degrees) {
    ASSERT_NE(Start(), nullptr);
    view->RotateByKey(VK_ESCAPE, 1000);
    ExpectMatrixNear(view->contentFrame->Local(), rm::Matrix::Identity(), "Esc: front view");
    view->RotateByKey(VK_LEFT, 5000);
    ExpectMatrixNear(view->contentFrame->Local(), rm::Matrix::Rotation({0, 1, 0}, 1 * kDegree),
                     "first press: 1 degree");
    view->RotateByKey(VK_LEFT, 5300);
    ExpectMatrixNear(view->contentFrame->Local(), rm::Matrix::Rotation({0, 1, 0}, 16 * kDegree),
                     "a repeat: 15 more");
    view->RotateByKey(VK_LEFT, 5800);
    ExpectMatrixNear(view->contentFrame->Local(), rm::Matrix::Rotation({0, 1, 0}, 17 * kDegree),
                     "half a second later: 1 again");
    view->RotateByKey(VK_RIGHT, 5900);
    ExpectMatrixNear(view->contentFrame->Local(), rm::Matrix::Rotation({0, 1, 0}, 16 * kDegree),
                     "another key: 1 degree back");
    // Turns apply after the present orientation, about the view's fixed axes.
    view->RotateByKey(VK_UP, 9000);
    ExpectMatrixNear(view->contentFrame->Local(),
                     rm::Matrix::Rotation({0, 1, 0}, 16 * kDegree) *
                         rm::Matrix::Rotation({0, 0, 1}, 1 * kDegree),
                     "up after left");
}

TEST_F(SolarViewTest, ViewCommandsTurnAndPanTheView) {
    ASSERT_NE(Start(), nullptr);
    const rm::Matrix equator = rm::Matrix::Rotation({0, 0, 1}, -1.5707964f);
    view->PanelCommand(clock::IDC_FRONT_VIEW);
    ExpectMatrixNear(view->contentFrame->Local(), rm::Matrix::Identity(), "front");
    view->PanelCommand(clock::IDC_ECLIPTIC_VIEW);
    ExpectMatrixNear(view->contentFrame->Local(),
                     equator * rm::Matrix::Rotation({0, 1, 0}, -0.41015238f), "ecliptic");
    view->PanelCommand(clock::IDC_EQUATOR_VIEW);
    ExpectMatrixNear(view->contentFrame->Local(), equator, "equator");
    view->PanelCommand(clock::IDC_ROLL_CLOCKWISE);
    ExpectMatrixNear(view->contentFrame->Local(),
                     equator * rm::Matrix::Rotation({1, 0, 0}, kDegree), "roll as key 93");

    float p[4];
    view->PanelCommand(clock::IDC_PAN_LEFT);
    Plane(p);
    EXPECT_FLOAT_EQ(p[0], -45);
    EXPECT_FLOAT_EQ(p[1], 75);
    view->PanelCommand(clock::IDC_PAN_UP);
    Plane(p);
    EXPECT_FLOAT_EQ(p[2], -75);
    EXPECT_FLOAT_EQ(p[3], 45);
    view->PanelCommand(clock::IDC_PAN_RESET);
    Plane(p);
    EXPECT_FLOAT_EQ(p[0], -60);
    EXPECT_FLOAT_EQ(p[3], 60);
}

TEST_F(SolarViewTest, ABandZoomsInAndAClickZoomsOut) {
    ASSERT_NE(Start(), nullptr);
    const float vw = static_cast<float>(view->viewport->GetWidth());
    const float vh = static_cast<float>(view->viewport->GetHeight());
    const float u = 120 / std::min(vw, vh);
    auto drag = [&](POINT a, POINT b) {
        view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(a.x, a.y));
        view->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(b.x, b.y));
        view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(b.x, b.y));
    };
    const int cx = static_cast<int>(vw / 2), cy = static_cast<int>(vh / 2);
    // A band 100 wide and 40 high right of and below the centre: a square around its
    // middle as wide as the band.
    drag({cx + 50, cy + 20}, {cx + 150, cy + 60});
    float p[4];
    Plane(p);
    EXPECT_NEAR((p[0] + p[1]) / 2, u * (cx + 100 - vw / 2), 1e-3f);
    EXPECT_NEAR((p[2] + p[3]) / 2, -u * (cy + 40 - vh / 2), 1e-3f)
        << "down the screen is down the plane";
    EXPECT_NEAR(p[1] - p[0], u * 100, 1e-3f);
    EXPECT_NEAR(p[3] - p[2], u * 100, 1e-3f);
    D3DVALUE w, h;
    view->scene.labels[0]->GetDecalSize(&w, &h);
    const float x = u * 100;
    EXPECT_NEAR(w, x * 0.1f * std::exp(1 - x * 0.005882353f) / 2, 1e-4f) << "labels follow";

    // A click grows the band by 200 pixels on every side around the place clicked: on a
    // zoomed-in view that shows more than before.
    view->viewport->SetPlane(-5, 5, -5, 5);
    const float uz = 10 / std::min(vw, vh);
    view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cx + 10, cy));
    view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cx + 10, cy));
    Plane(p);
    EXPECT_NEAR((p[0] + p[1]) / 2, uz * (cx + 10 - vw / 2), 1e-4f);
    EXPECT_NEAR((p[2] + p[3]) / 2, -uz * (cy - vh / 2), 1e-4f);
    EXPECT_NEAR(p[1] - p[0], uz * 400, 1e-4f);
    EXPECT_NEAR(p[3] - p[2], uz * 400, 1e-4f);

    // The right button puts the plane back.
    view->SendMessage(WM_RBUTTONUP, 0, 0);
    Plane(p);
    EXPECT_FLOAT_EQ(p[0], -60);
    EXPECT_FLOAT_EQ(p[1], 60);

    // A plane narrower than one unit goes no further in.
    view->viewport->SetPlane(0, 0.5f, 0, 0.5f);
    drag({cx, cy}, {cx + 40, cy + 40});
    Plane(p);
    EXPECT_FLOAT_EQ(p[1], 0.5f);
}

// However few facets a small body is drawn with, it covers the disc of its radius: Jupiter
// (one scene unit) in views that make it 1.5, 6, 30 and 80 pixels in radius.
TEST_F(SolarViewTest, BodiesCoverTheirDiscAtEverySize) {
    ASSERT_NE(Start(), nullptr);
    CSolarSystem& scene = view->scene;
    scene.ToggleBodyParts(CSolarSystem::kJupiterRow,
                          resources::kBodyShowsOrbit | resources::kBodyShowsAxis);
    const float square =
        static_cast<float>(std::min(view->viewport->GetWidth(), view->viewport->GetHeight()));
    const int cx = static_cast<int>(view->viewport->GetWidth() / 2),
              cy = static_cast<int>(view->viewport->GetHeight() / 2);
    std::vector<DWORD> corners;
    for (float radius : {1.5f, 6.0f, 30.0f, 80.0f}) {
        SCOPED_TRACE(radius);
        // The plane centred on Jupiter, radius pixels to a unit.
        D3DVECTOR world{}, zero{}, eye{};
        scene.rows[CSolarSystem::kJupiterRow].positionFrame->Transform(&world, &zero);
        view->cameraFrame->InverseTransform(&eye, &world);
        const float half = square / radius / 2;
        view->viewport->SetPlane(eye.x - half, eye.x + half, eye.y - half, eye.y + half);
        view->Render();
        corners.push_back(scene.rows[CSolarSystem::kJupiterRow].bodyBuilder->GetVertexCount());
        const int reach = static_cast<int>(radius * 1.5f) + 2;
        int lit = 0;
        HDC dc = view->GetDC();
        for (int y = cy - reach; y <= cy + reach; ++y)
            for (int x = cx - reach; x <= cx + reach; ++x)
                if (GetPixel(dc, x, y) != RGB(0, 0, 0))
                    ++lit;
        view->ReleaseDC(dc);
        // The disc, give or take half a pixel along its outline.
        const float disc = 3.14159265f * radius * radius;
        EXPECT_NEAR(lit, disc, 3.14159265f * radius + 2);
    }
    EXPECT_LT(corners.front(), corners.back()) << "small, it is drawn with fewer facets";
}

// The equator's and the ecliptic's planes, each face-on, from the front and turned round:
// every pixel well inside the circle in the plane's one shade (the point light at the sun
// grazes the plane, the ambient light alone shows), every pixel well outside it black.
struct ReferencePlaneCase {
    const char* name;
    bool ecliptic;
    bool turned;
};
void PrintTo(const ReferencePlaneCase& c, std::ostream* os) {
    *os << c.name;
}

class ReferencePlane : public SolarViewTest,
                       public ::testing::WithParamInterface<ReferencePlaneCase> {};

TEST_P(ReferencePlane, FillsItsCircleInOneShade) {
    const ReferencePlaneCase& c = GetParam();
    ASSERT_NE(Start(), nullptr);
    CSolarSystem& scene = view->scene;
    for (int row = 0; row < resources::kBodyRowCount; ++row)
        scene.ToggleBodyParts(row, scene.rows[row].flags);
    view->PanelCommand(c.ecliptic ? clock::IDC_ECLIPTIC_VIEW : clock::IDC_EQUATOR_VIEW);
    if (c.ecliptic)
        scene.ShowEclipticPlane(TRUE);
    else
        scene.ShowEquatorPlane(TRUE);
    if (c.turned)
        view->contentFrame->AddRotation(D3DRMCOMBINE_AFTER, 0, 1, 0, 3.14159265f);
    view->Render();

    rm::Frame* plane = c.ecliptic ? scene.eclipticPlaneFrame.get() : view->contentFrame.get();
    const POINT centre = OnScreen(plane, {0, 0, 0}), rim = OnScreen(plane, {50, 0, 0});
    const float radius =
        std::hypot(static_cast<float>(rim.x - centre.x), static_cast<float>(rim.y - centre.y));
    ASSERT_GT(radius, 100) << "the circle fills much of the view";
    const int reach = static_cast<int>(radius) + 4;
    int inside = 0, wrongInside = 0, litOutside = 0;
    COLORREF shade = CLR_INVALID;
    HDC dc = view->GetDC();
    for (int y = centre.y - reach; y <= centre.y + reach; ++y)
        for (int x = centre.x - reach; x <= centre.x + reach; ++x) {
            const float d =
                std::hypot(static_cast<float>(x - centre.x), static_cast<float>(y - centre.y));
            // The sun's picture stands at the centre.
            if (d < 12)
                continue;
            const COLORREF p = GetPixel(dc, x, y);
            if (d < radius - 2) {
                ++inside;
                if (shade == CLR_INVALID)
                    shade = p;
                wrongInside += p != shade;
            } else if (d > radius + 2 && p != CLR_INVALID) {
                litOutside += p != RGB(0, 0, 0);
            }
        }
    view->ReleaseDC(dc);
    EXPECT_GT(inside, 30000);
    EXPECT_NE(shade, RGB(0, 0, 0)) << "the plane is drawn from this side";
    EXPECT_EQ(wrongInside, 0) << "every pixel inside in the shade of the first";
    EXPECT_EQ(litOutside, 0);
}

INSTANTIATE_TEST_SUITE_P(Planes, ReferencePlane,
                         ::testing::Values(ReferencePlaneCase{"EquatorFront", false, false},
                                           ReferencePlaneCase{"EquatorTurned", false, true},
                                           ReferencePlaneCase{"EclipticFront", true, false},
                                           ReferencePlaneCase{"EclipticTurned", true, true}),
                         [](const ::testing::TestParamInfo<ReferencePlaneCase>& info) {
                             return info.param.name;
                         });

TEST_F(SolarViewTest, ResizingMakesANewDeviceAndAZeroSizeChangesNothing) {
    ASSERT_NE(Start(), nullptr);
    view->viewport->SetPlane(-10, 10, -5, 5);
    // Held here, so a new device cannot take the old one's address.
    const rm::DevicePtr before = view->device;
    view->Resize(0, 300);
    view->Resize(300, 0);
    EXPECT_EQ(view->device, before);
    view->Resize(640, 400);
    ASSERT_NE(view->device.get(), nullptr);
    EXPECT_NE(view->device, before);
    EXPECT_EQ(view->device->GetWidth(), 640u);
    EXPECT_EQ(view->viewport->GetHeight(), 400u);
    EXPECT_EQ(view->device->GetQuality(), D3DRMRENDER_GOURAUD);
    EXPECT_EQ(view->device->GetShades(), 256u);
    EXPECT_FALSE(view->device->GetDither());
    EXPECT_EQ(view->viewport->GetBack(), 500);
    float p[4];
    Plane(p);
    EXPECT_FLOAT_EQ(p[0], -10);
    EXPECT_FLOAT_EQ(p[3], 5);
    ASSERT_TRUE(view->renderTarget);
    EXPECT_EQ(view->renderTarget->Width(), 640);
}

TEST_F(SolarViewTest, TheClocksDayOffsetMovesTheBodies) {
    ASSERT_NE(Start(), nullptr);
    ASSERT_TRUE(view->m_clockPanel);
    view->m_clockPanel->m_dayOffset = 0;
    view->Render();
    D3DVECTOR earth{};
    view->scene.rows[3].positionFrame->GetPosition(view->contentFrame.get(), &earth);
    const float* p0 = resources::BodyPath(3)[0];
    EXPECT_NEAR(earth.x, p0[0], 1e-4f);
    view->m_clockPanel->m_dayOffset = 365.256 / 4;
    view->RefreshIfReady();
    view->scene.rows[3].positionFrame->GetPosition(view->contentFrame.get(), &earth);
    const float* p30 = resources::BodyPath(3)[30];
    EXPECT_NEAR(earth.z, p30[2], 1e-3f);
}

TEST_F(SolarViewTest, TrailsKeepThePreviousFrame) {
    ASSERT_NE(Start(), nullptr);
    view->SetTrails(true);
    EXPECT_EQ(view->ViewFramework(), nullptr);
    const POINT jupiter = OnScreen(view->scene.rows[5].positionFrame, {0, 0, 0});
    // Rolled about the line of sight, Jupiter swings round the sun across the screen.
    for (DWORD t = 1000; t < 1500; t += 100) view->RotateByKey(93, t);
    const COLORREF kept = PixelAt(view, jupiter.x, jupiter.y);
    EXPECT_GT(GetRValue(kept) + GetGValue(kept) + GetBValue(kept), 60) << "still there";
    view->SetTrails(false);
    view->Render();
    const POINT moved = OnScreen(view->scene.rows[5].positionFrame, {0, 0, 0});
    ASSERT_GT(std::abs(moved.x - jupiter.x) + std::abs(moved.y - jupiter.y), 20);
    EXPECT_EQ(PixelAt(view, jupiter.x, jupiter.y), RGB(0, 0, 0)) << "cleared";
}

TEST_F(SolarViewTest, ClosingTheWindowReleasesEverything) {
    ASSERT_NE(Start(), nullptr);
    rm::Frame* earth = view->scene.rows[3].positionFrame;
    ASSERT_NE(earth, nullptr);
    view->DestroyWindow();
    view = nullptr;  // the window deleted itself
    win::PumpMessages();
}

}  // namespace
}  // namespace riratest
