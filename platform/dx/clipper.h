#pragma once
// A clipper bound to a window: it tells the client size of the window it follows.
#include "platform/dx/ddraw_types.h"
#include "platform/dx/unknown.h"

namespace dx {

class Clipper : public Unknown {
  public:
    HRESULT SetHWnd(DWORD flags, HWND window);
    HRESULT GetHWnd(HWND* out);
    // The bound window's client size; false when no window is bound.
    bool ClientSize(SIZE* size) const;

  private:
    HWND window_ = nullptr;
};

HRESULT DirectDrawCreateClipper(DWORD flags, Clipper** out, void* outer);

}  // namespace dx
