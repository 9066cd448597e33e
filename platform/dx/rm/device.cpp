#include "platform/dx/rm/device.h"

#include "platform/dx/rm/renderer.h"

namespace rm {

HRESULT Device::Create(std::shared_ptr<RenderTarget> target, std::shared_ptr<Device>* out) {
    if (!out)
        return D3DRMERR_BADVALUE;
    out->reset();
    if (!target || target->Width() <= 0 || target->Height() <= 0)
        return D3DRMERR_BADDEVICE;
    auto d = std::make_shared<Device>();
    d->target_ = std::move(target);
    *out = std::move(d);
    return D3DRM_OK;
}

HRESULT Device::SetQuality(D3DRMRENDERQUALITY quality) {
    if (quality & ~(D3DRMSHADE_MASK | D3DRMLIGHT_MASK | D3DRMFILL_MASK))
        return D3DRMERR_BADVALUE;
    quality_ = quality;
    return D3DRM_OK;
}

HRESULT Device::SetShades(DWORD shades) {
    // A power of two from 1 up, as the ramp colour model needs.
    if (shades == 0 || (shades & (shades - 1)))
        return D3DRMERR_BADVALUE;
    shades_ = shades;
    return D3DRM_OK;
}

HRESULT Device::SetDither(BOOL dither) {
    dither_ = dither ? TRUE : FALSE;
    return D3DRM_OK;
}

HRESULT Device::Update() {
    return detail::FinishDevice(*this);
}

DWORD Device::GetWidth() const {
    return static_cast<DWORD>(target_->Width());
}
DWORD Device::GetHeight() const {
    return static_cast<DWORD>(target_->Height());
}

}  // namespace rm
