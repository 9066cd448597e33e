// Saturn's ring, the celestial equator and the ecliptic as circles and planes, and the
// markers and labels on them, with the operations that show and hide them.
#include <cmath>

#include "rira/solar_system.h"
#include "vorel/scene/label_texture.h"
#include "vorel/scene/season_marker.h"

namespace {
constexpr float kDegree = 0.017453292f;
constexpr float kCircleRadius = 50;
// The ecliptic leans 23.5 degrees to the equator about the equinox line (x).
const D3DVECTOR kEclipticDirection{0, std::sin(23.5f * kDegree), std::cos(23.5f * kDegree)};
const D3DVECTOR kEquatorDirection{0, 0, 1};

D3DVECTOR OnCircle(float degrees) {
    return {kCircleRadius * std::cos(degrees * kDegree), 0,
            kCircleRadius * std::sin(degrees * kDegree)};
}
}  // namespace

void CSolarSystem::BuildRing() {
    const resources::BodyRecord& saturn = rows[kSaturnRow];
    const float h = saturn.radius / rows[kJupiterRow].radius * 4.648f;
    if (SUCCEEDED(d3drm_->LoadTexture("xbmp\\ring.bmp", &ringTexture_)) && ringTexture_)
        ringTexture_->SetDecalTransparency(TRUE);
    ringBuilder = rm::MeshBuilder::Create();
    const D3DVECTOR corners[8] = {{h, 0, h}, {h, 0, -h}, {-h, 0, -h}, {-h, 0, h},
                                  {h, 0, h}, {-h, 0, h}, {-h, 0, -h}, {h, 0, -h}};
    const DWORD faces[] = {4, 0, 1, 2, 3, 4, 4, 5, 6, 7, 0};
    ringBuilder->AddFaces(8, corners, 0, nullptr, faces);
    const float uv[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (DWORD k = 0; k < 8; ++k) ringBuilder->SetTextureCoordinates(k, uv[k % 4][0], uv[k % 4][1]);
    if (ringTexture_)
        ringBuilder->SetTexture(ringTexture_);
    objects_[kSaturnRow].positionFrame->AddVisual(ringBuilder);
}

void CSolarSystem::BuildReferenceFrames() {
    const RowObjects& circle = objects_[resources::kReferenceCircleRow];
    d3drm_->CreateFrame(content_, &eclipticLineFrame);
    d3drm_->CreateFrame(content_, &eclipticPlaneFrame);
    eclipticLineFrame->SetMaterialMode(D3DRMMATERIAL_FROMFRAME);
    eclipticLineFrame->SetColor(0xFFFFE500);
    eclipticPlaneFrame->SetMaterialMode(D3DRMMATERIAL_FROMFRAME);
    eclipticPlaneFrame->SetColor(0xFFCCB200);
    eclipticTube_ = rm::MeshBuilder::Create();
    eclipticTube_->AddMeshBuilder(circle.orbitBuilder.get());
    eclipticLineFrame->AddVisual(eclipticTube_);
    eclipticPlaneFrame->AddVisual(circle.planeBuilder);
}

void CSolarSystem::BuildSeasonMarkers() {
    markerBuilder = rm::MeshBuilder::Create();
    markerBuilder->Load("rira.x");
    markerBuilder->SetColor(0xFF33E533);
    markerBuilder->Scale(0.8f, 0.8f, 0.8f);
    // All six share the one builder at its one size.
    const struct {
        int slot;
        const char* name;
        float angle;
    } markers[] = {{10, "spring", 0},   {11, "summer", 90}, {12, "autumn", 180},
                   {13, "winter", 270}, {14, "8ecl", 45},   {15, "8ecl", 225}};
    for (const auto& m : markers)
        AddSeasonMarker(d3drm_, eclipticLineFrame.get(), "xbmp\\%s.bmp", m.name, m.angle,
                        markerBuilder, &labels[m.slot]);
}

void CSolarSystem::BuildEquatorLabels() {
    d3drm_->CreateFrame(content_, &equatorLabelFrame);
    content_->DeleteChild(equatorLabelFrame.get());
    LoadLabel(d3drm_, "xbmp\\8equ.bmp", 64, 64, true, &labels[kEquatorLabelSlot]);
    const float angles[2] = {135, 315};
    for (int k = 0; k < 2; ++k) {
        d3drm_->CreateFrame(equatorLabelFrame, &equatorLabelPlaces_[k]);
        const D3DVECTOR p = OnCircle(angles[k]);
        equatorLabelPlaces_[k]->SetPosition(equatorLabelFrame.get(), p.x, p.y, p.z);
        if (labels[kEquatorLabelSlot])
            equatorLabelPlaces_[k]->AddVisual(labels[kEquatorLabelSlot]);
    }
}

void CSolarSystem::ShowVisual(rm::Frame* frame, const std::shared_ptr<rm::Visual>& visual,
                              bool on) {
    if (frame == nullptr || !visual)
        return;
    if (on)
        frame->AddVisual(visual);
    else
        frame->DeleteVisual(visual.get());
}

void CSolarSystem::Attach(const rm::FramePtr& frame, bool on, D3DVECTOR dir) {
    if (!frame || content_ == nullptr)
        return;
    if (on) {
        content_->AddChild(frame);
        frame->SetOrientation(content_, dir.x, dir.y, dir.z, 0, 1, 0);
    } else if (frame->GetParent() == content_) {
        content_->DeleteChild(frame.get());
    }
}

void CSolarSystem::ShowEquator(BOOL on) {
    ShowVisual(content_, objects_[resources::kReferenceCircleRow].orbitBuilder, on);
    Attach(equatorLabelFrame, on, kEquatorDirection);
}

void CSolarSystem::ShowEquatorPlane(BOOL on) {
    ShowVisual(content_, objects_[resources::kReferenceCircleRow].planeBuilder, on);
}

void CSolarSystem::ShowEcliptic(BOOL on) {
    Attach(eclipticLineFrame, on, kEclipticDirection);
}

void CSolarSystem::ShowEclipticPlane(BOOL on) {
    Attach(eclipticPlaneFrame, on, kEclipticDirection);
}
