// Dialog 105: the solar-system model's panel.
#include "resources/dialogs/templates_internal.h"

namespace resources {

namespace {
constexpr ControlTemplate kControls[] = {
    {ControlKind::Static, -1, "星球", 4, 4, 18, 9},
    {ControlKind::ComboBox, 1099, nullptr, 24, 2, 52, 12, CBS_DROPDOWNLIST | WS_VSCROLL,
     &BodyListItems},
    {ControlKind::PushButton, 1086, "？", 80, 2, 26, 12},
    {ControlKind::GroupBox, 1040, "", 2, 15, 106, 32},
    {ControlKind::CheckBox, 2002, "全部", 6, 21, 24, 11, kPushCheck},
    {ControlKind::CheckBox, 2003, "軌道", 31, 21, 24, 11, kPushCheck},
    {ControlKind::CheckBox, 2004, "軌道面", 56, 21, 30, 11, kPushCheck},
    {ControlKind::CheckBox, 2005, "軸", 87, 21, 18, 11, kPushCheck},
    {ControlKind::CheckBox, 2006, "名稱", 6, 33, 24, 11, kPushCheck},
    {ControlKind::CheckBox, 2007, "星球", 31, 33, 24, 11, kPushCheck},
    {ControlKind::CheckBox, 2012, "調整軌道", 56, 33, 49, 11, kPushCheck},
    {ControlKind::GroupBox, 1041, "", 2, 48, 106, 19},
    {ControlKind::CheckBox, 2008, "赤道", 5, 53, 21, 11, kPushCheck},
    {ControlKind::CheckBox, 2009, "赤道面", 27, 53, 27, 11, kPushCheck},
    {ControlKind::CheckBox, 2010, "黃道", 55, 53, 21, 11, kPushCheck},
    {ControlKind::CheckBox, 2011, "黃道面", 77, 53, 28, 11, kPushCheck},
    {ControlKind::Static, 1055, "暗", 4, 70, 9, 9},
    {ControlKind::ScrollBar, 1070, nullptr, 14, 69, 80, 10},
    {ControlKind::Static, 1056, "亮", 96, 70, 9, 9},
    {ControlKind::PushButton, 1128, "回到【文字說明】", 4, 80, 102, 11},
};
}  // namespace

const win::DialogTemplate kSolarPanel{105, "【Solvane】操作盤  ", "Times New Roman", 10, 110,
                                      91,  kPanelStyle,           kControls};

}  // namespace resources
