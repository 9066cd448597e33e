// Dialog 130: the sphere panel of the celestial-sphere model.
#include "resources/dialogs/templates_internal.h"

namespace resources {

namespace {
constexpr ControlTemplate kControls[] = {
    {ControlKind::ComboBox, sphere::IDC_CONSTELLATION_LIST, nullptr, 4, 2, 102, 12,
     CBS_DROPDOWNLIST | WS_VSCROLL, &ConstellationListItems},
    {ControlKind::ComboBox, sphere::IDC_MAGNITUDE_LIST, nullptr, 4, 16, 40, 12,
     CBS_DROPDOWNLIST | WS_VSCROLL, &MagnitudeListItems},
    {ControlKind::RadioButton, sphere::IDC_MAGNITUDE_ONLY, "而已", 46, 16, 30, 12,
     WS_GROUP | WS_TABSTOP},
    {ControlKind::RadioButton, sphere::IDC_MAGNITUDE_BRIGHTER, "以上", 77, 16, 29, 12},
    {ControlKind::CheckBox, sphere::IDC_BOUNDARIES, "星座界線", 4, 30, 50, 11, kPushCheck},
    {ControlKind::CheckBox, sphere::IDC_CONSTELLATION_NAMES, "星座名稱", 56, 30, 50, 11,
     kPushCheck},
    {ControlKind::CheckBox, sphere::IDC_STAR_NAMES, "知名星星", 4, 42, 50, 11, kPushCheck},
    {ControlKind::CheckBox, sphere::IDC_FIGURES, "星星連線", 56, 42, 50, 11, kPushCheck},
    {ControlKind::RadioButton, sphere::IDC_CHINESE, "中", 4, 54, 16, 11, kPushCheck | WS_GROUP},
    {ControlKind::RadioButton, sphere::IDC_ENGLISH, "英", 21, 54, 16, 11, kPushCheck},
    {ControlKind::CheckBox, sphere::IDC_EQUATOR, "赤道", 39, 54, 22, 11, kPushCheck},
    {ControlKind::CheckBox, sphere::IDC_ECLIPTIC, "黃道", 62, 54, 22, 11, kPushCheck},
    {ControlKind::CheckBox, sphere::IDC_PLANETS, "行星", 85, 54, 21, 11, kPushCheck},
    {ControlKind::CheckBox, sphere::IDC_PROJECT_ON_SPHERE, "投影到天球", 4, 66, 50, 11, kPushCheck},
    {ControlKind::CheckBox, sphere::IDC_SCALES, "刻度", 55, 66, 22, 11, kPushCheck},
    {ControlKind::CheckBox, sphere::IDC_GRID, "經緯線", 78, 66, 28, 11, kPushCheck},
    {ControlKind::Static, IDC_UNNAMED, "暗", 4, 81, 9, 9},
    {ControlKind::ScrollBar, sphere::IDC_BRIGHTNESS, nullptr, 14, 80, 82, 10},
    {ControlKind::Static, IDC_UNNAMED, "亮", 98, 81, 9, 9},
    {ControlKind::Static, IDC_UNNAMED, "【透明度】", 4, 93, 50, 9},
    {ControlKind::Static, IDC_UNNAMED, "天空", 4, 104, 18, 9},
    {ControlKind::ScrollBar, sphere::IDC_SKY_OPACITY, nullptr, 24, 103, 82, 10},
    {ControlKind::Static, IDC_UNNAMED, "天球", 4, 116, 18, 9},
    {ControlKind::ScrollBar, sphere::IDC_SPHERE_OPACITY, nullptr, 24, 115, 82, 10},
    {ControlKind::PushButton, sphere::IDC_TRADITIONAL_CHART, "傳統星座盤", 4, 128, 50, 11},
    {ControlKind::PushButton, sphere::IDC_PLANISPHERE, "電子星座盤", 56, 128, 50, 11},
    {ControlKind::PushButton, sphere::IDC_BACK_TO_TEXT, "回到【文字說明】", 4, 141, 82, 11},
    {ControlKind::PushButton, sphere::IDC_HELP, "？", 88, 141, 18, 11},
};
}  // namespace

const win::DialogTemplate kSpherePanel{
    IDD_SPHERE_PANEL, "【Sferion】操作盤", "細明體", 9, 110, 154, kPanelStyle, kControls};

}  // namespace resources
