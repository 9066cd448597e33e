#pragma once
// The Retained-Mode entry point: makes frames, mesh builders, meshes, lights, textures,
// wraps, animations, devices and viewports. Every call returns a result code.
#include <memory>
#include <string>

#include "platform/dx/rm/animation.h"
#include "platform/dx/rm/device.h"
#include "platform/dx/rm/frame.h"
#include "platform/dx/rm/light.h"
#include "platform/dx/rm/mesh_builder.h"
#include "platform/dx/rm/viewport.h"
#include "platform/dx/rm/wrap.h"

namespace rm {

class RetainedMode {
  public:
    static HRESULT Create(std::shared_ptr<RetainedMode>* out);

    HRESULT CreateFrame(Frame* parent, FramePtr* out);
    HRESULT CreateFrame(const FramePtr& parent, FramePtr* out) {
        return CreateFrame(parent.get(), out);
    }
    HRESULT CreateMeshBuilder(MeshBuilderPtr* out);
    HRESULT CreateMesh(MeshPtr* out);
    HRESULT CreateLightRGB(D3DRMLIGHTTYPE type, D3DVALUE r, D3DVALUE g, D3DVALUE b, LightPtr* out);
    HRESULT CreateLight(D3DRMLIGHTTYPE type, D3DCOLOR color, LightPtr* out);
    HRESULT LoadTexture(const std::string& path, TexturePtr* out);
    HRESULT LoadTextureFromResource(const std::string& name, TexturePtr* out);
    HRESULT CreateWrap(D3DRMWRAPTYPE type, const Frame* reference, D3DVALUE ox, D3DVALUE oy,
                       D3DVALUE oz, D3DVALUE dx, D3DVALUE dy, D3DVALUE dz, D3DVALUE ux, D3DVALUE uy,
                       D3DVALUE uz, D3DVALUE ou, D3DVALUE ov, D3DVALUE su, D3DVALUE sv,
                       WrapPtr* out);
    HRESULT CreateAnimation(AnimationPtr* out);
    HRESULT CreateAnimationSet(AnimationSetPtr* out);
    HRESULT CreateDevice(std::shared_ptr<RenderTarget> target, DevicePtr* out);
    HRESULT CreateDeviceFromD3D(d3d::Direct3D* d3d, d3d::Device* device, DevicePtr* out) {
        return Device::CreateFromD3D(d3d, device, out);
    }
    HRESULT CreateDeviceFromClipper(dx::Clipper* clipper, const GUID* guid, DWORD width,
                                    DWORD height, DevicePtr* out) {
        return Device::CreateFromClipper(clipper, guid, width, height, out);
    }
    HRESULT CreateViewport(const DevicePtr& device, const FramePtr& camera, DWORD x, DWORD y,
                           DWORD width, DWORD height, ViewportPtr* out);
    // Texture shades only mattered on palette displays; kept so callers can set them.
    HRESULT SetDefaultTextureShades(DWORD shades);
    DWORD GetDefaultTextureShades() const { return textureShades_; }

  private:
    DWORD textureShades_ = 32;
};

using RetainedModePtr = std::shared_ptr<RetainedMode>;

}  // namespace rm
