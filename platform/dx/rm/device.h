#pragma once
// A Retained-Mode device: the render target and the drawing options (quality, shades,
// dither) that viewports on it render with.
#include <functional>
#include <memory>

#include "platform/dx/ddraw_types.h"
#include "platform/dx/rm/render_target.h"
#include "platform/dx/rm/rm_math.h"

namespace d3d {
class Device;
class Direct3D;
}  // namespace d3d
namespace dx {
class Clipper;
}

namespace rm {

// Counters of the last Render on a device, for tests and benchmarks.
struct RenderStats {
    int drawCalls = 0;
    int uploads = 0;  // buffers and textures sent to GL
    int decals = 0;
    int triangles = 0;  // of meshes, sent to GL
};

class Device {
  public:
    // The device draws into target, which it shares.
    static HRESULT Create(std::shared_ptr<RenderTarget> target, std::shared_ptr<Device>* out);
    // On an immediate-mode device's render target; every Render leaves its view and
    // projection transforms on that device, so an IM pass draws with the same camera.
    static HRESULT CreateFromD3D(d3d::Direct3D* d3d, d3d::Device* device,
                                 std::shared_ptr<Device>* out);
    // Its own off-screen 3D surface of width x height with a 16-bit z-buffer and an
    // immediate-mode device of the kind guid (null: the first software kind) on it.
    static HRESULT CreateFromClipper(dx::Clipper* clipper, const GUID* guid, DWORD width,
                                     DWORD height, std::shared_ptr<Device>* out);
    // The immediate-mode device underneath (a new reference), when there is one.
    HRESULT GetDirect3DDevice2(d3d::Device** out);
    // Window-device calls: a paint copies the last picture into the DC.
    HRESULT HandlePaint(HDC dc);
    HRESULT HandleActivate(WORD) { return D3DRM_OK; }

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
    // Called after every viewport Render with the view and projection it used and the
    // viewport's size, so an immediate-mode device on the same surface can draw with the
    // same camera.
    std::function<void(const Matrix& view, const Matrix& projection, DWORD width, DWORD height)>
        onRendered;

    struct DxLinks;  // the DirectDraw and immediate-mode objects it keeps (device_dx.cpp)

  private:
    std::shared_ptr<RenderTarget> target_;
    std::shared_ptr<DxLinks> dx_;
    D3DRMRENDERQUALITY quality_ = D3DRMRENDER_FLAT;
    DWORD shades_ = 32;
    BOOL dither_ = TRUE;
    RenderStats stats_;
};

using DevicePtr = std::shared_ptr<Device>;

}  // namespace rm
