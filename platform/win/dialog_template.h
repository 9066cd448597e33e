#pragma once
// A dialog template as data: what a resource script says about a dialog. Sizes and
// positions are in dialog units of the template's font (x: a quarter of the font's
// average character width, y: an eighth of its height); titles and labels are UTF-8,
// list items Big5 (the bytes the program reads back).
#include <span>
#include <string>
#include <vector>

#include "platform/sys/types.h"

namespace win {

enum class ControlKind {
    PushButton,
    CheckBox,     // BS_PUSHLIKE: a push button that stays down
    RadioButton,  // WS_GROUP starts a new group; BS_PUSHLIKE as for check boxes
    GroupBox,
    Static,
    Edit,
    Spin,  // UDS_AUTOBUDDY: attached to the edit before it in the template
    Slider,
    ScrollBar,
    ComboBox,  // a drop-down list; cy is the height of the closed box
};

struct ControlTemplate {
    ControlKind kind;
    int id;  // -1 for a control the code never addresses
    const char* text;
    short x, y, cx, cy;
    DWORD style = 0;
    // The list of a combo box, when the template fills it: Big5 texts in list order.
    std::vector<std::string> (*items)() = nullptr;
};

struct DialogTemplate {
    int id;
    const char* title;
    const char* font;  // the programs' face name
    int pointSize;
    short cx, cy;  // client area
    DWORD style;   // WS_CAPTION, WS_SYSMENU ...
    std::span<const ControlTemplate> controls;
};

// The program's dialog templates by id, the counterpart of its module's resources. A
// program hands its lookup to the layer at start; until then Dialog::Create finds none.
using DialogTemplateLookup = const DialogTemplate* (*)(int id);
void RegisterDialogTemplates(DialogTemplateLookup lookup);
// The registered template with that id, or null.
const DialogTemplate* FindDialogTemplate(int id);

}  // namespace win
