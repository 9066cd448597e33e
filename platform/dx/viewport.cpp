// Viewports, lights and materials of immediate mode.
#include <algorithm>
#include <vector>

#include "platform/dx/d3d.h"
#include "platform/dx/surface_gl.h"

namespace d3d {
namespace {

// Handle n is slot n - 1; a released material leaves its slot empty for good, so a
// stale handle never names another material.
std::vector<const Material*>& Handles() {
    static std::vector<const Material*> handles;
    return handles;
}

}  // namespace

HRESULT Light::SetLight(const D3DLIGHT2* light) {
    if (light == nullptr)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = dx::FailureOf("SetLight"); FAILED(hr))
        return hr;
    if (light->dltType < D3DLIGHT_POINT || light->dltType > D3DLIGHT_PARALLELPOINT)
        return DDERR_INVALIDPARAMS;
    data_ = *light;
    set_ = true;
    return D3D_OK;
}

HRESULT Light::GetLight(D3DLIGHT2* light) {
    if (light == nullptr)
        return DDERR_INVALIDPARAMS;
    *light = data_;
    return D3D_OK;
}

Material::Material() {
    data_.diffuse = {1, 1, 1, 1};
    data_.ambient = {1, 1, 1, 1};
}

Material::~Material() {
    if (handle_ != 0)
        Handles()[handle_ - 1] = nullptr;
}

HRESULT Material::SetMaterial(const D3DMATERIAL* material) {
    if (material == nullptr)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = dx::FailureOf("SetMaterial"); FAILED(hr))
        return hr;
    data_ = *material;
    return D3D_OK;
}

HRESULT Material::GetMaterial(D3DMATERIAL* material) {
    if (material == nullptr)
        return DDERR_INVALIDPARAMS;
    *material = data_;
    return D3D_OK;
}

HRESULT Material::GetHandle(Device* device, D3DMATERIALHANDLE* handle) {
    if (device == nullptr || handle == nullptr)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = dx::FailureOf("GetHandle"); FAILED(hr))
        return hr;
    if (handle_ == 0) {
        Handles().push_back(this);
        handle_ = static_cast<D3DMATERIALHANDLE>(Handles().size());
    }
    *handle = handle_;
    return D3D_OK;
}

const Material* Material::FromHandle(D3DMATERIALHANDLE handle) {
    const auto& handles = Handles();
    return handle == 0 || handle > handles.size() ? nullptr : handles[handle - 1];
}

Viewport::~Viewport() {
    for (const dx::Ptr<Light>& light : lights_) light->viewport_ = nullptr;
}

HRESULT Viewport::SetViewport2(const D3DVIEWPORT2* data) {
    if (data == nullptr)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = dx::FailureOf("SetViewport2"); FAILED(hr))
        return hr;
    if (data->dwWidth == 0 || data->dwHeight == 0 || data->dvClipWidth <= 0 ||
        data->dvClipHeight <= 0)
        return DDERR_INVALIDPARAMS;
    if (device_ != nullptr) {
        const dx::Surface* target = device_->Target();
        if (data->dwX + data->dwWidth > static_cast<DWORD>(target->Width()) ||
            data->dwY + data->dwHeight > static_cast<DWORD>(target->Height()))
            return DDERR_INVALIDPARAMS;
    }
    data_ = *data;
    hasData_ = true;
    return D3D_OK;
}

HRESULT Viewport::GetViewport2(D3DVIEWPORT2* data) {
    if (data == nullptr)
        return DDERR_INVALIDPARAMS;
    if (!hasData_)
        return D3DERR_VIEWPORTDATANOTSET;
    *data = data_;
    return D3D_OK;
}

HRESULT Viewport::AddLight(Light* light) {
    if (light == nullptr)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = dx::FailureOf("AddLight"); FAILED(hr))
        return hr;
    if (light->viewport_ != nullptr)
        return D3DERR_LIGHTHASVIEWPORT;
    light->viewport_ = this;
    lights_.push_back(dx::Ptr<Light>::Share(light));
    return D3D_OK;
}

HRESULT Viewport::DeleteLight(Light* light) {
    auto it = std::find_if(lights_.begin(), lights_.end(),
                           [&](const auto& l) { return l.get() == light; });
    if (it == lights_.end())
        return D3DERR_LIGHTNOTINTHISVIEWPORT;
    light->viewport_ = nullptr;
    lights_.erase(it);
    return D3D_OK;
}

HRESULT Viewport::Clear(DWORD count, const D3DRECT* rects, DWORD flags) {
    if (HRESULT hr = dx::FailureOf("Clear"); FAILED(hr))
        return hr;
    if (device_ == nullptr)
        return D3DERR_VIEWPORTHASNODEVICE;
    if (count > 0 && rects == nullptr)
        return DDERR_INVALIDPARAMS;
    dx::Surface* target = device_->Target();
    if (target->Impl().lost)
        return DDERR_SURFACELOST;
    // A target without a z-buffer has no depth to clear: that is not a failure, so a
    // device without z-buffer still draws its frames.
    for (DWORD i = 0; i < count; ++i) {
        const RECT r{rects[i].x1, rects[i].y1, rects[i].x2, rects[i].y2};
        if (flags & D3DCLEAR_TARGET)
            dx::FillRect(target, r, 0xFF000000u);
        if (flags & D3DCLEAR_ZBUFFER)
            dx::ClearDepth(target, r);
    }
    return D3D_OK;
}

}  // namespace d3d
