#pragma once
// A DirectDraw surface (3D render target, with its attached z-buffer) as what a
// Retained-Mode device draws into.
#include <memory>

#include "platform/dx/rm/render_target.h"
#include "platform/dx/surface.h"

namespace rm {

class SurfaceTarget : public RenderTarget {
  public:
    explicit SurfaceTarget(dx::Surface* surface) : surface_(dx::Ptr<dx::Surface>::Share(surface)) {}
    int Width() const override { return surface_->Width(); }
    int Height() const override { return surface_->Height(); }
    unsigned BeginDraw() override;
    void EndDraw() override {}
    HRESULT DrawError() const override;  // DDERR_SURFACELOST for a lost surface
    dx::Surface* Surface() const { return surface_.get(); }

  private:
    dx::Ptr<dx::Surface> surface_;
};

std::shared_ptr<RenderTarget> MakeSurfaceTarget(dx::Surface* surface);

}  // namespace rm
