#include "rira/solar_app.h"

#include "platform/dx/rm/prepare.h"
#include "platform/dx/rm/texture.h"
#include "resources/dialogs/dialogs.h"
#include "resources/images/image_resources.h"
#include "rira/solar_view.h"

namespace {
// The window layer takes the program icon as pixels of the image resource.
void RegisterProgramIcon() {
    rm::TexturePtr image;
    if (SUCCEEDED(rm::Texture::LoadFromResource("solvane", &image)) && image && image->Pixels())
        win::RegisterIcon("SOLVANE", image->Width(), image->Height(), image->Pixels());
}
}  // namespace

void CSolarApp::PrepareDriver() {
    // Gouraud shading under the sun's point light (the ambient light needs no code).
    rm::PrepareDriver({.flat = false, .lit = true, .lights = {D3DRMLIGHT_POINT}});
}

BOOL CSolarApp::InitInstance() {
    // The 3D driver loads while the windows are made; the first frame waits for it.
    PrepareDriver();
    // The program's resources: its dialog templates by id, its images by name.
    win::RegisterDialogTemplates(&resources::FindDialogTemplate);
    rm::Texture::RegisterImageResources(&resources::FindImageResource);
    RegisterProgramIcon();
    auto* view = new CSolarView;
    view->colorModel = 1;
    if (!view->Create()) {
        // A window that was made at all deletes itself when it goes.
        if (!view->IsWindow())
            delete view;
        return FALSE;
    }
    m_pMainWnd = view;
    view->SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    view->ShowWindow(SW_SHOWNORMAL);
    view->UpdateWindow();
    return TRUE;
}
