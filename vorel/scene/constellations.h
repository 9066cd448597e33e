#pragma once
// The 88 constellations on the celestial sphere: each one's boundary as an immediate-mode
// line figure over the shared boundary pool, its stars as decal dots graded by magnitude
// class, and, written over every finished frame, its name, the names of its bright stars
// and its stick figure. The object keeps which constellations, which classes and which
// overlays are shown; the sphere panel sets them.
#include <string>
#include <vector>

#include "platform/dx/rm/retained_mode.h"
#include "platform/gdi/objects.h"
#include "platform/sys/types.h"
#include "resources/catalog/catalog.h"
#include "vorel/scene/scene_members.h"
#include "vorel/scene/skeleton.h"

class CLINES;
class CWorld;

// What the sphere panel's controls say, read when a selection is applied.
struct ConstellationSelection {
    int constellationItem = 1;   // current item of the constellation list
    int magnitudeItem = 2;       // current item of the magnitude list: faintest class - 1
    bool onlyThisClass = false;  // "而已": that class alone, not it and all brighter ones
    bool boundaries = false;     // "星座界線"
};

// How the names are brought onto the screen this frame.
struct OverlayMode {
    // Perspective sky of the electronic planisphere: screen points are divided by w and a
    // point is on screen only between the front and back planes.
    bool divide = false;
};

class CConstellations {
  public:
    static constexpr int kCount = catalog::kConstellationCount;
    static constexpr int kStars = catalog::kStarTotal;
    static constexpr int kFirstDotSlot = 27;  // label slots 27..31: classes 1..5
    static constexpr float kBoundaryScale = 50.2f;

    CConstellations();
    ~CConstellations();
    CConstellations(const CConstellations&) = delete;
    CConstellations& operator=(const CConstellations&) = delete;

    // Once: the star frame under sphereFrame, the five star dots, the 88 boundary figures
    // (not attached), the name arrays from list items 17..104 (Big5, "仙女座 And") and one
    // frame per star, made and detached again. A dot bitmap that cannot be read is traced
    // and its stars stay without a dot. Later calls do nothing. FALSE when the
    // scene has no sphere frame, no world or too few list items.
    BOOL BuildConstellations(CSceneMembers& members, const SceneContext& context, CWorld* world,
                             const std::vector<std::string>& listItems);

    // The constellation list's item chooses what is selected; then stars and boundaries
    // follow. The caller redraws.
    void ApplySelection(const ConstellationSelection& selection);
    // The magnitude list's item and "而已" choose the classes shown.
    void RefreshStars(int magnitudeItem, bool onlyThisClass);
    // "星座界線": the boundaries of the selected constellations in the grid frame.
    void RefreshBoundaries(bool on);

    // Screen place and visibility of every constellation's name.
    void ProjectNames(const rm::Viewport& viewport, OverlayMode mode);
    // Names, bright-star names and figures on the DC of the finished frame, when any of
    // the three is switched on.
    void DrawOverlay(HDC dc, const rm::Viewport& viewport, OverlayMode mode);

    // Takes the star frames and boundaries out of the scene and drops them.
    void ReleaseConstellations();

    bool Built() const { return built_; }
    bool OverlayOn() const { return showConstellationNames || showStarNames || showFigures; }
    // Whether constellation i's name is written this frame (selected or all names, and
    // visible or far side shown).
    bool Qualifies(int i) const;
    // Whether its bright-star names and figure are drawn: only for a selected one, so that
    // "隱藏所有星座" leaves the names alone on the sphere.
    bool ShowsDetails(int i) const;
    // The constellation a star of the whole table belongs to, and its class.
    int StarConstellation(int n) const { return starConstellation_[n]; }
    int StarClass(int n) const;

    rm::FramePtr starFrame;
    std::vector<rm::FramePtr> starFrames;  // one per star of the table, in table order
    int starFrameCount = -1;               // index of the last frame made
    CLINES* boundaries[kCount] = {};       // owned by the world
    CWorldFrame* gridFrame = nullptr;      // where shown boundaries hang

    char constellationChinese[kCount][catalog::kListChineseBytes] = {};
    char constellationAbbrev[kCount][catalog::kListAbbrevBytes] = {};

    int selected[kCount] = {};
    int allNames = 0;
    int maxClass = 3;
    int minClass = 1;
    int boundariesOn = 0;

    float nameScreenX[kCount] = {};
    float nameScreenY[kCount] = {};
    int nameVisible[kCount] = {};
    float projectedReference = 0;

    // Overlay switches of the sphere panel, and the far side while the traditional
    // planisphere is open.
    int showConstellationNames = 0;
    int showStarNames = 0;
    int showFigures = 0;
    int showFarSide = 0;

  private:
    void DrawNames(HDC dc);
    void DrawStarNames(HDC dc, const rm::Viewport& viewport, OverlayMode mode);
    void DrawFigures(HDC dc, const rm::Viewport& viewport, OverlayMode mode);

    bool built_ = false;
    std::vector<int> starConstellation_;
    HPEN figurePen_ = nullptr;
};
