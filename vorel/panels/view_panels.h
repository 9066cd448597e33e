#pragma once
// What both models' views do alike with their panels and their window: make a panel, and
// put a line of text in the middle of the view while it is busy.
#include <memory>

#include "platform/win/window.h"

// A panel of the view, or null when its window cannot be made.
template <class Panel, class View>
std::unique_ptr<Panel> CreatePanel(View* view) {
    auto panel = std::make_unique<Panel>(view);
    if (!panel->Create())
        return nullptr;
    return panel;
}

// One line of text (Big5) centred in the view, until the next picture covers it.
void ShowCentredWaitText(win::Window* view, const char* textBig5);
