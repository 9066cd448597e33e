#pragma once
// Where the planispheres' dialogs stand: at the foot of the panel column, over the empty
// lower part of the sphere panel, so they hide neither the clock nor the 3D view.
#include "platform/win/dialog.h"

void PlaceAtFootOfColumn(win::Dialog& dialog);
