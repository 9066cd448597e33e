#include "platform/dx/clipper.h"

#include "platform/dx/display.h"

namespace dx {
namespace {
ClientSizeFunction g_clientSize = nullptr;
}

void SetClientSizeFunction(ClientSizeFunction function) {
    g_clientSize = function;
}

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
    return window_ != nullptr && g_clientSize != nullptr && g_clientSize(window_, size);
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
