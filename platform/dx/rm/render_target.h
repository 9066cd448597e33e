#pragma once
// What a Retained-Mode device draws into: a surface's GL framebuffer. The target keeps
// its image and framebuffer in step; the device only brackets its drawing.
#include "platform/dx/results.h"

namespace rm {

class RenderTarget {
  public:
    virtual ~RenderTarget() = default;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    // Readies the framebuffer for GL drawing (the image uploaded first when it is newer)
    // and returns its GL name; 0 when the target cannot be drawn (a lost surface).
    virtual unsigned BeginDraw() = 0;
    // GL has drawn: the framebuffer is now the newer side.
    virtual void EndDraw() = 0;
    // Why BeginDraw gave 0, as a result code for the caller.
    virtual HRESULT DrawError() const { return D3DRMERR_BADDEVICE; }
};

}  // namespace rm
