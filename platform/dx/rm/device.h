#pragma once
// A Retained-Mode device: the render target and the drawing options (quality, shades,
// dither) that viewports on it render with.
#include <functional>
#include <memory>

#include "platform/dx/rm/render_target.h"
#include "platform/dx/rm/rm_math.h"

namespace rm {

// Counters of the last Render on a device, for tests and benchmarks.
struct RenderStats {
    int drawCalls = 0;
    int uploads = 0;  // buffers and textures sent to GL
    int decals = 0;
};

class Device {
  public:
    // The device draws into target, which it shares.
    static HRESULT Create(std::shared_ptr<RenderTarget> target, std::shared_ptr<Device>* out);

    HRESULT SetQuality(D3DRMRENDERQUALITY quality);
    D3DRMRENDERQUALITY GetQuality() const { return quality_; }
    HRESULT SetShades(DWORD shades);
    DWORD GetShades() const { return shades_; }
    HRESULT SetDither(BOOL dither);
    BOOL GetDither() const { return dither_; }
    HRESULT SetTextureQuality(DWORD) { return D3DRM_OK; }
    // Finishes the drawing of the frame so the target's image can be read.
    HRESULT Update();
    DWORD GetWidth() const;
    DWORD GetHeight() const;

    RenderTarget* Target() const { return target_.get(); }
    const RenderStats& Stats() const { return stats_; }
    RenderStats& MutableStats() { return stats_; }
    // Called after every viewport Render with the view and projection it used, so an
    // immediate-mode device on the same surface can draw with the same camera.
    std::function<void(const Matrix& view, const Matrix& projection)> onRendered;

  private:
    std::shared_ptr<RenderTarget> target_;
    D3DRMRENDERQUALITY quality_ = D3DRMRENDER_FLAT;
    DWORD shades_ = 32;
    BOOL dither_ = TRUE;
    RenderStats stats_;
};

using DevicePtr = std::shared_ptr<Device>;

}  // namespace rm
