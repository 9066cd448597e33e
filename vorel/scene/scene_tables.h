#pragma once
// Process-wide tables of the scene that it changes in place: the orbit paths of the
// bodies (a copy of the stored ones) and the language of the labels.
#include "resources/orbits/orbit_paths.h"

namespace scene {

using OrbitPath = float[resources::kPathPoints][3];

// Path i belongs to planet-table row i; path 0 is the moon's, earth-centred.
OrbitPath* OrbitPaths();

// The moon's path is drawn at 0.6 of its stored size. Only the first call scales it, so
// the path keeps that size however often the scene is built.
void ScaleMoonOrbit();

// 'c' writes the Chinese names, anything else the English ones.
extern char language;

}  // namespace scene
