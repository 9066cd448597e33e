#include "vorel/planisphere/planisphere_dlg.h"

#include <cmath>
#include <cstdio>

#include "astro/sky_orientation.h"
#include "helpcmd/help_command.h"
#include "platform/sys/big5.h"
#include "platform/sys/tick.h"
#include "platform/win/controls.h"
#include "platform/win/system.h"
#include "vorel/planisphere/dialog_place.h"

namespace ids = resources::planisphere;
namespace sphere_ids = resources::sphere;

namespace {
constexpr float kPi = 3.1415926f;
constexpr const char* kHelpWait = "正在尋找【電子星座盤】操作盤的說明，請稍待..........";

// The keyboard procedure needs the one dialog and the city list's own procedure.
CPlanisphereDlg* g_planisphereDlg = nullptr;
win::WNDPROC g_cityListProc = nullptr;

// Every key that reaches the city list steers the view instead; the list itself never sees
// a key-down, so the arrows do not move its selection.
LRESULT CityListKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_KEYDOWN && g_planisphereDlg != nullptr) {
        g_planisphereDlg->OnSteeringKey(static_cast<UINT>(wParam));
        return 0;
    }
    return win::CallWindowProc(g_cityListProc, window, message, wParam, lParam);
}

void EnableClockViewButtons(CClockPanel* clock, BOOL enable) {
    if (clock != nullptr && clock->IsWindow())
        clock->EnableViewButtons(enable);
}

void EnableItem(win::Dialog* dialog, int id, BOOL enable) {
    if (dialog != nullptr && dialog->IsWindow())
        win::EnableWindow(dialog->GetDlgItem(id), enable);
}

// A click on a sphere-panel switch runs its handler exactly as the user's would.
void ClickIf(CCelestialPanel* panel, int id, bool whenChecked) {
    if (panel == nullptr || !panel->IsWindow())
        return;
    if ((panel->IsDlgButtonChecked(id) == BST_CHECKED) == whenChecked)
        win::Button(panel->GetDlgItem(id)).Click();
}
}  // namespace

WIN_BEGIN_MESSAGE_MAP(CPlanisphereDlg, win::Dialog)
win::OnCommand<&CPlanisphereDlg::OnCitySelected>(ids::IDC_CITY_LIST, CBN_SELCHANGE),
    win::OnCommand<&CPlanisphereDlg::OnDirectionSelected>(ids::IDC_DIRECTION_LIST, CBN_SELCHANGE),
    win::OnClicked<&CPlanisphereDlg::OnModeClicked>(ids::IDC_SPHERE_MODE),
    win::OnClicked<&CPlanisphereDlg::OnModeClicked>(ids::IDC_PLANISPHERE_MODE),
    win::OnClicked<&CPlanisphereDlg::OnZenithView>(ids::IDC_ZENITH_VIEW),
    win::OnClicked<&CPlanisphereDlg::OnHelp>(ids::IDC_HELP),
    win::OnMove<&CPlanisphereDlg::OnMove>(),
    WIN_END_MESSAGE_MAP()

        CPlanisphereDlg* ActivePlanisphere() {
    return g_planisphereDlg;
}

bool ObserverSkyShown() {
    return g_planisphereDlg != nullptr && g_planisphereDlg->IsWindow() &&
           !g_planisphereDlg->SphereModeChecked();
}

CPlanisphereDlg::CPlanisphereDlg(CPlanisphereHost* view) : view_(view) {
    g_planisphereDlg = this;
}

CPlanisphereDlg::~CPlanisphereDlg() {
    ReleaseFrames();
    if (g_planisphereDlg == this)
        g_planisphereDlg = nullptr;
}

BOOL CPlanisphereDlg::Create() {
    m_skipFirstMove = 1;
    if (!win::Dialog::Create(kTemplateId))
        return FALSE;
    if (HWND list = GetDlgItem(ids::IDC_CITY_LIST))
        g_cityListProc = static_cast<win::Window*>(list)->SetWindowProc(CityListKeys);
    PlaceAtFootOfColumn(*this);
    return TRUE;
}

bool CPlanisphereDlg::SphereModeChecked() const {
    return IsDlgButtonChecked(ids::IDC_SPHERE_MODE) == BST_CHECKED;
}

BOOL CPlanisphereDlg::OnInitDialog() {
    CSceneMembers& scene = view_->Scene();
    rm::RetainedMode* engine = view_->SceneEngine();
    if (engine != nullptr && scene.earthFrame &&
        SUCCEEDED(engine->CreateFrame(scene.earthFrame, &frames_.horizon)) &&
        SUCCEEDED(engine->CreateFrame(frames_.horizon, &frames_.view)) &&
        SUCCEEDED(engine->CreateFrame(frames_.view, &frames_.window))) {
        const HorizonDecals decals{scene.labelTextures[33], scene.labelTextures[34],
                                   scene.labelTextures[35]};
        BuildHorizon(engine, frames_, decals);
    }
    CheckRadioButton(ids::IDC_SPHERE_MODE, ids::IDC_PLANISPHERE_MODE, ids::IDC_SPHERE_MODE);
    ShowNumber(ids::IDC_ELEVATION, steering_.elevation);
    ShowNumber(ids::IDC_AZIMUTH, steering_.azimuth);
    ShowNumber(ids::IDC_FIELD, steering_.fieldOfView);
    win::ComboBox cities(GetDlgItem(ids::IDC_CITY_LIST));
    if (cities.SelectString(-1, sys::Utf8ToBig5("台").c_str()) != CB_ERR)
        OnCitySelected();
    win::ComboBox(GetDlgItem(ids::IDC_DIRECTION_LIST)).SetCurSel(0);
    return TRUE;
}

void CPlanisphereDlg::ShowNumber(int id, int value) {
    SetDlgItemInt(id, value, TRUE);
}

void CPlanisphereDlg::FocusCityList() {
    win::SetFocus(GetDlgItem(ids::IDC_CITY_LIST));
}

void CPlanisphereDlg::OnCitySelected() {
    win::ComboBox cities(GetDlgItem(ids::IDC_CITY_LIST));
    const int index = cities.GetCurSel();
    if (index >= 0)
        ReadCityEntry(cities.GetLBText(index), &place_);
    ApplyCity();
}

void CPlanisphereDlg::ApplyCity() {
    char text[32];
    std::snprintf(text, sizeof text, "%6.1f\n", place_.longitude);
    SetDlgItemText(ids::IDC_LONGITUDE, text);
    std::snprintf(text, sizeof text, "%6.1f\n", place_.latitude);
    SetDlgItemText(ids::IDC_LATITUDE, text);
    UpdateView();
}

void CPlanisphereDlg::OnDirectionSelected() {
    const int index = win::ComboBox(GetDlgItem(ids::IDC_DIRECTION_LIST)).GetCurSel();
    if (index >= 0)
        steering_.azimuth = index * 45;
    ShowNumber(ids::IDC_AZIMUTH, steering_.azimuth);
    UpdateView();
}

void CPlanisphereDlg::OnSteeringKey(UINT key) {
    const SteerResult result = Steer(steering_, key, GetTickCount());
    if (result.beep)
        win::MessageBeep(0);
    switch (result.action) {
        case SteerAction::SwitchMode: {
            const int other =
                SphereModeChecked() ? ids::IDC_PLANISPHERE_MODE : ids::IDC_SPHERE_MODE;
            win::Button(GetDlgItem(other)).Click();
            return;
        }
        case SteerAction::FocusView:
            if (win::Window* view = view_->ViewWindow())
                view->SetFocus();
            return;
        case SteerAction::UpdateView:
            break;
    }
    ShowNumber(ids::IDC_FIELD, steering_.fieldOfView);
    ShowNumber(ids::IDC_AZIMUTH, steering_.azimuth);
    ShowNumber(ids::IDC_ELEVATION, steering_.elevation);
    UpdateView();
}

void CPlanisphereDlg::UpdateView() {
    if (frames_.horizon && view_->Scene().earthFrame) {
        const astro::Orientation o = HorizonOrientation(place_.latitude, place_.longitude);
        frames_.horizon->SetOrientation(view_->Scene().earthFrame.get(), o.forward.x, o.forward.y,
                                        o.forward.z, o.up.x, o.up.y, o.up.z);
    }
    OrientView(frames_, steering_);
    if (!SphereModeChecked())
        if (rm::Viewport* viewport = view_->SceneViewport())
            viewport->SetField(std::tan(steering_.fieldOfView * kPi / 180));
    view_->RefreshIfReady();
    FocusCityList();
}

void CPlanisphereDlg::OnModeClicked() {
    rm::Frame* camera = view_->CameraFrame();
    rm::Viewport* viewport = view_->SceneViewport();
    CSceneMembers& scene = view_->Scene();
    if (camera != nullptr && viewport != nullptr && frames_.view) {
        if (!SphereModeChecked()) {
            // The observer's own sky: the camera at the horizon's centre, along the view.
            frames_.view->AddChild(camera->shared_from_this());
            camera->SetPosition(frames_.view.get(), 0, 0, 0);
            camera->SetOrientation(frames_.view.get(), 0, 0, 1, 0, 1, 0);
            frames_.view->DeleteChild(frames_.window.get());
            viewport->SetField(std::tan(steering_.fieldOfView * kPi / 180));
            viewport->SetProjection(D3DRMPROJECT_PERSPECTIVE);
            view_->RefreshIfReady();
            EnableClockViewButtons(view_->Clock(), FALSE);
        } else {
            frames_.view->AddChild(frames_.window);
            if (scene.cameraRig) {
                scene.cameraRig->AddChild(camera->shared_from_this());
                camera->SetPosition(scene.cameraRig.get(), 200, 0, 0);
                camera->SetOrientation(scene.cameraRig.get(), -1, 0, 0, 0, 1, 0);
            }
            viewport->SetProjection(D3DRMPROJECT_ORTHOGRAPHIC);
            const float* plane = view_->ProjectionPlane();
            viewport->SetPlane(plane[0], plane[1], plane[2], plane[3]);
            view_->RefreshIfReady();
            EnableClockViewButtons(view_->Clock(), TRUE);
        }
    }
    FocusCityList();
}

void CPlanisphereDlg::OnZenithView() {
    CSceneMembers& scene = view_->Scene();
    if (frames_.horizon && scene.cameraRig && scene.sphereFrame) {
        // The horizon's east and north axes as they stand in the sphere now, the earth's
        // turn included: the camera on the rig's +x then looks straight down the zenith
        // with north up, whatever the clock says.
        const D3DVECTOR origin{0, 0, 0}, east{1, 0, 0}, north{0, 0, 1};
        D3DVECTOR o, e, n;
        frames_.horizon->Transform(&o, &origin);
        frames_.horizon->Transform(&e, &east);
        frames_.horizon->Transform(&n, &north);
        scene.sphereFrame->InverseTransform(&o, &o);
        scene.sphereFrame->InverseTransform(&e, &e);
        scene.sphereFrame->InverseTransform(&n, &n);
        scene.cameraRig->SetOrientation(scene.sphereFrame.get(), e.x - o.x, e.y - o.y, e.z - o.z,
                                        n.x - o.x, n.y - o.y, n.z - o.z);
    }
    view_->RefreshIfReady();
    FocusCityList();
}

void CPlanisphereDlg::OnHelp() {
    ShowHelp(HelpPage::ElectronicPlanisphere);
    view_->ShowWaitMessage(sys::Utf8ToBig5(kHelpWait).c_str());
}

void CPlanisphereDlg::OnMove(int, int) {
    Default();
    // What the dialog uncovered of the 3D view is drawn again; the first move is only the
    // window being placed.
    if (m_skipFirstMove) {
        m_skipFirstMove = 0;
        return;
    }
    view_->RefreshIfReady();
}

void CPlanisphereDlg::ReleaseFrames() {
    if (frames_.view && frames_.window)
        frames_.view->DeleteChild(frames_.window.get());
    if (frames_.horizon)
        if (rm::Frame* parent = frames_.horizon->GetParent())
            parent->DeleteChild(frames_.horizon.get());
    frames_ = {};
}

void CPlanisphereDlg::OnCancel() {
    if (rm::Frame* camera = view_->CameraFrame(); camera != nullptr && frames_.view) {
        if (!SphereModeChecked())
            frames_.view->DeleteChild(camera);
        else
            frames_.view->DeleteChild(frames_.window.get());
    }
    if (frames_.horizon && view_->Scene().earthFrame)
        view_->Scene().earthFrame->DeleteChild(frames_.horizon.get());
    EnableClockViewButtons(view_->Clock(), TRUE);
    ReleaseFrames();
    CPlanisphereHost* view = view_;
    DestroyWindow();
    if (g_planisphereDlg == this)
        g_planisphereDlg = nullptr;
    view->PlanisphereClosed();
    CCelestialPanel* panel = view->SpherePanel();
    EnableItem(panel, sphere_ids::IDC_PLANISPHERE, TRUE);
    EnableItem(panel, sphere_ids::IDC_TRADITIONAL_CHART, TRUE);
    view->ResetView();
}

void OpenElectronicPlanisphere(CPlanisphereHost& view, std::unique_ptr<CPlanisphereDlg>& slot) {
    if (slot || g_planisphereDlg != nullptr)
        return;
    CCelestialPanel* panel = view.SpherePanel();
    // Projection, equator and ecliptic on, whatever they were.
    ClickIf(panel, sphere_ids::IDC_PROJECT_ON_SPHERE, false);
    ClickIf(panel, sphere_ids::IDC_EQUATOR, false);
    ClickIf(panel, sphere_ids::IDC_ECLIPTIC, false);
    EnableItem(panel, sphere_ids::IDC_PLANISPHERE, FALSE);
    EnableItem(panel, sphere_ids::IDC_TRADITIONAL_CHART, FALSE);
    EnableClockViewButtons(view.Clock(), FALSE);

    CSceneMembers& scene = view.Scene();
    if (panel != nullptr) {
        panel->m_brightness = 7;
        panel->m_skyOpacity = 0;
        panel->m_sphereOpacity = 2;
        if (panel->IsWindow()) {
            win::ScrollBar(panel->GetDlgItem(sphere_ids::IDC_BRIGHTNESS)).SetScrollPos(7);
            win::ScrollBar(panel->GetDlgItem(sphere_ids::IDC_SKY_OPACITY)).SetScrollPos(0);
            win::ScrollBar(panel->GetDlgItem(sphere_ids::IDC_SPHERE_OPACITY)).SetScrollPos(2);
        }
    }
    if (scene.ambientLight)
        scene.ambientLight->SetColorRGB(0.7f, 0.7f, 0.7f);
    if (scene.vorelMesh)
        scene.vorelMesh->SetGroupColor(D3DRMGROUP_ALLGROUPS, D3DRGBA_PACK(0, 0x00, 0x19, 0xCC));
    if (scene.skyMesh)
        scene.skyMesh->SetGroupColor(D3DRMGROUP_ALLGROUPS, D3DRGBA_PACK(0x33, 0x66, 0x66, 0xB2));

    slot = std::make_unique<CPlanisphereDlg>(&view);
    if (!slot->Create()) {
        slot.reset();
        return;
    }
    if (win::Window* window = view.ViewWindow())
        window->SetFocus();
}
