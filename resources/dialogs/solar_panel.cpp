// Dialog 105: the solar-system model's panel.
#include "resources/dialogs/templates_internal.h"

namespace resources {

namespace {
constexpr ControlTemplate kControls[] = {
    {ControlKind::Static, IDC_UNNAMED, "星球", 4, 4, 18, 9},
    {ControlKind::ComboBox, solar::IDC_BODY_LIST, nullptr, 24, 2, 52, 12,
     CBS_DROPDOWNLIST | WS_VSCROLL, &BodyListItems},
    {ControlKind::PushButton, solar::IDC_HELP, "？", 80, 2, 26, 12},
    {ControlKind::GroupBox, solar::IDC_PARTS_GROUP, "", 2, 15, 106, 32},
    {ControlKind::CheckBox, solar::IDC_ALL_PARTS, "全部", 6, 21, 24, 11, kPushCheck},
    {ControlKind::CheckBox, solar::IDC_ORBIT, "軌道", 31, 21, 24, 11, kPushCheck},
    {ControlKind::CheckBox, solar::IDC_ORBIT_PLANE, "軌道面", 56, 21, 30, 11, kPushCheck},
    {ControlKind::CheckBox, solar::IDC_AXIS, "軸", 87, 21, 18, 11, kPushCheck},
    {ControlKind::CheckBox, solar::IDC_NAME, "名稱", 6, 33, 24, 11, kPushCheck},
    {ControlKind::CheckBox, solar::IDC_BODY, "星球", 31, 33, 24, 11, kPushCheck},
    {ControlKind::CheckBox, solar::IDC_ADJUSTED_ORBITS, "調整軌道", 56, 33, 49, 11, kPushCheck},
    {ControlKind::GroupBox, solar::IDC_REFERENCE_GROUP, "", 2, 48, 106, 19},
    {ControlKind::CheckBox, solar::IDC_EQUATOR, "赤道", 5, 53, 21, 11, kPushCheck},
    {ControlKind::CheckBox, solar::IDC_EQUATOR_PLANE, "赤道面", 27, 53, 27, 11, kPushCheck},
    {ControlKind::CheckBox, solar::IDC_ECLIPTIC, "黃道", 55, 53, 21, 11, kPushCheck},
    {ControlKind::CheckBox, solar::IDC_ECLIPTIC_PLANE, "黃道面", 77, 53, 28, 11, kPushCheck},
    {ControlKind::Static, solar::IDC_DARK_LABEL, "暗", 4, 70, 9, 9},
    {ControlKind::ScrollBar, solar::IDC_BRIGHTNESS, nullptr, 14, 69, 80, 10},
    {ControlKind::Static, solar::IDC_BRIGHT_LABEL, "亮", 96, 70, 9, 9},
    {ControlKind::PushButton, solar::IDC_BACK_TO_TEXT, "回到【文字說明】", 4, 80, 102, 11},
};
}  // namespace

const win::DialogTemplate kSolarPanel{
    IDD_SOLAR_PANEL, "【Solvane】操作盤  ", "Times New Roman", 10, 110, 91, kPanelStyle, kControls};

}  // namespace resources
