#include "platform/dx/rm/surface_target.h"

#include "platform/dx/surface_gl.h"

namespace rm {

unsigned SurfaceTarget::BeginDraw() {
    // Uploads what a DC drew since the last frame, so trails and text stay under the scene.
    if (!dx::BindForDrawing(surface_.get()))
        return 0;
    return surface_->Impl().framebuffer.get();
}

HRESULT SurfaceTarget::DrawError() const {
    return surface_->IsLost() == DDERR_SURFACELOST ? DDERR_SURFACELOST : D3DRMERR_BADDEVICE;
}

std::shared_ptr<RenderTarget> MakeSurfaceTarget(dx::Surface* surface) {
    if (!surface)
        return nullptr;
    return std::make_shared<SurfaceTarget>(surface);
}

}  // namespace rm
