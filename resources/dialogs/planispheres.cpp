// Dialogs 109 (electronic planisphere) and 111 (traditional planisphere).
#include "resources/dialogs/templates_internal.h"

namespace resources {

namespace {
constexpr ControlTemplate kPlanisphereControls[] = {
    {ControlKind::GroupBox, -1, "觀測位置", 2, 2, 138, 40},
    {ControlKind::ComboBox, 1099, nullptr, 6, 11, 130, 12, CBS_DROPDOWNLIST | WS_VSCROLL,
     &CityListItems},
    {ControlKind::Static, -1, "經度", 6, 28, 18, 9},
    {ControlKind::Edit, 1107, "", 25, 26, 40, 12, ES_RIGHT},
    {ControlKind::Static, -1, "緯度", 72, 28, 18, 9},
    {ControlKind::Edit, 1108, "", 91, 26, 40, 12, ES_RIGHT},
    {ControlKind::GroupBox, -1, "觀測角度", 2, 44, 138, 44},
    {ControlKind::Static, -1, "仰角", 6, 56, 18, 9},
    {ControlKind::Static, 1117, "45", 25, 56, 16, 9},
    {ControlKind::ComboBox, 1106, nullptr, 44, 54, 56, 12, CBS_DROPDOWNLIST | WS_VSCROLL,
     &DirectionListItems},
    {ControlKind::Static, -1, "方向", 102, 56, 18, 9},
    {ControlKind::Static, 1114, "0", 121, 56, 16, 9},
    {ControlKind::Static, -1, "（用〔↑↓←→〕鍵控制觀測方向）", 6, 71, 132, 16},
    {ControlKind::GroupBox, -1, "觀測範圍", 2, 90, 138, 32},
    {ControlKind::Static, -1, "張角", 6, 102, 18, 9},
    {ControlKind::Static, 1118, "45", 25, 102, 16, 9},
    {ControlKind::Static, -1, "（用〔PgUp,PgDn〕鍵控制觀測範圍）", 44, 100, 94, 20},
    {ControlKind::RadioButton, 1120, "天球", 4, 130, 30, 12, WS_GROUP | WS_TABSTOP},
    {ControlKind::RadioButton, 1121, "星座盤", 35, 130, 37, 12},
    {ControlKind::PushButton, 1122, "天頂\n視圖", 74, 125, 24, 22, BS_MULTILINE},
    {ControlKind::PushButton, 1125, "？", 100, 130, 15, 12},
    {ControlKind::PushButton, IDCANCEL, "結束", 117, 130, 23, 12},
};

constexpr ControlTemplate kChartControls[] = {
    {ControlKind::PushButton, 1103, "<<", 2, 2, 14, 11},
    {ControlKind::Spin, 1105, nullptr, 18, 2, 22, 11, UDS_HORZ | UDS_ARROWKEYS},
    {ControlKind::PushButton, 1102, ">>", 42, 2, 14, 11},
    {ControlKind::PushButton, IDCANCEL, "結束", 2, 14, 30, 11},
    {ControlKind::PushButton, 1126, "？", 34, 14, 22, 11},
};
}  // namespace

const win::DialogTemplate kPlanisphere{109, "電子星座盤", "細明體",    9,
                                       142, 150,          kPanelStyle, kPlanisphereControls};

const win::DialogTemplate kTraditionalChart{111, "產生傳統星座盤", "System",      10, 58,
                                            27,  kPanelStyle,      kChartControls};

}  // namespace resources
