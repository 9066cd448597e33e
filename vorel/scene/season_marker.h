#pragma once
// A marker on the ecliptic circle of radius 50: a frame with a name label and a shared
// marker shape (mesh or mesh builder). Both models mark the equinoxes and solstices so.
#include <string>

#include "platform/dx/rm/retained_mode.h"

// Places a new child of `ecliptic` at (50 cos a, 0, 50 sin a) relative to it, a in degrees;
// loads the label file (labelFormat with name for its %s, e.g. "planet_names\\%s.bmp")
// into *slot, origin 64, 64, transparent and scaled, and shows it there with `marker`
// (which may be null: then only the label). A label that cannot be loaded is left out and
// its result returned, the frame and the marker placed all the same; *labelPath receives
// the file name when given.
HRESULT AddSeasonMarker(rm::RetainedMode* d3drm, rm::Frame* ecliptic, const char* labelFormat,
                        const char* name, D3DVALUE angleDegrees,
                        const std::shared_ptr<rm::Visual>& marker, rm::TexturePtr* slot,
                        std::string* labelPath = nullptr);
