#include "rira/solar_panel.h"

#include "helpcmd/help_command.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/big5.h"
#include "platform/win/controls.h"
#include "resources/dialogs/control_ids.h"
#include "rira/solar_view.h"

namespace {
namespace ids = resources::solar;
constexpr COLORREF kPanelColour = RGB(150, 150, 222);
constexpr COLORREF kListText = RGB(155, 0, 0);
const char* kHelpWaitText = "正在尋找【Solvane】操作盤的說明，請稍待..........";

// The part buttons in the order of their bits: orbit, plane, axis, name, body.
constexpr int kPartButtons[] = {ids::IDC_ORBIT, ids::IDC_ORBIT_PLANE, ids::IDC_AXIS, ids::IDC_NAME,
                                ids::IDC_BODY};
constexpr DWORD kAllParts = resources::kBodyShowsOrbit | resources::kBodyShowsPlane |
                            resources::kBodyShowsAxis | resources::kBodyShowsLabel |
                            resources::kBodyShowsBody;

DWORD PartBit(int id) {
    return 1u << (id - ids::IDC_ORBIT);
}
}  // namespace

WIN_BEGIN_MESSAGE_MAP(CSolarPanel, win::Dialog)
win::OnCtlColor<&CSolarPanel::OnCtlColor>(), win::OnEraseBkgnd<&CSolarPanel::OnEraseBkgnd>(),
    win::OnCommandRange<&CSolarPanel::OnPartButton>(ids::IDC_ORBIT, ids::IDC_BODY),
    win::OnClicked<&CSolarPanel::OnAllParts>(ids::IDC_ALL_PARTS),
    win::OnCommand<&CSolarPanel::OnBodySelected>(ids::IDC_BODY_LIST, CBN_SELCHANGE),
    win::OnClicked<&CSolarPanel::OnEquator>(ids::IDC_EQUATOR),
    win::OnClicked<&CSolarPanel::OnEquatorPlane>(ids::IDC_EQUATOR_PLANE),
    win::OnClicked<&CSolarPanel::OnEcliptic>(ids::IDC_ECLIPTIC),
    win::OnClicked<&CSolarPanel::OnEclipticPlane>(ids::IDC_ECLIPTIC_PLANE),
    win::OnClicked<&CSolarPanel::OnAdjustedOrbits>(ids::IDC_ADJUSTED_ORBITS),
    win::OnHScroll<&CSolarPanel::OnHScroll>(), win::OnClicked<&CSolarPanel::OnHelp>(ids::IDC_HELP),
    win::OnClicked<&CSolarPanel::OnBackToText>(ids::IDC_BACK_TO_TEXT),
    WIN_END_MESSAGE_MAP()

        CSolarPanel::~CSolarPanel() {
    if (controlBrush_)
        DeleteObject(controlBrush_);
    if (panelBrush_)
        DeleteObject(panelBrush_);
}

void CSolarPanel::SelectBody(int index) {
    win::ComboBox(GetDlgItem(ids::IDC_BODY_LIST)).SetCurSel(index);
    OnBodySelected();
}

BOOL CSolarPanel::OnEraseBkgnd(HDC dc) {
    if (!panelBrush_)
        panelBrush_ = CreateSolidBrush(kPanelColour);
    RECT client;
    GetClientRect(&client);
    FillRect(dc, &client, panelBrush_);
    return TRUE;
}

HBRUSH CSolarPanel::OnCtlColor(HDC dc, HWND, UINT kind) {
    SetBkMode(dc, TRANSPARENT);
    if (kind == CTLCOLOR_EDIT || kind == CTLCOLOR_LISTBOX) {
        SetTextColor(dc, kListText);
        return static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
    }
    // One brush at a time: the one handed out before is done with.
    if (controlBrush_)
        DeleteObject(controlBrush_);
    controlBrush_ = CreateSolidBrush(kPanelColour);
    return controlBrush_;
}

void CSolarPanel::BodyRange(int* first, int* last) const {
    const int selected = win::ComboBox(GetDlgItem(ids::IDC_BODY_LIST)).GetCurSel();
    if (selected <= 0) {
        *first = 0;
        *last = resources::kBodyRowCount - 1;
    } else {
        *first = *last = selected - 1;
    }
}

void CSolarPanel::FocusViewAndRender() {
    if (m_view == nullptr)
        return;
    m_view->Render();
    m_view->SetFocus();
}

void CSolarPanel::OnPartButton(UINT id) {
    if (m_view == nullptr)
        return;
    int first, last;
    BodyRange(&first, &last);
    for (int row = first; row <= last; ++row) m_view->scene.ToggleBodyParts(row, PartBit(id));
    FocusViewAndRender();
}

void CSolarPanel::OnAllParts() {
    if (m_view == nullptr)
        return;
    const bool on = Checked(ids::IDC_ALL_PARTS);
    for (int id : kPartButtons) CheckDlgButton(id, on ? BST_CHECKED : BST_UNCHECKED);
    int first, last;
    BodyRange(&first, &last);
    for (int row = first; row <= last; ++row) {
        const DWORD flags = m_view->scene.rows[row].flags & kAllParts;
        // Switch on what is off, or off what is on: nothing is toggled the wrong way.
        const DWORD mask = on ? kAllParts & ~flags : flags;
        if (mask)
            m_view->scene.ToggleBodyParts(row, mask);
    }
    FocusViewAndRender();
}

void CSolarPanel::OnBodySelected() {
    const int selected = win::ComboBox(GetDlgItem(ids::IDC_BODY_LIST)).GetCurSel();
    if (m_view == nullptr || selected <= 0 || selected > resources::kBodyRowCount)
        return;
    const DWORD flags = m_view->scene.rows[selected - 1].flags;
    for (int id : kPartButtons)
        CheckDlgButton(id, (flags & PartBit(id)) ? BST_CHECKED : BST_UNCHECKED);
}

void CSolarPanel::OnEquator() {
    if (m_view)
        m_view->scene.ShowEquator(Checked(ids::IDC_EQUATOR));
}

void CSolarPanel::OnEquatorPlane() {
    if (m_view)
        m_view->scene.ShowEquatorPlane(Checked(ids::IDC_EQUATOR_PLANE));
}

void CSolarPanel::OnEcliptic() {
    if (m_view == nullptr)
        return;
    m_view->scene.ShowEcliptic(Checked(ids::IDC_ECLIPTIC));
    m_view->Render();
}

void CSolarPanel::OnEclipticPlane() {
    if (m_view)
        m_view->scene.ShowEclipticPlane(Checked(ids::IDC_ECLIPTIC_PLANE));
}

void CSolarPanel::OnAdjustedOrbits() {
    if (m_view)
        m_view->scene.SetAdjustedOrbits(Checked(ids::IDC_ADJUSTED_ORBITS));
}

void CSolarPanel::OnHScroll(UINT code, UINT pos, HWND) {
    switch (code) {
        case SB_LINELEFT:
        case SB_PAGELEFT:
            if (m_brightness > 0)
                --m_brightness;
            break;
        case SB_LINERIGHT:
        case SB_PAGERIGHT:
            if (m_brightness < kBrightest)
                ++m_brightness;
            break;
        case SB_THUMBPOSITION:
            m_brightness = static_cast<int>(pos);
            break;
        case SB_ENDSCROLL:
            if (m_view)
                m_view->SetFocus();
            return;
        default:
            break;
    }
    win::ScrollBar(GetDlgItem(ids::IDC_BRIGHTNESS)).SetScrollPos(m_brightness);
    if (m_view)
        m_view->SetBrightness(m_brightness);
}

void CSolarPanel::OnHelp() {
    ShowHelp(HelpPage::Solar);
    if (m_view)
        m_view->ShowWaitMessage(sys::Utf8ToBig5(kHelpWaitText).c_str());
}

void CSolarPanel::OnBackToText() {
    if (m_view)
        m_view->ShowWindow(SW_SHOWMINIMIZED);
}

BOOL CSolarPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    const BOOL handled = win::Dialog::OnCommand(wParam, lParam);
    const bool ownButton =
        code == BN_CLICKED && ((id >= ids::IDC_ALL_PARTS && id <= ids::IDC_ADJUSTED_ORBITS) ||
                               id == ids::IDC_HELP || id == ids::IDC_BACK_TO_TEXT);
    // The list keeps the focus while it is open; once it lets go, the view takes it back.
    const bool list = id == ids::IDC_BODY_LIST && code != CBN_KILLFOCUS;
    if (!ownButton && !list)
        FocusViewAndRender();
    return handled;
}
