// Dialog 130: the sphere panel of the celestial-sphere model.
#include "resources/dialogs/templates_internal.h"

namespace resources {

namespace {
constexpr ControlTemplate kControls[] = {
    {ControlKind::ComboBox, 3003, nullptr, 4, 2, 102, 12, CBS_DROPDOWNLIST | WS_VSCROLL,
     &ConstellationListItems},
    {ControlKind::ComboBox, 3000, nullptr, 4, 16, 40, 12, CBS_DROPDOWNLIST | WS_VSCROLL,
     &MagnitudeListItems},
    {ControlKind::RadioButton, 3001, "而已", 46, 16, 30, 12, WS_GROUP | WS_TABSTOP},
    {ControlKind::RadioButton, 3002, "以上", 77, 16, 29, 12},
    {ControlKind::CheckBox, 1087, "星座界線", 4, 30, 50, 11, kPushCheck},
    {ControlKind::CheckBox, 1088, "星座名稱", 56, 30, 50, 11, kPushCheck},
    {ControlKind::CheckBox, 1089, "知名星星", 4, 42, 50, 11, kPushCheck},
    {ControlKind::CheckBox, 1090, "星星連線", 56, 42, 50, 11, kPushCheck},
    {ControlKind::RadioButton, 1092, "中", 4, 54, 16, 11, kPushCheck | WS_GROUP},
    {ControlKind::RadioButton, 1093, "英", 21, 54, 16, 11, kPushCheck},
    {ControlKind::CheckBox, 2008, "赤道", 39, 54, 22, 11, kPushCheck},
    {ControlKind::CheckBox, 2010, "黃道", 62, 54, 22, 11, kPushCheck},
    {ControlKind::CheckBox, 1091, "行星", 85, 54, 21, 11, kPushCheck},
    {ControlKind::CheckBox, 1094, "投影到天球", 4, 66, 50, 11, kPushCheck},
    {ControlKind::CheckBox, 2009, "刻度", 55, 66, 22, 11, kPushCheck},
    {ControlKind::CheckBox, 2011, "經緯線", 78, 66, 28, 11, kPushCheck},
    {ControlKind::Static, -1, "暗", 4, 81, 9, 9},
    {ControlKind::ScrollBar, 1070, nullptr, 14, 80, 82, 10},
    {ControlKind::Static, -1, "亮", 98, 81, 9, 9},
    {ControlKind::Static, -1, "【透明度】", 4, 93, 50, 9},
    {ControlKind::Static, -1, "天空", 4, 104, 18, 9},
    {ControlKind::ScrollBar, 1071, nullptr, 24, 103, 82, 10},
    {ControlKind::Static, -1, "天球", 4, 116, 18, 9},
    {ControlKind::ScrollBar, 1072, nullptr, 24, 115, 82, 10},
    {ControlKind::PushButton, 1100, "傳統星座盤", 4, 128, 50, 11},
    {ControlKind::PushButton, 1099, "電子星座盤", 56, 128, 50, 11},
    {ControlKind::PushButton, 1128, "回到【文字說明】", 4, 141, 82, 11},
    {ControlKind::PushButton, 1124, "？", 88, 141, 18, 11},
};
}  // namespace

const win::DialogTemplate kSpherePanel{130, "【Sferion】操作盤", "細明體", 9, 110,
                                       154, kPanelStyle,         kControls};

}  // namespace resources
