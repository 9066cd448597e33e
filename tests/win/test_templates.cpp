#include "tests/win/test_templates.h"

#include "platform/sys/big5.h"
#include "platform/win/constants.h"

namespace wintest {

using win::ControlKind;

namespace {
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
constexpr DWORD kPush = BS_PUSHLIKE | WS_TABSTOP;
constexpr DWORD kSpin =
    UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;
constexpr DWORD kDigits = ES_RIGHT | ES_NUMBER | WS_TABSTOP;
constexpr DWORD kList = CBS_DROPDOWNLIST | WS_VSCROLL;

std::vector<std::string> Big5All(std::initializer_list<const char*> utf8) {
    std::vector<std::string> out;
    for (const char* s : utf8) out.push_back(sys::Utf8ToBig5(s));
    return out;
}

const win::ControlTemplate kControls[] = {
    {ControlKind::Edit, 1007, "", 4, 4, 30, 11, ES_RIGHT | WS_TABSTOP},  // takes a minus
    {ControlKind::Spin, 1008, nullptr, 0, 0, 9, 11, kSpin},
    {ControlKind::Static, -1, "年", 40, 6, 9, 9},
    {ControlKind::Edit, 1009, "", 52, 4, 24, 11, kDigits},
    {ControlKind::Spin, 1010, nullptr, 0, 0, 9, 11, kSpin},
    {ControlKind::Static, -1, "月", 82, 6, 9, 9},
    {ControlKind::Edit, 1013, "", 4, 18, 24, 11, kDigits},
    {ControlKind::Spin, 1014, nullptr, 0, 0, 9, 11, kSpin},
    {ControlKind::Static, -1, "時", 34, 20, 9, 9},
    {ControlKind::Edit, 1017, "", 52, 18, 24, 11, ES_RIGHT | WS_TABSTOP},
    {ControlKind::Spin, 1018, nullptr, 0, 0, 9, 11, kSpin | UDS_WRAP},
    {ControlKind::Edit, 1019, "", 4, 32, 24, 11, ES_RIGHT | WS_TABSTOP},
    {ControlKind::Spin, 1020, nullptr, 0, 0, 9, 11, kSpin | UDS_WRAP},
    {ControlKind::CheckBox, 2000, "走", 52, 32, 17, 11, kPush},
    {ControlKind::CheckBox, 2001, "留殘影", 72, 32, 30, 11, kPush},
    {ControlKind::RadioButton, 1071, "甲", 4, 46, 20, 11, kPush | WS_GROUP},
    {ControlKind::RadioButton, 1072, "乙", 26, 46, 20, 11, kPush},
    {ControlKind::RadioButton, 1073, "丙", 48, 46, 20, 11, kPush},
    {ControlKind::PushButton, 2031, "←", 72, 46, 16, 11},
    {ControlKind::Static, 1052, "快", 4, 63, 9, 9},
    {ControlKind::Slider, 1054, nullptr, 14, 60, 72, 13, TBS_AUTOTICKS | TBS_BOTH},
    {ControlKind::Static, -1, "慢", 90, 63, 9, 9},
};
const win::ControlTemplate kLists[] = {
    {ControlKind::ComboBox, 3003, nullptr, 4, 2, 100, 12, kList, &NameItems},
    {ControlKind::ComboBox, 3000, nullptr, 4, 16, 40, 12, kList, &GradeItems},
    {ControlKind::ScrollBar, 1070, nullptr, 14, 32, 82, 10},
};
const win::ControlTemplate kForm[] = {
    {ControlKind::ComboBox, 1099, nullptr, 4, 2, 100, 12, kList, &GradeItems},
    {ControlKind::Edit, 1107, "", 4, 18, 40, 12, ES_RIGHT},
    {ControlKind::Edit, 1108, "", 50, 18, 40, 12, ES_RIGHT},
    {ControlKind::Static, 1114, "0", 4, 36, 16, 9},
    {ControlKind::PushButton, IDCANCEL, "結束", 70, 34, 30, 12},
};
const win::ControlTemplate kStepper[] = {
    {ControlKind::Spin, 1105, nullptr, 4, 2, 22, 11, UDS_HORZ | UDS_ARROWKEYS},
};

const win::DialogTemplate kTemplates[] = {
    {kControlsDialog, "控制項", "細明體", 9, 104, 78, kStyle, kControls},
    {kListsDialog, "清單", "細明體", 9, 108, 46, kStyle, kLists},
    {kFormDialog, "表單", "細明體", 9, 108, 50, kStyle, kForm},
    {kStepperDialog, "步進", "細明體", 9, 30, 16, kStyle, kStepper},
};
}  // namespace

std::vector<std::string> NameItems() {
    return Big5All({"全部星座", "顯示所有星座", "仙女座 And", "唧筒座 Ant", "天燕座 Aps",
                    "寶瓶座 Aqr", "天鷹座 Aql", "狐狸座 Vul"});
}

std::vector<std::string> GradeItems() {
    return Big5All({"一等星", "二等星", "三等星", "四等星", "五等星"});
}

const win::DialogTemplate* FindTestTemplate(int id) {
    for (const win::DialogTemplate& t : kTemplates)
        if (t.id == id)
            return &t;
    return nullptr;
}

}  // namespace wintest
