#include "platform/dx/clipper.h"

#include "platform/dx/display.h"
#include "platform/win/window.h"

namespace dx {

HRESULT Clipper::SetHWnd(DWORD, HWND window) {
    if (HRESULT hr = FailureOf("SetHWnd"); FAILED(hr))
        return hr;
    window_ = window;
    return DD_OK;
}

HRESULT Clipper::GetHWnd(HWND* out) {
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = window_;
    return DD_OK;
}

bool Clipper::ClientSize(SIZE* size) const {
    // The free form checks the handle against live windows: a stale one is never touched.
    if (size == nullptr || !win::IsWindow(window_))
        return false;
    RECT r;
    window_->GetClientRect(&r);
    *size = {r.right - r.left, r.bottom - r.top};
    return true;
}

HRESULT DirectDrawCreateClipper(DWORD, Clipper** out, void* outer) {
    if (out == nullptr || outer != nullptr)
        return DDERR_INVALIDPARAMS;
    *out = nullptr;
    if (HRESULT hr = FailureOf("DirectDrawCreateClipper"); FAILED(hr))
        return hr;
    *out = new Clipper;
    return DD_OK;
}

}  // namespace dx
