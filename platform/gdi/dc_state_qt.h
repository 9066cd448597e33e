#pragma once
// Internal to platform/gdi: what a DC remembers between calls.
#include <QImage>
#include <functional>
#include <memory>

#include "platform/gdi/dc.h"
#include "platform/gdi/objects.h"

namespace gdi {

class ImageSource;

struct DCState {
    QImage* target = nullptr;          // the image drawn onto (owned elsewhere or below)
    std::unique_ptr<QImage> ownImage;  // a memory DC's own image
    ImageSource* source = nullptr;     // brings *target up to date on first use, if set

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

// The target image brought up to date by its source (when it has one), or null.
QImage* PreparedImage(DCState& state);
// The target's size, without preparing the image.
QSize TargetSize(const DCState& state);

// Selection bookkeeping of objects (objects.cpp).
void SelectDefaults(DCState& state);
void DeselectAll(DCState& state);

}  // namespace gdi
