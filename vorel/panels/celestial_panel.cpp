#include "vorel/panels/celestial_panel.h"

#include <algorithm>
#include <unordered_map>

#include "helpcmd/help_command.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/big5.h"
#include "platform/win/controls.h"
#include "resources/dialogs/control_ids.h"
#include "vorel/scene/scene_tables.h"
#include "vorel/scene/skeleton.h"

namespace ids = resources::sphere;

namespace {

// Buttons that never take the keyboard: a click on them leaves the focus where the command
// hook puts it, and keys pressed meanwhile do not reach them.
constexpr int kKeylessButtons[] = {
    ids::IDC_MAGNITUDE_BRIGHTER,  ids::IDC_CHINESE,  ids::IDC_PLANETS, ids::IDC_SCALES,
    ids::IDC_CONSTELLATION_NAMES, ids::IDC_ECLIPTIC, ids::IDC_GRID,    ids::IDC_EQUATOR};

std::unordered_map<HWND, win::WNDPROC>& PreviousProcs() {
    static auto* procs = new std::unordered_map<HWND, win::WNDPROC>;
    return *procs;
}

LRESULT KeylessProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto found = PreviousProcs().find(window);
    win::WNDPROC previous = found != PreviousProcs().end() ? found->second : &win::ClassWindowProc;
    if (message == WM_DESTROY)
        PreviousProcs().erase(window);
    if (message == WM_SETFOCUS || message == WM_KEYDOWN)
        return 0;
    return win::CallWindowProc(previous, window, message, wParam, lParam);
}

// Alpha of an opacity step 0..10.
int OpacityAlpha(int v) {
    return static_cast<int>(static_cast<float>(v) / 10 * 255);
}

}  // namespace

WIN_BEGIN_MESSAGE_MAP(CCelestialPanel, win::Dialog)
win::OnHScroll<&CCelestialPanel::OnHScroll>(), win::OnCtlColor<&CCelestialPanel::OnCtlColor>(),
    win::OnNcHitTest<&CCelestialPanel::OnNcHitTest>(),
    win::OnClicked<&CCelestialPanel::OnPlanets>(ids::IDC_PLANETS),
    win::OnCommandRange<&CCelestialPanel::OnContentSwitch>(ids::IDC_EQUATOR, ids::IDC_EQUATOR),
    win::OnCommandRange<&CCelestialPanel::OnContentSwitch>(ids::IDC_ECLIPTIC, ids::IDC_ECLIPTIC),
    win::OnCommandRange<&CCelestialPanel::OnContentSwitch>(ids::IDC_SCALES, ids::IDC_SCALES),
    win::OnClicked<&CCelestialPanel::OnGrid>(ids::IDC_GRID),
    win::OnClicked<&CCelestialPanel::OnLanguage>(ids::IDC_CHINESE),
    win::OnClicked<&CCelestialPanel::OnLanguage>(ids::IDC_ENGLISH),
    win::OnClicked<&CCelestialPanel::OnProjectOnSphere>(ids::IDC_PROJECT_ON_SPHERE),
    win::OnCommandRange<&CCelestialPanel::OnOverlaySwitch>(ids::IDC_CONSTELLATION_NAMES,
                                                           ids::IDC_FIGURES),
    win::OnClicked<&CCelestialPanel::OnBoundaries>(ids::IDC_BOUNDARIES),
    win::OnCommand<&CCelestialPanel::OnConstellationChange>(ids::IDC_CONSTELLATION_LIST,
                                                            CBN_SELCHANGE),
    win::OnCommand<&CCelestialPanel::OnMagnitudeChange>(ids::IDC_MAGNITUDE_LIST, CBN_SELCHANGE),
    win::OnClicked<&CCelestialPanel::OnMagnitudeChange>(ids::IDC_MAGNITUDE_ONLY),
    win::OnClicked<&CCelestialPanel::OnMagnitudeChange>(ids::IDC_MAGNITUDE_BRIGHTER),
    win::OnClicked<&CCelestialPanel::OnPlanisphere>(ids::IDC_PLANISPHERE),
    win::OnClicked<&CCelestialPanel::OnTraditionalChart>(ids::IDC_TRADITIONAL_CHART),
    win::OnClicked<&CCelestialPanel::OnBackToText>(ids::IDC_BACK_TO_TEXT),
    win::OnClicked<&CCelestialPanel::OnHelp>(ids::IDC_HELP),
    WIN_END_MESSAGE_MAP()

        BOOL CCelestialPanel::Create() {
    if (!win::Dialog::Create(kTemplateId))
        return FALSE;
    m_panelBrush = CreateSolidBrush(kPanelColor);
    RefreshColors();
    return TRUE;
}

BOOL CCelestialPanel::DestroyWindow() {
    if (m_panelBrush != nullptr) {
        DeleteObject(m_panelBrush);
        m_panelBrush = nullptr;
    }
    return win::Dialog::DestroyWindow();
}

BOOL CCelestialPanel::OnInitDialog() {
    win::ComboBox(GetDlgItem(ids::IDC_MAGNITUDE_LIST))
        .SelectString(-1, sys::Utf8ToBig5("三等星").c_str());
    win::ComboBox(GetDlgItem(ids::IDC_CONSTELLATION_LIST))
        .SelectString(-1, sys::Utf8ToBig5("顯示所有星座").c_str());

    for (int id : kKeylessButtons)
        if (HWND button = GetDlgItem(id))
            PreviousProcs()[button] = button->SetWindowProc(&KeylessProc);

    // The scene is built in this state: no handler runs here.
    for (int id : kKeylessButtons)
        if (id != ids::IDC_CONSTELLATION_NAMES)
            CheckDlgButton(id, BST_CHECKED);
    CheckDlgButton(ids::IDC_CONSTELLATION_NAMES, BST_UNCHECKED);

    const int bars[3] = {ids::IDC_BRIGHTNESS, ids::IDC_SKY_OPACITY, ids::IDC_SPHERE_OPACITY};
    const int values[3] = {m_brightness, m_skyOpacity, m_sphereOpacity};
    for (int k = 0; k < 3; ++k) {
        win::ScrollBar bar(GetDlgItem(bars[k]));
        bar.SetScrollRange(0, kScrollMax);
        bar.SetScrollPos(values[k]);
    }
    return TRUE;
}

ConstellationSelection CCelestialPanel::ReadSelection() const {
    ConstellationSelection s;
    s.constellationItem = win::ComboBox(GetDlgItem(ids::IDC_CONSTELLATION_LIST)).GetCurSel();
    s.magnitudeItem = win::ComboBox(GetDlgItem(ids::IDC_MAGNITUDE_LIST)).GetCurSel();
    s.onlyThisClass = Checked(ids::IDC_MAGNITUDE_ONLY);
    s.boundaries = Checked(ids::IDC_BOUNDARIES);
    return s;
}

std::vector<std::string> CCelestialPanel::ConstellationListTexts() const {
    win::ComboBox list(GetDlgItem(ids::IDC_CONSTELLATION_LIST));
    std::vector<std::string> texts;
    for (int i = 0; i < list.GetCount(); ++i) texts.push_back(list.GetLBText(i));
    return texts;
}

BOOL CCelestialPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const BOOL result = win::Dialog::OnCommand(wParam, lParam);
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    const bool list = id == ids::IDC_CONSTELLATION_LIST || id == ids::IDC_MAGNITUDE_LIST;
    // A list keeps the keyboard while it is worked in; everything else hands it back.
    if (!list || code == CBN_KILLFOCUS)
        FocusView();
    return result;
}

void CCelestialPanel::OnHScroll(UINT code, UINT pos, HWND bar) {
    if (code == SB_ENDSCROLL) {
        FocusView();
        return;
    }
    const int id = bar != nullptr ? bar->GetDlgCtrlID() : 0;
    int& value = id == ids::IDC_BRIGHTNESS    ? m_brightness
                 : id == ids::IDC_SKY_OPACITY ? m_skyOpacity
                                              : m_sphereOpacity;
    switch (code) {
        case SB_LINELEFT:
        case SB_PAGELEFT:
            value = std::max(0, value - 1);
            break;
        case SB_LINERIGHT:
        case SB_PAGERIGHT:
            value = std::min(kScrollMax, value + 1);
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            value = std::clamp(static_cast<int>(pos), 0, kScrollMax);
            break;
        default:
            break;
    }
    if (bar != nullptr)
        win::ScrollBar(bar).SetScrollPos(value);
    if (m_view == nullptr)
        return;
    CSceneMembers& scene = m_view->Scene();
    if (id == ids::IDC_BRIGHTNESS) {
        const float v = static_cast<float>(value) / 10;
        if (scene.ambientLight)
            scene.ambientLight->SetColorRGB(v, v, v);
    } else if (id == ids::IDC_SKY_OPACITY) {
        if (scene.vorelMesh)
            scene.vorelMesh->SetGroupColor(D3DRMGROUP_ALLGROUPS,
                                           D3DRGBA_PACK(OpacityAlpha(value), 0x00, 0x19, 0xCC));
    } else if (scene.skyMesh) {
        scene.skyMesh->SetGroupColor(D3DRMGROUP_ALLGROUPS,
                                     D3DRGBA_PACK(OpacityAlpha(value), 0x66, 0x66, 0xB2));
    }
    Redraw();
}

HBRUSH CCelestialPanel::OnCtlColor(HDC dc, HWND, UINT kind) {
    SetBkMode(dc, TRANSPARENT);
    if (kind == CTLCOLOR_EDIT || kind == CTLCOLOR_LISTBOX) {
        SetTextColor(dc, kListText);
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    }
    return m_panelBrush;
}

LRESULT CCelestialPanel::OnNcHitTest(POINT) {
    // The panel stays where the layout put it: its title bar cannot drag it.
    const LRESULT hit = Default();
    return hit == HTCAPTION ? HTNOWHERE : hit;
}

void CCelestialPanel::ShowUnderSphere(rm::Frame* frame, bool show) {
    if (frame == nullptr || m_view == nullptr)
        return;
    const rm::FramePtr& sphere = m_view->Scene().sphereFrame;
    if (show) {
        if (sphere && frame->GetParent() != sphere.get())
            sphere->AddChild(frame->shared_from_this());
    } else if (frame->GetParent() != nullptr) {
        frame->GetParent()->DeleteChild(frame);
    }
}

void CCelestialPanel::OnPlanets() {
    if (m_view == nullptr)
        return;
    // The earth's row stands for the sun, which stays whatever this switch says.
    const bool show = Checked(ids::IDC_PLANETS);
    CSceneMembers& scene = m_view->Scene();
    for (int row = 0; row < resources::kPlanetCount; ++row)
        if (row != resources::kPlanetEarthRow)
            ShowUnderSphere(scene.planetTable[row].frame, show);
    Redraw();
}

void CCelestialPanel::OnContentSwitch(UINT id) {
    if (m_view != nullptr) {
        CSceneMembers& scene = m_view->Scene();
        rm::Frame* frame = id == ids::IDC_EQUATOR    ? scene.equatorFrame.get()
                           : id == ids::IDC_ECLIPTIC ? scene.eclipticFrame.get()
                                                     : scene.labelFrame.get();
        ShowUnderSphere(frame, Checked(static_cast<int>(id)));
    }
    Redraw();
}

void CCelestialPanel::OnGrid() {
    if (m_view != nullptr)
        ShowGrid(m_view->Scene(), Checked(ids::IDC_GRID));
    Redraw();
}

void CCelestialPanel::OnLanguage() {
    scene::language = Checked(ids::IDC_CHINESE) ? 'c' : 'e';
    Redraw();
    FocusView();
}

void CCelestialPanel::OnProjectOnSphere() {
    if (m_view != nullptr)
        m_view->ApplyProjectOnSphere();
}

void CCelestialPanel::OnOverlaySwitch(UINT id) {
    if (m_view == nullptr)
        return;
    CConstellations& c = m_view->Constellations();
    const int on = Checked(static_cast<int>(id));
    int& option = id == ids::IDC_CONSTELLATION_NAMES ? c.showConstellationNames
                  : id == ids::IDC_STAR_NAMES        ? c.showStarNames
                                                     : c.showFigures;
    option = on;
    // The names' places are known at once, before the next frame asks for them.
    if (id == ids::IDC_CONSTELLATION_NAMES && on)
        m_view->ProjectNames();
    Redraw();
}

void CCelestialPanel::OnBoundaries() {
    if (m_view != nullptr)
        m_view->Constellations().RefreshBoundaries(Checked(ids::IDC_BOUNDARIES));
    Redraw();
}

void CCelestialPanel::OnConstellationChange() {
    if (m_view != nullptr)
        m_view->Constellations().ApplySelection(ReadSelection());
    Redraw();
    FocusView();
}

void CCelestialPanel::OnMagnitudeChange() {
    if (m_view != nullptr) {
        const ConstellationSelection s = ReadSelection();
        m_view->Constellations().RefreshStars(s.magnitudeItem, s.onlyThisClass);
    }
    Redraw();
    FocusView();
}

void CCelestialPanel::OnPlanisphere() {
    if (m_view != nullptr)
        m_view->OpenPlanisphere();
}

void CCelestialPanel::OnTraditionalChart() {
    if (m_view != nullptr)
        m_view->OpenTraditionalChart();
}

void CCelestialPanel::OnBackToText() {
    // The program steps aside, so the explanatory text behind it comes to view.
    if (m_view != nullptr && m_view->ViewWindow() != nullptr)
        m_view->ViewWindow()->ShowWindow(SW_SHOWMINIMIZED);
}

void CCelestialPanel::OnHelp() {
    ShowHelp(HelpPage::Sphere);
    if (m_view != nullptr)
        m_view->ShowWaitMessage(sys::Utf8ToBig5(kHelpWaitText).c_str());
}

void CCelestialPanel::Redraw() {
    if (m_view != nullptr)
        m_view->RefreshIfReady();
}

void CCelestialPanel::FocusView() {
    if (m_view != nullptr && m_view->ViewWindow() != nullptr)
        m_view->ViewWindow()->SetFocus();
}
