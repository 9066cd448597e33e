#pragma once
// The traditional chart: the whole sphere unrolled, in ten steps, into the flat chart
// around the north celestial pole. Frames move by key-framed animation; the boundary pool
// and the grid move by stored displacements, so a step costs no trigonometry.
#include <vector>

#include "platform/dx/rm/animation.h"
#include "vorel/planisphere/planisphere_host.h"

class CTraditionalChart {
  public:
    static constexpr int kLastStep = 10;

    bool IsOpen() const { return m_chartAnimation != nullptr; }
    // The scene set for the chart (the panels switched, the zoom out, the keys of every
    // moving thing); the chart then stands at step 0.
    void Open(CPlanisphereHost& view);
    // The whole scene at step k (0 the sphere, 10 the chart), and the names follow.
    void SetStep(int k);
    // Back to the sphere, everything the chart made let go, the panels as before.
    void Close();

  private:
    void KeyFrame(const rm::FramePtr& frame, D3DVECTOR start);
    void KeyConstellations();
    void KeyCircles();
    void KeyBoundaries();
    void KeyGrid();
    void ReadBackFrames();

    CPlanisphereHost* view_ = nullptr;
    rm::AnimationSetPtr m_chartAnimation;
    std::vector<rm::FramePtr> m_chartLabelFrames;
    std::vector<rm::FramePtr> m_chartStarFrames;
    std::vector<D3DVECTOR> m_boundaryStart, m_boundaryStep;
    std::vector<D3DVECTOR> m_meridianStart, m_meridianStep;
    std::vector<D3DVECTOR> m_parallelStart, m_parallelStep;
};

// The panels as they were before the chart (planets back on, switches enabled), the view's
// own projection and the front view again: the end of closing, once the chart's dialog is
// gone and the view no longer counts the chart as open.
void RestorePanelsAfterChart(CPlanisphereHost& view);
