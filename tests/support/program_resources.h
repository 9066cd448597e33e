#pragma once
// What the programs hand the window layer at start (their dialog templates), for the tests
// that build the programs' panels. Link resources_dialogs.
#include "platform/win/dialog_template.h"
#include "resources/dialogs/dialogs.h"

namespace testsupport {

inline void RegisterProgramResources() {
    win::RegisterDialogTemplates(&resources::FindDialogTemplate);
}

}  // namespace testsupport
