// The view's part of the scene application: its options, viewport and scene.
#include "vorel/okvapp/world.h"
#include "vorel/scene/skeleton.h"
#include "vorel/shell/main_view.h"

void CMainView::SelectOptions() {
    if (options == nullptr)
        return;
    options->fullscreen = 0;
    options->driverIndex = 1;
}

void CMainView::ConfigureViewport() {
    if (viewport != nullptr)
        viewport->SetBack(800);
}

void CMainView::BuildScene() {
    SceneContext context;
    context.d3drm = d3drm;
    context.scene = scene;
    context.overlay = Overlay();
    context.window = this;
    skeletonBuilt_ = BuildSkeleton(*this, context) != FALSE;
}

void CMainView::InitScene() {
    BuildGrid(*this, world);
    LayoutWindows();
    // Without its skeleton (a data file missing) the program goes on with its panels but
    // draws nothing; the builder has told the user.
    if (!skeletonBuilt_)
        return;
    // The sphere content and the constellations hang on the skeleton from here.
    ResetView();
    m_sceneBuilt = 1;
    RecordClientSize();
}

void CMainView::ReleaseScene() {
    ReleaseSkeleton(*this, scene);
    skeletonBuilt_ = false;
    m_sceneBuilt = 0;
}

// The bodies and the earth's turn follow the clock once it runs.
void CMainView::OnBeforeRender() {}

// The names and figures of the constellations are written here once they exist.
void CMainView::OnAfterRender(dx::Surface*) {}
