// An immediate-mode device: its viewports, transforms, states and scene.
#include <algorithm>

#include "platform/dx/d3d.h"
#include "platform/dx/im_renderer_gl.h"
#include "platform/dx/surface_gl.h"

namespace d3d {

Device::Device(Direct3D* d3d, dx::Surface* target, const dx::D3DDeviceInfo& info)
    : d3d_(dx::Ptr<Direct3D>::Share(d3d)),
      target_(dx::Ptr<dx::Surface>::Share(target)),
      info_(info) {
    renderStates_[D3DRENDERSTATE_ZENABLE] = target->Impl().zbuffer ? 1 : 0;
    renderStates_[D3DRENDERSTATE_ZWRITEENABLE] = 1;
    renderStates_[D3DRENDERSTATE_ZFUNC] = D3DCMP_LESSEQUAL;
    renderStates_[D3DRENDERSTATE_FILLMODE] = D3DFILL_SOLID;
    renderStates_[D3DRENDERSTATE_SHADEMODE] = D3DSHADE_GOURAUD;
    renderStates_[D3DRENDERSTATE_CULLMODE] = D3DCULL_CCW;
    renderStates_[D3DRENDERSTATE_SRCBLEND] = D3DBLEND_ONE;
    renderStates_[D3DRENDERSTATE_DESTBLEND] = D3DBLEND_ZERO;
    renderStates_[D3DRENDERSTATE_TEXTUREPERSPECTIVE] = 1;
    renderStates_[D3DRENDERSTATE_DITHERENABLE] = 0;
    batchOwn_.reserve(256);
    batchIndices_.reserve(256);
}

Device::~Device() {
    for (const dx::Ptr<Viewport>& v : viewports_) v->device_ = nullptr;
}

HRESULT Device::GetDirect3D(Direct3D** out) {
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = d3d_.AddRefOut();
    return D3D_OK;
}

HRESULT Device::GetRenderTarget(dx::Surface** out) {
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = target_.AddRefOut();
    return D3D_OK;
}

HRESULT Device::GetCaps(D3DDEVICEDESC* hardware, D3DDEVICEDESC* software) {
    if (hardware == nullptr && software == nullptr)
        return DDERR_INVALIDPARAMS;
    DescribeDevice(info_, hardware, software);
    return D3D_OK;
}

HRESULT Device::AddViewport(Viewport* viewport) {
    if (viewport == nullptr)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = dx::FailureOf("AddViewport"); FAILED(hr))
        return hr;
    if (viewport->device_ != nullptr)
        return DDERR_INVALIDPARAMS;
    viewport->device_ = this;
    viewports_.push_back(dx::Ptr<Viewport>::Share(viewport));
    return D3D_OK;
}

HRESULT Device::DeleteViewport(Viewport* viewport) {
    auto it = std::find_if(viewports_.begin(), viewports_.end(),
                           [&](const auto& v) { return v.get() == viewport; });
    if (it == viewports_.end())
        return DDERR_INVALIDPARAMS;
    if (current_.get() == viewport)
        current_.reset();
    viewport->device_ = nullptr;
    viewports_.erase(it);
    return D3D_OK;
}

HRESULT Device::SetCurrentViewport(Viewport* viewport) {
    if (viewport == nullptr)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = dx::FailureOf("SetCurrentViewport"); FAILED(hr))
        return hr;
    if (viewport->device_ != this)
        return DDERR_INVALIDPARAMS;
    if (!viewport->HasData())
        return D3DERR_VIEWPORTDATANOTSET;
    current_ = dx::Ptr<Viewport>::Share(viewport);
    return D3D_OK;
}

HRESULT Device::GetCurrentViewport(Viewport** out) {
    if (out == nullptr)
        return DDERR_INVALIDPARAMS;
    *out = current_.AddRefOut();
    return *out ? D3D_OK : D3DERR_NOCURRENTVIEWPORT;
}

HRESULT Device::SetTransform(D3DTRANSFORMSTATETYPE type, const D3DMATRIX* matrix) {
    if (matrix == nullptr)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = dx::FailureOf("SetTransform"); FAILED(hr))
        return hr;
    switch (type) {
        case D3DTRANSFORMSTATE_WORLD:
            world_ = *matrix;
            return D3D_OK;
        case D3DTRANSFORMSTATE_VIEW:
            view_ = *matrix;
            return D3D_OK;
        case D3DTRANSFORMSTATE_PROJECTION:
            projection_ = *matrix;
            return D3D_OK;
        default:
            return DDERR_INVALIDPARAMS;
    }
}

HRESULT Device::GetTransform(D3DTRANSFORMSTATETYPE type, D3DMATRIX* matrix) {
    if (matrix == nullptr)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = dx::FailureOf("GetTransform"); FAILED(hr))
        return hr;
    switch (type) {
        case D3DTRANSFORMSTATE_WORLD:
            *matrix = world_;
            return D3D_OK;
        case D3DTRANSFORMSTATE_VIEW:
            *matrix = view_;
            return D3D_OK;
        case D3DTRANSFORMSTATE_PROJECTION:
            *matrix = projection_;
            return D3D_OK;
        default:
            return DDERR_INVALIDPARAMS;
    }
}

HRESULT Device::SetRenderState(D3DRENDERSTATETYPE state, DWORD value) {
    if (state <= 0 || state >= D3DRENDERSTATE_COUNT)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = dx::FailureOf("SetRenderState"); FAILED(hr))
        return hr;
    renderStates_[state] = value;
    return D3D_OK;
}

HRESULT Device::GetRenderState(D3DRENDERSTATETYPE state, DWORD* value) {
    if (value == nullptr || state <= 0 || state >= D3DRENDERSTATE_COUNT)
        return DDERR_INVALIDPARAMS;
    *value = renderStates_[state];
    return D3D_OK;
}

HRESULT Device::SetLightState(D3DLIGHTSTATETYPE state, DWORD value) {
    if (state <= 0 || state >= 8)
        return DDERR_INVALIDPARAMS;
    if (HRESULT hr = dx::FailureOf("SetLightState"); FAILED(hr))
        return hr;
    lightStates_[state] = value;
    if (state == D3DLIGHTSTATE_MATERIAL)
        material_ = value;
    if (state == D3DLIGHTSTATE_AMBIENT)
        ambient_ = value;
    return D3D_OK;
}

HRESULT Device::GetLightState(D3DLIGHTSTATETYPE state, DWORD* value) {
    if (value == nullptr || state <= 0 || state >= 8)
        return DDERR_INVALIDPARAMS;
    *value = lightStates_[state];
    return D3D_OK;
}

HRESULT Device::BeginScene() {
    if (HRESULT hr = dx::FailureOf("BeginScene"); FAILED(hr))
        return hr;
    if (inScene_)
        return D3DERR_SCENE_IN_SCENE;
    if (target_->Impl().lost)
        return DDERR_SURFACELOST;
    Renderer* renderer = Renderer::Get();
    if (renderer == nullptr)
        return D3DERR_SCENE_BEGIN_FAILED;
    renderer->NewScene();
    inScene_ = true;
    return D3D_OK;
}

HRESULT Device::EndScene() {
    if (HRESULT hr = dx::FailureOf("EndScene"); FAILED(hr))
        return hr;
    if (!inScene_)
        return D3DERR_SCENE_NOT_IN_SCENE;
    inScene_ = false;
    batch_ = Batch::None;
    if (Renderer* renderer = Renderer::Get())
        renderer->Flush();
    return D3D_OK;
}

}  // namespace d3d
