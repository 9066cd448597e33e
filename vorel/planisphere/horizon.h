#pragma once
// The observer's horizon and viewing aids in the electronic planisphere: the horizon disc
// with its north and zenith rods, the view rod and the view window, built into the frames
// that the planisphere turns.
#include "platform/dx/rm/retained_mode.h"
#include "vorel/planisphere/steering.h"

struct HorizonFrames {
    rm::FramePtr horizon;  // on the earth frame, oriented by latitude and longitude
    rm::FramePtr view;     // turned by azimuth and elevation
    rm::FramePtr window;   // the view window, scaled by the field of view
};

struct HorizonDecals {
    rm::TexturePtr north, zenith, lineOfSight;  // any may be null: that tip shows nothing
};

// Disc of radius 50 in the horizon plane, the north rod to (0, 0, 50) and the zenith rod
// to (0, 50, 0) with their decals, into frames.horizon; the view rod into frames.view and
// the view window at distance 29 into frames.window.
HRESULT BuildHorizon(rm::RetainedMode* engine, const HorizonFrames& frames,
                     const HorizonDecals& decals);

// The view frame turned by elevation then azimuth, and the window scaled so that its
// half-width over its distance is tan(field of view).
void OrientView(const HorizonFrames& frames, const Steering& steering);

// The window frame's scale along x and y for a field of view, relative to its built 45°.
float WindowScaleAcross(int fieldOfViewDegrees);
float WindowScaleAlong(int fieldOfViewDegrees);
