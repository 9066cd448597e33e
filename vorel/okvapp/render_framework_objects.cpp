// The devices, viewports and Retained-Mode objects on the surfaces, and their re-making
// on a resize.
#include "platform/win/constants.h"
#include "vorel/trace/debug_trace.h"
#include "vorel/trace/error_text.h"
#include "vorel/okvapp/render_framework.h"
#include "vorel/okvapp/window_geometry.h"
#include "vorel/okvapp/world.h"

BOOL CRenderFramework::CreateD3DDevices() {
    const GUID& guid = d3dDrivers_[d3dDriverIndex_].guid;
    for (dx::Ptr<d3d::Device>* slot : {&d3dDevice_, &rmD3DDevice_}) {
        d3d::Device* device = nullptr;
        if (HRESULT hr = d3d_->CreateDevice(guid, back_.get(), &device); FAILED(hr)) {
            DebugTrace(window_, "建立 Direct3DDevice 物件失敗.\n%s", ErrorText(hr));
            return FALSE;
        }
        *slot = dx::Ptr<d3d::Device>::Adopt(device);
    }
    return TRUE;
}

BOOL CRenderFramework::CreateViewport() {
    d3d::Viewport* raw = nullptr;
    if (HRESULT hr = d3d_->CreateViewport(&raw, nullptr); FAILED(hr)) {
        DebugTrace(window_, "建立 IDirect3DViewport2 物件失敗.\n%s", ErrorText(hr));
        return FALSE;
    }
    d3dViewport_ = dx::Ptr<d3d::Viewport>::Adopt(raw);
    if (HRESULT hr = d3dDevice_->AddViewport(d3dViewport_.get()); FAILED(hr)) {
        DebugTrace(window_, "將 viewport 加到 Direct3D device 失敗.\n%s", ErrorText(hr));
        d3dViewport_.reset();
        return FALSE;
    }
    auto fail = [this] {
        d3dDevice_->DeleteViewport(d3dViewport_.get());
        d3dViewport_.reset();
        return FALSE;
    };
    if (!SetViewportData())
        return fail();
    if (HRESULT hr = d3dDevice_->SetCurrentViewport(d3dViewport_.get()); FAILED(hr)) {
        DebugTrace(window_, "設定目前作用中的 viewport 動作失敗.\n%s", ErrorText(hr));
        return fail();
    }
    return TRUE;
}

BOOL CRenderFramework::SetViewportData() {
    const DWORD width = static_cast<DWORD>(renderRect_.right - renderRect_.left);
    const DWORD height = static_cast<DWORD>(renderRect_.bottom - renderRect_.top);
    const D3DVALUE a = static_cast<D3DVALUE>(height) / static_cast<D3DVALUE>(width);
    D3DVIEWPORT2 data{};
    data.dwX = 0;
    data.dwY = 0;
    data.dwWidth = width;
    data.dwHeight = height;
    data.dvClipX = -1.0f;
    data.dvClipY = a;
    data.dvClipWidth = 2.0f;
    data.dvClipHeight = 2.0f * a;
    data.dvMinZ = 0.0f;
    data.dvMaxZ = 1.0f;
    if (HRESULT hr = d3dViewport_->SetViewport2(&data); FAILED(hr)) {
        DebugTrace(window_, "設定 viewport 屬性失敗.\n%s", ErrorText(hr));
        return FALSE;
    }
    return TRUE;
}

void CRenderFramework::SetRenderStates() {
    d3d::Device& d = *d3dDevice_.get();
    d.SetRenderState(D3DRENDERSTATE_TEXTUREPERSPECTIVE, TRUE);
    d.SetRenderState(D3DRENDERSTATE_ZENABLE, TRUE);
    d.SetRenderState(D3DRENDERSTATE_CULLMODE, D3DCULL_CCW);
    d.SetRenderState(D3DRENDERSTATE_FILLMODE, D3DFILL_SOLID);
    d.SetRenderState(D3DRENDERSTATE_SHADEMODE, D3DSHADE_GOURAUD);
    d.SetRenderState(D3DRENDERSTATE_ZFUNC, D3DCMP_LESSEQUAL);
    d.SetRenderState(D3DRENDERSTATE_ZWRITEENABLE, TRUE);
    d.SetLightState(D3DLIGHTSTATE_AMBIENT, 0x1E1E1E1E);
}

BOOL CRenderFramework::CreateRetainedMode() {
    if (HRESULT hr = rm::RetainedMode::Create(&d3drm_); FAILED(hr)) {
        DebugTrace(window_, "建立 IDirect3DRM 物件失敗.\n%s", ErrorText(hr));
        return FALSE;
    }
    if (HRESULT hr = d3drm_->CreateFrame(nullptr, &scene_); FAILED(hr)) {
        DebugTrace(window_, "Failed to create the master scene frame.\n%s", ErrorText(hr));
        return FALSE;
    }
    if (HRESULT hr = d3drm_->CreateFrame(scene_, &camera_); FAILED(hr)) {
        DebugTrace(window_, "Failed to create the camera's frame.\n%s", ErrorText(hr));
        return FALSE;
    }
    if (HRESULT hr = camera_->SetPosition(scene_.get(), 0, 0, 0); FAILED(hr)) {
        DebugTrace(window_, "Failed to position the camera in the frame.\n%s", ErrorText(hr));
        return FALSE;
    }
    return CreateRMDeviceAndViewport();
}

BOOL CRenderFramework::CreateRMDeviceAndViewport() {
    if (HRESULT hr = rm::Device::CreateFromD3D(d3d_.get(), rmD3DDevice_.get(), &rmDevice_);
        FAILED(hr)) {
        DebugTrace(window_, "建立 IDirect3DRM 物件失敗.\n%s", ErrorText(hr));
        return FALSE;
    }
    const DWORD width = static_cast<DWORD>(renderRect_.right - renderRect_.left);
    const DWORD height = static_cast<DWORD>(renderRect_.bottom - renderRect_.top);
    if (HRESULT hr = d3drm_->CreateViewport(rmDevice_, camera_, 0, 0, width, height, &rmViewport_);
        FAILED(hr)) {
        DebugTrace(window_, "建立 IDirect3DRM viewport.\n%s", ErrorText(hr));
        return FALSE;
    }
    return TRUE;
}

void CRenderFramework::SetAmbientState() {
    const DWORD r = static_cast<DWORD>(ambientRed_ * 255.0f);
    const DWORD g = static_cast<DWORD>(ambientGreen_ * 255.0f);
    const DWORD b = static_cast<DWORD>(ambientBlue_ * 255.0f);
    d3dDevice_->SetLightState(D3DLIGHTSTATE_AMBIENT, 0xFF000000u + r * 65536u + g * 256u + b);
}

void CRenderFramework::Resize(UINT type, int width, int height) {
    // A minimised or empty window keeps every object and its last picture.
    if (type == SIZE_MINIMIZED || width == 0 || height == 0)
        return;
    // Nothing to re-make before the device exists; CreateDevice reads the size itself.
    if (!dd_ || !d3d_ || !camera_ || !d3drm_)
        return;
    ClientRectOnScreen(window_, &clientRect_);

    ready_ = FALSE;
    if (rmViewport_) {
        view_.field = rmViewport_->GetField();
        view_.front = rmViewport_->GetFront();
        view_.back = rmViewport_->GetBack();
        view_.projection = rmViewport_->GetProjection();
        rmViewport_->GetPlane(&view_.left, &view_.right, &view_.bottom, &view_.top);
    }

    primary_.reset();
    back_.reset();
    zbuffer_.reset();
    palette_.reset();
    rmD3DDevice_.reset();
    d3dViewport_.reset();
    rmDevice_.reset();
    rmViewport_.reset();
    d3dDevice_.reset();

    if (!SurfacesWithFallback(false) || !CreateD3DDevices() || !CreateViewport())
        return;
    SetRenderStates();
    if (!CreateRMDeviceAndViewport())
        return;

    if (world_)
        world_->SetDevice(d3dDevice_.get(), d3dViewport_.get());

    // The field first: it also resets the window, which the plane then sets.
    rmViewport_->SetField(view_.field);
    rmViewport_->SetFront(view_.front);
    rmViewport_->SetBack(view_.back);
    rmViewport_->SetProjection(view_.projection);
    rmViewport_->SetPlane(view_.left, view_.right, view_.bottom, view_.top);

    SetAmbientState();
    if (world_) {
        for (const auto* node = world_->Lights(); node != nullptr; node = node->next) {
            if (node->light != nullptr && node->light->GetLight() != nullptr)
                d3dViewport_->AddLight(node->light->GetLight());
        }
    }
    ready_ = TRUE;
}

void CRenderFramework::Move(int /*x*/, int /*y*/) {
    ClientRectOnScreen(window_, &clientRect_);
}

void CRenderFramework::Activate(UINT state) {
    if (state == WA_INACTIVE || !ready_ || !palette_)
        return;
    primary_->SetPalette(palette_.get());
    back_->SetPalette(palette_.get());
}
