// One frame: restore lost surfaces, clear, let Retained Mode move and draw the scene, then
// draw the immediate-mode world with the camera Retained Mode used. And the mirroring of
// Retained-Mode lights into the immediate-mode path.
#include "platform/dx/driver.h"
#include "platform/dx/rm/light.h"
#include "vorel/trace/debug_trace.h"
#include "vorel/trace/error_text.h"
#include "vorel/okvapp/render_framework.h"
#include "vorel/okvapp/world.h"

void CRenderFramework::RenderFrame() {
    if (!RestoreSurfaces())
        return;
    if (clearEachFrame && !ClearTarget(renderRect_))
        return;

    if (HRESULT hr = scene_->Move(1.0f); FAILED(hr)) {
        DebugTrace(nullptr, "Moving scene failed.\n%s", ErrorText(hr));
        return;
    }
    DrawScene();
}

void CRenderFramework::DrawAhead() {
    if (ready_)
        dx::DrawAhead([this] { DrawScene(); });
}

void CRenderFramework::FinishDrawingAhead() {
    dx::FinishDrawingAhead();
}

void CRenderFramework::DrawScene() {
    if (HRESULT hr = rmViewport_->Render(scene_); FAILED(hr)) {
        DebugTrace(nullptr, "Rendering scene failed.\n%s", ErrorText(hr));
        return;
    }
    D3DMATRIX view, projection;
    if (HRESULT hr = rmD3DDevice_->GetTransform(D3DTRANSFORMSTATE_VIEW, &view); FAILED(hr)) {
        DebugTrace(nullptr, "無法得到 View transform.\n%s", ErrorText(hr));
        return;
    }
    if (HRESULT hr = rmD3DDevice_->GetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection);
        FAILED(hr)) {
        DebugTrace(nullptr, "無法得到 Projection transform.\n%s", ErrorText(hr));
        return;
    }
    if (HRESULT hr = rmDevice_->Update(); FAILED(hr)) {
        DebugTrace(nullptr, "Updating device failed.\n%s", ErrorText(hr));
        return;
    }

    if (HRESULT hr = d3dDevice_->BeginScene(); FAILED(hr)) {
        DebugTrace(window_, "BeginScene() 失敗.\n%s", ErrorText(hr));
        return;
    }
    // A failure inside the scene still closes it, so the next frame's BeginScene does not
    // find a scene left open.
    auto fail = [this](const char* format, HRESULT hr) {
        DebugTrace(window_, format, ErrorText(hr));
        d3dDevice_->EndScene();
    };
    if (HRESULT hr = d3dDevice_->SetCurrentViewport(d3dViewport_.get()); FAILED(hr))
        return fail("Set CurrentViewport failed.\n%s", hr);
    if (HRESULT hr = d3dDevice_->SetTransform(D3DTRANSFORMSTATE_WORLD, &worldMatrix_); FAILED(hr))
        return fail("無法設定 World transform.\n%s", hr);
    if (HRESULT hr = d3dDevice_->SetTransform(D3DTRANSFORMSTATE_VIEW, &view); FAILED(hr))
        return fail("無法設定 View transform.\n%s", hr);
    if (HRESULT hr = d3dDevice_->SetTransform(D3DTRANSFORMSTATE_PROJECTION, &projection);
        FAILED(hr))
        return fail("無法設定 Projection transform.\n%s", hr);
    if (world_)
        world_->Render();
    d3dDevice_->EndScene();
}

BOOL CRenderFramework::RestoreSurfaces() {
    if (!ready_)
        return FALSE;
    struct Lost {
        dx::Surface* surface;
        const char* format;
    };
    const Lost surfaces[] = {
        {primary_.get(), "重新配置 primary surface 失敗.\n%s"},
        // In full screen the back buffer belongs to the primary's flipping chain and
        // normally comes back with it; one still lost is restored on its own.
        {back_.get(), "重新配置 back surface 失敗.\n%s"},
        {zbuffer_.get(), "重新配置 z-buffer 失敗.\n%s"},
    };
    for (const Lost& s : surfaces) {
        if (s.surface == nullptr || s.surface->IsLost() != DDERR_SURFACELOST)
            continue;
        if (HRESULT hr = s.surface->Restore(); FAILED(hr)) {
            DebugTrace(window_, s.format, ErrorText(hr));
            return FALSE;
        }
    }
    return TRUE;
}

BOOL CRenderFramework::ClearTarget(RECT rect) {
    if (!ready_)
        return FALSE;
    DDBLTFX fx{};
    fx.dwFillColor = 0;
    if (HRESULT hr = back_->Blt(&rect, nullptr, nullptr, DDBLT_COLORFILL | DDBLT_WAIT, &fx);
        FAILED(hr)) {
        DebugTrace(window_, "清除 render target 失敗.\n%s", ErrorText(hr));
        return FALSE;
    }
    D3DRECT area;
    area.x1 = rect.left;
    area.y1 = rect.top;
    area.x2 = rect.right;
    area.y2 = rect.bottom;
    if (HRESULT hr = d3dViewport_->Clear(1, &area, D3DCLEAR_ZBUFFER); FAILED(hr)) {
        DebugTrace(window_, "清除z-buffer失敗.\n%s", ErrorText(hr));
        return FALSE;
    }
    return TRUE;
}

void CRenderFramework::MirrorLight(rm::Frame* frame, rm::Light* light) {
    if (light == nullptr)
        return;
    if (light->GetType() == D3DRMLIGHT_AMBIENT) {
        ambientRed_ = light->Red();
        ambientGreen_ = light->Green();
        ambientBlue_ = light->Blue();
        if (d3dDevice_)
            SetAmbientState();
        return;
    }
    if (!world_ || frame == nullptr)
        return;
    CWorldLight* mirrored = nullptr;
    world_->CreateLight(&mirrored, frame);
    if (mirrored == nullptr || mirrored->GetLight() == nullptr)
        return;
    mirrored->SetColor(light->GetColor());
    // Point, spot, directional and parallel point carry the same numbers in both modes.
    mirrored->SetType(light->GetType());
    D3DVECTOR position, direction, up;
    frame->GetPosition(nullptr, &position);
    mirrored->SetPosition(position);
    frame->GetOrientation(nullptr, &direction, &up);
    mirrored->SetDirection(direction);
    mirrored->SetAttenuation(light->GetConstantAttenuation(), light->GetLinearAttenuation(),
                             light->GetQuadraticAttenuation());
    mirrored->SetRange(light->GetRange());
    d3dViewport_->AddLight(mirrored->GetLight());
}
