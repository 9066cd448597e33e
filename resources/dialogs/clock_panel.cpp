// Dialog 106: the clock panel, shared by both models.
#include "resources/dialogs/templates_internal.h"

namespace resources {

namespace {
constexpr ControlTemplate kControls[] = {
    // Rotate the view.
    {ControlKind::GroupBox, 2020, "旋轉畫面", 2, 1, 110, 35},
    {ControlKind::PushButton, 2031, "←", 6, 10, 16, 11},
    {ControlKind::PushButton, 2032, "→", 23, 10, 16, 11},
    {ControlKind::PushButton, 2033, "↑", 40, 10, 16, 11},
    {ControlKind::PushButton, 2034, "↓", 57, 10, 16, 11},
    {ControlKind::PushButton, 2035, "順", 74, 10, 16, 11},
    {ControlKind::PushButton, 2036, "逆", 91, 10, 16, 11},
    {ControlKind::RadioButton, 1071, "正面", 6, 22, 30, 11, kPushCheck | WS_GROUP},
    {ControlKind::RadioButton, 1072, "赤道面", 38, 22, 34, 11, kPushCheck},
    {ControlKind::RadioButton, 1073, "黃道面", 73, 22, 34, 11, kPushCheck},
    // Move (pan) the view.
    {ControlKind::GroupBox, 2137, "移動畫面", 2, 37, 110, 24},
    {ControlKind::PushButton, 2043, "←", 6, 46, 16, 11},
    {ControlKind::PushButton, 2044, "→", 23, 46, 16, 11},
    {ControlKind::PushButton, 2045, "↑", 40, 46, 16, 11},
    {ControlKind::PushButton, 2046, "↓", 57, 46, 16, 11},
    {ControlKind::PushButton, 2047, "還原", 77, 46, 30, 11},
    // The clock.
    {ControlKind::GroupBox, 1042, "時鐘", 2, 62, 110, 47},
    {ControlKind::Edit, 1007, "", 6, 71, 34, 11, ES_RIGHT | WS_TABSTOP},
    {ControlKind::Spin, 1008, nullptr, 0, 0, 9, 11, kSpinStyle},
    {ControlKind::Static, -1, "年", 41, 73, 9, 9},
    {ControlKind::Edit, 1009, "", 53, 71, 25, 11, ES_RIGHT | ES_NUMBER | WS_TABSTOP},
    {ControlKind::Spin, 1010, nullptr, 0, 0, 9, 11, kSpinStyle},
    {ControlKind::Static, -1, "月", 79, 73, 9, 9},
    {ControlKind::Edit, 1011, "", 6, 84, 34, 11, ES_RIGHT | ES_NUMBER | WS_TABSTOP},
    {ControlKind::Spin, 1012, nullptr, 0, 0, 9, 11, kSpinStyle},
    {ControlKind::Static, -1, "日", 41, 86, 9, 9},
    {ControlKind::Edit, 1013, "", 53, 84, 25, 11, ES_RIGHT | ES_NUMBER | WS_TABSTOP},
    {ControlKind::Spin, 1014, nullptr, 0, 0, 9, 11, kSpinStyle},
    {ControlKind::Static, -1, "時", 79, 86, 9, 9},
    {ControlKind::CheckBox, 2000, "走", 91, 71, 17, 24, kPushCheck},
    {ControlKind::Static, 1052, "快", 6, 98, 9, 9},
    {ControlKind::Slider, 1054, nullptr, 16, 95, 72, 13, TBS_AUTOTICKS | TBS_BOTH},
    {ControlKind::Static, 1053, "慢", 91, 98, 9, 9},
    // The clock's speed.
    {ControlKind::GroupBox, 1041, "時鐘速度", 2, 110, 74, 26},
    {ControlKind::Edit, 1017, "", 6, 120, 24, 11, ES_RIGHT | WS_TABSTOP},
    {ControlKind::Spin, 1018, nullptr, 0, 0, 9, 11, kSpinStyle | UDS_WRAP},
    {ControlKind::Static, -1, "日", 31, 122, 9, 9},
    {ControlKind::Edit, 1019, "", 41, 120, 24, 11, ES_RIGHT | WS_TABSTOP},
    {ControlKind::Spin, 1020, nullptr, 0, 0, 9, 11, kSpinStyle | UDS_WRAP},
    {ControlKind::Static, -1, "時", 66, 122, 9, 9},
    {ControlKind::CheckBox, 2001, "留殘影", 79, 112, 30, 12, kPushCheck},
    {ControlKind::PushButton, 1092, "？", 79, 125, 30, 11},
};
}  // namespace

const win::DialogTemplate kClockPanel{106, "【時鐘】操作盤", "新細明體", 9, 114,
                                      141, kPanelStyle,      kControls};

}  // namespace resources
