#pragma once
// A label bitmap used as a decal: the bitmap faces the camera at the place of the frame
// that shows it, its black pixels transparent.
#include "platform/dx/rm/retained_mode.h"

// Loads the bitmap at path into *out and sets its decal origin (the pixel placed at the
// frame), transparency on and decal scaling as asked. On failure *out stays empty and the
// load's result is returned.
HRESULT LoadLabel(rm::RetainedMode* d3drm, const char* path, LONG originX, LONG originY,
                  bool scaled, rm::TexturePtr* out);
