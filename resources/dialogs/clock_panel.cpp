// Dialog 106: the clock panel, shared by both models.
#include "resources/dialogs/templates_internal.h"

namespace resources {

namespace {
constexpr ControlTemplate kControls[] = {
    // Rotate the view.
    {ControlKind::GroupBox, clock::IDC_ROTATE_GROUP, "旋轉畫面", 2, 1, 110, 35},
    {ControlKind::PushButton, clock::IDC_ROTATE_LEFT, "←", 6, 10, 16, 11},
    {ControlKind::PushButton, clock::IDC_ROTATE_RIGHT, "→", 23, 10, 16, 11},
    {ControlKind::PushButton, clock::IDC_ROTATE_UP, "↑", 40, 10, 16, 11},
    {ControlKind::PushButton, clock::IDC_ROTATE_DOWN, "↓", 57, 10, 16, 11},
    {ControlKind::PushButton, clock::IDC_ROLL_CLOCKWISE, "順", 74, 10, 16, 11},
    {ControlKind::PushButton, clock::IDC_ROLL_COUNTER, "逆", 91, 10, 16, 11},
    {ControlKind::RadioButton, clock::IDC_FRONT_VIEW, "正面", 6, 22, 30, 11, kPushCheck | WS_GROUP},
    {ControlKind::RadioButton, clock::IDC_EQUATOR_VIEW, "赤道面", 38, 22, 34, 11, kPushCheck},
    {ControlKind::RadioButton, clock::IDC_ECLIPTIC_VIEW, "黃道面", 73, 22, 34, 11, kPushCheck},
    // Move (pan) the view.
    {ControlKind::GroupBox, clock::IDC_PAN_GROUP, "移動畫面", 2, 37, 110, 24},
    {ControlKind::PushButton, clock::IDC_PAN_LEFT, "←", 6, 46, 16, 11},
    {ControlKind::PushButton, clock::IDC_PAN_RIGHT, "→", 23, 46, 16, 11},
    {ControlKind::PushButton, clock::IDC_PAN_UP, "↑", 40, 46, 16, 11},
    {ControlKind::PushButton, clock::IDC_PAN_DOWN, "↓", 57, 46, 16, 11},
    {ControlKind::PushButton, clock::IDC_PAN_RESET, "還原", 77, 46, 30, 11},
    // The clock.
    {ControlKind::GroupBox, clock::IDC_CLOCK_GROUP, "時鐘", 2, 62, 110, 47},
    {ControlKind::Edit, clock::IDC_YEAR_EDIT, "", 6, 71, 34, 11, ES_RIGHT | WS_TABSTOP},
    {ControlKind::Spin, clock::IDC_YEAR_SPIN, nullptr, 0, 0, 9, 11, kSpinStyle},
    {ControlKind::Static, IDC_UNNAMED, "年", 41, 73, 9, 9},
    {ControlKind::Edit, clock::IDC_MONTH_EDIT, "", 53, 71, 25, 11,
     ES_RIGHT | ES_NUMBER | WS_TABSTOP},
    {ControlKind::Spin, clock::IDC_MONTH_SPIN, nullptr, 0, 0, 9, 11, kSpinStyle},
    {ControlKind::Static, IDC_UNNAMED, "月", 79, 73, 9, 9},
    {ControlKind::Edit, clock::IDC_DAY_EDIT, "", 6, 84, 34, 11, ES_RIGHT | ES_NUMBER | WS_TABSTOP},
    {ControlKind::Spin, clock::IDC_DAY_SPIN, nullptr, 0, 0, 9, 11, kSpinStyle},
    {ControlKind::Static, IDC_UNNAMED, "日", 41, 86, 9, 9},
    {ControlKind::Edit, clock::IDC_HOUR_EDIT, "", 53, 84, 25, 11,
     ES_RIGHT | ES_NUMBER | WS_TABSTOP},
    {ControlKind::Spin, clock::IDC_HOUR_SPIN, nullptr, 0, 0, 9, 11, kSpinStyle},
    {ControlKind::Static, IDC_UNNAMED, "時", 79, 86, 9, 9},
    {ControlKind::CheckBox, clock::IDC_RUN, "走", 91, 71, 17, 24, kPushCheck},
    {ControlKind::Static, clock::IDC_FAST_LABEL, "快", 6, 98, 9, 9},
    {ControlKind::Slider, clock::IDC_TICK_SLIDER, nullptr, 16, 95, 72, 13,
     TBS_AUTOTICKS | TBS_BOTH},
    {ControlKind::Static, clock::IDC_SLOW_LABEL, "慢", 91, 98, 9, 9},
    // The clock's speed.
    {ControlKind::GroupBox, clock::IDC_SPEED_GROUP, "時鐘速度", 2, 110, 74, 26},
    {ControlKind::Edit, clock::IDC_STEP_DAYS_EDIT, "", 6, 120, 24, 11, ES_RIGHT | WS_TABSTOP},
    {ControlKind::Spin, clock::IDC_STEP_DAYS_SPIN, nullptr, 0, 0, 9, 11, kSpinStyle | UDS_WRAP},
    {ControlKind::Static, IDC_UNNAMED, "日", 31, 122, 9, 9},
    {ControlKind::Edit, clock::IDC_STEP_HOURS_EDIT, "", 41, 120, 24, 11, ES_RIGHT | WS_TABSTOP},
    {ControlKind::Spin, clock::IDC_STEP_HOURS_SPIN, nullptr, 0, 0, 9, 11, kSpinStyle | UDS_WRAP},
    {ControlKind::Static, IDC_UNNAMED, "時", 66, 122, 9, 9},
    {ControlKind::CheckBox, clock::IDC_TRAILS, "留殘影", 79, 112, 30, 12, kPushCheck},
    {ControlKind::PushButton, clock::IDC_HELP, "？", 79, 125, 30, 11},
};
}  // namespace

const win::DialogTemplate kClockPanel{IDD_CLOCK_PANEL, "【時鐘】操作盤", "新細明體", 9, 114, 141,
                                      kPanelStyle,     kControls};

}  // namespace resources
