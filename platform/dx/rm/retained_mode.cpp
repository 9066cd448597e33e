#include "platform/dx/rm/retained_mode.h"

namespace rm {

namespace {
template <class P>
HRESULT Out(P* out) {
    if (!out)
        return D3DRMERR_BADVALUE;
    out->reset();
    return D3DRM_OK;
}
}  // namespace

HRESULT RetainedMode::Create(std::shared_ptr<RetainedMode>* out) {
    if (FAILED(Out(out)))
        return D3DRMERR_BADVALUE;
    *out = std::make_shared<RetainedMode>();
    return D3DRM_OK;
}

HRESULT RetainedMode::CreateFrame(Frame* parent, FramePtr* out) {
    if (FAILED(Out(out)))
        return D3DRMERR_BADVALUE;
    *out = Frame::Create(parent);
    return D3DRM_OK;
}

HRESULT RetainedMode::CreateMeshBuilder(MeshBuilderPtr* out) {
    if (FAILED(Out(out)))
        return D3DRMERR_BADVALUE;
    *out = MeshBuilder::Create();
    return D3DRM_OK;
}

HRESULT RetainedMode::CreateMesh(MeshPtr* out) {
    if (FAILED(Out(out)))
        return D3DRMERR_BADVALUE;
    *out = Mesh::Create();
    return D3DRM_OK;
}

HRESULT RetainedMode::CreateLightRGB(D3DRMLIGHTTYPE type, D3DVALUE r, D3DVALUE g, D3DVALUE b,
                                     LightPtr* out) {
    if (FAILED(Out(out)))
        return D3DRMERR_BADVALUE;
    if (type < D3DRMLIGHT_AMBIENT || type > D3DRMLIGHT_PARALLELPOINT)
        return D3DRMERR_BADVALUE;
    *out = std::make_shared<Light>(type, r, g, b);
    return D3DRM_OK;
}

HRESULT RetainedMode::CreateLight(D3DRMLIGHTTYPE type, D3DCOLOR c, LightPtr* out) {
    return CreateLightRGB(type, RGBA_GETRED(c) / 255.0f, RGBA_GETGREEN(c) / 255.0f,
                          RGBA_GETBLUE(c) / 255.0f, out);
}

HRESULT RetainedMode::LoadTexture(const std::string& path, TexturePtr* out) {
    return Texture::Load(path, out);
}

HRESULT RetainedMode::LoadTextureFromResource(const std::string& name, TexturePtr* out) {
    return Texture::LoadFromResource(name, out);
}

HRESULT RetainedMode::CreateWrap(D3DRMWRAPTYPE type, const Frame* reference, D3DVALUE ox,
                                 D3DVALUE oy, D3DVALUE oz, D3DVALUE dx, D3DVALUE dy, D3DVALUE dz,
                                 D3DVALUE ux, D3DVALUE uy, D3DVALUE uz, D3DVALUE ou, D3DVALUE ov,
                                 D3DVALUE su, D3DVALUE sv, WrapPtr* out) {
    return Wrap::Create(type, reference, {ox, oy, oz}, {dx, dy, dz}, {ux, uy, uz}, ou, ov, su, sv,
                        out);
}

HRESULT RetainedMode::CreateAnimation(AnimationPtr* out) {
    if (FAILED(Out(out)))
        return D3DRMERR_BADVALUE;
    *out = Animation::Create();
    return D3DRM_OK;
}

HRESULT RetainedMode::CreateAnimationSet(AnimationSetPtr* out) {
    if (FAILED(Out(out)))
        return D3DRMERR_BADVALUE;
    *out = AnimationSet::Create();
    return D3DRM_OK;
}

HRESULT RetainedMode::CreateDevice(std::shared_ptr<RenderTarget> target, DevicePtr* out) {
    return Device::Create(std::move(target), out);
}

HRESULT RetainedMode::CreateViewport(const DevicePtr& device, const FramePtr& camera, DWORD x,
                                     DWORD y, DWORD width, DWORD height, ViewportPtr* out) {
    return Viewport::Create(device, camera, x, y, width, height, out);
}

HRESULT RetainedMode::SetDefaultTextureShades(DWORD shades) {
    if (shades == 0)
        return D3DRMERR_BADVALUE;
    textureShades_ = shades;
    return D3DRM_OK;
}

}  // namespace rm
