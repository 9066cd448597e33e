// The constellations' part of the scene: building the boundary figures and star frames
// once, and attaching what the selection asks for.
#include "vorel/scene/constellations.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/gdi/gdi.h"
#include "vorel/meshes/lines.h"
#include "vorel/okvapp/world.h"
#include "vorel/okvapp/world_frame.h"
#include "vorel/scene/sphere_content_labels.h"

namespace {

// The star table is put on the sphere of radius 50 in place, once per process, however
// many scenes are built.
void StarsOnSphere() {
    static bool done = false;
    if (done)
        return;
    done = true;
    for (auto& star : catalog::constellationStars)
        for (float& c : star) c *= 50;
}

// Decal origins of the five dots: each dot is centred on its star.
constexpr LONG kDotOrigin[5] = {16, 8, 8, 4, 2};

void LoadStarDots(CSceneMembers& members, const SceneContext& context) {
    for (int c = 1; c <= 5; ++c) {
        char path[32];
        std::snprintf(path, sizeof path, "planet_names\\%d.bmp", c);
        scene::LoadLabelSlot(members, context, CConstellations::kFirstDotSlot + c - 1, path,
                             kDotOrigin[c - 1], kDotOrigin[c - 1], true);
    }
}

}  // namespace

CConstellations::CConstellations() = default;
CConstellations::~CConstellations() {
    if (figurePen_ != nullptr)
        DeleteObject(figurePen_);
}

int CConstellations::StarClass(int n) const {
    return catalog::constellationStarClasses[n];
}

BOOL CConstellations::BuildConstellations(CSceneMembers& members, const SceneContext& context,
                                          CWorld* world,
                                          const std::vector<std::string>& listItems) {
    rm::RetainedMode* d3drm = context.d3drm;
    if (built_)
        return TRUE;
    if (d3drm == nullptr || world == nullptr || !members.sphereFrame ||
        static_cast<int>(listItems.size()) < catalog::kConstellationListFirst + kCount)
        return FALSE;
    built_ = true;
    gridFrame = members.gridFrame;

    d3drm->CreateFrame(members.sphereFrame, &starFrame);
    LoadStarDots(members, context);
    StarsOnSphere();

    starFrames.assign(kStars, nullptr);
    starConstellation_.assign(kStars, 0);
    starFrameCount = -1;
    for (int i = 0; i < kCount; ++i) {
        const catalog::ConstellationRecord& record = catalog::constellationTable[i];

        CMesh* figure = nullptr;
        if (world->CreatePrimitive(CLINES::meshClass, &figure) && figure != nullptr) {
            boundaries[i] = static_cast<CLINES*>(figure);
            boundaries[i]->SetLines(catalog::boundaryPointPool, catalog::kBoundaryPointCount,
                                    record.boundaryIndices,
                                    static_cast<DWORD>(record.boundaryIndexCount));
            boundaries[i]->SetColor(3, 0.6f, 0.3f, 0.0f);  // emissive
            boundaries[i]->SetColor(0, 0.6f, 0.3f, 0.2f);  // diffuse
            boundaries[i]->Scale(kBoundaryScale, kBoundaryScale, kBoundaryScale);
        }

        // "仙女座 And": the Chinese name, a blank, the abbreviation.
        const std::string& item = listItems[catalog::kConstellationListFirst + i];
        std::string padded = item;
        padded.resize(catalog::kListAbbrevOffset + catalog::kListAbbrevBytes, ' ');
        std::memcpy(constellationChinese[i], padded.data(), catalog::kListChineseBytes);
        std::memcpy(constellationAbbrev[i], padded.data() + catalog::kListAbbrevOffset,
                    catalog::kListAbbrevBytes);

        for (int j = 0; j < record.starCount && starFrameCount + 1 < kStars; ++j) {
            rm::FramePtr& frame = starFrames[++starFrameCount];
            starConstellation_[starFrameCount] = i;
            d3drm->CreateFrame(starFrame, &frame);
            const float* p = record.stars[j];
            frame->SetPosition(starFrame.get(), p[0], p[1], p[2]);
            const int cls = std::clamp(record.starClasses[j], 1, 5);
            if (const rm::TexturePtr& dot = members.labelTextures[kFirstDotSlot + cls - 1])
                frame->AddVisual(dot);
            starFrame->DeleteChild(frame.get());
        }
    }
    return TRUE;
}

void CConstellations::ApplySelection(const ConstellationSelection& selection) {
    std::fill(std::begin(selected), std::end(selected), 0);
    allNames = 0;
    const int s = selection.constellationItem;
    const int zodiacEnd = catalog::kZodiacListFirst + catalog::kZodiacCount;
    const int listEnd = catalog::kConstellationListFirst + kCount;
    if (s == 0) {
        // "隱藏所有星座": no stars and no figures, but every name may be written.
        allNames = 1;
    } else if (s == 1) {
        std::fill(std::begin(selected), std::end(selected), 1);
    } else if (s == 2 || s == 3) {
        // "黃道十二宮" and the separator line under it.
        for (int z : catalog::zodiacTable) selected[z] = 1;
    } else if (s >= catalog::kZodiacListFirst && s < zodiacEnd) {
        selected[catalog::zodiacTable[s - catalog::kZodiacListFirst]] = 1;
    } else if (s >= catalog::kConstellationListFirst && s < listEnd) {
        selected[s - catalog::kConstellationListFirst] = 1;
    }
    // The separator before the alphabetical list, and anything else, selects nothing.
    RefreshStars(selection.magnitudeItem, selection.onlyThisClass);
    RefreshBoundaries(selection.boundaries);
}

void CConstellations::RefreshStars(int magnitudeItem, bool onlyThisClass) {
    maxClass = magnitudeItem + 1;
    minClass = onlyThisClass ? maxClass : 1;
    if (!starFrame)
        return;
    for (int n = 0; n <= starFrameCount; ++n)
        if (starFrames[n] && starFrames[n]->GetParent() == starFrame.get())
            starFrame->DeleteChild(starFrames[n].get());
    for (int n = 0; n <= starFrameCount; ++n) {
        const int cls = StarClass(n);
        if (selected[starConstellation_[n]] && minClass <= cls && cls <= maxClass && starFrames[n])
            starFrame->AddChild(starFrames[n]);
    }
}

void CConstellations::RefreshBoundaries(bool on) {
    boundariesOn = on ? 1 : 0;
    if (gridFrame == nullptr)
        return;
    for (CLINES* figure : boundaries)
        if (figure != nullptr)
            gridFrame->RemovePrimitive(figure);
    if (!boundariesOn)
        return;
    for (int i = 0; i < kCount; ++i)
        if (selected[i] && boundaries[i] != nullptr)
            gridFrame->AddPrimitive(boundaries[i]);
}

void CConstellations::ReleaseConstellations() {
    for (auto& frame : starFrames) {
        if (frame && frame->GetParent() != nullptr)
            frame->GetParent()->DeleteChild(frame.get());
        frame.reset();
    }
    starFrameCount = -1;
    if (gridFrame != nullptr)
        for (CLINES* figure : boundaries)
            if (figure != nullptr)
                gridFrame->RemovePrimitive(figure);
    // The world deletes the figures with its lists.
    std::fill(std::begin(boundaries), std::end(boundaries), nullptr);
    gridFrame = nullptr;
    if (starFrame && starFrame->GetParent() != nullptr)
        starFrame->GetParent()->DeleteChild(starFrame.get());
    starFrame.reset();
}
