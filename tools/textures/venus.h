// Our own map of Venus: the one packaged map of it is under a licence that does not mix
// with ours, and Venus shows nothing but its cloud deck anyway.
#pragma once

#include <QImage>

namespace textures {

// An equirectangular map (width = 2 x height) of pale yellow clouds in soft bands, with
// the dark sideways "Y" the deck shows near the equator. Deterministic.
QImage DrawVenusMap(int height);

}  // namespace textures
