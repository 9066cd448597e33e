// The view's side of the sphere panel and the constellations: building them into the
// scene, the overlay over each frame, and the planispheres the panel opens.
#include "resources/dialogs/control_ids.h"
#include "resources/dialogs/dialogs.h"
#include "vorel/shell/main_view.h"

void CMainView::BuildConstellations() {
    // The names come from the panel's own list, as the user sees them.
    const std::vector<std::string> list = m_spherePanel ? m_spherePanel->ConstellationListTexts()
                                                        : resources::ConstellationListItems();
    SceneContext context;
    context.d3drm = d3drm;
    context.scene = scene;
    context.overlay = Overlay();
    context.window = this;
    m_constellations.BuildConstellations(*this, context, world, list);
    m_constellations.ApplySelection(m_spherePanel ? m_spherePanel->ReadSelection()
                                                  : ConstellationSelection{});
}

OverlayMode CMainView::OverlayModeNow() const {
    OverlayMode mode;
    mode.divide = m_planispherePanel && m_planispherePanel->IsDlgButtonChecked(
                                            resources::planisphere::IDC_SPHERE_MODE) != BST_CHECKED;
    return mode;
}

void CMainView::ProjectNames() {
    if (viewport != nullptr)
        m_constellations.ProjectNames(*viewport, OverlayModeNow());
}

void CMainView::OnAfterRender(dx::Surface* surface) {
    if (!m_sceneBuilt || surface == nullptr || viewport == nullptr || !m_constellations.OverlayOn())
        return;
    HDC dc = nullptr;
    if (FAILED(surface->GetDC(&dc)) || dc == nullptr)
        return;
    m_constellations.DrawOverlay(dc, *viewport, OverlayModeNow());
    surface->ReleaseDC(dc);
}
