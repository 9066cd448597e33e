// The view's own Retained-Mode device on a clipper, its scene, and the frames it draws.
#include <algorithm>

#include "platform/dx/ddraw.h"
#include "platform/dx/rm/rm_math.h"
#include "platform/gdi/gdi.h"
#include "platform/win/system.h"
#include "resources/dialogs/control_ids.h"
#include "rira/solar_panel.h"
#include "rira/solar_view.h"
#include "vorel/okvapp/window_geometry.h"

namespace {
constexpr float kBackPlane = 500;

// Every set-up failure is told in a box; the caller then gives up.
BOOL Fail(win::Window* owner, const char* message) {
    win::MessageBox(owner, message, nullptr, MB_OK);
    return FALSE;
}
}  // namespace

BOOL CSolarView::OnCreateDevice() {
    win::BeginWaitCursor();
    struct EndWait {
        ~EndWait() { win::EndWaitCursor(); }
    } endWait;
    if (!d3drm && FAILED(rm::RetainedMode::Create(&d3drm)))
        return Fail(this, "Direct3DRMCreate() failed");
    dx::Clipper* c = nullptr;
    if (FAILED(dx::DirectDrawCreateClipper(0, &c, nullptr)) || c == nullptr)
        return Fail(this, "DirectDrawCreateClipper() failed");
    clipper = dx::Ptr<dx::Clipper>::Adopt(c);
    if (FAILED(clipper->SetHWnd(0, this)))
        return Fail(this, "clipper->SetHWnd() failed");
    if (!CreateDevice())
        return FALSE;
    d3drm->CreateFrame(nullptr, &rootFrame);
    d3drm->CreateFrame(rootFrame, &contentFrame);
    if (!CreateScene())
        return Fail(this, "CreateScene() failed");
    SetFocus();
    return TRUE;
}

std::optional<GUID> CSolarView::FindDevice() {
    dx::DirectDraw* dd = nullptr;
    if (FAILED(dx::DirectDrawCreate(nullptr, &dd, nullptr)) || dd == nullptr) {
        Fail(this, "DirectDrawCreate() failed");
        return std::nullopt;
    }
    auto ddraw = dx::Ptr<dx::DirectDraw>::Adopt(dd);
    d3d::Direct3D* d3d = nullptr;
    if (FAILED(ddraw->QueryDirect3D(&d3d)) || d3d == nullptr) {
        Fail(this, "d3drm->QueryInterface() failed\n");
        return std::nullopt;
    }
    auto direct3d = dx::Ptr<d3d::Direct3D>::Adopt(d3d);
    D3DFINDDEVICESEARCH search;
    search.dwFlags = D3DFDS_COLORMODEL;
    search.dcmColorModel = static_cast<D3DCOLORMODEL>(colorModel);
    D3DFINDDEVICERESULT found;
    if (FAILED(direct3d->FindDevice(&search, &found))) {
        Fail(this, "FindDevice() failed");
        return std::nullopt;
    }
    return found.guid;
}

BOOL CSolarView::CreateDevice() {
    deviceGuid_ = FindDevice();
    const std::optional<GUID>& guid = deviceGuid_;
    RECT client;
    GetClientRect(&client);
    if (FAILED(d3drm->CreateDeviceFromClipper(clipper.get(), guid ? &*guid : nullptr, client.right,
                                              client.bottom, &device)) ||
        !device)
        return Fail(this, "CreateDeviceFromClipper() failed");
    device->SetQuality(D3DRMRENDER_GOURAUD);
    // Palette displays keep the device's own shades and dithering.
    switch (WindowBitsPerPixel(this)) {
        case 16:
            device->SetShades(32);
            d3drm->SetDefaultTextureShades(32);
            break;
        case 24:
        case 32:
            device->SetShades(256);
            d3drm->SetDefaultTextureShades(256);
            break;
        default:
            return TRUE;
    }
    device->SetDither(FALSE);
    return TRUE;
}

BOOL CSolarView::CreateScene() {
    if (FAILED(d3drm->CreateFrame(rootFrame, &cameraFrame)))
        return FALSE;
    cameraFrame->SetPosition(rootFrame.get(), 80, 0, 0);
    cameraFrame->SetOrientation(rootFrame.get(), -1, 0, 0, 0, 1, 0);
    if (FAILED(d3drm->CreateViewport(device, cameraFrame, 0, 0, device->GetWidth(),
                                     device->GetHeight(), &viewport)))
        return FALSE;
    viewport->SetProjection(D3DRMPROJECT_ORTHOGRAPHIC);

    scene.BuildSolarSystem(d3drm.get(), contentFrame.get(),
                           m_clockPanel ? &m_clockPanel->m_dayOffset : nullptr);
    // The equatorial plane faces the camera at start.
    contentFrame->AddRotation(D3DRMCOMBINE_REPLACE, 0, 0, 1, -1.5707964f);
    if (m_clockPanel)
        m_clockPanel->CheckRadioButton(resources::clock::IDC_FRONT_VIEW,
                                       resources::clock::IDC_ECLIPTIC_VIEW,
                                       resources::clock::IDC_EQUATOR_VIEW);
    contentFrame->AddMoveCallback(&CSolarSystem::MoveCallback, &scene, 0);

    // Both lights stand at the centre, where the sun is.
    d3drm->CreateLightRGB(D3DRMLIGHT_POINT, 1, 1, 1, &pointLight);
    d3drm->CreateLightRGB(D3DRMLIGHT_AMBIENT, 0.6f, 0.6f, 0.6f, &ambientLight);
    if (FAILED(d3drm->CreateFrame(rootFrame, &lightFrame)) || !pointLight || !ambientLight)
        return FALSE;
    lightFrame->SetOrientation(rootFrame.get(), 0, 0, 1, 0, 1, 0);
    lightFrame->AddLight(pointLight);
    lightFrame->AddLight(ambientLight);

    ResetPlane();
    viewport->SetBack(kBackPlane);
    sceneReady = 1;
    TakeRenderTarget();
    Render();
    return TRUE;
}

void CSolarView::Resize(int newWidth, int newHeight) {
    if (!device || !viewport || newWidth <= 0 || newHeight <= 0)
        return;
    if (static_cast<DWORD>(newWidth) == viewport->GetWidth() &&
        static_cast<DWORD>(newHeight) == viewport->GetHeight())
        return;
    const BOOL dither = device->GetDither();
    const D3DRMRENDERQUALITY quality = device->GetQuality();
    const DWORD shades = device->GetShades();
    D3DVALUE plane[4];
    viewport->GetPlane(&plane[0], &plane[1], &plane[2], &plane[3]);
    renderTarget.reset();
    d3dDevice.reset();
    viewport.reset();
    device.reset();
    if (FAILED(d3drm->CreateDeviceFromClipper(clipper.get(), deviceGuid_ ? &*deviceGuid_ : nullptr,
                                              newWidth, newHeight, &device)) ||
        !device)
        return;
    device->SetDither(dither);
    device->SetQuality(quality);
    device->SetShades(shades);
    if (FAILED(d3drm->CreateViewport(device, cameraFrame, 0, 0, newWidth, newHeight, &viewport)))
        return;
    viewport->SetProjection(D3DRMPROJECT_ORTHOGRAPHIC);
    viewport->SetPlane(plane[0], plane[1], plane[2], plane[3]);
    viewport->SetBack(kBackPlane);
    TakeRenderTarget();
    Render();
}

void CSolarView::TakeRenderTarget() {
    renderTarget.reset();
    d3dDevice.reset();
    d3d::Device* im = nullptr;
    if (FAILED(device->GetDirect3DDevice2(&im)) || im == nullptr)
        return;
    d3dDevice = dx::Ptr<d3d::Device>::Adopt(im);
    dx::Surface* target = nullptr;
    if (SUCCEEDED(im->GetRenderTarget(&target)))
        renderTarget = dx::Ptr<dx::Surface>::Adopt(target);
}

void CSolarView::Render() {
    if (!sceneReady || !viewport || !rootFrame || !IsWindow())
        return;
    // The view is orthographic: a scene unit covers the same pixels everywhere.
    D3DVALUE plane[4];
    viewport->GetPlane(&plane[0], &plane[1], &plane[2], &plane[3]);
    const float across = std::min(plane[1] - plane[0], plane[3] - plane[2]);
    const auto square = static_cast<float>(std::min(viewport->GetWidth(), viewport->GetHeight()));
    scene.SetPixelsPerUnit(across > 0 ? square / across : 0);
    // The camera looks along its z axis.
    D3DVECTOR eye[2] = {{0, 0, 0}, {0, 0, 1}}, inContent[2];
    for (int k = 0; k < 2; ++k) {
        D3DVECTOR world{};
        cameraFrame->Transform(&world, &eye[k]);
        contentFrame->InverseTransform(&inContent[k], &world);
    }
    scene.LookAlong(rm::Normalize({inContent[1].x - inContent[0].x, inContent[1].y - inContent[0].y,
                                   inContent[1].z - inContent[0].z}));
    rootFrame->Move(1.0f);
    if (!trails)
        viewport->Clear();
    viewport->Render(rootFrame);
    if (renderTarget) {
        HDC src = nullptr;
        if (SUCCEEDED(renderTarget->GetDC(&src))) {
            HDC dst = GetDC();
            BitBlt(dst, 0, 0, width, height, src, 0, 0, SRCCOPY);
            ReleaseDC(dst);
            renderTarget->ReleaseDC(src);
        }
    }
    if (updateRequested) {
        device->Update();
        updateRequested = 0;
    }
}

void CSolarView::SetBrightness(int p) {
    if (ambientLight)
        ambientLight->SetColorRGB(p / 10.0f, p / 10.0f, p / 10.0f);
    updateRequested = 1;
    Render();
}
