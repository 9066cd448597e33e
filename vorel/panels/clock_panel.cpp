#include "vorel/panels/clock_panel.h"

#include <algorithm>
#include <ctime>

#include "astro/calendar.h"
#include "helpcmd/help_command.h"
#include "platform/gdi/gdi.h"
#include "platform/win/controls.h"

namespace ids = resources::clock;

namespace {

// A spin, its edit and the values it allows. The year edit and the speed edits take a
// minus sign; month, day and hour take digits only, though their spins go below zero.
struct SpinField {
    int spin, edit, lower, upper, chars;
    bool minus;
};
constexpr SpinField kFields[] = {
    {ids::IDC_YEAR_SPIN, ids::IDC_YEAR_EDIT, -999, 9999, 4, true},
    {ids::IDC_MONTH_SPIN, ids::IDC_MONTH_EDIT, -9, 99, 2, false},
    {ids::IDC_DAY_SPIN, ids::IDC_DAY_EDIT, -9, 99, 2, false},
    {ids::IDC_HOUR_SPIN, ids::IDC_HOUR_EDIT, -9, 99, 2, false},
    {ids::IDC_STEP_DAYS_SPIN, ids::IDC_STEP_DAYS_EDIT, -99, 999, 3, true},
    {ids::IDC_STEP_HOURS_SPIN, ids::IDC_STEP_HOURS_EDIT, -99, 999, 3, true},
};

const SpinField* FieldOfSpin(int spinId) {
    for (const SpinField& f : kFields)
        if (f.spin == spinId)
            return &f;
    return nullptr;
}

// The view-command controls, enabled and disabled as one set.
constexpr int kViewButtons[] = {
    ids::IDC_ROTATE_LEFT,    ids::IDC_ROTATE_RIGHT, ids::IDC_ROTATE_UP,  ids::IDC_ROTATE_DOWN,
    ids::IDC_ROLL_CLOCKWISE, ids::IDC_ROLL_COUNTER, ids::IDC_FRONT_VIEW, ids::IDC_EQUATOR_VIEW,
    ids::IDC_ECLIPTIC_VIEW,  ids::IDC_PAN_LEFT,     ids::IDC_PAN_RIGHT,  ids::IDC_PAN_UP,
    ids::IDC_PAN_DOWN,       ids::IDC_PAN_RESET,
};

// Buttons that never take the keyboard focus and ignore keys, so that the focus can go
// back to the 3D view after each click.
constexpr int kFocuslessButtons[] = {
    ids::IDC_FRONT_VIEW,   ids::IDC_EQUATOR_VIEW, ids::IDC_ECLIPTIC_VIEW, ids::IDC_ROTATE_LEFT,
    ids::IDC_ROTATE_RIGHT, ids::IDC_ROTATE_UP,    ids::IDC_ROTATE_DOWN,   ids::IDC_ROLL_CLOCKWISE,
    ids::IDC_ROLL_COUNTER, ids::IDC_PAN_LEFT,     ids::IDC_PAN_RIGHT,     ids::IDC_PAN_UP,
    ids::IDC_PAN_DOWN,     ids::IDC_PAN_RESET,    ids::IDC_RUN,           ids::IDC_TRAILS,
    ids::IDC_HELP,
};

constexpr COLORREF kDarkColor = RGB(50, 50, 50);
constexpr COLORREF kLightColor = RGB(200, 200, 150);
constexpr COLORREF kDisplayText = RGB(255, 200, 0);

// The electronic planisphere's "天球" mode; its other mode shows the observer's sky, in
// which the view commands mean nothing.
constexpr int kPlanisphereSphereMode = resources::planisphere::IDC_SPHERE_MODE;

// The controls' own procedures, kept for the subclass procedures below (one panel per
// process; every button shares the same one, as does the slider).
win::WNDPROC previousButtonProc = nullptr;
win::WNDPROC previousSliderProc = nullptr;

LRESULT FocuslessProc(win::WNDPROC previous, HWND window, UINT message, WPARAM wParam,
                      LPARAM lParam) {
    if (message == WM_SETFOCUS || message == WM_KEYDOWN)
        return 0;
    return win::CallWindowProc(previous, window, message, wParam, lParam);
}
LRESULT ButtonProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return FocuslessProc(previousButtonProc, window, message, wParam, lParam);
}
LRESULT SliderProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return FocuslessProc(previousSliderProc, window, message, wParam, lParam);
}

// Spin positions come back as 16-bit words; the programs read above 30000 as negative.
int Decode16(int raw) {
    raw &= 0xFFFF;
    return raw > 30000 ? raw - 65536 : raw;
}

}  // namespace

CClockPanel::CClockPanel(CViewHost* view) : m_view(view) {
    // This model ships no icon under that number: the panel shows none.
    m_icon = win::LoadIcon("#128");
}

CClockPanel::~CClockPanel() {
    if (IsWindow())
        DestroyWindow();
}

BOOL CClockPanel::OnInitDialog() {
    win::Dialog::OnInitDialog();
    win::SetIcon(*this, m_icon);

    m_epochMjd = ModifiedJulianDay(1, 1, 1999, 0);

    // The local clock to the hour; minutes and seconds are dropped.
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (const std::tm* t = std::localtime(&now))
        local = *t;
    const int year = local.tm_year + 1900, month = local.tm_mon + 1, day = local.tm_mday,
              hour = local.tm_hour;
    m_mjd = ModifiedJulianDay(day, month, year, hour);

    // The first tick shows the start time minus one step, so the clock starts one step
    // early.
    m_stepDays = 1.0f / 24;
    m_dayOffset = (m_mjd - m_epochMjd) - m_stepDays;

    win::Slider slider(GetDlgItem(ids::IDC_TICK_SLIDER));
    slider.SetRange(0, 4);
    slider.SetPos(0);
    for (const SpinField& f : kFields) {
        win::SpinButton(GetDlgItem(f.spin)).SetRange(f.lower, f.upper);
        win::Edit(GetDlgItem(f.edit)).AcceptIntegers(f.chars, f.minus);
    }
    ShowDate(day, month, year, hour);
    win::SpinButton(GetDlgItem(ids::IDC_STEP_DAYS_SPIN)).SetPos(0);
    win::SpinButton(GetDlgItem(ids::IDC_STEP_HOURS_SPIN)).SetPos(1);

    m_periodMs = kFirstPeriodMs;
    SetTimer(kTimerId, m_periodMs);
    m_runMode = kShowOnce;

    m_darkBrush = CreateSolidBrush(kDarkColor);
    m_lightBrush = CreateSolidBrush(kLightColor);

    SubclassControls();
    return TRUE;
}

void CClockPanel::SubclassControls() {
    for (int id : kFocuslessButtons) {
        if (HWND button = GetDlgItem(id))
            previousButtonProc = button->SetWindowProc(&ButtonProc);
    }
    if (HWND slider = GetDlgItem(ids::IDC_TICK_SLIDER))
        previousSliderProc = slider->SetWindowProc(&SliderProc);
}

BOOL CClockPanel::DestroyWindow() {
    KillTimer(kTimerId);
    DeleteObject(m_darkBrush);
    DeleteObject(m_lightBrush);
    m_darkBrush = m_lightBrush = nullptr;
    return win::Dialog::DestroyWindow();
}

void CClockPanel::EnableViewButtons(BOOL enable) {
    for (int id : kViewButtons) {
        if (HWND button = GetDlgItem(id))
            button->EnableWindow(enable);
    }
}

void CClockPanel::OnTimer(UINT_PTR) {
    if (m_runMode == kStopped)
        return;
    m_mjd = m_epochMjd + m_dayOffset;
    int day = 0, month = 0, year = 0, hour = 0;
    CalendarDate(m_mjd, day, month, year, hour);
    m_dayOffset += static_cast<double>(m_stepDays);
    // The date shown is the one before the step.
    ShowDate(day, month, year, hour);
    if (m_runMode != kRunning)
        m_runMode = kStopped;
    if (m_view)
        m_view->RefreshIfReady();
}

void CClockPanel::ShowDate(int day, int month, int year, int hour) {
    // Writing the edits sends EN_CHANGE; m_editArmed is 0 then, so they are not applied.
    win::SpinButton(GetDlgItem(ids::IDC_YEAR_SPIN)).SetPos(year);
    win::SpinButton(GetDlgItem(ids::IDC_MONTH_SPIN)).SetPos(month);
    win::SpinButton(GetDlgItem(ids::IDC_DAY_SPIN)).SetPos(day);
    win::SpinButton(GetDlgItem(ids::IDC_HOUR_SPIN)).SetPos(hour);
}

void CClockPanel::OnHScroll(UINT, UINT, HWND) {
    const int pos = std::clamp(win::Slider(GetDlgItem(ids::IDC_TICK_SLIDER)).GetPos(), 0, 4);
    KillTimer(kTimerId);
    m_periodMs = kPeriodsMs[pos];
    SetTimer(kTimerId, m_periodMs);
}

void CClockPanel::OnRun() {
    m_runMode = IsDlgButtonChecked(ids::IDC_RUN) == BST_CHECKED ? kRunning : kStopped;
}

void CClockPanel::OnTrails() {
    const bool trails = IsDlgButtonChecked(ids::IDC_TRAILS) == BST_CHECKED;
    if (!m_view)
        return;
    m_view->SetTrails(trails);
    // Trails off: one frame now, so the old ones vanish at once.
    if (!trails)
        m_view->RefreshIfReady();
}

void CClockPanel::OnHelp() {
    ShowHelp(HelpPage::Clock);
}

int CClockPanel::ReadSpin(int spinId) const {
    const SpinField* field = FieldOfSpin(spinId);
    win::SpinButton spin(GetDlgItem(spinId));
    int value = Decode16(spin.GetPos());
    if (!field)
        return value;
    // The spin keeps its last position when its edit holds a number beyond its range;
    // such a number counts as the nearest end of the range.
    BOOL typed = FALSE;
    int text = GetDlgItemInt(field->edit, &typed, TRUE);
    if (typed)
        value = text;
    int clamped = std::clamp(value, field->lower, field->upper);
    if (typed && clamped != text)
        spin.SetPos(clamped);
    return clamped;
}

void CClockPanel::ApplyDateFields() {
    if (!m_view || !m_view->SceneBuilt() || m_runMode == kRunning)
        return;
    const int year = ReadSpin(ids::IDC_YEAR_SPIN);
    const int month = ReadSpin(ids::IDC_MONTH_SPIN);
    const int day = ReadSpin(ids::IDC_DAY_SPIN);
    const int hour = ReadSpin(ids::IDC_HOUR_SPIN);
    // Values outside the calendar give the neighbouring date; the next tick shows it.
    m_mjd = ModifiedJulianDay(day, month, year, hour);
    m_dayOffset = m_mjd - m_epochMjd;
    m_runMode = kShowOnce;
}

void CClockPanel::ApplySpeedFields() {
    if (!m_view || !m_view->SceneBuilt())
        return;
    const int days = ReadSpin(ids::IDC_STEP_DAYS_SPIN);
    const int hours = ReadSpin(ids::IDC_STEP_HOURS_SPIN);
    m_stepDays = static_cast<float>(days + hours / 24.0);
}

// A spin's step arms the one change of its edit that follows; the changes that ticks and
// typing make find the panel unarmed. Only the edits in these ranges send EN_CHANGE.
void CClockPanel::OnDateChanged(UINT) {
    if (m_editArmed != 1)
        return;
    m_editArmed = 0;
    ApplyDateFields();
}

void CClockPanel::OnSpeedChanged(UINT) {
    if (m_editArmed != 1)
        return;
    m_editArmed = 0;
    ApplySpeedFields();
}

void CClockPanel::OnSpinDelta(NMHDR* header, LRESULT* result) {
    m_returnFocus = 1;
    *result = 0;
    // A step past the end of a range that does not wrap leaves the edit as it is: no
    // change will come to consume the arming, and the next typed digit would take it.
    const auto* step = reinterpret_cast<const NMUPDOWN*>(header);
    const SpinField* field = FieldOfSpin(static_cast<int>(header->idFrom));
    const bool wraps = field && (field->spin == ids::IDC_STEP_DAYS_SPIN ||
                                 field->spin == ids::IDC_STEP_HOURS_SPIN);
    if (field && !wraps &&
        std::clamp(step->iPos + step->iDelta, field->lower, field->upper) == step->iPos)
        return;
    m_editArmed = 1;
}

bool CClockPanel::IsViewCommand(int id) {
    return (id >= ids::IDC_FRONT_VIEW && id <= ids::IDC_ECLIPTIC_VIEW) ||
           (id >= ids::IDC_ROTATE_LEFT && id <= ids::IDC_PAN_RESET);
}

void CClockPanel::ReturnFocusToView() {
    if (win::Window* view = m_view ? m_view->ViewWindow() : nullptr)
        view->SetForegroundWindow();
}

BOOL CClockPanel::OnCommand(WPARAM wParam, LPARAM lParam) {
    const int id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id > ids::IDC_STEP_HOURS_SPIN) {
        m_returnFocus = 1;
    } else if (id == IDOK || id == IDCANCEL) {
        // Enter and Esc take what was typed; they never close the panel.
        m_editArmed = 0;
        ApplySpeedFields();
        ApplyDateFields();
        if (m_runMode == kStopped)
            ReturnFocusToView();
        return TRUE;
    } else if (code == EN_SETFOCUS) {
        // The user is about to type: the focus stays in the edit.
        m_returnFocus = 0;
    }
    if (IsViewCommand(id)) {
        // The observer's sky of the electronic planisphere has no use for them.
        if (win::Dialog* planisphere = m_view ? m_view->PlanisphereDialog() : nullptr) {
            if (planisphere->IsWindow() &&
                planisphere->IsDlgButtonChecked(kPlanisphereSphereMode) != BST_CHECKED)
                return TRUE;
        }
        if (m_view)
            m_view->PanelCommand(id);
        if (m_runMode == kStopped)
            ReturnFocusToView();
        return TRUE;
    }
    BOOL handled = win::Dialog::OnCommand(wParam, lParam);
    if (m_runMode == kStopped && m_returnFocus == 1)
        ReturnFocusToView();
    return handled;
}

LRESULT CClockPanel::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCHITTEST) {
        // A caption hit answers as nothing, so the panel cannot be dragged by it.
        LRESULT hit = DefWindowProc(message, wParam, lParam);
        return hit == HTCAPTION ? HTNOWHERE : hit;
    }
    return win::Dialog::WindowProc(message, wParam, lParam);
}

void CClockPanel::OnPaint() {
    HDC dc = BeginPaint();
    HGDIOBJ old = SelectObject(dc, m_lightBrush);
    Rectangle(dc, 0, 0, 2000, 2000);
    SelectObject(dc, old);
    EndPaint(dc);
    ReturnFocusToView();
}

HBRUSH CClockPanel::OnCtlColor(HDC dc, HWND, UINT kind) {
    SetBkMode(dc, TRANSPARENT);
    if (kind == CTLCOLOR_EDIT) {
        // An amber-on-charcoal display.
        SetTextColor(dc, kDisplayText);
        return m_darkBrush;
    }
    return m_lightBrush;
}

// The messages the panel handles itself; the command hook above runs before them.
// clang-format off
WIN_BEGIN_MESSAGE_MAP(CClockPanel, win::Dialog)
    win::OnTimer<&CClockPanel::OnTimer>(),
    win::OnHScroll<&CClockPanel::OnHScroll>(),
    win::OnClicked<&CClockPanel::OnRun>(ids::IDC_RUN),
    win::OnClicked<&CClockPanel::OnTrails>(ids::IDC_TRAILS),
    win::OnClicked<&CClockPanel::OnHelp>(ids::IDC_HELP),
    win::OnCommandRange<&CClockPanel::OnDateChanged>(ids::IDC_YEAR_EDIT, ids::IDC_HOUR_EDIT,
                                                     EN_CHANGE),
    win::OnCommandRange<&CClockPanel::OnSpeedChanged>(ids::IDC_STEP_DAYS_EDIT,
                                                      ids::IDC_STEP_HOURS_EDIT, EN_CHANGE),
    win::OnNotify<&CClockPanel::OnSpinDelta>(ids::IDC_YEAR_SPIN, UDN_DELTAPOS),
    win::OnNotify<&CClockPanel::OnSpinDelta>(ids::IDC_MONTH_SPIN, UDN_DELTAPOS),
    win::OnNotify<&CClockPanel::OnSpinDelta>(ids::IDC_DAY_SPIN, UDN_DELTAPOS),
    win::OnNotify<&CClockPanel::OnSpinDelta>(ids::IDC_HOUR_SPIN, UDN_DELTAPOS),
    win::OnNotify<&CClockPanel::OnSpinDelta>(ids::IDC_STEP_DAYS_SPIN, UDN_DELTAPOS),
    win::OnNotify<&CClockPanel::OnSpinDelta>(ids::IDC_STEP_HOURS_SPIN, UDN_DELTAPOS),
    win::OnPaint<&CClockPanel::OnPaint>(),
    win::OnCtlColor<&CClockPanel::OnCtlColor>(),
WIN_END_MESSAGE_MAP()
