#pragma once
// The start of a Retained-Mode program's driver (dx::PrepareDriver) with the programs the
// Retained-Mode renderer makes for its first frame.
#include <vector>

namespace rm {

// What the first frame's meshes are drawn with: the device's shading, lighting on or off,
// and the D3DRMLIGHT types of the scene's lights other than ambient, in the order the
// frames hold them (a parent's before its children's). Its programs are made ahead.
struct FirstFrameLook {
    bool flat = false;
    bool lit = true;
    std::vector<int> lights;
};

void PrepareDriver(const FirstFrameLook& look);

}  // namespace rm
