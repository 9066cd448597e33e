// What changes in the built scene: the bodies' places and turns for the clock's day count,
// which parts of a body show, the adjusted-orbit mode and the label sizes.
#include <cmath>
#include <cstring>

#include "rira/solar_system.h"

namespace {
using resources::kAdjustedOrbitCount;
using resources::kBodyRowCount;
constexpr int kFirstAdjustedRow = resources::kReferenceCircleRow + 1;
constexpr float kJupiterRadius = 71.492f;
constexpr double kTwoPi = 2 * 3.14159265358979323846;
// Below this radius in pixels a body is drawn at the level of detail. Half the meridians
// and bands keep the outline within a quarter pixel of the sphere's up to 52 pixels, as
// the full sphere holds it up to 200; a quarter of them serve bodies a pixel or two across.
constexpr float kDetailPixels[] = {0, 52, 2};
}  // namespace

CSolarSystem::CSolarSystem() {
    std::memcpy(rows, resources::bodyTable, sizeof rows);
}

CSolarSystem::~CSolarSystem() {
    Release();
}

void CSolarSystem::MoveCallback(rm::Frame*, void* self, D3DVALUE) {
    static_cast<CSolarSystem*>(self)->MoveBodies();
}

void CSolarSystem::MoveBodies() {
    if (content_ == nullptr)
        return;
    const double t = dayOffset_ ? *dayOffset_ : 0;
    for (int i = 0; i < kBodyRowCount; ++i) {
        RowObjects& o = objects_[i];
        const bool adjusted = adjustedOrbits && i < kAdjustedOrbitCount;
        rm::Animation* a = objects_[adjusted ? i + kFirstAdjustedRow : i].animation.get();
        if (a != nullptr) {
            a->SetFrame(o.positionFrame);
            a->SetTime(static_cast<float>(t));
        }
        // Whole turns dropped first, so a day count of years still turns smoothly in floats.
        const double angle = std::fmod((t + 0.227) * rows[i].spinRate, kTwoPi);
        o.spinFrame->AddRotation(D3DRMCOMBINE_REPLACE, 0, 1, 0, static_cast<float>(angle));
        ShowDetail(i, DetailFor(i));
    }
}

int CSolarSystem::DetailFor(int row) const {
    if (pixelsPerUnit_ <= 0)
        return 0;
    const float f = rows[row].radius / kJupiterRadius;
    const float pixels = pixelsPerUnit_ * (adjustedOrbits ? 1.2f * std::sqrt(std::sqrt(f)) : f);
    int level = 0;
    while (level + 1 < kDetailLevels &&
           objects_[row].bodyBuilders[level + 1]->GetVertexCount() > 0 &&
           pixels < kDetailPixels[level + 1])
        ++level;
    return level;
}

void CSolarSystem::ShowDetail(int row, int level) {
    RowObjects& o = objects_[row];
    if (level == o.detail)
        return;
    if (rows[row].flags & resources::kBodyShowsBody) {
        o.spinFrame->DeleteVisual(o.bodyBuilders[o.detail].get());
        o.spinFrame->AddVisual(o.bodyBuilders[level]);
    }
    o.detail = level;
    rows[row].bodyBuilder = o.bodyBuilders[level].get();
}

int CSolarSystem::ShownOrbitRow(int row, BOOL adjusted) const {
    return adjusted && row < kAdjustedOrbitCount ? row + kFirstAdjustedRow : row;
}

void CSolarSystem::ToggleBodyParts(int row, DWORD mask) {
    if (content_ == nullptr || row < 0 || row >= kBodyRowCount)
        return;
    resources::BodyRecord& r = rows[row];
    RowObjects& o = objects_[row];
    const DWORD order[] = {resources::kBodyShowsPlane, resources::kBodyShowsOrbit,
                           resources::kBodyShowsBody, resources::kBodyShowsAxis,
                           resources::kBodyShowsLabel};
    for (DWORD bit : order) {
        if (!(mask & bit))
            continue;
        const bool on = !(r.flags & bit);
        const RowObjects& shown = objects_[ShownOrbitRow(row, adjustedOrbits)];
        if (bit == resources::kBodyShowsPlane) {
            ShowVisual(OrbitParent(row), shown.planeBuilder, on);
        } else if (bit == resources::kBodyShowsOrbit) {
            ShowVisual(OrbitParent(row), shown.orbitBuilder, on);
        } else if (bit == resources::kBodyShowsBody) {
            ShowVisual(o.spinFrame.get(), o.bodyBuilders[o.detail], on);
            if (row == kSaturnRow)
                ShowVisual(o.positionFrame.get(), ringBuilder, on);
        } else if (bit == resources::kBodyShowsAxis) {
            ShowVisual(o.spinFrame.get(), o.axisBuilder, on);
        } else {
            ShowVisual(o.positionFrame.get(), labels[row], on);
        }
        r.flags ^= bit;
    }
}

void CSolarSystem::SetAdjustedOrbits(BOOL on) {
    on = on ? 1 : 0;
    if (content_ == nullptr || on == adjustedOrbits)
        return;
    adjustedOrbits = on;
    // The shown planes and tubes of the inner bodies swap for those of the mode entered.
    for (int i = 0; i < kAdjustedOrbitCount; ++i) {
        const RowObjects& left = objects_[ShownOrbitRow(i, !on)];
        const RowObjects& entered = objects_[ShownOrbitRow(i, on)];
        rm::Frame* parent = OrbitParent(i);
        if (rows[i].flags & resources::kBodyShowsPlane) {
            ShowVisual(parent, left.planeBuilder, false);
            ShowVisual(parent, entered.planeBuilder, true);
        }
        if (rows[i].flags & resources::kBodyShowsOrbit) {
            ShowVisual(parent, left.orbitBuilder, false);
            ShowVisual(parent, entered.orbitBuilder, true);
        }
    }
    // Bodies go from f to 1.2 f^(1/4) of Jupiter's size, so the small ones can be seen.
    for (int i = 0; i < kBodyRowCount; ++i) {
        const float f = rows[i].radius / kJupiterRadius;
        const float v = 1.2f * std::sqrt(std::sqrt(f)) / f;
        const float k = on ? v : 1 / v;
        for (const rm::MeshBuilderPtr& body : objects_[i].bodyBuilders) body->Scale(k, k, k);
        objects_[i].axisBuilder->Scale(k, k, k);
    }
    if (sunTexture)
        sunTexture->SetDecalSize(on ? 0.5f : 0.05f, on ? 0.5f : 0.05f);
}

void CSolarSystem::SetLabelScale(float x) {
    // Labels grow with the view, but ever less than it, so they stay readable when it is
    // zoomed in and do not cover everything when it is wide.
    const float s = x * 0.1f * std::exp(1 - x * 0.005882353f);
    for (int slot = 0; slot < kLabelCount; ++slot) {
        if (!labels[slot])
            continue;
        const bool wide = slot >= 7 && slot <= 9;
        labels[slot]->SetDecalSize(wide ? s : s / 2, s / 4);
    }
}

void CSolarSystem::Release() {
    if (content_ != nullptr)
        content_->DeleteMoveCallback(&CSolarSystem::MoveCallback, this);
    for (int i = 0; i < resources::kBodyCount; ++i) {
        RowObjects& o = objects_[i];
        if (o.animation)
            o.animation->SetFrame(nullptr);
        if (o.positionFrame && o.positionFrame->GetParent())
            o.positionFrame->GetParent()->DeleteChild(o.positionFrame.get());
        o = RowObjects{};
        resources::BodyRecord& r = rows[i];
        r.positionFrame = r.spinFrame = nullptr;
        r.planeBuilder = r.orbitBuilder = r.bodyBuilder = r.axisBuilder = nullptr;
        r.animation = nullptr;
    }
    for (auto& label : labels) label.reset();
    for (auto& place : equatorLabelPlaces_) place.reset();
    for (rm::FramePtr* f : {&eclipticLineFrame, &eclipticPlaneFrame, &equatorLabelFrame}) {
        if (*f && (*f)->GetParent())
            (*f)->GetParent()->DeleteChild(f->get());
        f->reset();
    }
    if (content_ != nullptr && sunTexture)
        content_->DeleteVisual(sunTexture.get());
    sunTexture.reset();
    ringBuilder.reset();
    ringTexture_.reset();
    eclipticTube_.reset();
    coveredEquatorTube_ = coveredEclipticTube_ = CoveredMesh{};
    markerBuilder.reset();
    content_ = nullptr;
    d3drm_ = nullptr;
    dayOffset_ = nullptr;
}
