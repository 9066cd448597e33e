#pragma once
// For platform modules only: the behaviours of the control kinds.
#include <memory>

#include "platform/win/control_qt.h"

namespace win {

std::unique_ptr<ControlBehavior> MakeBehavior(const ControlTemplate& t, Window& control,
                                              QWidget* parent, Window* previous);

std::unique_ptr<ControlBehavior> MakeButton(const ControlTemplate& t, Window& control,
                                            QWidget* parent, Window* previous);
std::unique_ptr<ControlBehavior> MakeEdit(const ControlTemplate& t, Window& control,
                                          QWidget* parent);
std::unique_ptr<ControlBehavior> MakeSpin(const ControlTemplate& t, Window& control,
                                          QWidget* parent, Window* previous);
std::unique_ptr<ControlBehavior> MakeSlider(const ControlTemplate& t, Window& control,
                                            QWidget* parent);
std::unique_ptr<ControlBehavior> MakeScrollBar(const ControlTemplate& t, Window& control,
                                               QWidget* parent);
std::unique_ptr<ControlBehavior> MakeComboBox(const ControlTemplate& t, Window& control,
                                              QWidget* parent);
std::unique_ptr<ControlBehavior> MakeLabel(const ControlTemplate& t, Window& control,
                                           QWidget* parent);

// Shared by the behaviours: text messages on a Qt text, and palette colours.
bool HandleText(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result, const QString& current,
                const std::function<void(const QString&)>& set);
void ApplyPalette(QWidget* widget, const ControlColor& color, QPalette::ColorRole textRole,
                  QPalette::ColorRole brushRole, bool fill);

}  // namespace win
