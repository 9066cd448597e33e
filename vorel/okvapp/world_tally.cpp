#include "vorel/okvapp/world_tally.h"

namespace {
WorldTally g_tally;
}

const WorldTally& CurrentWorldTally() {
    return g_tally;
}
WorldTally& MutableWorldTally() {
    return g_tally;
}
