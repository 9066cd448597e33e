#include <algorithm>

#include "platform/gdi/dc_qt.h"
#include "platform/gdi/dc_state_qt.h"

namespace gdi {

DC::DC(std::unique_ptr<DCState> state) : state_(std::move(state)) {
    SelectDefaults(*state_);
}

DC::~DC() {
    DeselectAll(*state_);
}

std::unique_ptr<DC> DC::CreateMemory(int width, int height) {
    auto state = std::make_unique<DCState>();
    state->ownImage =
        std::make_unique<QImage>(std::max(width, 0), std::max(height, 0), QImage::Format_RGB32);
    state->ownImage->fill(Qt::black);
    state->target = state->ownImage.get();
    return std::make_unique<DC>(std::move(state));
}

std::unique_ptr<DC> MakeDC(QImage* image) {
    auto state = std::make_unique<DCState>();
    state->target = image;
    return std::make_unique<DC>(std::move(state));
}

void ResetDC(DC& dc) {
    DCState& s = dc.State();
    DeselectAll(s);
    const DCState fresh;
    s.textColor = fresh.textColor;
    s.bkColor = fresh.bkColor;
    s.bkMode = fresh.bkMode;
    s.rop2 = fresh.rop2;
    s.position = fresh.position;
    s.changed = false;
    s.changedRect = RECT{};
    SelectDefaults(s);
}

QImage* TargetImage(HDC dc) {
    return dc ? PreparedImage(dc->State()) : nullptr;
}

void SetImageSource(DC& dc, ImageSource* source) {
    dc.State().source = source;
}

QImage* PreparedImage(DCState& state) {
    if (state.source)
        state.source->Prepare();
    return state.target;
}

QSize TargetSize(const DCState& state) {
    if (state.source)
        return state.source->Size();
    return state.target ? state.target->size() : QSize();
}

int DC::Width() const {
    return TargetSize(*state_).width();
}
int DC::Height() const {
    return TargetSize(*state_).height();
}

bool DC::Changed() const {
    return state_->changed;
}
RECT DC::ChangedRect() const {
    return state_->changedRect;
}
void DC::ClearChanged() {
    state_->changed = false;
    state_->changedRect = RECT{};
}
void DC::SetChangedCallback(std::function<void(const RECT&)> callback) {
    state_->onChanged = std::move(callback);
}
void DC::SetBitsPerPixel(int bits) {
    state_->bitsPerPixel = bits;
}

void MarkChanged(DCState& state, RECT r) {
    if (!state.target)
        return;
    const QSize size = TargetSize(state);
    r.left = std::max<LONG>(r.left, 0);
    r.top = std::max<LONG>(r.top, 0);
    r.right = std::min<LONG>(r.right, size.width());
    r.bottom = std::min<LONG>(r.bottom, size.height());
    if (r.left >= r.right || r.top >= r.bottom)
        return;
    if (!state.changed) {
        state.changedRect = r;
    } else {
        RECT& u = state.changedRect;
        u.left = std::min(u.left, r.left);
        u.top = std::min(u.top, r.top);
        u.right = std::max(u.right, r.right);
        u.bottom = std::max(u.bottom, r.bottom);
    }
    state.changed = true;
    if (state.onChanged)
        state.onChanged(r);
}

}  // namespace gdi
