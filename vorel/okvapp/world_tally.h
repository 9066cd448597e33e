#pragma once
// Process-wide counts of the immediate-mode world, kept for diagnostics.

struct WorldTally {
    int primitivesCreated = 0;
    int framesCreated = 0;
    int nextLightId = 0;
    int primitivesAttached = 0;  // less the detached ones
};

const WorldTally& CurrentWorldTally();
WorldTally& MutableWorldTally();
