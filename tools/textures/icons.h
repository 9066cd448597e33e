// The two programs' icons, drawn with QPainter.
#pragma once

#include <QImage>

namespace textures {

// The celestial sphere: a translucent blue globe with its equator, the tilted ecliptic and
// a few stars.
QImage DrawSphereIcon(int size);

// The solar system: the sun with orbits and planets.
QImage DrawSolarIcon(int size);

}  // namespace textures
