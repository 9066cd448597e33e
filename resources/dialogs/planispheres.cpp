// Dialogs 109 (electronic planisphere) and 111 (traditional planisphere).
#include "resources/dialogs/templates_internal.h"

namespace resources {

namespace {
constexpr ControlTemplate kPlanisphereControls[] = {
    {ControlKind::GroupBox, IDC_UNNAMED, "觀測位置", 2, 2, 138, 40},
    {ControlKind::ComboBox, planisphere::IDC_CITY_LIST, nullptr, 6, 11, 130, 12,
     CBS_DROPDOWNLIST | WS_VSCROLL, &CityListItems},
    {ControlKind::Static, IDC_UNNAMED, "經度", 6, 28, 18, 9},
    {ControlKind::Edit, planisphere::IDC_LONGITUDE, "", 25, 26, 40, 12, ES_RIGHT},
    {ControlKind::Static, IDC_UNNAMED, "緯度", 72, 28, 18, 9},
    {ControlKind::Edit, planisphere::IDC_LATITUDE, "", 91, 26, 40, 12, ES_RIGHT},
    {ControlKind::GroupBox, IDC_UNNAMED, "觀測角度", 2, 44, 138, 44},
    {ControlKind::Static, IDC_UNNAMED, "仰角", 6, 56, 18, 9},
    {ControlKind::Static, planisphere::IDC_ELEVATION, "45", 25, 56, 16, 9},
    {ControlKind::ComboBox, planisphere::IDC_DIRECTION_LIST, nullptr, 44, 54, 56, 12,
     CBS_DROPDOWNLIST | WS_VSCROLL, &DirectionListItems},
    {ControlKind::Static, IDC_UNNAMED, "方向", 102, 56, 18, 9},
    {ControlKind::Static, planisphere::IDC_AZIMUTH, "0", 121, 56, 16, 9},
    {ControlKind::Static, IDC_UNNAMED, "（用〔↑↓←→〕鍵控制觀測方向）", 6, 71, 132, 16},
    {ControlKind::GroupBox, IDC_UNNAMED, "觀測範圍", 2, 90, 138, 32},
    {ControlKind::Static, IDC_UNNAMED, "張角", 6, 102, 18, 9},
    {ControlKind::Static, planisphere::IDC_FIELD, "45", 25, 102, 16, 9},
    {ControlKind::Static, IDC_UNNAMED, "（用〔PgUp,PgDn〕鍵控制觀測範圍）", 44, 100, 94, 20},
    {ControlKind::RadioButton, planisphere::IDC_SPHERE_MODE, "天球", 4, 130, 30, 12,
     WS_GROUP | WS_TABSTOP},
    {ControlKind::RadioButton, planisphere::IDC_PLANISPHERE_MODE, "星座盤", 35, 130, 37, 12},
    {ControlKind::PushButton, planisphere::IDC_ZENITH_VIEW, "天頂\n視圖", 74, 125, 24, 22,
     BS_MULTILINE},
    {ControlKind::PushButton, planisphere::IDC_HELP, "？", 100, 130, 15, 12},
    {ControlKind::PushButton, planisphere::IDC_CLOSE, "結束", 117, 130, 23, 12},
};

constexpr ControlTemplate kChartControls[] = {
    {ControlKind::PushButton, chart::IDC_BACK, "<<", 2, 2, 14, 11},
    {ControlKind::Spin, chart::IDC_STEP, nullptr, 18, 2, 22, 11, UDS_HORZ | UDS_ARROWKEYS},
    {ControlKind::PushButton, chart::IDC_FORWARD, ">>", 42, 2, 14, 11},
    {ControlKind::PushButton, chart::IDC_CLOSE, "結束", 2, 14, 30, 11},
    {ControlKind::PushButton, chart::IDC_HELP, "？", 34, 14, 22, 11},
};
}  // namespace

const win::DialogTemplate kPlanisphere{IDD_PLANISPHERE, "電子星座盤",        "細明體", 9, 142, 150,
                                       kPanelStyle,     kPlanisphereControls};

const win::DialogTemplate kTraditionalChart{
    IDD_TRADITIONAL_CHART, "產生傳統星座盤", "System", 10, 58, 27, kPanelStyle, kChartControls};

}  // namespace resources
