#pragma once
// Internal to platform/gdi: what a DC remembers between calls.
#include <QImage>
#include <functional>
#include <memory>

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

namespace gdi {

struct DCState {
    QImage* target = nullptr;          // the image drawn onto (owned elsewhere or below)
    std::unique_ptr<QImage> ownImage;  // a memory DC's own image

    COLORREF textColor = RGB(0, 0, 0);
    COLORREF bkColor = RGB(255, 255, 255);
    int bkMode = 2;        // OPAQUE
    int rop2 = 13;         // R2_COPYPEN
    POINT position{};      // MoveToEx / LineTo
    int bitsPerPixel = 0;  // 0: the image's depth

    Brush* brush = nullptr;
    Pen* pen = nullptr;
    Font* font = nullptr;

    bool changed = false;
    RECT changedRect{};
    std::function<void(const RECT&)> onChanged;
};

// Records that rect (clipped to the image) was drawn to.
void MarkChanged(DCState& state, RECT rect);

// Selection bookkeeping of objects (objects.cpp).
void SelectDefaults(DCState& state);
void DeselectAll(DCState& state);

}  // namespace gdi
