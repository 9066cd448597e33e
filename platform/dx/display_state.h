#pragma once
// Inside platform/dx: the live state behind the simulated display.
#include <vector>

#include "platform/dx/display.h"

namespace dx {

class Surface;

struct DisplayState {
    bool initialised = false;
    Display display;
    DWORD videoMemoryUsed = 0;
    std::vector<Surface*> surfaces;
};

DisplayState& State();
void RegisterSurface(Surface* s);
void UnregisterSurface(Surface* s);
bool ChargeVideoMemory(DWORD bytes);
void RefundVideoMemory(DWORD bytes);
void MarkLost(Surface* s);

}  // namespace dx
