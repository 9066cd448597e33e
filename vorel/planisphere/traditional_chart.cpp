#include "vorel/planisphere/traditional_chart.h"

#include <cmath>

#include "platform/dx/rm/rm_math.h"
#include "platform/win/controls.h"
#include "resources/catalog/catalog.h"
#include "resources/dialogs/control_ids.h"
#include "vorel/meshes/vorel_grid.h"
#include "vorel/planisphere/chart_projection.h"

namespace sphere_ids = resources::sphere;

namespace {
constexpr float kHalfPi = 1.5707963f;
constexpr float kTilt = 0.41015238f;  // 23.5°, the ecliptic's tilt to the equator
constexpr float kRadius = 50;
constexpr DWORD kPauseMs = 1200;
constexpr int kZoomSteps = 30;
constexpr int kSunLabelSlots[] = {3, 20};
constexpr D3DRMANIMATIONOPTIONS kMoveOnly =
    D3DRMANIMATION_OPEN | D3DRMANIMATION_LINEARPOSITION | D3DRMANIMATION_POSITION;
constexpr D3DRMANIMATIONOPTIONS kMoveScaleTurn = kMoveOnly | D3DRMANIMATION_SCALEANDROTATION;

D3DVECTOR Minus(D3DVECTOR a, D3DVECTOR b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// The step that carries `from` to `to` in ten.
D3DVECTOR TenthOf(D3DVECTOR from, D3DVECTOR to) {
    const D3DVECTOR d = Minus(to, from);
    return {d.x / CTraditionalChart::kLastStep, d.y / CTraditionalChart::kLastStep,
            d.z / CTraditionalChart::kLastStep};
}

D3DVECTOR Point(const D3DVERTEX& v) {
    return {v.x, v.y, v.z};
}

void MoveVertex(D3DVERTEX& v, D3DVECTOR start, D3DVECTOR step, int k) {
    v.x = start.x + k * step.x;
    v.y = start.y + k * step.y;
    v.z = start.z + k * step.z;
}

// A frame's place relative to its parent, as it is stored: reading it back this way
// returns exactly what was set.
D3DVECTOR LocalPosition(const rm::Frame& frame) {
    D3DRMMATRIX4D m;
    frame.GetTransform(m);
    return {m[3][0], m[3][1], m[3][2]};
}

// The grid point (unit sphere) of right ascension a and declination d on the chart.
D3DVECTOR GridImage(float a, float d) {
    return {std::cos(a) * (kHalfPi - d), 1, std::sin(a) * (kHalfPi - d)};
}

void Click(CCelestialPanel* panel, int id, bool whenChecked) {
    if (panel != nullptr && panel->IsWindow() &&
        (panel->IsDlgButtonChecked(id) == BST_CHECKED) == whenChecked)
        win::Button(panel->GetDlgItem(id)).Click();
}

void Enable(CCelestialPanel* panel, std::initializer_list<int> ids, BOOL enable) {
    if (panel == nullptr || !panel->IsWindow())
        return;
    for (int id : ids) win::EnableWindow(panel->GetDlgItem(id), enable);
}
}  // namespace

void CTraditionalChart::Open(CPlanisphereHost& view) {
    if (IsOpen())
        return;
    view_ = &view;
    CSceneMembers& scene = view.Scene();
    view.SetFreezeTime(1);
    // The chart is lit from the viewer; the sun's names would stand in the middle of it.
    if (rm::Frame* camera = view.CameraFrame(); camera != nullptr && scene.sunLight)
        camera->AddLight(scene.sunLight);
    if (scene.sunFrame)
        for (int slot : kSunLabelSlots)
            if (scene.labelTextures[slot])
                scene.sunFrame->DeleteVisual(scene.labelTextures[slot].get());

    CCelestialPanel* panel = view.SpherePanel();
    Click(panel, sphere_ids::IDC_PROJECT_ON_SPHERE, true);
    Click(panel, sphere_ids::IDC_PLANETS, true);
    Click(panel, sphere_ids::IDC_SCALES, true);
    Click(panel, sphere_ids::IDC_BOUNDARIES, false);
    Click(panel, sphere_ids::IDC_EQUATOR, false);
    Click(panel, sphere_ids::IDC_ECLIPTIC, false);
    view.RefreshIfReady();
    view.Pause(kPauseMs);
    Enable(
        panel,
        {sphere_ids::IDC_PROJECT_ON_SPHERE, sphere_ids::IDC_SPHERE_OPACITY, sphere_ids::IDC_PLANETS,
         sphere_ids::IDC_SCALES, sphere_ids::IDC_PLANISPHERE, sphere_ids::IDC_TRADITIONAL_CHART},
        FALSE);

    // Zoom out until the whole chart fits.
    if (rm::Viewport* viewport = view.SceneViewport()) {
        for (int n = 1; n <= kZoomSteps; ++n) {
            const float p = 4.0f * n + 60;
            viewport->SetPlane(-p, p, -p, p);
            view.RefreshIfReady();
        }
    }
    view.SetProjectionPlane(4.0f * kZoomSteps + 60);

    m_chartAnimation = rm::AnimationSet::Create();
    KeyConstellations();
    KeyCircles();
    KeyBoundaries();
    KeyGrid();
}

void CTraditionalChart::KeyFrame(const rm::FramePtr& frame, D3DVECTOR start) {
    auto animation = rm::Animation::Create();
    animation->SetOptions(kMoveOnly);
    animation->AddPositionKey(0, start.x, start.y, start.z);
    const D3DVECTOR end = ChartImage(start, kRadius);
    animation->AddPositionKey(kLastStep, end.x, end.y, end.z);
    animation->SetFrame(frame);
    m_chartAnimation->AddAnimation(animation);
}

void CTraditionalChart::KeyConstellations() {
    CSceneMembers& scene = view_->Scene();
    rm::RetainedMode* engine = view_->SceneEngine();
    if (engine == nullptr || !scene.sphereFrame)
        return;
    // One frame per name anchor and per constellation star, so the overlay's names, star
    // names and figures can be read back from where the animation puts them.
    for (auto& record : catalog::constellationTable) {
        rm::FramePtr label;
        engine->CreateFrame(scene.sphereFrame, &label);
        const D3DVECTOR anchor{record.nameAnchor[0], record.nameAnchor[1], record.nameAnchor[2]};
        label->SetPosition(scene.sphereFrame.get(), anchor.x, anchor.y, anchor.z);
        KeyFrame(label, anchor);
        m_chartLabelFrames.push_back(label);
        for (int j = 0; j < record.starCount; ++j) {
            rm::FramePtr star;
            engine->CreateFrame(scene.sphereFrame, &star);
            const D3DVECTOR at{record.stars[j][0], record.stars[j][1], record.stars[j][2]};
            star->SetPosition(scene.sphereFrame.get(), at.x, at.y, at.z);
            KeyFrame(star, at);
            m_chartStarFrames.push_back(star);
        }
    }
    for (int n = 0; n < view_->StarDotFrameCount(); ++n) {
        rm::Frame* dot = view_->StarDotFrame(n);
        if (dot != nullptr)
            KeyFrame(dot->shared_from_this(), LocalPosition(*dot));
    }
}

void CTraditionalChart::KeyCircles() {
    CSceneMembers& scene = view_->Scene();
    if (scene.equatorFrame) {
        auto equator = rm::Animation::Create();
        equator->SetOptions(kMoveScaleTurn);
        equator->AddPositionKey(0, 0, 0, 0);
        equator->AddPositionKey(kLastStep, 0, kRadius, 0);
        equator->AddScaleKey(0, 1, 1, 1);
        equator->AddScaleKey(kLastStep, kHalfPi, kHalfPi, kHalfPi);
        equator->SetFrame(scene.equatorFrame);
        m_chartAnimation->AddAnimation(equator);
    }
    if (scene.eclipticFrame) {
        // The ecliptic opens into a circle of radius 50 π/2 whose centre lies 20.5 toward
        // 18h, halfway between its points nearest to and farthest from the pole.
        auto ecliptic = rm::Animation::Create();
        ecliptic->SetOptions(kMoveScaleTurn);
        ecliptic->AddPositionKey(0, 0, 0, 0);
        ecliptic->AddPositionKey(kLastStep, 0, kRadius, -20.507618f);
        ecliptic->AddScaleKey(0, 1, 1, 1);
        ecliptic->AddScaleKey(kLastStep, kHalfPi, kTilt, kHalfPi);
        // Tilted as it stands on the sphere, its 6h point toward the pole.
        const D3DRMQUATERNION tilted = rm::QuaternionFromRotation({1, 0, 0}, -kTilt);
        const D3DRMQUATERNION flat = rm::QuaternionFromRotation({1, 0, 0}, 0);
        ecliptic->AddRotateKey(0, &tilted);
        ecliptic->AddRotateKey(kLastStep, &flat);
        ecliptic->SetFrame(scene.eclipticFrame);
        m_chartAnimation->AddAnimation(ecliptic);
    }
}

void CTraditionalChart::KeyBoundaries() {
    m_boundaryStart.resize(catalog::kBoundaryPointCount);
    m_boundaryStep.resize(catalog::kBoundaryPointCount);
    for (int i = 0; i < catalog::kBoundaryPointCount; ++i) {
        const D3DVECTOR p = Point(catalog::boundaryPointPool[i]);
        m_boundaryStart[i] = p;
        m_boundaryStep[i] = TenthOf(p, ChartImage(p, 1));
    }
}

void CTraditionalChart::KeyGrid() {
    CVorel* grid = view_->Scene().vorelGrid;
    if (grid == nullptr)
        return;
    constexpr float kHour = 0.2617994f, kTen = 0.17453292f;  // 15° and 10°
    m_meridianStart.clear(), m_meridianStep.clear();
    m_parallelStart.clear(), m_parallelStep.clear();
    for (int m = 0; m < meshes::kMeridians; ++m)
        for (int j = 0; j < meshes::kMeridianPoints; ++j) {
            const D3DVECTOR start = Point(grid->meridians[m][j]);
            m_meridianStart.push_back(start);
            m_meridianStep.push_back(TenthOf(start, GridImage(m * kHour, kHalfPi - j * kTen)));
        }
    for (int j = 0; j < meshes::kParallels; ++j)
        for (int m = 0; m < meshes::kParallelPoints; ++m) {
            const D3DVECTOR start = Point(grid->parallels[j][m]);
            m_parallelStart.push_back(start);
            m_parallelStep.push_back(TenthOf(start, GridImage(m * kHour, kHalfPi - j * kTen)));
        }
}

void CTraditionalChart::ReadBackFrames() {
    size_t star = 0;
    for (int i = 0; i < catalog::kConstellationCount; ++i) {
        auto& record = catalog::constellationTable[i];
        if (static_cast<size_t>(i) < m_chartLabelFrames.size()) {
            const D3DVECTOR a = LocalPosition(*m_chartLabelFrames[i]);
            record.nameAnchor[0] = a.x, record.nameAnchor[1] = a.y, record.nameAnchor[2] = a.z;
        }
        for (int j = 0; j < record.starCount && star < m_chartStarFrames.size(); ++j, ++star) {
            const D3DVECTOR p = LocalPosition(*m_chartStarFrames[star]);
            record.stars[j][0] = p.x, record.stars[j][1] = p.y, record.stars[j][2] = p.z;
        }
    }
}

void CTraditionalChart::SetStep(int k) {
    if (!IsOpen())
        return;
    m_chartAnimation->SetTime(static_cast<D3DVALUE>(k));
    ReadBackFrames();
    view_->ProjectNames();
    for (int i = 0; i < catalog::kBoundaryPointCount; ++i)
        MoveVertex(catalog::boundaryPointPool[i], m_boundaryStart[i], m_boundaryStep[i], k);
    if (CVorel* grid = view_->Scene().vorelGrid; grid != nullptr && !m_meridianStart.empty()) {
        size_t n = 0;
        for (auto& meridian : grid->meridians)
            for (auto& v : meridian) MoveVertex(v, m_meridianStart[n], m_meridianStep[n], k), ++n;
        n = 0;
        for (auto& parallel : grid->parallels)
            for (auto& v : parallel) MoveVertex(v, m_parallelStart[n], m_parallelStep[n], k), ++n;
    }
    view_->RefreshIfReady();
}

void CTraditionalChart::Close() {
    if (!IsOpen())
        return;
    CPlanisphereHost& view = *view_;
    SetStep(0);
    ReadBackFrames();
    view.ProjectNames();

    m_chartAnimation.reset();
    CSceneMembers& scene = view.Scene();
    for (auto* frames : {&m_chartLabelFrames, &m_chartStarFrames}) {
        for (auto& frame : *frames)
            if (scene.sphereFrame)
                scene.sphereFrame->DeleteChild(frame.get());
        frames->clear();
    }
    for (auto* points : {&m_boundaryStart, &m_boundaryStep, &m_meridianStart, &m_meridianStep,
                         &m_parallelStart, &m_parallelStep})
        std::vector<D3DVECTOR>().swap(*points);

    if (scene.sunFrame)
        for (int slot : kSunLabelSlots)
            if (scene.labelTextures[slot])
                scene.sunFrame->AddVisual(scene.labelTextures[slot]);
    view.SetFreezeTime(0);
}

// What the view does after the chart has let go, once its dialog is gone.
void RestorePanelsAfterChart(CPlanisphereHost& view) {
    CCelestialPanel* panel = view.SpherePanel();
    Enable(panel,
           {sphere_ids::IDC_PROJECT_ON_SPHERE, sphere_ids::IDC_SPHERE_OPACITY,
            sphere_ids::IDC_PLANETS},
           TRUE);
    if (panel != nullptr && panel->IsWindow())
        win::Button(panel->GetDlgItem(sphere_ids::IDC_PLANETS)).Click();
    Enable(panel,
           {sphere_ids::IDC_SCALES, sphere_ids::IDC_PLANISPHERE, sphere_ids::IDC_TRADITIONAL_CHART},
           TRUE);
    view.ResetProjection();
    CSceneMembers& scene = view.Scene();
    if (rm::Frame* camera = view.CameraFrame(); camera != nullptr && scene.sunLight)
        camera->DeleteLight(scene.sunLight.get());
    if (CClockPanel* clock = view.Clock(); clock != nullptr && clock->IsWindow())
        win::Button(clock->GetDlgItem(resources::clock::IDC_FRONT_VIEW)).Click();
}
