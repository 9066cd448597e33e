#include "vorel/shell/model_app.h"

#include "platform/dx/rm/prepare.h"
#include "platform/dx/rm/texture.h"
#include "platform/gdi/fonts.h"
#include "platform/sys/big5.h"
#include "resources/dialogs/dialogs.h"
#include "resources/images/image_resources.h"
#include "vorel/shell/main_view.h"

namespace {
// The program icons are image resources; the window layer takes them as pixels.
void RegisterProgramIcon(const char* name, const char* resource) {
    rm::TexturePtr image;
    if (SUCCEEDED(rm::Texture::LoadFromResource(resource, &image)) && image)
        win::RegisterIcon(name, image->Width(), image->Height(), image->Pixels());
}
}  // namespace

void CModelApp::PrepareDriver() {
    // The device shades flat; the scene's sun shines from a direction, then comes the spot.
    rm::PrepareDriver(
        {.flat = true, .lit = true, .lights = {D3DRMLIGHT_DIRECTIONAL, D3DRMLIGHT_SPOT}});
}

BOOL CModelApp::InitInstance() {
    // The 3D driver loads while the windows are made; the first frame waits for it.
    PrepareDriver();
    // The program's resources: its dialog templates by id, its images by name.
    win::RegisterDialogTemplates(&resources::FindDialogTemplate);
    // The panels' font is readied while the view and its scene are made.
    if (const win::DialogTemplate* t = resources::FindDialogTemplate(resources::IDD_CLOCK_PANEL))
        gdi::PrepareFonts(t->font ? t->font : "", t->pointSize);
    rm::Texture::RegisterImageResources(&resources::FindImageResource);
    RegisterProgramIcon("SFERION", "sferion");
    auto* view = new CMainView;
    if (!view->Create(sys::Utf8ToBig5(CMainView::kCreateTitle).c_str())) {
        // A window that was made at all deletes itself when it goes.
        if (!view->IsWindow())
            delete view;
        return FALSE;
    }
    m_pMainWnd = view;
    view->ShowWindow(SW_SHOWNORMAL);
    view->Init(view);
    view->StartView();
    return TRUE;
}

BOOL CModelApp::OnIdle(LONG) {
    return TRUE;
}
