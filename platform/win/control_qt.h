#pragma once
// For platform modules only: controls of a dialog, made from template data.
#include <QFont>
#include <QWidget>
#include <memory>

#include "platform/win/dialog_template.h"
#include "platform/win/window.h"
#include "platform/win/window_qt.h"

namespace win {

// What a control-colour decision chose for one control.
struct ControlColor {
    COLORREF text = 0;
    bool hasText = false;
    COLORREF brush = 0;
    bool hasBrush = false;
};

// The class procedure of one kind of control.
class ControlBehavior {
  public:
    virtual ~ControlBehavior() = default;
    // Messages of the control class (BM_, CB_, UDM_, ...); true when handled.
    virtual bool Handle(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) = 0;
    // The widget that takes the keyboard focus.
    virtual QWidget* FocusWidget() = 0;
    // The CTLCOLOR_ kind its colours are asked with.
    virtual UINT ColorKind() const = 0;
    virtual void ApplyColor(const ControlColor& color);
    // The edit a spin sets; the spin an edit forwards arrow keys to.
    Window* buddy = nullptr;
    Window* self = nullptr;
    QWidget* widget = nullptr;
};

// A control window: its class procedure is its behaviour, then the default procedure.
class ControlWindow : public Window {
  public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

// Sends WM_COMMAND with the control's id and code to its dialog.
void NotifyParent(Window& control, UINT code);
// Sends WM_HSCROLL / WM_VSCROLL with the code and position to the control's dialog.
void ScrollParent(Window& control, UINT message, UINT code, int pos);

// Makes the control of one template entry as a child of parent, placed at rect (pixels).
// previous is the control made just before (a spin's buddy).
std::unique_ptr<Window> MakeControl(const ControlTemplate& t, Window& dialog, QWidget* parent,
                                    const QRect& rect, Window* previous, const QFont& font);

// Installs the event hooks that turn a control widget's input into messages.
void HookInput(Window& control, QWidget* widget);

}  // namespace win
