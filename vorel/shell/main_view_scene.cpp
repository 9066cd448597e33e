// The view's part of the scene application: its options, viewport and scene.
#include <cmath>

#include "astro/sky_orientation.h"
#include "platform/sys/big5.h"
#include "vorel/okvapp/world.h"
#include "vorel/scene/skeleton.h"
#include "vorel/scene/sphere_content.h"
#include "vorel/shell/main_view.h"

float CMainView::frozenDayCount = 0;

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

SceneContext CMainView::BuilderContext() {
    SceneContext context;
    context.d3drm = d3drm;
    context.scene = scene;
    context.overlay = Overlay();
    context.window = this;
    return context;
}

void CMainView::BuildScene() {
    const SceneContext context = BuilderContext();
    SkeletonFailure failure;
    skeletonBuilt_ = BuildSkeleton(*this, context, &failure) != FALSE;
    failureLine_ = skeletonBuilt_ ? "" : sys::Utf8ToBig5(SkeletonFailureLine(failure));
}

void CMainView::InitScene() {
    BuildGrid(*this, world);
    // The scene as it stands is drawn once on the driver's thread while the panels are
    // made: the first frame then finds the driver's code for most of its draws built.
    if (framework)
        framework->DrawAhead();
    LayoutWindows();
    if (framework)
        framework->FinishDrawingAhead();
    // Without its skeleton (a data file missing) the program goes on with its panels but
    // draws no scene; after the builder's box the view says which file stopped it.
    if (!skeletonBuilt_) {
        HDC dc = GetDC();
        ShowFailureLine(dc);
        ReleaseDC(dc);
        return;
    }
    BuildSphereContent(*this, BuilderContext());
    // The constellations hang on the skeleton from here.
    BuildConstellations();
    ResetView();
    m_sceneBuilt = 1;
    RecordClientSize();
}

void CMainView::ReleaseScene() {
    m_constellations.ReleaseConstellations();
    ReleaseSphereContent(*this);
    ReleaseSkeleton(*this, scene);
    skeletonBuilt_ = false;
    m_sceneBuilt = 0;
}

// The bodies, the sun, the sky and the earth's turn for the clock's day count.
void CMainView::OnBeforeRender() {
    if (m_clockPanel) {
        // While the traditional planisphere runs, the date stands still.
        if (m_freezeTime)
            m_clockPanel->m_dayOffset = frozenDayCount;
        frozenDayCount = static_cast<float>(m_clockPanel->m_dayOffset);
    }
    const double t = m_clockPanel ? m_clockPanel->m_dayOffset : 0;
    if (!animationSet || !sphereFrame)
        return;
    animationSet->SetTime(static_cast<D3DVALUE>(t));

    rm::Frame* sphere = sphereFrame.get();
    const rm::Frame* earthPath = planetTable[resources::kPlanetEarthRow].frame;
    for (int row = 0; row < resources::kPlanetCount; ++row) {
        rm::Frame* frame = planetTable[row].frame;
        if (frame == nullptr || earthPath == nullptr)
            continue;
        D3DVECTOR p{};
        if (row == 0) {
            // The moon's path is earth-centred already.
            frame->GetPosition(sphere, &p);
        } else if (row == resources::kPlanetEarthRow) {
            D3DVECTOR e{};
            frame->GetPosition(sphere, &e);
            sunFrame->SetOrientation(sphere, e.x, e.y, e.z, 0, 1, 0);
            skyFrame->SetOrientation(sphere, e.x * e.y, e.z * e.z - e.x * e.x, -e.y * e.z, -e.x,
                                     -e.y, -e.z);
            // The sun as seen from the earth.
            p = {-e.x, -e.y, -e.z};
            frame = sunFrame.get();
        } else {
            frame->GetPosition(earthPath, &p);
        }
        if (m_projectOnSphere) {
            const float length = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            if (length > 0) {
                const float k = kSphereRadius / length;
                p = {p.x * k, p.y * k, p.z * k};
            }
        }
        frame->SetPosition(sphere, p.x, p.y, p.z);
    }
    if (earthFrame)
        earthFrame->AddRotation(D3DRMCOMBINE_REPLACE, 0, 1, 0, EarthRotationAngle(t));
}
