#pragma once
// The templates, one per file, gathered by FindDialogTemplate.
#include "platform/win/constants.h"
#include "resources/dialogs/control_ids.h"
#include "resources/dialogs/dialogs.h"

namespace resources {

using win::ControlKind;
using win::ControlTemplate;

// Styles shared by the templates.
inline constexpr DWORD kPanelStyle = WS_POPUP | WS_CAPTION | WS_VISIBLE | DS_MODALFRAME;
inline constexpr DWORD kPushCheck = BS_PUSHLIKE | WS_TABSTOP;
inline constexpr DWORD kSpinStyle =
    UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS | UDS_NOTHOUSANDS;

extern const win::DialogTemplate kClockPanel;        // 106
extern const win::DialogTemplate kSpherePanel;       // 130
extern const win::DialogTemplate kPlanisphere;       // 109
extern const win::DialogTemplate kTraditionalChart;  // 111
extern const win::DialogTemplate kSolarPanel;        // 105

}  // namespace resources
