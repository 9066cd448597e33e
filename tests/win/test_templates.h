#pragma once
// Small dialog templates of the window tests' own, so that a change to a program's dialog
// cannot break a test of the layer. Control ids are the tests' own.
#include <string>
#include <vector>

#include "platform/win/dialog_template.h"

namespace wintest {

enum TestDialog {
    kControlsDialog = 901,  // edits with spins, push-like check boxes and radios, a slider
    kListsDialog = 902,     // two drop-down lists and a scroll bar
    kFormDialog = 903,      // a list, two edits, a label and a "結束" (IDCANCEL) button
    kStepperDialog = 904,   // a horizontal spin of its own
};

// The lists' items, Big5 as the program reads them back.
std::vector<std::string> NameItems();  // "全部星座", "顯示所有星座", "仙女座 And", ...
std::vector<std::string> GradeItems();  // "一等星" ... "五等星"

// The templates above by id, for win::RegisterDialogTemplates; null for any other id.
const win::DialogTemplate* FindTestTemplate(int id);

}  // namespace wintest
