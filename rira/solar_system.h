#pragma once
// The content of the solar-system view: the sun, the nine planets and the moon on their
// orbits, each a textured sphere turning about its tilted axis, with orbit tubes, orbital
// planes, axis arrows and name labels per body, Saturn's ring, and the celestial equator
// and ecliptic as circles and planes with their markers. Built once; afterwards only what
// is shown, the adjusted-orbit sizes and the label sizes change.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/dx/rm/mesh.h"
#include "platform/dx/rm/retained_mode.h"
#include "resources/orbits/body_table.h"

class CSolarSystem {
  public:
    static constexpr int kLabelCount = 17;
    static constexpr int kEquatorLabelSlot = 16;
    static constexpr int kMoonRow = 0;
    static constexpr int kEarthRow = 3;
    static constexpr int kJupiterRow = 5;
    static constexpr int kSaturnRow = 6;

    CSolarSystem();
    ~CSolarSystem();
    CSolarSystem(const CSolarSystem&) = delete;
    CSolarSystem& operator=(const CSolarSystem&) = delete;

    // Builds everything below content, once. dayOffset is the clock's day count, read at
    // every move of the content frame.
    void BuildSolarSystem(rm::RetainedMode* d3drm, rm::Frame* content, const double* dayOffset);
    // Puts every body at its place and turn for the day count (the content frame's move
    // callback runs it once per rendered frame).
    void MoveBodies();
    static void MoveCallback(rm::Frame* frame, void* self, D3DVALUE delta);
    // Shows or hides the parts of one body (row 0..9) whose bits are in mask.
    void ToggleBodyParts(int row, DWORD mask);
    // Enlarged inner orbits and visibly sized bodies, or the true scale.
    void SetAdjustedOrbits(BOOL on);
    // Sizes the labels for a view plane x scene units wide.
    void SetLabelScale(float x);
    // How many pixels a scene unit covers in the view; 0 (not known) draws every body with
    // the full sphere. A body a few pixels across is drawn with a coarser copy of it.
    void SetPixelsPerUnit(float pixels) { pixelsPerUnit_ = pixels; }
    // The orthographic view looks along view (a unit direction in the content frame, from
    // the eye into the scene): the orbit tubes' and planes' triangles that a shown disc of
    // the equator or the ecliptic covers from there are left out of what is drawn.
    void LookAlong(D3DVECTOR view);
    void ShowEquator(BOOL on);
    void ShowEquatorPlane(BOOL on);
    void ShowEcliptic(BOOL on);
    void ShowEclipticPlane(BOOL on);
    // Lets every object of the scene go and clears the table's pointers.
    void Release();

    BOOL adjustedOrbits = 0;
    resources::BodyRecord rows[resources::kBodyCount];
    rm::TexturePtr labels[kLabelCount];
    rm::TexturePtr sunTexture;
    rm::MeshBuilderPtr ringBuilder;
    rm::FramePtr eclipticLineFrame, eclipticPlaneFrame, equatorLabelFrame;
    rm::MeshBuilderPtr markerBuilder;

  private:
    // What the table's plain pointers point at, kept alive here.
    // The body's sphere at each level of detail, finest first: planet.x itself, then
    // copies with every second and every fourth ring and meridian.
    static constexpr int kDetailLevels = 3;
    // A builder's display mesh while some of its triangles are left out as covered, with
    // all its triangles per group to go back to.
    struct CoveredMesh {
        std::weak_ptr<rm::Mesh> mesh;
        std::vector<std::vector<std::uint16_t>> all;
        // What the triangles left out were found for: the view and the discs' bits (the
        // discs' reach in the plane follows the zoom, so the view is reset when that changes).
        D3DVECTOR view{};
        unsigned discs = 0;
    };
    struct CoverDisc;
    // toContent, when given, takes the builder's vertices into the content frame; the discs
    // whose bits are in own are the builder's own and cover nothing of it.
    static void LeaveOutCovered(rm::MeshBuilder* builder, CoveredMesh* covered,
                                const std::vector<CoverDisc>& discs, D3DVECTOR view,
                                const rm::Matrix* toContent = nullptr, unsigned own = 0);
    struct RowObjects {
        rm::FramePtr positionFrame, spinFrame;
        rm::MeshBuilderPtr planeBuilder, orbitBuilder, axisBuilder;
        rm::MeshBuilderPtr bodyBuilders[kDetailLevels];
        int detail = 0;  // the level shown, and pointed at by the row's bodyBuilder
        rm::AnimationPtr animation;
        CoveredMesh coveredTube, coveredPlane;
    };
    void BuildRow(int row, const rm::MeshBuilder* const spheres[kDetailLevels]);
    void BuildBody(int row, const rm::MeshBuilder* const spheres[kDetailLevels]);
    // The level of detail a body needs at its present size in the view.
    int DetailFor(int row) const;
    void ShowDetail(int row, int level);
    void BuildRing();
    void BuildReferenceFrames();
    void BuildSeasonMarkers();
    void BuildEquatorLabels();
    // The frame that shows row's orbit and plane: the earth's for the moon.
    rm::Frame* OrbitParent(int row) const;
    // The row whose orbit and plane stand for row in the present mode.
    int ShownOrbitRow(int row, BOOL adjusted) const;
    void ShowVisual(rm::Frame* frame, const std::shared_ptr<rm::Visual>& visual, bool on);
    void Attach(const rm::FramePtr& frame, bool on, D3DVECTOR dir);

    rm::RetainedMode* d3drm_ = nullptr;
    rm::Frame* content_ = nullptr;
    const double* dayOffset_ = nullptr;
    float pixelsPerUnit_ = 0;
    // The zoom the covered triangles were last found at.
    float coveredPixels_ = 0;
    // The circle's tube as the ecliptic's, a copy of the equator's sharing its geometry, so
    // that either can leave out what the other's disc covers.
    rm::MeshBuilderPtr eclipticTube_;
    CoveredMesh coveredEquatorTube_, coveredEclipticTube_;
    RowObjects objects_[resources::kBodyCount];
    rm::TexturePtr ringTexture_;
    rm::FramePtr equatorLabelPlaces_[2];
};
